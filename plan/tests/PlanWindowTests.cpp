// The plan window on a project: load and Save of table Plan, the modes and
// the key rules of the apex grid, the settings frame and Draw, the polyline
// pick, the 3D points, the workbook and GetData.
#include "PlanWindowFixture.h"
#include "plan/ApexGrid.h"
#include "plan/frmKML.h"
#include "plan/frmHorCurve.h"
#include "plan/frmPlan.h"
#include "platform/cad/Entities.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/GridView.h"
#include "tests/support/UserKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace plantest {
namespace {

using namespace plan::ac;
namespace key = ui::key;

const QString kQuestion = QStringLiteral("This is not in edit mode, Do you want to edit this???");

class PlanWindow : public PlanWindowFixture {
protected:
    std::unique_ptr<plan::frmPlan> open() { return std::make_unique<plan::frmPlan>(db(), state); }
};

TEST_F(PlanWindow, LoadsTheTableComputesItAndSavesItBack) {
    addApexes({{"00-000", 350}, {"00-200", 10}, {"00-450", 100}});
    auto w = open();
    ui::GridModel& g = w->apexGrid();
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(1, Dist), "200.");
    EXPECT_EQ(g.text(2, Dist), "250.");
    EXPECT_EQ(g.text(2, BB), "170");
    EXPECT_EQ(g.text(3, BB), "190");
    EXPECT_EQ(g.text(2, Included), "160.00");
    EXPECT_EQ(g.text(2, Deflect), "20.00");
    EXPECT_EQ(g.text(1, BB), "-");
    // The window opens in view mode with the current cell on the last fore bearing.
    EXPECT_FALSE(w->editMode());
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), FB);
    EXPECT_FALSE(w->fraRW->isEnabled());
    EXPECT_TRUE(w->cmdSet->isEnabled());

    w->cmdEdit_Click();   // with three apexes Edit changes no cell
    EXPECT_TRUE(w->editMode());
    EXPECT_EQ(g.text(1, Chainage), "00-000");
    w->chkFix[0]->setChecked(true);
    w->txtRoadWidth->setText("7");
    g.setText(3, FB, "90");
    w->cmdSave_Click();
    EXPECT_FALSE(w->editMode());
    EXPECT_EQ(planRows(), QStringList({"1 00-000 350", "2 00-200 10", "3 00-450 90"}));
    db::Recordset rs = db().OpenQuery("SELECT MIN(LW) AS a, MAX(RW) AS b FROM Plan");
    EXPECT_DOUBLE_EQ(rs.Value(u"a").toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(rs.Value(u"b").toDouble(), 3.5);
}

TEST_F(PlanWindow, ADuplicateChainageLeavesPlanUnchangedUntilItIsCorrected) {
    addApexes({{"00-000", 350}, {"00-200", 10}, {"00-450", 100}});
    auto w = open();
    ui::GridModel& g = w->apexGrid();
    w->cmdEdit_Click();
    g.setText(3, Chainage, "00-200");
    dialogs().expectMessage("There is a Duplicate Chainage of 00-200 Please Check it...");
    w->cmdSave_Click();
    EXPECT_EQ(planRows(), QStringList({"1 00-000 350", "2 00-200 10", "3 00-450 100"}));
    EXPECT_TRUE(w->editMode());
    EXPECT_EQ(g.backColour(2, Chainage), plan::DuplicateColour);
    EXPECT_EQ(g.backColour(3, Chainage), plan::DuplicateColour);

    g.setText(3, Chainage, "00-300");
    w->cmdSave_Click();
    EXPECT_NE(g.backColour(2, Chainage), plan::DuplicateColour);
    EXPECT_EQ(planRows(), QStringList({"1 00-000 350", "2 00-200 10", "3 00-300 100"}));
}

TEST_F(PlanWindow, AKeyInViewModeAsksBeforeItEdits) {
    addApexes({{"00-000", 350}, {"00-200", 10}, {"00-450", 100}});
    auto w = open();
    ui::GridModel& g = w->apexGrid();
    dialogs().expectMessage(kQuestion, ui::Answer::No);
    w->MSFG->sendKey(key::Up);   // No: the mode stays, the arrow still moves
    EXPECT_FALSE(w->editMode());
    EXPECT_EQ(g.row(), 2);
    dialogs().expectMessage(kQuestion, ui::Answer::Yes);
    w->MSFG->typeText("5");
    EXPECT_TRUE(w->editMode());
    EXPECT_EQ(g.text(2, FB), "105");
}

