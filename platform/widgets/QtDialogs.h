#pragma once
// The dialog service of the running program: Qt's message, input, file,
// colour and printer dialogs. Message and input texts are shown as plain text.
#include "platform/ui/DialogService.h"

namespace ui {

class QtDialogs : public DialogService {
public:
    using DialogService::message;
    Answer message(const QString& prompt, Buttons buttons, Icon icon, const QString& title,
                   Answer defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& initialFolder) override;
    std::optional<uint32_t> chooseColour(uint32_t initial) override;
    bool choosePrinter(QPrinter& printer) override;
    void beep() override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    // A QDialog runs its own exec(); any other widget is made an application-modal
    // window and an event loop runs until it is hidden, closed or destroyed. The
    // result is the dialog's result, or the widget's "modalResult" property (0
    // when it has none).
    int showModal(QWidget& window) override;
    void showModeless(QWidget& window) override;
};

} // namespace ui
