// The service in use when none is installed: a program without windows (a
// tool) is never held up by a prompt.
#include "platform/ui/DialogService.h"

#include <gtest/gtest.h>

namespace {

using ui::Answer;
using ui::Buttons;

TEST(DialogService, WithoutAServiceEveryPromptIsAnsweredAsDismissed) {
    std::unique_ptr<ui::DialogService> test = ui::setDialogs(nullptr);
    const struct {
        Buttons buttons;
        Answer answer;
    } cases[] = {{Buttons::OK, Answer::OK},         {Buttons::OKCancel, Answer::Cancel},
                 {Buttons::YesNo, Answer::No},      {Buttons::YesNoCancel, Answer::Cancel},
                 {Buttons::RetryCancel, Answer::Cancel}, {Buttons::AbortRetryIgnore, Answer::Abort}};
    for (const auto& c : cases) EXPECT_EQ(ui::MsgBox("Save the section?", c.buttons), c.answer);
    EXPECT_EQ(ui::InputBox("Chainage", {}, "00-000"), QString());
    EXPECT_EQ(ui::dialogs().openFile({}), std::nullopt);
    ui::dialogs().setClipboardText("kept");
    EXPECT_EQ(ui::dialogs().clipboardText(), "kept");
    ui::setDialogs(std::move(test));
}

} // namespace
