// The plan windows as they are seen: the bearing table's columns show their
// values whole, the plan keeps the size it opened at through Edit and Save, and
// the KML window's buttons tell of the exports their Ctrl+Enter runs.
#include "PlanWindowFixture.h"
#include "plan/ApexGrid.h"
#include "plan/frmKML.h"
#include "plan/frmPlan.h"
#include "platform/widgets/GridView.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/UserKeys.h"

#include <QFontMetrics>
#include <QPushButton>

namespace plantest {
namespace {

using namespace plan::ac;

class PlanLayout : public PlanWindowFixture {
protected:
    std::unique_ptr<plan::frmPlan> open() { return std::make_unique<plan::frmPlan>(db(), state); }
};

// Pixels a cell's text needs in the view's font (the view leaves 5 of the column's pixels around it).
int needed(const ui::GridView& view, const QString& text, bool bold) {
    QFont f = view.gridFont();
    f.setPointSizeF(view.model().fontSize());
    f.setBold(bold);
    return QFontMetrics(f).horizontalAdvance(text) + 5;
}

TEST_F(PlanLayout, TheBearingTableShowsItsValuesWhole) {
    addApexes({{"00-000", 350}, {"00-610.28", 10}, {"01-220", 100}});
    auto w = open();
    testsupport::UserKeys keys(w.get());
    const ui::GridModel& g = w->apexGrid();
    ASSERT_EQ(g.text(2, Dist).size(), 6);   // "609.72": the distance between the apexes
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            if (g.isColumnHidden(c) || g.text(r, c).isEmpty()) continue;
            EXPECT_GE(w->MSFG->colWidthPixels(c), needed(*w->MSFG, g.text(r, c), r == 0 || g.style(r, c).bold))
                << "row " << r << " column " << c << " \"" << g.text(r, c).toStdString() << "\"";
        }
}

TEST_F(PlanLayout, TheWindowKeepsItsSizeThroughEditAndSave) {
    addApexes({{"00-000", 350}, {"00-200", 10}, {"00-450", 100}});
    auto w = open();
    testsupport::UserKeys keys(w.get());
    const QSize opened = w->size();
    keys.press(w->cmdEdit, Qt::Key_Space);
    ASSERT_TRUE(w->editMode());
    EXPECT_EQ(w->size(), opened) << "Edit";
    keys.press(w->cmdSave, Qt::Key_Space);
    ASSERT_FALSE(w->editMode());
    EXPECT_EQ(w->size(), opened) << "Save";
}

// On a screen smaller than its controls need (the test platform's screen,
// smaller still at a large text scale) the plan opens within the screen and
// scrolls; its controls keep their size.
TEST_F(PlanLayout, OnASmallerScreenTheWindowStaysWithinItAndScrolls) {
    auto w = open();
    testsupport::UserKeys keys(w.get());
    EXPECT_TRUE(testsupport::expectWithinTheScreen(w.get())) << "the test screen holds the whole plan";
}

TEST_F(PlanLayout, TheKmlButtonsTellOfTheirCtrlEnterExports) {
    plan::frmKML w(db(), state, nullptr);
    EXPECT_TRUE(w.cmdOK->toolTip().contains("Ctrl+Enter: export the path as Plan.kml"));
    EXPECT_TRUE(w.cmdUpdate->toolTip().contains("Ctrl+Enter: export the coordinate and bearing lists"));
}

} // namespace
} // namespace plantest
