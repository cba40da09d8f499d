// Keys as a user presses them in the plan's windows: Esc is the Cancel button
// of the edit bar (also from the apex grid and the curve window's number
// boxes), closes a window in view mode, and Enter writes nothing that no rule
// gives it.
#include "PlanWindowFixture.h"
#include "plan/ApexGrid.h"
#include "plan/frmDesign.h"
#include "plan/frmHCurDsTable.h"
#include "plan/frmHorCurve.h"
#include "plan/frmKML.h"
#include "plan/frmPlan.h"
#include "platform/widgets/GridView.h"
#include "tests/support/KeyCases.h"
#include "tests/support/UserKeys.h"

#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace plantest {
namespace {

using testsupport::closes;
using testsupport::KeyCase;
using testsupport::runKeyCases;
using testsupport::staysOpen;
using testsupport::UserKeys;

// The question the plan window asks when its grid is used in view mode. Each test hands it to
// dialogs().expectMessage together with the answer the scripted user gives, so it must match the
// window's wording exactly, including the three question marks.
const QString kQuestion = QStringLiteral("This is not in edit mode, Do you want to edit this???");

// ---- the plan ------------------------------------------------------------------------------

class PlanKeys : public PlanWindowFixture {
protected:
    // The base SetUp runs first so that db() and state exist before the three apexes are written.
    // Every check below counts on exactly these three rows.
    void SetUp() override {
        PlanWindowFixture::SetUp();
        // Grid row 2 holds the second apex, 00-200, with fore bearing 10. The tests type into that
        // row.
        addApexes({{"00-000", 350}, {"00-200", 10}, {"00-450", 100}});
    }
    // Each call builds a new plan window on the fixture's database and state. Earlier key presses
    // therefore leave nothing behind in the window itself.
    std::unique_ptr<plan::frmPlan> open() { return std::make_unique<plan::frmPlan>(db(), state); }
    // Clicks the centre of the cell's rectangle in the grid's viewport, as a mouse would. The
    // window's own click handling then runs, rather than a direct setCurrent.
    static void click(plan::frmPlan& w, int row, int col) {
        QTest::mouseClick(w.MSFG->viewport(), Qt::LeftButton, {}, w.MSFG->cellRect(row, col).center());
    }
};

// Esc in the apex grid cancels the edit. The typed text stays in the grid, and nothing reaches the
// table.
TEST_F(PlanKeys, EscInTheApexGridIsCancel) {
    auto w = open();
    UserKeys keys(w.get());
    click(*w, 2, plan::ac::FB);
    // Set up before the typing, so that the Yes answer is ready when the view-mode question comes
    // up. Yes puts the window into edit mode.
    dialogs().expectMessage(kQuestion, ui::Answer::Yes);
    // The typed 5 lands after the cell's 10, giving "105". The key goes into the cell's text
    // rather than clearing it.
    keys.type(w->MSFG, "5");
    ASSERT_TRUE(w->editMode());
    EXPECT_EQ(w->apexGrid().text(2, plan::ac::FB), "105");
    // In edit mode Esc acts as the edit bar's Cancel, so the checks that follow look at both
    // frames and at the window's visibility.
    keys.press(w->MSFG, Qt::Key_Escape);
    EXPECT_FALSE(w->editMode());
    EXPECT_TRUE(w->ff2->isVisibleTo(w.get()));
    EXPECT_FALSE(w->ff1->isVisibleTo(w.get()));
    // The window must stay open: Esc closes only in view mode.
    EXPECT_TRUE(w->isVisible());
    // The grid keeps what was typed; the table is unchanged.
    EXPECT_EQ(w->apexGrid().text(2, plan::ac::FB), "105");
    // The three stored apexes are unchanged. Cancel wrote nothing, even though the grid still
    // shows "105".
    EXPECT_EQ(planRows(), QStringList({"1 00-000 350", "2 00-200 10", "3 00-450 100"}));
}

// A table of key cases for the plan window. Each case gives a name, a preparation, the widget that
// gets the key, the key with its modifiers, and the check run afterwards.
TEST_F(PlanKeys, PlanWindow) {
    using W = plan::frmPlan;
    using Case = KeyCase<W>;
    // Enters edit mode through the Edit button's handler rather than a click.
    const auto edit = [](W& w) { w.cmdEdit_Click(); };
    // Returns a preparation that enters edit mode and then makes row 2, column col, the current
    // cell, so the key acts on the second apex.
    const auto editAt = [](int col) {
        return [col](W& w) {
            w.cmdEdit_Click();
            w.apexGrid().setCurrent(2, col);
        };
    };
    // The state after a Cancel: the window is still open, out of edit mode, and the settings
    // button is enabled again.
    const auto viewMode = [](W& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.editMode());
        EXPECT_TRUE(w.cmdSet->isEnabled());
    };
    // Enter must not save. The window stays in edit mode and the table still holds exactly the
    // three apexes from SetUp.
    const auto stillEditing = [&](W& w) {
        EXPECT_TRUE(w.editMode());
        EXPECT_EQ(planRows().size(), 3);
    };
    // The cast to QWidget* gives this getter the same widget-pointer result as the others, which
    // return QLineEdit or button pointers.
    const auto grid = [](W& w) { return static_cast<QWidget*>(w.MSFG); };
    // runKeyCases gets a factory rather than a window, so it opens the windows for the cases
    // itself.
    runKeyCases<W>([&] { return open(); }, {
        Case{"Esc in the road width in edit mode is Cancel", edit, [](W& w) { return w.txtRoadWidth; }, Qt::Key_Escape, {},
             viewMode},
        Case{"Esc on a button in view mode closes", {}, [](W& w) { return w.cmdEdit; }, Qt::Key_Escape, {}, closes<W>()},
        Case{"Esc in the grid in view mode asks to edit", [&](W&) { dialogs().expectMessage(kQuestion, ui::Answer::No); },
             grid, Qt::Key_Escape, {}, [](W& w) {
                 // Answering No to the question leaves the window open and in view mode. The Esc
                 // that raised the question does not also close the window.
                 EXPECT_TRUE(w.isVisible());
                 EXPECT_FALSE(w.editMode());
             }},
        Case{"Esc with the drawing settings shown is their Cancel", [](W& w) { w.cmdSet_Click(); },
             [](W& w) { return w.txtSiz; }, Qt::Key_Escape, {}, [](W& w) {
                 // Esc here hides only the drawing settings (fSet). The window itself stays
                 // visible.
                 EXPECT_TRUE(w.isVisible());
                 EXPECT_FALSE(w.fSet->isVisibleTo(&w));
             }},
        Case{"Enter in the road width saves nothing", edit, [](W& w) { return w.txtRoadWidth; }, Qt::Key_Return, {},
             stillEditing},
        Case{"Enter in Apex moves to Chainage", editAt(plan::ac::Apex), grid, Qt::Key_Return, {},
             [&](W& w) {
                 // Enter in the Apex column moves on to the Chainage column. The table keeps three
                 // rows, so moving on saved nothing.
                 stillEditing(w);
                 EXPECT_EQ(w.apexGrid().col(), plan::ac::Chainage);
             }},
        Case{"Alt+E on the tab bar is Edit", {}, [](W& w) { return w.SSTab1->tabBar(); }, Qt::Key_E, Qt::AltModifier,
             [](W& w) { EXPECT_TRUE(w.editMode()); }},
        Case{"Delete empties the cell", editAt(plan::ac::FB), grid, Qt::Key_Delete, {},
             [](W& w) { EXPECT_EQ(w.apexGrid().text(2, plan::ac::FB), ""); }},
        Case{"F12 steps the grid's font", editAt(plan::ac::Dist), grid, Qt::Key_F12, {},
             [](W& w) { EXPECT_EQ(w.apexGrid().fontSize(), 9.75f); }},
    });
}

