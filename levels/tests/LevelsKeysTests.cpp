// The drain, vertical-curve and level-list windows' keys pressed as a user
// presses them: their grids' rules, Enter that presses no button, Esc as
// Cancel or as Close, and the drain window that keeps its size through Edit.
#include "LevelsWindowFixture.h"

#include "levels/DrainGrid.h"
#include "levels/VerticalCurveDesign.h"
#include "levels/frmCurve.h"
#include "levels/frmDrain.h"
#include "levels/frmFRL5.h"
#include "levels/frmRls.h"
#include "platform/ui/GridModel.h"
#include "platform/widgets/GridView.h"
#include "tests/support/UserKeys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace levelstest {
namespace {

using levels::DrainSide;
using testsupport::UserKeys;
namespace dc = levels::draincol;

class LevelsKeys : public LevelsWindow {};

TEST_F(LevelsKeys, DrainWindow) {
    levels::frmDrain w(db(), main);
    UserKeys keys(&w);
    const QSize opened = w.size();
    ui::GridModel& left = w.grid(DrainSide::Left);

    keys.type(w.MSFG[0], "12");   // view mode: typing changes nothing
    EXPECT_EQ(left.text(1, dc::Chn), "");
    keys.press(w.cmdAttach, Qt::Key_Return);   // Enter presses no button
    EXPECT_FALSE(w.editing());
    keys.press(w.cmdEdit, Qt::Key_Space);
    ASSERT_TRUE(w.editing());
    EXPECT_EQ(w.size(), opened);   // the edit bar takes the view bar's place
    // Edit mode: the keys of a row; letters write the Remark. and are dropped.
    keys.type(w.MSFG[0], "00-000\r\r2\r100\r");
    EXPECT_EQ(left.text(1, dc::Slope), "2");
    EXPECT_EQ(left.text(1, dc::Irl), "100");
    keys.type(w.MSFG[0], "b");
    EXPECT_EQ(left.text(1, dc::Remark), "Bridge");
    keys.press(w.cmdSave, Qt::Key_Return);   // Enter on Save does not save
    EXPECT_TRUE(column("LDrn", "chn").isEmpty());
    // Esc in a grid is Cancel; in view mode, with the typed line not saved, it keeps the window open.
    keys.press(w.MSFG[0], Qt::Key_Escape);
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(left.text(1, dc::Irl), "100");
    keys.press(w.MSFG[0], Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // Saved, Esc closes it.
    keys.press(w.cmdEdit, Qt::Key_Space);
    keys.press(w.cmdSave, Qt::Key_Space);
    EXPECT_EQ(column("LDrn", "chn"), QStringList({"00-000"}));
    EXPECT_EQ(w.size(), opened);
    keys.press(w.MSFG[1], Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(LevelsKeys, VerticalCurveWindowsApexGrid) {
    addSections(chainagesEvery(10, 0, 220));
    exec("INSERT INTO FRL (chn, sLp, FRL) VALUES ('00-000', 2, 100), ('00-100', -1, 102), ('00-200', 0, 101)");
    levels::frmFRL5 grade(db(), main);
    levels::frmCurve w(db(), main, grade.grid());
    UserKeys keys(&w);
    ui::GridModel& apex = w.apexGrid();
    // Only "Lvc." takes keys, and only digits; Enter moves one row down.
    apex.setCurrent(2, levels::apexcol::Lvc);
    keys.type(w.MSFG1, "4x0");
    EXPECT_EQ(apex.text(2, levels::apexcol::Lvc), "40");
    keys.press(w.MSFG1, Qt::Key_Return);
    EXPECT_EQ(apex.row(), 3);
    apex.setCurrent(2, levels::apexcol::Grade);
    keys.type(w.MSFG1, "7");
    EXPECT_EQ(apex.text(2, levels::apexcol::Grade), "2.0000");
    keys.press(w.MSFG1, Qt::Key_F12);
    EXPECT_FLOAT_EQ(apex.fontSize(), 9.75f);
    // Enter on "Save & Attach" or in the interval box writes nothing.
    keys.press(w.cmdAttach, Qt::Key_Return);
    keys.press(w.cboCI, Qt::Key_Return);
    EXPECT_TRUE(column("VCur", "chn").isEmpty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(LevelsKeys, LevelListWindow) {
    addSection("00-000", 254.3, 255, {"L 2 254.1"});
    addSection("00-020", 254.5, 255.2);
    levels::frmRls w(db(), main);
    UserKeys keys(&w);
    keys.press(w.cboFrChn, Qt::Key_Return);   // no button is the default
    EXPECT_FALSE(w.fff->isVisibleTo(&w));
    keys.press(w.cmdShow, Qt::Key_Space);
    keys.press(w.MSFG, Qt::Key_F12);
    EXPECT_FLOAT_EQ(w.grid().fontSize(), 9.75f);
    // Ctrl+Enter on "Goto Excel" shows and hides the field book frame.
    keys.press(w.cmdExcel, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(w.fff->isVisibleTo(&w));
    keys.press(w.cmdExcel, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(w.fff->isVisibleTo(&w));
    // The list holds nothing to save: Esc in it closes the window.
    keys.press(w.MSFG, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

} // namespace
} // namespace levelstest
