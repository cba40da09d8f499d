/*
 * Holds the dialog service the program talks through and the helpers that pick answers for a set
 * of buttons. Two function-local statics hold an installed service and a standard one; dialogs()
 * uses the installed one when there is one, else the standard one, which starts as NoDialogs and
 * never holds null. MsgBox and InputBox forward to dialogs(), and defaultAnswer, dismissAnswer and
 * the shorter message overload all work from offeredAnswers.
 */
#include "platform/ui/DialogService.h"

#include <QtGlobal>
#include <algorithm>

namespace ui {

namespace {

// Made on first call, so it exists whenever setDialogs or dialogs() first runs.
std::unique_ptr<DialogService>& installed() {
    static std::unique_ptr<DialogService> service;
    return service;
}

// Used where the program installed no service (a tool without windows): every
// prompt is written to the log and answered as if the user had closed it.
class NoDialogs : public DialogService {
public:
    using DialogService::message;
    // Logs the prompt and answers as if it were dismissed, ignoring the default: YesNo gives No,
    // OKCancel gives Cancel, OK gives OK.
    Answer message(const QString& prompt, Buttons buttons, Icon, const QString&, Answer) override {
        qWarning("%s", qUtf8Printable(prompt));
        return dismissAnswer(buttons);
    }
    std::optional<QString> input(const QString& prompt, const QString&, const QString&) override {
        qWarning("%s", qUtf8Printable(prompt));
        return std::nullopt;
    }
    std::optional<QString> openFile(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<uint32_t> chooseColour(uint32_t) override { return std::nullopt; }
    bool choosePrinter(QPrinter&) override { return false; }
    void beep() override {}
    // The clipboard is only this member, so text set here reads back within the process and is
    // seen nowhere else.
    QString clipboardText() override { return clipboard_; }
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    int showModal(QWidget&) override { return 0; }
    void showModeless(QWidget&) override {}

private:
    QString clipboard_;
};

std::unique_ptr<DialogService>& standard() {
    // Starts as NoDialogs, so a program that never calls setStandardDialogs still gets its prompts
    // logged.
    static std::unique_ptr<DialogService> service = std::make_unique<NoDialogs>();
    return service;
}

QString& titleStore() {
    static QString title = QStringLiteral("Orvane");
    return title;
}

} // namespace

DialogService& dialogs() {
    auto& s = installed();
    // standard() never holds null, because setStandardDialogs puts NoDialogs back when given
    // nullptr.
    return s ? *s : *standard();
}

void setStandardDialogs(std::unique_ptr<DialogService> service) {
    standard() = service ? std::move(service) : std::make_unique<NoDialogs>();
}

std::unique_ptr<DialogService> setDialogs(std::unique_ptr<DialogService> service) {
    // The old service is moved out before the new one goes in, so the caller owns it and can put
    // it back; installing nullptr returns dialogs() to the standard service.
    std::unique_ptr<DialogService> previous = std::move(installed());
    installed() = std::move(service);
    return previous;
}

QString appTitle() { return titleStore(); }
void setAppTitle(const QString& title) { titleStore() = title; }

std::vector<Answer> offeredAnswers(Buttons buttons) {
    switch (buttons) {
    case Buttons::OK: return {Answer::OK};
    case Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    // Reached only for a value outside the enumerators, which is then treated as OK alone.
    return {Answer::OK};
}

Answer DialogService::message(const QString& prompt, Buttons buttons, Icon icon, const QString& title) {
    // The first offered answer becomes the default, for example Yes for YesNoCancel.
    return message(prompt, buttons, icon, title, offeredAnswers(buttons).front());
}

Answer defaultAnswer(Buttons buttons, Answer wanted) {
    const auto offered = offeredAnswers(buttons);
    // For example, YesNoCancel with No wanted gives No, while OK with No wanted gives OK, because
    // No is not offered.
    return std::find(offered.begin(), offered.end(), wanted) != offered.end() ? wanted : offered.front();
}

Answer dismissAnswer(Buttons buttons) {
    const auto offered = offeredAnswers(buttons);
    // Tried in this order, so YesNoCancel and RetryCancel give Cancel, YesNo gives No and
    // AbortRetryIgnore gives Abort.
    for (Answer a : {Answer::Cancel, Answer::No, Answer::Abort})
        if (std::find(offered.begin(), offered.end(), a) != offered.end()) return a;
    // Only OK offers none of the three.
    return Answer::OK;
}

QString answerName(Answer answer) {
    switch (answer) {
    case Answer::OK: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Abort: return QStringLiteral("Abort");
    case Answer::Retry: return QStringLiteral("Retry");
    case Answer::Ignore: return QStringLiteral("Ignore");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    }
    return QStringLiteral("?");
}

Answer MsgBox(const QString& prompt, Buttons buttons, const QString& title, Icon icon) {
    return dialogs().message(prompt, buttons, icon, title);
}

Answer MsgBox(const QString& prompt, Buttons buttons, Answer defaultButton, const QString& title, Icon icon) {
    // The default goes through defaultAnswer, so a button the set lacks falls back to the first
    // button.
    return dialogs().message(prompt, buttons, icon, title, defaultAnswer(buttons, defaultButton));
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    // A cancelled input and an empty entry both give an empty string here.
    return dialogs().input(prompt, title, defaultText).value_or(QString());
}

} // namespace ui
