#pragma once
// The dialog service of tests. A test queues the prompts it expects, in order,
// with their answers; each prompt the code under test shows takes the next
// expectation. A prompt that was not expected, or that does not match the next
// expectation, calls the failure hook with the prompt's text and gets the answer
// of a dismissed box (Cancel, No ...; an empty result for the other dialogs).
//
// Every prompt shown is logged, so a test can also assert what was shown after
// the fact ("the last message was ..."). Beeps, the clipboard and modeless
// windows are recorded.
#include "platform/ui/DialogService.h"

#include <QPointer>
#include <deque>
#include <functional>
#include <vector>

namespace ui {

class ScriptedDialogs : public DialogService {
public:
    using FailureHook = std::function<void(const QString& failure)>;
    // Runs a modal window; its return value is the showModal result.
    using ModalDriver = std::function<int(QWidget& window)>;

    enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Colour, Printer, Modal };

    // One prompt as it was shown, with the answer it got.
    struct Shown {
        Kind kind;
        QString text;      // message or input prompt, dialog title, window class
        QString title;     // the title shown (the application title when none was given)
        Buttons buttons = Buttons::OK;
        QString answer;    // "Yes", the input text, the chosen path ...; "" when cancelled
        QString detail;    // input default, file filter, window title
        bool expected = true;
        Answer defaultButton = Answer::OK;   // a message box's button that Enter presses
        bool waitCursor = false;             // a message or input box shown under the wait cursor
    };

    // An empty hook uses the default hook (see setDefaultFailureHook).
    explicit ScriptedDialogs(FailureHook hook = {});
    ~ScriptedDialogs() override;

    // The hook every new instance starts with; the test support library sets it
    // to a test failure. Without one, failures are written as warnings.
    static void setDefaultFailureHook(FailureHook hook);
    void setFailureHook(FailureHook hook);

    // --- expectations, used in the order queued ------------------------------
    // A message box whose prompt equals `textOrSubstring` or contains it. The
    // answer must be one the box offers. A non-empty title must equal the title
    // shown.
    ScriptedDialogs& expectMessage(const QString& textOrSubstring, Answer answer = Answer::OK,
                                   const QString& title = {});
    // The message box queued last must have `button` as its default button
    // (the one Enter presses):
    //   dialogs().expectMessage("Are you sure to delete", Answer::No).withDefaultButton(Answer::No);
    ScriptedDialogs& withDefaultButton(Answer button);
    // An input box whose prompt equals or contains `promptOrSubstring`;
    // std::nullopt answers Cancel.
    ScriptedDialogs& expectInput(const QString& promptOrSubstring, std::optional<QString> answer);
    // File and folder dialogs; std::nullopt answers Cancel.
    ScriptedDialogs& expectOpenFile(std::optional<QString> path);
    ScriptedDialogs& expectSaveFile(std::optional<QString> path);
    ScriptedDialogs& expectFolder(std::optional<QString> path);
    ScriptedDialogs& expectColour(std::optional<uint32_t> colour);
    ScriptedDialogs& expectPrinter(bool accept);
    // A modal window whose class name, object name or title equals `windowClassOrTitle`.
    // The window is shown (offscreen in tests) while the driver runs and hidden
    // afterwards unless the driver closed it; the driver's result is showModal's.
    // Without a driver the window is shown, hidden again and 0 returned.
    ScriptedDialogs& expectModal(const QString& windowClassOrTitle, ModalDriver driver = {});

    // Expectations not used yet, described for a failure text.
    QStringList pending() const;
    bool allUsed() const { return queue_.empty(); }
    // Calls the failure hook once listing every expectation not used; true when
    // all were used.
    bool verifyAllUsed();
    void clearExpectations() { queue_.clear(); }

    // --- what was shown --------------------------------------------------------
    const std::vector<Shown>& log() const { return log_; }
    QStringList messages() const;      // prompts of all message boxes, in order
    QString lastMessage() const;       // "" when none was shown
    QString lastMessageTitle() const;
    QStringList inputs() const;        // prompts of all input boxes
    const QStringList& failures() const { return failures_; }
    int beeps() const { return beeps_; }
    // Class names of the windows shown modeless.
    const QStringList& modelessShown() const { return modeless_; }
    void clearLog();

    // --- DialogService ---------------------------------------------------------
    using DialogService::message;
    Answer message(const QString& prompt, Buttons buttons, Icon icon, const QString& title,
                   Answer defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& initialFolder) override;
    std::optional<uint32_t> chooseColour(uint32_t initial) override;
    bool choosePrinter(QPrinter& printer) override;
    void beep() override { ++beeps_; }
    QString clipboardText() override { return clipboard_; }
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    int showModal(QWidget& window) override;
    void showModeless(QWidget& window) override;

private:
    struct Expectation {
        Kind kind = Kind::Message;
        QString text;
        QString title;
        Answer answer = Answer::OK;
        std::optional<QString> textAnswer;
        std::optional<uint32_t> colour;
        std::optional<Answer> defaultButton;
        bool accept = false;
        ModalDriver driver;
    };

    static Expectation make(Kind kind, const QString& text = {}, const QString& title = {});
    static QString kindName(Kind k);
    static QString describe(const Expectation& e);
    // Takes the next expectation when it is of this kind and `matches` accepts
    // it; otherwise reports the failure and returns nothing.
    std::optional<Expectation> take(Kind kind, const QString& shownText,
                                    const std::function<bool(const Expectation&)>& matches);
    void fail(const QString& text);
    // The open-file, save-file and folder dialogs: the path queued, or Cancel.
    ScriptedDialogs& expectPath(Kind kind, std::optional<QString> path);
    std::optional<QString> pathDialog(Kind kind, const QString& title, const QString& detail);

    std::deque<Expectation> queue_;
    std::vector<Shown> log_;
    QStringList failures_;
    QStringList modeless_;
    QString clipboard_;
    int beeps_ = 0;
    FailureHook hook_;
};

} // namespace ui