TEST_F(PlanWindow, TypingAnAlignmentWithTheEnterRules) {
    auto w = open();
    ui::GridModel& g = w->apexGrid();
    ui::GridView& v = *w->MSFG;
    w->cmdEdit_Click();   // a single empty row becomes apex 1 at the zero chainage
    EXPECT_EQ(g.text(1, Apex), "1");
    EXPECT_EQ(g.text(1, Chainage), "00-000");
    EXPECT_EQ(g.col(), Dist);

    v.typeText("200\r350\r\r\r\r");   // leg, bearing, then Enter through the angles
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(1, BB), "--");
    EXPECT_EQ(g.text(2, SrNo), "2");
    EXPECT_EQ(g.text(2, Apex), "2");
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), Chainage);
    v.typeText("\r250\r10\r");   // the chainage from the leg before it
    EXPECT_EQ(g.text(2, Chainage), "00-200");
    EXPECT_EQ(g.text(2, BB), "170");
    EXPECT_EQ(g.text(2, Included), "160");
    EXPECT_EQ(g.text(2, Deflect), "20");

    // Keys that are refused or do nothing: Backspace and Delete in the angle
    // columns, letters outside "Apex", a second point, a minus outside "Chainage".
    g.setCurrent(2, BB);
    v.sendKey(key::Back);
    v.sendKey(key::Delete);
    EXPECT_EQ(g.text(2, BB), "170");
    g.setCurrent(2, Dist);
    v.typeText("x.5.-");
    EXPECT_EQ(g.text(2, Dist), "250.5");
    v.sendKey(key::Delete);
    EXPECT_EQ(g.text(2, Dist), "");
    v.typeText("s");   // the cell above
    EXPECT_EQ(g.text(2, Dist), "200");
    v.sendKey(key::F12);
    EXPECT_EQ(g.fontSize(), 9.75f);

    // With a fixed width, Enter in "B.B." of the last row fills both angle
    // cells with the half width and goes on in a new row's chainage.
    w->chkFix[0]->setChecked(true);
    w->txtRoadWidth->setText("7");
    g.setCurrent(2, BB);
    v.typeText("\r");
    EXPECT_EQ(g.text(2, Deflect), "3.50");
    EXPECT_EQ(g.text(2, Included), "3.50");
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(3, Apex), "3");
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), Chainage);

    // Enter in "Included" of a middle row renumbers the next apex, and the
    // Down key it sends moves one row further.
    g.setText(2, Apex, "B");
    g.setCurrent(1, Included);
    v.typeText("\r");
    EXPECT_EQ(g.text(2, Apex), "2");
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), Chainage);
}

TEST_F(PlanWindow, SetAndDrawFillsTheRangeAndDrawOnAFreshLayer) {
    addApexes({{"00-000", 90}});
    auto one = open();
    dialogs().expectMessage("Enter PLAN chainages and fore-bearing 1st then DRAW the PLAN");
    one->cmdSet_Click();
    EXPECT_TRUE(one->fSet->isHidden());

    exec("DELETE FROM Plan");
    addApexes({{"00-000", 90}, {"00-250", 45}});
    auto two = open();
    two->cmdSet_Click();
    EXPECT_EQ(two->cboFrom->count(), 1);
    EXPECT_EQ(two->cboFrom->currentIndex(), -1);
    EXPECT_EQ(two->txtPLName->text(), "Plan");

    exec("DELETE FROM Plan");
    addApexes({{"00-000", 90}, {"00-250", 45}, {"00-520", 80}, {"00-900", 10}, {"01-200", 30}});
    auto w = open();
    w->cmdSet_Click();
    EXPECT_FALSE(w->fSet->isHidden());
    EXPECT_TRUE(w->cmdSet->isHidden());
    EXPECT_FALSE(w->ff1->isEnabled());
    ASSERT_EQ(w->cboFrom->count(), 4);
    ASSERT_EQ(w->cboTo->count(), 4);
    EXPECT_EQ(w->cboFrom->currentText(), "00-000");
    EXPECT_EQ(w->cboTo->itemText(0), "00-250");
    EXPECT_EQ(w->cboTo->currentText(), "01-200");
    EXPECT_EQ(w->txtPLName->text(), "A-00-000-01-200");

    w->txtCarrage->setText("7");
    w->cmdDraw_Click();
    w->cmdDraw_Click();   // again: the first plan's layer is switched off
    EXPECT_EQ(w->txtPLName->text(), "A-00-000-01-200X");
    cad::Document& d = lrod();
    ASSERT_NE(d.Layers().find("A-00-000-01-200"), nullptr);
    EXPECT_FALSE(d.Layers().find("A-00-000-01-200")->LayerOn());
    int centre = 0;
    for (const auto& e : d.ModelSpace())
        if (e->kind() == cad::EntityKind::LWPolyline && e->Layer() == "A-00-000-01-200X" &&
            static_cast<cad::LWPolyline*>(e.get())->NumberOfVertices() == 5)
            ++centre;
    EXPECT_EQ(centre, 3);   // the centre line and both carriageway edges

    w->cmdCan_Click();
    EXPECT_TRUE(w->fSet->isHidden());
    EXPECT_FALSE(w->cmdSet->isHidden());
    EXPECT_TRUE(w->ff1->isEnabled());
}

