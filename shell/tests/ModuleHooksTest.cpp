// The modules' hooks live exactly as long as the main window that set them:
// set when it is built, all emptied when it goes, and left alone when an older
// main window goes after a newer one took its place.
#include "ShellFixture.h"

#include "alterations/AlterationWindows.h"
#include "levelbook/LevelBookWindows.h"
#include "levels/LevelWindows.h"
#include "lsection/LSectionWindows.h"
#include "plan/PlanWindows.h"
#include "shell/Shell.h"
#include "shell/Wiring.h"
#include "shell/frmMain.h"
#include "statements/StatementWindows.h"
#include "survey/SurveyWindows.h"
#include "xsection/edit/SectionEditor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Every hook of every module, by name: true when it is set.
std::vector<std::pair<const char*, std::function<bool()>>> everyHook() {
    return {
        {"stmt openLayerStatement", [] { return bool(stmt::hooks().openLayerStatement); }},
        {"levelbook refreshChainages", [] { return bool(levelbook::hooks().refreshChainages); }},
        {"levelbook openChainage", [] { return bool(levelbook::hooks().openChainage); }},
        {"levelbook openHelp", [] { return bool(levelbook::hooks().openHelp); }},
        {"levels openHelp", [] { return bool(levels::hooks().openHelp); }},
        {"levels openFieldBookReview", [] { return bool(levels::hooks().openFieldBookReview); }},
        {"lsection sectionChainage", [] { return bool(lsection::hooks().sectionChainage); }},
        {"plan prepareRoadDetails", [] { return bool(plan::hooks().prepareRoadDetails); }},
        {"plan openRoadDetails", [] { return bool(plan::hooks().openRoadDetails); }},
        {"plan carriageway", [] { return bool(plan::hooks().carriageway); }},
        {"survey sectionsReplaced", [] { return bool(survey::hooks().sectionsReplaced); }},
        {"alter refillChainages", [] { return bool(alter::hooks().refillChainages); }},
        {"alter openLayersForAll", [] { return bool(alter::hooks().openLayersForAll); }},
        {"alter openRecords", [] { return bool(alter::hooks().openRecords); }},
    };
}

void expectAll(bool set) {
    for (const auto& [name, isSet] : everyHook()) EXPECT_EQ(isSet(), set) << name;
}

class ModuleHooksTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        shell::resetModuleHooks();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        shell::resetModuleHooks();
    }
};

TEST_F(ModuleHooksTest, SetWhileTheMainWindowLivesAndAllEmptiedWhenItGoes) {
    expectAll(false);
    frmMain* m = openThroughChooser(makeProject("Road1"));
    ASSERT_NE(m, nullptr);
    expectAll(true);

    // "Close" clicked as a user clicks it: the wiring's connection closes the window.
    QTest::mouseClick(m->cmdClose, Qt::LeftButton);
    processDeletes();
    ASSERT_EQ(shell::mainWindow(), nullptr);
    expectAll(false);

    // The next project's window sets them again.
    ASSERT_NE(openThroughChooser(makeProject("Road2")), nullptr);
    expectAll(true);
}

TEST_F(ModuleHooksTest, AReplacedMainWindowLeavesItsSuccessorsHooksAlone) {
    const QPointer<frmMain> first = openThroughChooser(makeProject("Road1"));
    ASSERT_FALSE(first.isNull());
    shell::showMainWindow();   // the first window is deleted later
    const QPointer<frmMain> second = shell::mainWindow();
    ASSERT_NE(second.data(), first.data());
    processDeletes();
    ASSERT_TRUE(first.isNull());
    expectAll(true);
    // The hooks reach the window that lives.
    EXPECT_EQ(lsection::hooks().sectionChainage(), second->editor->txtChn->text());

    QTest::mouseClick(second->cmdClose, Qt::LeftButton);
    processDeletes();
    expectAll(false);
}

} // namespace
