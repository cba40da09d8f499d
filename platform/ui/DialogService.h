#pragma once
// The one way the program asks or tells the user something. The program installs
// the Qt implementation (platform/widgets) at start; tests install a scripted one
// that answers the prompts a test queued and fails on any prompt it did not expect.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class QPrinter;

namespace ui {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
// Values as the legacy runtime numbered them.
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileDialogOptions {
    QString title;
    QString filter;         // "Road database (*.jq2)|*.jq2|All files (*.*)|*.*" or Qt form
    QString initialFolder;
    QString defaultExtension;
    QString fileName;       // proposed name
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // Message box; an empty title shows the application title. Texts are plain text.
    // `defaultButton` is the button that Enter presses (see defaultAnswer).
    virtual Answer message(const QString& prompt, Buttons buttons, Icon icon, const QString& title,
                           Answer defaultButton) = 0;
    // The same with the first button as the default.
    Answer message(const QString& prompt, Buttons buttons, Icon icon, const QString& title);
    // Input box; Cancel gives std::nullopt (callers wanting the legacy "" use InputBox()).
    virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    virtual std::optional<QString> openFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> saveFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& initialFolder) = 0;
    // Colour as 0x00BBGGRR.
    virtual std::optional<uint32_t> chooseColour(uint32_t initial) = 0;
    // Printer dialog over a printer the caller set up; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    virtual void beep() = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // Shows a window modally; returns its result code (QDialog::exec or 0).
    virtual int showModal(QWidget& window) = 0;
    // Shows a window without blocking (the scripted service records it and shows
    // it offscreen, so code that tests the window's visibility sees it shown).
    virtual void showModeless(QWidget& window) = 0;
};

// The service in use: the installed one, else the standard one.
DialogService& dialogs();
// Installs a service (tests); returns the one installed before (nullptr when the
// standard one was in use). nullptr restores the standard one.
std::unique_ptr<DialogService> setDialogs(std::unique_ptr<DialogService> service);
// The standard service: the program sets the Qt one at start. Until then (and
// after nullptr) prompts are only logged and answered as if dismissed.
void setStandardDialogs(std::unique_ptr<DialogService> service);

// The application title shown when a message has no title of its own
// ("Orvane" until the program sets another).
QString appTitle();
void setAppTitle(const QString& title);

// The answers a set of buttons offers, first button first.
std::vector<Answer> offeredAnswers(Buttons buttons);
// The default button of a box: `wanted` when the buttons offer it, else the first.
// A question that deletes stored data makes No its default.
Answer defaultAnswer(Buttons buttons, Answer wanted);
// The answer of a box closed without choosing (Esc or the close box): Cancel
// where offered, else No, Abort or OK.
Answer dismissAnswer(Buttons buttons);
// Legacy text of an answer ("Yes", "Cancel" ...), for logs and failure texts.
QString answerName(Answer answer);

// Short forms with the legacy defaults.
Answer MsgBox(const QString& prompt, Buttons buttons = Buttons::OK, const QString& title = {}, Icon icon = Icon::None);
// A message box whose default button is not the first:
//   ui::MsgBox(text, ui::Buttons::YesNoCancel, ui::Answer::No, QStringLiteral("Delete"));
Answer MsgBox(const QString& prompt, Buttons buttons, Answer defaultButton, const QString& title = {},
              Icon icon = Icon::None);
// Input box of the legacy form: Cancel gives "".
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

} // namespace ui