TEST_F(PlanWindow, DrawStopsWhenThePlanDrawingCannotBeOpened) {
    addApexes({{"00-000", 90}, {"00-250", 45}, {"00-520", 80}});
    QFile::remove(lrodPath());
    auto w = open();
    w->cmdSet_Click();
    dialogs().expectMessage("LRod.dxf drawing file is not found in the specific project directory");
    w->cmdDraw_Click();
    EXPECT_EQ(w->txtPLName->text(), "A-00-000-00-520");
}

TEST_F(PlanWindow, PickedPointsAndACancelledPick) {
    auto w = open();
    picks->queuePoint({123.45678, 40, 0});
    w->cmdPick_Click();
    EXPECT_EQ(w->txtXCor->text(), "123.4568");
    EXPECT_EQ(w->txtYCor->text(), "40");
    picks->queueCancel();
    w->cmdPickT_Click();
    EXPECT_EQ(w->txtTXCor->text(), "0");
    EXPECT_EQ(w->txtTYCor->text(), "0");
    EXPECT_EQ(picks->prompts(), QStringList({"Enter/Pick start point for Plan : ",
                                             "Enter/Pick Upper Left point for Table: "}));
}

TEST_F(PlanWindow, CtrlEnterOnSetAndDrawTakesAPickedPolylineIntoTheGridAndSaveStoresIt) {
    {
        cad::Document d;
        d.ModelSpace().AddCircle({0, 0, 0}, 1);
        d.ModelSpace().AddLightWeightPolyline({0, 0, 60, 80, -60, 130});
        d.SaveAs(lrodPath());
    }
    auto w = open();
    picks->queueSelection(cad::ScriptedPicks::allOf(cad::EntityKind::LWPolyline));
    dialogs().expectInput("Enter Starting Chainage(Format = 00-000)...", QStringLiteral("00-000"));
    dialogs().expectMessage("All Bearings are Calculated.");
    testsupport::UserKeys(w.get()).press(w->cmdSet, Qt::Key_Return, Qt::ControlModifier);
    // The first section's chainage is offered.
    EXPECT_EQ(dialogs().log()[0].detail, "00-000");
    ui::GridModel& g = w->apexGrid();
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(2, Chainage), "00-100");
    EXPECT_EQ(g.text(3, Chainage), "00-230");
    EXPECT_EQ(g.text(1, FB), "36.9");
    EXPECT_EQ(g.text(2, FB), "292.6");
    EXPECT_TRUE(planRows().isEmpty());   // the grid only, until Save
    w->cmdEdit_Click();
    w->cmdSave_Click();
    EXPECT_EQ(planRows(), QStringList({"1 00-000 36.9", "2 00-100 292.6", "3 00-230 0"}));
}

