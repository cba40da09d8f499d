/*
 * Provides the program's dialog service using Qt's standard dialogs. Each call parents its dialog
 * on the active modal widget, or else the active window, and runs it modally. A cancel or close
 * becomes an empty result, or the dismiss answer for a message box. Message boxes show only the
 * buttons that offeredAnswers lists, and the clicked standard button is mapped back to an Answer.
 * For a widget that is not a QDialog, showModal runs its own event loop, which a ModalWatcher ends
 * when the window hides and the destroyed signal ends when it is deleted.
 */
#include "platform/widgets/QtDialogs.h"

#include "platform/ui/FileFilter.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {

// The active modal widget comes first, so a prompt raised from inside a modal window stacks on
// that window rather than the one beneath it; both can be null, which leaves the dialog without a
// parent.
QWidget* dialogParent() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

QString titleOr(const QString& title) { return title.isEmpty() ? appTitle() : title; }

// Maps each Answer to its Qt standard button; the return after the switch is reached only for a
// value outside the enum.
QMessageBox::StandardButton standardButton(Answer a) {
    switch (a) {
    case Answer::OK: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Ends a modal event loop when its window is hidden, closed or destroyed.
class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(QEventLoop& loop) : loop_(loop) {}
    // Only Hide quits the loop; the event itself is passed on unchanged, so the window still
    // handles it as usual.
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // A Close the window ignores keeps it open; a real close hides it.
        if (ev->type() == QEvent::Hide) loop_.quit();
        return QObject::eventFilter(obj, ev);
    }

private:
    QEventLoop& loop_;
};

std::optional<QString> runFileDialog(const FileDialogOptions& options, bool save) {
    QFileDialog dlg(dialogParent(), options.title, options.initialFolder, qtFileFilter(options.filter));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Leading dots are stripped because setDefaultSuffix takes the suffix without one: ".txt" and
    // "..txt" both become "txt", and an empty or all-dot extension sets no suffix.
    QString ext = options.defaultExtension;
    while (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    if (!ext.isEmpty()) dlg.setDefaultSuffix(ext);
    if (!options.fileName.isEmpty()) dlg.selectFile(options.fileName);
    // Cancel gives nullopt, and so does an accepted dialog whose first selection is missing or
    // empty, so callers never receive an empty path.
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dlg.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
    return files.first();
}

} // namespace

Answer QtDialogs::message(const QString& prompt, Buttons buttons, Icon icon, const QString& title,
                          Answer defaultButton) {
    // Created with no buttons, so only the offered answers appear; plain text makes markup-like
    // characters in the prompt show literally.
    QMessageBox box(qtIcon(icon), titleOr(title), prompt, QMessageBox::NoButton, dialogParent());
    box.setTextFormat(Qt::PlainText);
    const std::vector<Answer> offered = offeredAnswers(buttons);
    for (Answer a : offered) box.addButton(standardButton(a));
    box.setDefaultButton(standardButton(defaultAnswer(buttons, defaultButton)));
    // Esc is bound to the dismiss answer only when that answer is among the buttons offered;
    // otherwise no escape button is set.
    const Answer dismiss = dismissAnswer(buttons);
    if (std::find(offered.begin(), offered.end(), dismiss) != offered.end())
        box.setEscapeButton(box.button(standardButton(dismiss)));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // A box closed without any click, or a clicked button that matches no offered answer, gives
    // the dismiss answer.
    if (!clicked) return dismiss;
    const auto chosen = box.standardButton(clicked);
    for (Answer a : offered)
        if (standardButton(a) == chosen) return a;
    return dismiss;
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog dlg(dialogParent());
    dlg.setWindowTitle(titleOr(title));
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setLabelText(prompt);
    dlg.setTextValue(defaultText);
    // The labels are switched to plain text after the prompt is set, so the prompt is never
    // interpreted as rich text.
    for (QLabel* label : dlg.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.textValue();
}

std::optional<QString> QtDialogs::openFile(const FileDialogOptions& options) { return runFileDialog(options, false); }
std::optional<QString> QtDialogs::saveFile(const FileDialogOptions& options) { return runFileDialog(options, true); }

std::optional<QString> QtDialogs::chooseFolder(const QString& title, const QString& initialFolder) {
    // getExistingDirectory returns an empty string on cancel, which becomes nullopt here.
    const QString dir = QFileDialog::getExistingDirectory(dialogParent(), title, initialFolder);
    if (dir.isEmpty()) return std::nullopt;
    return dir;
}

std::optional<uint32_t> QtDialogs::chooseColour(uint32_t initial) {
    // getColor returns an invalid colour when cancelled; otherwise the choice is converted back to
    // the packed value.
    const QColor c = QColorDialog::getColor(vb::toQColor(initial), dialogParent());
    if (!c.isValid()) return std::nullopt;
    return vb::fromQColor(c);
}

bool QtDialogs::choosePrinter(QPrinter& printer) {
    QPrintDialog dlg(&printer, dialogParent());
    return dlg.exec() == QDialog::Accepted;
}

void QtDialogs::beep() { QApplication::beep(); }

QString QtDialogs::clipboardText() {
    // The clipboard pointer is checked; without one, reading gives an empty string and writing
    // does nothing.
    if (QClipboard* cb = QGuiApplication::clipboard()) return cb->text();
    return {};
}

void QtDialogs::setClipboardText(const QString& text) {
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(text);
}

int QtDialogs::showModal(QWidget& window) {
    // A QDialog's own exec() gives its result directly; the rest of the method applies only to
    // other widgets.
    if (auto* dlg = qobject_cast<QDialog*>(&window)) return dlg->exec();
    // A child widget is made a top-level window first, since application modality and showing as a
    // separate window apply to windows.
    if (!window.isWindow()) window.setWindowFlag(Qt::Window, true);
    const Qt::WindowModality before = window.windowModality();
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    ModalWatcher watcher(loop);
    // The window may be deleted while the loop runs; the guard turns null in that case, and 0 is
    // then returned without touching the window.
    QPointer<QWidget> guard(&window);
    // Deletion ends the loop through the destroyed signal, while hiding ends it through the
    // watcher.
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.installEventFilter(&watcher);
    window.show();
    window.raise();
    window.activateWindow();
    // The loop runs only when show() left the window visible, because otherwise no Hide event
    // would arrive to end it.
    if (window.isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!guard) return 0;
    guard->removeEventFilter(&watcher);
    // The filter and the previous modality are undone, so the same widget can be shown again
    // later, modal or modeless.
    guard->setWindowModality(before);
    const QVariant result = guard->property("modalResult");
    return result.isValid() ? result.toInt() : 0;
}

void QtDialogs::showModeless(QWidget& window) {
    if (!window.isWindow()) window.setWindowFlag(Qt::Window, true);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace ui
