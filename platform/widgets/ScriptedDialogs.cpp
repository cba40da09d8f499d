/*
 * Provides the dialog service for tests. Each expect call appends an Expectation to a queue, and
 * each DialogService call consumes the front one through take(). take() reports a failure when the
 * queue is empty, the kind differs or the match test rejects the entry. Every call, expected or
 * not, appends a Shown record with the answer it got, so the log records everything while the
 * queue advances only on matches. Failures are stored in failures_ and passed to the instance's
 * hook, or written as warnings when the hook is empty.
 */
#include "platform/widgets/ScriptedDialogs.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>

namespace ui {

namespace {

// A function-local static shared by all instances; each constructor copies it, so
// setDefaultFailureHook affects only instances created afterwards.
ScriptedDialogs::FailureHook& defaultHook() {
    static ScriptedDialogs::FailureHook hook;
    return hook;
}

// Matches on equality, or on a non-empty substring: an expected "delete" matches "Are you sure to
// delete?", while an empty expectation matches only an empty prompt.
bool textMatches(const QString& shown, const QString& expected) {
    return shown == expected || (!expected.isEmpty() && shown.contains(expected));
}

QString shownTitle(const QString& title) { return title.isEmpty() ? appTitle() : title; }

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Drops any namespace prefix, so "ns::Form" becomes "Form"; names without "::" are returned
// unchanged.
QString windowClass(const QWidget& w) {
    QString name = QString::fromLatin1(w.metaObject()->className());
    const qsizetype sep = name.lastIndexOf(QStringLiteral("::"));
    return sep >= 0 ? name.mid(sep + 2) : name;
}

// Accepts the short or full class name, the object name or the title; an empty object name or
// title is skipped so that it cannot match.
bool windowMatches(const QWidget& w, const QString& expected) {
    return windowClass(w) == expected || QString::fromLatin1(w.metaObject()->className()) == expected ||
           (!w.objectName().isEmpty() && w.objectName() == expected) ||
           (!w.windowTitle().isEmpty() && w.windowTitle() == expected);
}

} // namespace

// An empty hook takes a copy of the current default; if that is also empty, fail() falls back to
// qWarning.
ScriptedDialogs::ScriptedDialogs(FailureHook hook) : hook_(std::move(hook)) {
    if (!hook_) hook_ = defaultHook();
}

ScriptedDialogs::~ScriptedDialogs() = default;

void ScriptedDialogs::setDefaultFailureHook(FailureHook hook) { defaultHook() = std::move(hook); }
void ScriptedDialogs::setFailureHook(FailureHook hook) { hook_ = std::move(hook); }

// The failure is recorded before the hook runs, so failures() still contains it even if the hook
// throws.
void ScriptedDialogs::fail(const QString& text) {
    failures_ << text;
    if (hook_) hook_(text);
    else qWarning("%s", qPrintable(text));
}

// --- expectations ---------------------------------------------------------------

ScriptedDialogs& ScriptedDialogs::expectMessage(const QString& textOrSubstring, Answer answer, const QString& title) {
    Expectation e = make(Kind::Message, textOrSubstring, title);
    e.answer = answer;
    queue_.push_back(std::move(e));
    return *this;
}

// Changes only the most recently queued expectation, and only when it is a message box; misuse is
// reported at queue time.
ScriptedDialogs& ScriptedDialogs::withDefaultButton(Answer button) {
    if (queue_.empty() || queue_.back().kind != Kind::Message)
        fail(QStringLiteral("withDefaultButton follows no expected message box"));
    else
        queue_.back().defaultButton = button;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& promptOrSubstring, std::optional<QString> answer) {
    Expectation e = make(Kind::Input, promptOrSubstring);
    e.textAnswer = std::move(answer);
    queue_.push_back(std::move(e));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPath(Kind kind, std::optional<QString> path) {
    Expectation e = make(kind);
    e.textAnswer = std::move(path);
    queue_.push_back(std::move(e));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(std::optional<QString> path) {
    return expectPath(Kind::OpenFile, std::move(path));
}

ScriptedDialogs& ScriptedDialogs::expectSaveFile(std::optional<QString> path) {
    return expectPath(Kind::SaveFile, std::move(path));
}

ScriptedDialogs& ScriptedDialogs::expectFolder(std::optional<QString> path) {
    return expectPath(Kind::Folder, std::move(path));
}

ScriptedDialogs& ScriptedDialogs::expectColour(std::optional<uint32_t> colour) {
    Expectation e = make(Kind::Colour);
    e.colour = colour;
    queue_.push_back(std::move(e));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPrinter(bool accept) {
    Expectation e = make(Kind::Printer);
    e.accept = accept;
    queue_.push_back(std::move(e));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectModal(const QString& windowClassOrTitle, ModalDriver driver) {
    Expectation e = make(Kind::Modal, windowClassOrTitle);
    e.driver = std::move(driver);
    queue_.push_back(std::move(e));
    return *this;
}

ScriptedDialogs::Expectation ScriptedDialogs::make(Kind kind, const QString& text, const QString& title) {
    Expectation e;
    e.kind = kind;
    e.text = text;
    e.title = title;
    return e;
}

QString ScriptedDialogs::kindName(Kind k) {
    switch (k) {
    case Kind::Message: return QStringLiteral("message box");
    case Kind::Input: return QStringLiteral("input box");
    case Kind::OpenFile: return QStringLiteral("open-file dialog");
    case Kind::SaveFile: return QStringLiteral("save-file dialog");
    case Kind::Folder: return QStringLiteral("folder dialog");
    case Kind::Colour: return QStringLiteral("colour dialog");
    case Kind::Printer: return QStringLiteral("printer dialog");
    case Kind::Modal: return QStringLiteral("modal window");
    }
    return {};
}

// Builds text such as: message box "Delete?" titled "Orders"; empty parts are left out.
QString ScriptedDialogs::describe(const Expectation& e) {
    QString d = kindName(e.kind);
    if (!e.text.isEmpty()) d += QLatin1Char(' ') + quoted(e.text);
    if (!e.title.isEmpty()) d += QStringLiteral(" titled ") + quoted(e.title);
    return d;
}

QStringList ScriptedDialogs::pending() const {
    QStringList out;
    for (const Expectation& e : queue_) out << describe(e);
    return out;
}

// Reports every pending expectation in one failure, joined by "; ", and leaves the queue
// unchanged.
bool ScriptedDialogs::verifyAllUsed() {
    if (queue_.empty()) return true;
    fail(QStringLiteral("Expected but never shown: ") + pending().join(QStringLiteral("; ")));
    return false;
}

// Only the front expectation is considered, so a prompt never skips ahead; on a mismatch the front
// stays queued and the next prompt is compared with it again.
std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::take(
    Kind kind, const QString& shownText, const std::function<bool(const Expectation&)>& matches) {
    QString what = kindName(kind);
    if (!shownText.isEmpty()) what += QLatin1Char(' ') + quoted(shownText);
    if (queue_.empty()) {
        fail(QStringLiteral("Unexpected ") + what);
        return std::nullopt;
    }
    const Expectation& next = queue_.front();
    if (next.kind != kind || !matches(next)) {
        fail(QStringLiteral("Unexpected ") + what + QStringLiteral(" (expected ") + describe(next) +
             QLatin1Char(')'));
        return std::nullopt;
    }
    Expectation e = std::move(queue_.front());
    queue_.pop_front();
    return e;
}

// --- the log ----------------------------------------------------------------------

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const Shown& s : log_)
        if (s.kind == Kind::Message) out << s.text;
    return out;
}

// Searches backward through the log, so only the most recent message box counts; lastMessageTitle
// works the same way.
QString ScriptedDialogs::lastMessage() const {
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
        if (it->kind == Kind::Message) return it->text;
    return {};
}

QString ScriptedDialogs::lastMessageTitle() const {
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
        if (it->kind == Kind::Message) return it->title;
    return {};
}

QStringList ScriptedDialogs::inputs() const {
    QStringList out;
    for (const Shown& s : log_)
        if (s.kind == Kind::Input) out << s.text;
    return out;
}

// Also resets failures, modeless windows and beeps, but leaves the queue and the clipboard text
// alone.
void ScriptedDialogs::clearLog() {
    log_.clear();
    failures_.clear();
    modeless_.clear();
    beeps_ = 0;
}

// --- DialogService -------------------------------------------------------------------

namespace {

// Only the top override cursor is checked, so a wait cursor stacked below another override is not
// seen.
bool underWaitCursor() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

} // namespace

Answer ScriptedDialogs::message(const QString& prompt, Buttons buttons, Icon, const QString& title,
                                Answer defaultButton) {
    const QString shownAs = shownTitle(title);
    // The default button is normalised the same way a real box would treat it, before it is logged
    // and compared with withDefaultButton.
    defaultButton = defaultAnswer(buttons, defaultButton);
    Shown s{Kind::Message, prompt, shownAs, buttons, {}, {}, false, defaultButton, underWaitCursor()};
    // Starts as the dismiss answer and is replaced only when the expectation matches and passes
    // both checks below.
    Answer answer = dismissAnswer(buttons);
    auto e = take(Kind::Message, prompt, [&](const Expectation& x) {
        return textMatches(prompt, x.text) && (x.title.isEmpty() || x.title == shownAs);
    });
    if (e) {
        const auto offered = offeredAnswers(buttons);
        // If the queued answer is not offered, or the default button differs, the expectation is
        // still consumed, a failure is reported and the box returns the dismiss answer.
        if (std::find(offered.begin(), offered.end(), e->answer) == offered.end()) {
            fail(QStringLiteral("Message box ") + quoted(prompt) + QStringLiteral(" does not offer ") +
                 answerName(e->answer));
        } else if (e->defaultButton && *e->defaultButton != defaultButton) {
            fail(QStringLiteral("Message box ") + quoted(prompt) + QStringLiteral(" has the default button ") +
                 answerName(defaultButton) + QStringLiteral(", not ") + answerName(*e->defaultButton));
        } else {
            answer = e->answer;
            s.expected = true;
        }
    }
    s.answer = answerName(answer);
    log_.push_back(std::move(s));
    return answer;
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    // Logged as an OK/Cancel box, with the default text as detail and the wait-cursor state at the
    // time it was shown.
    Shown s{Kind::Input, prompt, shownTitle(title), Buttons::OKCancel, {}, defaultText, false, Answer::OK,
            underWaitCursor()};
    std::optional<QString> answer;
    // Consuming a matching expectation with nullopt means Cancel; in that case the logged answer
    // is empty, as with an unexpected box.
    if (auto e = take(Kind::Input, prompt, [&](const Expectation& x) { return textMatches(prompt, x.text); })) {
        answer = e->textAnswer;
        s.expected = true;
    }
    s.answer = answer.value_or(QString());
    log_.push_back(std::move(s));
    return answer;
}

// Any front expectation of the same kind matches; the title is logged as both text and title, and
// the filter or start folder as detail.
std::optional<QString> ScriptedDialogs::pathDialog(Kind kind, const QString& title, const QString& detail) {
    Shown s{kind, title, title, Buttons::OKCancel, {}, detail, false};
    std::optional<QString> answer;
    if (auto e = take(kind, title, [](const Expectation&) { return true; })) {
        answer = e->textAnswer;
        s.expected = true;
    }
    s.answer = answer.value_or(QString());
    log_.push_back(std::move(s));
    return answer;
}

std::optional<QString> ScriptedDialogs::openFile(const FileDialogOptions& options) {
    return pathDialog(Kind::OpenFile, options.title, options.filter);
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogOptions& options) {
    return pathDialog(Kind::SaveFile, options.title, options.filter);
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString& title, const QString& initialFolder) {
    return pathDialog(Kind::Folder, title, initialFolder);
}

std::optional<uint32_t> ScriptedDialogs::chooseColour(uint32_t initial) {
    // The initial colour is logged as a decimal number; an unexpected dialog returns nullopt, as a
    // real cancel would.
    Shown s{Kind::Colour, {}, {}, Buttons::OKCancel, {}, QString::number(initial), false};
    std::optional<uint32_t> answer;
    if (auto e = take(Kind::Colour, {}, [](const Expectation&) { return true; })) {
        answer = e->colour;
        s.expected = true;
    }
    s.answer = answer ? QString::number(*answer) : QString();
    log_.push_back(std::move(s));
    return answer;
}

bool ScriptedDialogs::choosePrinter(QPrinter&) {
    Shown s{Kind::Printer, {}, {}, Buttons::OKCancel, {}, {}, false};
    bool answer = false;
    // An unexpected printer dialog answers false, which is logged as "Cancel".
    if (auto e = take(Kind::Printer, {}, [](const Expectation&) { return true; })) {
        answer = e->accept;
        s.expected = true;
    }
    s.answer = answer ? QStringLiteral("OK") : QStringLiteral("Cancel");
    log_.push_back(std::move(s));
    return answer;
}

int ScriptedDialogs::showModal(QWidget& window) {
    const QString cls = windowClass(window);
    Shown s{Kind::Modal, cls, window.windowTitle(), Buttons::OK, {}, window.windowTitle(), false};
    auto e = take(Kind::Modal, cls, [&](const Expectation& x) { return windowMatches(window, x.text); });
    // An unexpected window is logged but never shown, and 0 is returned.
    if (!e) {
        log_.push_back(std::move(s));
        return 0;
    }
    s.expected = true;
    // Log before running the driver so prompts the window shows come after it.
    const size_t at = log_.size();
    log_.push_back(std::move(s));
    // The driver may delete the window, so the window is reached only through this guard after the
    // driver returns.
    QPointer<QWidget> guard(&window);
    if (!window.isWindow()) window.setWindowFlag(Qt::Window, true);
    window.show();
    int result = 0;
    if (e->driver) result = e->driver(window);
    // The window is hidden only if it still exists and is visible, so a window the driver closed
    // or deleted is left as it is.
    if (guard && guard->isVisible()) guard->hide();
    log_[at].answer = QString::number(result);
    return result;
}

// Records the short class name and shows the window; no expectation is consumed.
void ScriptedDialogs::showModeless(QWidget& window) {
    modeless_ << windowClass(window);
    if (!window.isWindow()) window.setWindowFlag(Qt::Window, true);
    window.show();
}

} // namespace ui
