// The plan windows as they are seen: the bearing table's columns show their
// values whole (also after GetData, Save and opening again), the plan keeps
// the size it opened at through Edit and Save, and the KML window's buttons
// tell of the exports their Ctrl+Enter runs.
#include "PlanWindowFixture.h"
#include "plan/ApexGrid.h"
#include "plan/frmKML.h"
#include "plan/frmPlan.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/GridView.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/UserKeys.h"

#include <QPushButton>

namespace plantest {
namespace {

using namespace plan::ac;

class PlanLayout : public PlanWindowFixture {
protected:
    std::unique_ptr<plan::frmPlan> open() { return std::make_unique<plan::frmPlan>(db(), state); }
};

TEST_F(PlanLayout, TheBearingTableShowsItsValuesWhole) {
    addApexes({{"00-000", 350}, {"00-610.28", 10}, {"01-220", 100}});
    auto w = open();
    testsupport::UserKeys keys(w.get());
    ASSERT_EQ(w->apexGrid().text(2, Dist).size(), 6);   // "609.72": the distance between the apexes
    EXPECT_EQ(testsupport::cutCells(*w->MSFG), QStringList());
}

// The same along the way a user takes: a path read from a KML file through
// GetData (Browse, Calculate, Update, Close), then Save, then the window
// opened again; at 100 % and at 150 % (the plan_scaled run).
TEST_F(PlanLayout, TheBearingTableShowsItsValuesWholeAfterGetDataSaveAndReopening) {
    const QString kml = folder + "road.kml";
    files::writeLines(kml, {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<kml><Document><Placemark>",
                            "<LineString><coordinates>",
                            "75,20,0 75,20.00534,0 75.004,20.01,0 75.011,20.01,0 75.011,20.017,0",
                            "</coordinates></LineString>", "</Placemark></Document></kml>"});
    auto w = open();
    testsupport::UserKeys keys(w.get());
    keys.press(w->cmdEdit, Qt::Key_Space);
    dialogs().expectModal("frmKML", [](QWidget& window) {
        auto& k = static_cast<plan::frmKML&>(window);
        testsupport::UserKeys inKml(&k);
        for (QPushButton* b : {k.cmdOpen, k.cmdOK, k.cmdUpdate, k.cmdClose}) inKml.press(b, Qt::Key_Space);
        return 0;
    });
    dialogs().expectOpenFile(kml);
    dialogs().expectMessage("Bearings Calculates Succesfully...");
    dialogs().expectMessage("Data Updates Succesfully...");
    keys.press(w->cmdGetData, Qt::Key_Space);
    const ui::GridModel& g = w->apexGrid();
    ASSERT_EQ(g.rows(), 6);
    // The path's chainages are whole metres, so are the distances between its
    // apexes: "##0.##" writes them with their decimal point.
    QStringList distances;
    for (int r = 1; r < g.rows(); ++r) distances << g.text(r, Dist);
    EXPECT_EQ(distances, QStringList({"591.", "664.", "732.", "775.", ""}));
    EXPECT_EQ(testsupport::cutCells(*w->MSFG), QStringList()) << "GetData";

    keys.press(w->cmdSave, Qt::Key_Space);
    ASSERT_FALSE(w->editMode());
    EXPECT_EQ(testsupport::cutCells(*w->MSFG), QStringList()) << "Save";

    w.reset();
    w = open();
    testsupport::UserKeys again(w.get());
    ASSERT_EQ(w->apexGrid().rows(), 6);
    EXPECT_EQ(testsupport::cutCells(*w->MSFG), QStringList()) << "opened again";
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
