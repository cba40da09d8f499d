// The grade-line window's keys pressed as a user presses them: the grid's
// typing and Enter rules, Esc as Cancel, Cal on a click and on Ctrl+Enter, the
// help page's worked example typed as it says, and a window that keeps its size.
#include "LevelsWindowFixture.h"

#include "levels/GradeLineGrid.h"
#include "levels/LevelWindows.h"
#include "levels/frmFRL5.h"
#include "levels/frmLsChk.h"
#include "platform/cad/Document.h"
#include "platform/cad/ScriptedPicks.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/GridModel.h"
#include "platform/widgets/GridView.h"

#include "tests/support/UserKeys.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

namespace levelstest {
namespace {

namespace gc = levels::gradecol;
using testsupport::UserKeys;

class GradeLineKeys : public LevelsWindow {
protected:
    std::unique_ptr<levels::frmFRL5> open() { return std::make_unique<levels::frmFRL5>(db(), main); }
};

// One line per key rule: where the key goes, the key, and what the window shows after it.
TEST_F(GradeLineKeys, KeysFollowTheWindowsRules) {
    auto w = open();
    UserKeys keys(w.get());
    int helpPage = 0;
    levels::hooks().openHelp = [&](int page, QWidget*) { helpPage = page; };
    const ui::GridModel& g = w->grid();

    // View mode: typing changes nothing, F1 shows help page 2, Enter presses no button.
    keys.type(w->MSFG, "12");
    EXPECT_EQ(g.text(1, gc::Chn), "");
    keys.press(w->MSFG, Qt::Key_F1);
    EXPECT_EQ(helpPage, 2);
    keys.press(w->cmdAttach, Qt::Key_Return);
    keys.press(w->MSFG, Qt::Key_Return);
    EXPECT_FALSE(w->editing());
    EXPECT_TRUE(w->isVisible());

    // Alt+E is Edit; the grid takes the keys of a row, Enter column by column.
    keys.press(w->MSFG, Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(w->editing());
    keys.type(w->MSFG, "00-000\r\r2\r100\r\r");
    keys.type(w->MSFG, "00-100\r\r\r\r\r");
    EXPECT_EQ(rowTexts(g, 2, gc::Chn, gc::Frl), QStringList({"00-100", "100", "", "102"}));
    EXPECT_EQ(g.rows(), 4);
    // Tab leaves the grid for the next control; Enter on a button presses nothing.
    keys.press(w->MSFG, Qt::Key_Tab);
    EXPECT_NE(UserKeys::focus(), w->MSFG);
    keys.press(w->cmdSave, Qt::Key_Return);
    EXPECT_TRUE(w->editing());
    EXPECT_TRUE(column("FRL", "chn").isEmpty());

    // Esc in the grid and on a button is Cancel: view mode, the typed rows stay on screen.
    keys.press(w->MSFG, Qt::Key_Escape);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(g.text(2, gc::Frl), "102");
    keys.press(w->cmdEdit, Qt::Key_Space);
    keys.press(w->cmdSave, Qt::Key_Escape);
    EXPECT_FALSE(w->editing());
    EXPECT_TRUE(w->isVisible());

    // F12 steps the font in either mode.
    keys.press(w->MSFG, Qt::Key_F12);
    EXPECT_FLOAT_EQ(g.fontSize(), 9.75f);

    // Esc in view mode does not close a window whose grid differs from the stored line ...
    keys.press(w->MSFG, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    // ... and closes it once the line is saved.
    keys.press(w->MSFG, Qt::Key_E, Qt::AltModifier);
    keys.press(w->MSFG, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(column("FRL", "chn"), QStringList({"00-000", "00-100"}));
    keys.press(w->MSFG, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    levels::hooks().openHelp = nullptr;
}

TEST_F(GradeLineKeys, CalReadsTheLSectDrawingOnAClickAsOnCtrlEnter) {
    cad::Document d;
    d.ModelSpace().AddLightWeightPolyline({0, 1.5, 2, 1.75});
    d.SaveAs(folder + "LSect.dxf");
    cad::ScriptedPicks* picks = nullptr;
    auto previous = cad::setPicks([&] {
        auto p = std::make_unique<cad::ScriptedPicks>();
        picks = p.get();
        return p;
    }());
    auto w = open();
    UserKeys keys(w.get());
    EXPECT_TRUE(w->cmdCal->toolTip().contains("Ctrl+Enter"));
    keys.press(w->cmdEdit, Qt::Key_Space);
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {{"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier}, {"click (Space)", Qt::Key_Space, {}}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.how);
        picks->queueSelection(cad::ScriptedPicks::allOf(cad::EntityKind::LWPolyline));
        dialogs().expectInput("Enter Datum Value..", QStringLiteral("100.7"));   // taken down to 100
        dialogs().expectInput("Enter Starting Chainage...", QStringLiteral("02-540"));
        dialogs().expectMessage("OK");
        w->lstPL.clear();
        keys.press(w->cmdCal, p.key, p.modifiers);
        ASSERT_EQ(w->lstPL.size(), 2);
        EXPECT_TRUE(w->lstPL[1].endsWith(", 101.750"));
    }
    cad::setPicks(std::move(previous));
}

// The datum confirmed in the check dialog is read by its leading number, as
// the scales are: "100m" is a datum of 100. A decimal comma is refused naming
// the box, and the dialog stays open for the datum to be typed again.
TEST_F(GradeLineKeys, PickReadsTheDatumByItsLeadingNumber) {
    pickablePolyline({0, 1.5, 2, 1.7});
    auto w = open();
    UserKeys keys(w.get());
    keys.press(w->cmdEdit, Qt::Key_Space);
    dialogs().expectModal("frmLsChk", [&](QWidget& window) {
        auto& check = static_cast<levels::frmLsChk&>(window);
        UserKeys checkKeys(&check);
        checkKeys.retype(check.txtDatum, "100,5");
        dialogs().expectMessage("The datum: \"100,5\" is not a number: write decimals with a point (\".\"), not a comma.");
        checkKeys.press(check.txtDatum, Qt::Key_Return);   // OK is the default button
        EXPECT_FALSE(check.confirmed());
        checkKeys.retype(check.txtDatum, "100m");
        dialogs().expectMessage("All Frls are Calculated.");
        checkKeys.press(check.txtDatum, Qt::Key_Return);
        return 1;
    });
    keys.press(w->cmdPick, Qt::Key_Space);
    EXPECT_EQ(rowTexts(w->grid(), 1, gc::Chn, gc::Frl), QStringList({"00-000", "", "", "101.500"}));
    EXPECT_EQ(rowTexts(w->grid(), 2, gc::Chn, gc::Frl), QStringList({"00-020", "20", "100.00", "101.700"}));
}

// The help page says the row's F.R.L. comes from the row above on Enter in the
// last column; its worked example, typed as it says, gives what it says.
TEST_F(GradeLineKeys, TheHelpPagesExampleIsWhatTheWindowDoes) {
    auto w = open();
    const QString help = w->rtbHelp->toPlainText();
    ASSERT_TRUE(help.contains("row 1 00-000, slope 2, F.R.L. 100; on row 2 type 00-100")) << help.toStdString();
    ASSERT_TRUE(help.contains("its F.R.L. becomes 102 and its Dist 100"));
    EXPECT_TRUE(help.contains("slope of the row above"));
    EXPECT_FALSE(help.contains("either its F.R.L. or the slope"));
    UserKeys keys(w.get());
    keys.press(w->cmdEdit, Qt::Key_Space);
    keys.type(w->MSFG, "00-000\r\r2\r100\r\r00-100\r\r\r\r\r");
    EXPECT_EQ(rowTexts(w->grid(), 2, gc::Chn, gc::Frl), QStringList({"00-100", "100", "", "102"}));
}

// The window opens at the size its two button bars need and keeps it through Edit, Save and Cancel.
TEST_F(GradeLineKeys, TheWindowKeepsItsSizeThroughEditAndSave) {
    auto w = open();
    UserKeys keys(w.get());
    const QSize opened = w->size();
    EXPECT_GE(opened.width(), w->ff1->minimumSizeHint().width());
    keys.press(w->cmdEdit, Qt::Key_Space);
    EXPECT_EQ(w->size(), opened) << "Edit";
    keys.press(w->cmdSave, Qt::Key_Space);
    EXPECT_EQ(w->size(), opened) << "Save";
    keys.press(w->cmdEdit, Qt::Key_Space);
    keys.press(w->MSFG, Qt::Key_Escape);
    EXPECT_EQ(w->size(), opened) << "Cancel";
}

} // namespace
} // namespace levelstest