TEST_F(PlanWindow, AnApexPickedOnALegJustWestOfNorthTakesACurve) {
    // From (-100, 0) north-east to (0, 100), then a leg 0.03 m west over
    // 100 m north: its bearing, 359.98, rounds to 360.0.
    {
        cad::Document d;
        d.ModelSpace().AddLightWeightPolyline({-100, 0, 0, 100, -0.03, 200});
        d.SaveAs(lrodPath());
    }
    auto w = open();
    picks->queueSelection(cad::ScriptedPicks::allOf(cad::EntityKind::LWPolyline));
    dialogs().expectInput("Enter Starting Chainage(Format = 00-000)...", QStringLiteral("00-000"));
    dialogs().expectMessage("All Bearings are Calculated.");
    testsupport::UserKeys keys(w.get());
    keys.press(w->cmdSet, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(w->apexGrid().text(2, FB), "360");
    w->cmdEdit_Click();
    w->cmdSave_Click();
    w.reset();

    // The curve window copies the apex's bearings; 360 is north, the curve
    // turns 45 degrees and is calculated.
    auto c = std::make_unique<plan::frmHorCurve>(db(), state);
    ASSERT_EQ(c->txtApexChn->text(), "00-141");
    EXPECT_EQ(c->txtFB1->text(), "360");
    EXPECT_EQ(c->txtFB2->text(), "225");
    testsupport::UserKeys curveKeys(c.get());
    QTest::mouseClick(c->cmdEdit, Qt::LeftButton);
    c->txtRadius->setText("300");
    QTest::mouseClick(c->cmdCal, Qt::LeftButton);
    EXPECT_EQ(c->lblAngle->text(), "45");
    EXPECT_FALSE(c->cmdDesign->isHidden());
}

TEST_F(PlanWindow, GroundPointsAndTheBearingWorkbook) {
    addApexes({{"00-000", 90}, {"01-000", 0}});
    auto w = open();
    w->cmd3D_Click();
    int points = 0;
    for (const auto& e : lrod().ModelSpace()) points += e->kind() == cad::EntityKind::Point;
    EXPECT_EQ(points, rows("CSect"));

    // Export to Excel names the workbook at once, not when the desktop's
    // opener (here one that never finishes) is done with it.
    QStringList launched;
    const sheet::DesktopLauncher before =
        sheet::setDesktopLauncher([&launched](const QString& path, std::function<void()>) { launched << path; });
    const QString told = "The file is saved as\n" + QDir::toNativeSeparators(folder + "BearingStmt.xlsx");
    dialogs().expectMessage(told);
    testsupport::UserKeys(w.get()).press(w->cmdExport, Qt::Key_Space);
    sheet::setDesktopLauncher(before);
    EXPECT_EQ(launched, QStringList{folder + "BearingStmt.xlsx"});
    EXPECT_EQ(dialogs().messages(), QStringList{told});
    const sheet::SheetCells cells = sheet::XlsxReader(folder + "BearingStmt.xlsx").readSheet("Sheet1");
    EXPECT_EQ(cells.at("A1").toString(), "Village road");
    EXPECT_EQ(cells.at("B4").toString(), "00-000");
    EXPECT_EQ(cells.at("B5").toString(), "01-000");
}

TEST_F(PlanWindow, GetDataReloadsTheGridFromThePlanTheKmlWindowWrote) {
    addApexes({{"00-000", 90}, {"00-250", 45}, {"00-520", 80}});
    auto w = open();
    w->cmdEdit_Click();
    dialogs().expectModal("frmKML", [](QWidget& window) {
        auto& k = static_cast<plan::frmKML&>(window);
        ui::GridModel& p = k.pointGrid();
        p.setRows(3);
        p.setText(1, 1, "75");
        p.setText(1, 2, "20");
        p.setText(2, 1, "75");
        p.setText(2, 2, "20.01");   // about 1.1 km due north
        k.cmdOK_Click();
        k.cmdUpdate_Click();
        return 0;
    });
    dialogs().expectMessage("Bearings Calculates Succesfully...");
    dialogs().expectMessage("Data Updates Succesfully...");
    w->cmdGetData_Click();
    EXPECT_TRUE(w->editMode());
    ui::GridModel& g = w->apexGrid();
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(planRows().size(), 2);
    EXPECT_EQ(g.text(1, Chainage), "00-000");
    EXPECT_EQ(g.text(2, Chainage), planRows()[1].section(' ', 1, 1));
    EXPECT_EQ(g.text(1, FB), "0");
    EXPECT_FALSE(g.text(1, Dist).isEmpty());   // computed after the reload
}

TEST_F(PlanWindow, TheRoadDetailHooks) {
    // The road-detail table is made ready before the apex table is read.
    plan::hooks().prepareRoadDetails = [this](db::Database&) { addApexes({{"00-000", 45}}); };
    auto w = open();
    EXPECT_EQ(w->apexGrid().text(1, Chainage), "00-000");
    EXPECT_FALSE(w->cmdOthers->isEnabled());   // no register to open

    QWidget* parent = nullptr;
    plan::hooks().prepareRoadDetails = nullptr;
    plan::hooks().openRoadDetails = [&](QWidget* p) { parent = p; };
    auto with = open();
    EXPECT_TRUE(with->cmdOthers->isEnabled());
    with->cmdOthers->click();
    EXPECT_EQ(parent, with.get());
}

} // namespace
} // namespace plantest