// ---- the horizontal curve ------------------------------------------------------------------

class CurveKeys : public PlanWindowFixture {
protected:
    // The curve window's tests start from three apexes with fore bearings 45, 80.5 and 30.25.
    void SetUp() override {
        PlanWindowFixture::SetUp();
        addApexes({{"00-000", 45}, {"00-250", 80.5}, {"00-520", 30.25}});
    }
    // A new curve window on the fixture's database and state.
    std::unique_ptr<plan::frmHorCurve> open() { return std::make_unique<plan::frmHorCurve>(db(), state); }
    // Lists the stored curves as "CNo Rads" in curve-number order. The checks expect exactly {"1
    // 100"}, so a save of the radius 250 typed by a preparation would show up as a changed row.
    QStringList curves() {
        QStringList out;
        db::Recordset rs = db().OpenQuery("SELECT CNo, Rads FROM HCur ORDER BY CNo");
        for (; !rs.Eof(); rs.MoveNext()) out << rs.Value(u"CNo").toString() + u' ' + rs.Value(u"Rads").toString();
        // The recordset is closed before the list is returned.
        rs.Close();
        return out;
    }
};

// Esc right after New cancels: the new-curve frame closes, the window stays open, and no curve is
// added.
TEST_F(CurveKeys, EscRightAfterNewIsCancel) {
    auto w = open();
    UserKeys keys(w.get());
    // Alt+N is the New button's shortcut. It opens fraSc and puts the focus in the radius box, as
    // the next two checks require.
    keys.press(w->cmdNew, Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(w->fraSc->isVisibleTo(w.get()));
    EXPECT_EQ(UserKeys::focus(), w->txtRadius);
    keys.press(nullptr, Qt::Key_Escape);
    // After Cancel, fraSc is hidden and fraNEDX is shown again.
    EXPECT_FALSE(w->fraSc->isVisibleTo(w.get()));
    EXPECT_TRUE(w->fraNEDX->isVisibleTo(w.get()));
    EXPECT_TRUE(w->isVisible());
    // Still the single stored curve: Cancel added none.
    EXPECT_EQ(curves(), QStringList({"1 100"}));
}

TEST_F(CurveKeys, CurveWindow) {
    using W = plan::frmHorCurve;
    using Case = KeyCase<W>;
    // Enters edit mode and types a radius of 250. Any save would then replace the stored radius
    // 100.
    const auto edit = [](W& w) {
        w.cmdEdit_Click();
        w.txtRadius->setText("250");
    };
    // The state after Cancel: the window is open, fraSc is hidden, and the stored curve still has
    // radius 100.
    const auto cancelled = [&](W& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.fraSc->isVisibleTo(&w));
        EXPECT_EQ(curves(), QStringList({"1 100"}));
    };
    // The state after Enter: fraSc is still open and nothing has been stored.
    const auto editing = [&](W& w) {
        EXPECT_TRUE(w.fraSc->isVisibleTo(&w));
        EXPECT_EQ(curves(), QStringList({"1 100"}));
    };
    // Every number box of the curve window is tried with Esc. Only view mode, with no preparation,
    // lets Esc close the window.
    runKeyCases<W>([&] { return open(); }, {
        Case{"Esc in the radius is Cancel", edit, [](W& w) { return w.txtRadius; }, Qt::Key_Escape, {}, cancelled},
        Case{"Esc in the back bearing is Cancel", edit, [](W& w) { return w.txtFB1; }, Qt::Key_Escape, {}, cancelled},
        Case{"Esc in the fore bearing is Cancel", edit, [](W& w) { return w.txtFB2; }, Qt::Key_Escape, {}, cancelled},
        Case{"Esc in the camber is Cancel", edit, [](W& w) { return w.txtNCam; }, Qt::Key_Escape, {}, cancelled},
        Case{"Esc in the speed is Cancel", edit, [](W& w) { return w.txtV; }, Qt::Key_Escape, {}, cancelled},
        Case{"Esc in the apex chainage is Cancel", edit, [](W& w) { return w.txtApexChn; }, Qt::Key_Escape, {}, cancelled},
        Case{"Enter in the radius saves nothing", edit, [](W& w) { return w.txtRadius; }, Qt::Key_Return, {}, editing},
        Case{"Enter in the apex chainage saves nothing", edit, [](W& w) { return w.txtApexChn; }, Qt::Key_Return, {},
             editing},
        Case{"Tab from the radius moves on", edit, [](W& w) { return w.txtRadius; }, Qt::Key_Tab, {},
             [](W& w) { EXPECT_EQ(UserKeys::focus(), w.txtFB1); }},
        Case{"A letter in the radius is dropped", edit, [](W& w) { return w.txtRadius; }, Qt::Key_X, {},
             [](W& w) { EXPECT_EQ(w.txtRadius->text(), "250"); }},
        Case{"Esc in view mode closes", {}, [](W& w) { return w.cmdNew; }, Qt::Key_Escape, {}, closes<W>()},
    });
}

