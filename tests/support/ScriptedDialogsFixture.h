#pragma once
// Scripted dialogs for a test: installs a fresh ui::ScriptedDialogs, and at the
// end fails the test for every queued prompt that was never shown, then puts
// back the service that was installed before.
//
//   TEST_F(ScriptedDialogsFixture, AsksBeforeDeleting) {
//       dialogs().expectMessage("Are you sure to delete", ui::Answer::Yes);
//       ...
//       EXPECT_EQ(dialogs().lastMessage(), "Item not Found....");
//   }
//
// Outside a fixture, a ScopedDialogs object does the same for its scope.
// Unexpected prompts fail the running test (TestMain sets the failure hook).
#include "platform/widgets/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace testsupport {

class ScopedDialogs {
public:
    ScopedDialogs() {
        auto fresh = std::make_unique<ui::ScriptedDialogs>();
        scripted_ = fresh.get();
        previous_ = ui::setDialogs(std::move(fresh));
    }
    ~ScopedDialogs() {
        scripted_->verifyAllUsed();
        ui::setDialogs(std::move(previous_));
    }
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

    ui::ScriptedDialogs& operator*() { return *scripted_; }
    ui::ScriptedDialogs* operator->() { return scripted_; }

private:
    ui::ScriptedDialogs* scripted_ = nullptr;
    std::unique_ptr<ui::DialogService> previous_;
};

class ScriptedDialogsFixture : public ::testing::Test {
protected:
    void SetUp() override { scope_.emplace(); }
    void TearDown() override { scope_.reset(); }
    ui::ScriptedDialogs& dialogs() { return **scope_; }

private:
    std::optional<ScopedDialogs> scope_;
};

} // namespace testsupport