// ---- KML, the setting-out table and the design tables ---------------------------------------

TEST_F(PlanWindowFixture, KmlWindow) {
    // Two path points 100 m apart in North. The KML window loads them into its point grid, which
    // then has 3 rows counting the header.
    exec("INSERT INTO LLNED (SNo, Longt, Latt, ZZ, North, East, Dist, cUm, chn, FB) "
         "VALUES (1, 75, 20, 0, 2200000, 500000, 0, 0, '00-000', 0), (2, 75, 20.001, 0, 2200100, 500000, 100, 100, '00-100', 0)");
    using W = plan::frmKML;
    using Case = KeyCase<W>;
    // After Enter the Plan table is still empty and the point grid keeps its header plus the two
    // points. Enter neither updates the plan nor adds a row.
    const auto unchanged = [&](W& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(rows("Plan"), 0);
        EXPECT_EQ(w.pointGrid().rows(), 3);
    };
    // The KML window is built with nullptr as its third argument.
    runKeyCases<W>([&] { return std::make_unique<W>(db(), state, nullptr); }, {
        Case{"Esc in the grid closes", {}, [](W& w) { return w.MSFG; }, Qt::Key_Escape, {}, closes<W>()},
        Case{"Esc in the start chainage closes", {}, [](W& w) { return w.txtSChn; }, Qt::Key_Escape, {}, closes<W>()},
        Case{"Enter in the start chainage", {}, [](W& w) { return w.txtSChn; }, Qt::Key_Return, {}, unchanged},
        Case{"Enter on Update", {}, [](W& w) { return w.cmdUpdate; }, Qt::Key_Return, {}, unchanged},
        Case{"+ in the grid inserts a row", {}, [](W& w) { return w.MSFG; }, Qt::Key_Plus, {},
             [](W& w) { EXPECT_EQ(w.pointGrid().rows(), 4); }},
        Case{"- in the grid deletes a row", {}, [](W& w) { return w.MSFG; }, Qt::Key_Minus, {},
             [](W& w) { EXPECT_EQ(w.pointGrid().rows(), 2); }},
        Case{"Ctrl+Enter on Calculate writes the KML",
             [&](W&) { dialogs().expectMessage(folder + "Plan.kml File is created.."); },
             [](W& w) { return w.cmdOK; }, Qt::Key_Return, Qt::ControlModifier,
             [&](W&) { EXPECT_TRUE(QFile::exists(folder + "Plan.kml")); }},
    });
}

// The design window and the curve design table are checked with their own key cases in one test.
TEST_F(PlanWindowFixture, DesignTablesAndSettingOut) {
    using D = plan::frmDesign;
    // The design window needs no database or state; it is default-constructed.
    runKeyCases<D>([] { return std::make_unique<D>(); }, {
        KeyCase<D>{"Esc in V closes", {}, [](D& w) { return w.txtV; }, Qt::Key_Escape, {}, closes<D>()},
        KeyCase<D>{"Esc in the grid closes", {}, [](D& w) { return w.MSFG; }, Qt::Key_Escape, {}, closes<D>()},
        KeyCase<D>{"Enter in R", {}, [](D& w) { return w.txtR; }, Qt::Key_Return, {}, staysOpen<D>()},
        KeyCase<D>{"Tab out of V works out e",
                   [](D& w) {
                       // With V = 80 and R = 400, tabbing out of V must fill txte. An empty e box
                       // would mean the Tab handler did not calculate.
                       w.txtV->setText("80");
                       w.txtR->setText("400");
                   },
                   [](D& w) { return w.txtV; }, Qt::Key_Tab, {},
                   [](D& w) {
                       // Tab moves on to R and leaves e filled.
                       EXPECT_EQ(UserKeys::focus(), w.txtR);
                       EXPECT_FALSE(w.txte->text().isEmpty());
                   }},
        KeyCase<D>{"F12 steps the radii grid's font", {}, [](D& w) { return w.MSFG1; }, Qt::Key_F12, {},
                   [](D& w) { EXPECT_EQ(w.MSFG1->model().fontSize(), 9.75f); }},
    });

    using T = plan::frmHCurDsTable;
    // The table window is built from label texts and a CurveTexts of eight texts. The key cases
    // only need the window to open with some values.
    const auto open = [&] {
        plan::DesignTableLabels d;
        d.lblRadius = "200";
        d.lblLs = "50";
        d.lblLc = "101.5";
        const plan::CurveTexts k{"00-520", "0.521", "50", "10.075", "7.162", "25.676", "25", "30"};
        // The window takes the labels, the texts and the fixture's state.
        return std::make_unique<T>(d, k, state);
    };
    // As in the other windows, Esc closes and Enter does not. F12 makes the grid's font 9.75.
    runKeyCases<T>(open, {
        KeyCase<T>{"Esc in the text size closes", {}, [](T& w) { return w.txtSiz; }, Qt::Key_Escape, {}, closes<T>()},
        KeyCase<T>{"Esc in the grid closes", {}, [](T& w) { return w.MSFG1; }, Qt::Key_Escape, {}, closes<T>()},
        KeyCase<T>{"Enter in the text size", {}, [](T& w) { return w.txtSiz; }, Qt::Key_Return, {}, staysOpen<T>()},
        KeyCase<T>{"F12 steps the grid's font", {}, [](T& w) { return w.MSFG; }, Qt::Key_F12, {},
                   [](T& w) { EXPECT_EQ(w.MSFG->model().fontSize(), 9.75f); }},
    });
}

} // namespace
} // namespace plantest
