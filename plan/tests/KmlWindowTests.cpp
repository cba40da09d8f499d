// The KML import window on a project: LLNED loaded in point order, Browse,
// the row keys, Calculate and Update with their stored tables, an injected
// failure that leaves both tables whole, and the two hidden exports.
#include "PlanWindowFixture.h"
#include "plan/ApexGrid.h"
#include "plan/KmlRead.h"
#include "plan/PathGrid.h"
#include "plan/frmKML.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/GridView.h"
#include "tests/support/UserKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace plantest {
namespace {

using namespace plan::pc;

// Row 0 is passed over, so a grid of four rows yields the texts of rows 1 to 3.
QStringList column(const ui::GridModel& g, int col) {
    QStringList out;
    for (int r = 1; r < g.rows(); ++r) out << g.text(r, col);
    return out;
}

// Ctrl+Enter on a button, as the user presses it.
void ctrlEnter(QWidget* w) { testsupport::UserKeys(w->window()).press(w, Qt::Key_Return, Qt::ControlModifier); }

class KmlWindow : public PlanWindowFixture {
protected:
    // Passing the plan window's apex grid lets Update refill it; tests that never update leave it
    // null.
    std::unique_ptr<plan::frmKML> open(ui::GridModel* planGrid = nullptr) {
        return std::make_unique<plan::frmKML>(db(), state, planGrid);
    }
    // A KML file of the project folder with CR LF lines.
    QString kmlFile(const QString& name, const QString& coordinates) {
        // The name is appended with no separator, so folder is expected to end with one, as the
        // Plan.kml and tt1.csv paths below also assume.
        const QString path = folder + name;
        // The coordinates sit on their own line between the tags; an empty string gives a file
        // with no coordinates, which Browse refuses.
        files::writeLines(path, {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<kml><Document><Placemark>",
                                 "<LineString><coordinates>", coordinates, "</coordinates></LineString>",
                                 "</Placemark></Document></kml>"});
        return path;
    }
    void point(const char* sno, const char* chn, double lon, double east) {
        // The easting argument goes into field North and 2200000 into field East, with latitude
        // fixed at 20; the window is expected to show North as the easting.
        exec("INSERT INTO LLNED (SNo, Longt, Latt, ZZ, North, East, Dist, cUm, chn, FB) "
             "VALUES (?, ?, 20, 0, ?, 2200000, 0, 0, ?, 0)",
             {QString::fromLatin1(sno), lon, east, QString::fromLatin1(chn)});
    }
};

TEST_F(KmlWindow, StoredPointsComeBackInPointOrderWithTheirEastings) {
    // Two points less than a metre apart share a chainage text; added out of order.
    point("2", "00-100", 75.2, 500200);
    // Inserted as 2, 1, 3, so the grid's order can only come from sorting on SNo.
    point("1", "00-100", 75.1, 500100);
    point("3", "00-101", 75.3, 500300);
    auto w = open();
    const ui::GridModel& g = w->pointGrid();
    EXPECT_EQ(column(g, SNo), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(g, Longitude), QStringList({"75.1", "75.2", "75.3"}));
    EXPECT_EQ(column(g, Easting), QStringList({"500100", "500200", "500300"}));   // field North holds it
    EXPECT_EQ(column(g, Northing), QStringList({"2200000", "2200000", "2200000"}));
}

TEST_F(KmlWindow, BrowseReadsAPathAndCancelReadsNothing) {
    auto w = open();
    ui::GridModel& g = w->pointGrid();
    // A null answer is a cancelled file dialog: the grid keeps its empty two rows and no file name
    // is shown.
    dialogs().expectOpenFile(std::nullopt);
    w->cmdOpen_Click();
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(w->txtFName->text(), "");

    const QString west = kmlFile("west.kml", "-73.1,16.2,0 -73.2,-16.3,0");
    dialogs().expectOpenFile(west);
    w->cmdOpen_Click();
    EXPECT_EQ(w->txtFName->text(), west);
    EXPECT_EQ(column(g, Longitude), QStringList({"-73.1", "-73.2"}));
    EXPECT_EQ(column(g, Latitude), QStringList({"16.2", "-16.3"}));

    // With Append on, the grid ends with three rows, not four: west.kml's second point no longer
    // appears, and the appended file's first point takes its place.
    w->chkAppend->setChecked(true);
    dialogs().expectOpenFile(kmlFile("more.kml", "-73.21,-16.31,0 -73.3,-16.4,0"));
    w->cmdOpen_Click();
    EXPECT_EQ(column(g, Longitude), QStringList({"-73.1", "-73.21", "-73.3"}));

    dialogs().expectOpenFile(kmlFile("none.kml", ""));
    dialogs().expectMessage("has no coordinates");
    w->cmdOpen_Click();
    // Header plus the three rows of the appended result, as before the empty file.
    EXPECT_EQ(g.rows(), 4);   // an unreadable file changes nothing

    g.setCurrent(2, Longitude);
    // With row 2 current, "+" inserts an empty row there; "-" then deletes that current, empty
    // row, which restores the three longitudes.
    w->MSFG->typeText("+");
    EXPECT_EQ(column(g, Longitude), QStringList({"-73.1", "", "-73.21", "-73.3"}));
    w->MSFG->typeText("-");
    EXPECT_EQ(column(g, Longitude), QStringList({"-73.1", "-73.21", "-73.3"}));
}

TEST_F(KmlWindow, CalculateUpdateAndTheHiddenExports) {
    ui::GridModel apexes;
    plan::setUpApexGrid(apexes);
    auto w = open(&apexes);
    ui::GridModel& g = w->pointGrid();
    dialogs().expectOpenFile(kmlFile("road.kml", "75,20,0 75,20.001,0 75.001,20.002,0"));
    w->cmdOpen_Click();

    dialogs().expectMessage("Calculate the path 1st: row 1 has no chainage...");
    // Update needs the chainages that only Calculate fills, so Plan stays empty.
    w->cmdUpdate_Click();   // refused before Plan is touched
    EXPECT_EQ(rows("Plan"), 0);

    w->txtSChn->setText("00-500");
    dialogs().expectMessage("Bearings Calculates Succesfully...");
    w->cmdOK_Click();
    EXPECT_EQ(g.text(1, Chainage), "00-500");
    // The first two points share longitude 75 and rise in latitude, so the first leg runs due
    // north and its bearing is 0.
    EXPECT_EQ(g.text(1, Bearing), "0.00000");   // due north
    // Calculate also stores all three points in LLNED.
    EXPECT_EQ(rows("LLNED"), 3);

    dialogs().expectMessage("Data Updates Succesfully...");
    w->cmdUpdate_Click();
    EXPECT_EQ(planRows().size(), 3);
    EXPECT_EQ(planRows().front(), "1 00-500 0");
    // A header plus one row for each of the three apexes written to Plan.
    EXPECT_EQ(apexes.rows(), 4);   // the plan window's grid refilled
    EXPECT_EQ(apexes.text(3, plan::ac::Chainage), g.text(3, Chainage));

    dialogs().expectMessage(folder + "Plan.kml File is created..");
    // Ctrl+Enter turns OK into the hidden KML export instead of Calculate; the file is read back
    // to check that the points' text survives.
    ctrlEnter(w->cmdOK);
    const plan::KmlPath back = plan::readKml(folder + "Plan.kml");
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    ASSERT_EQ(back.points.size(), 3u);
    EXPECT_EQ(back.points[2][0], u"75.001");

    dialogs().expectMessage(folder + "tt1.csv and " + folder + "tt2.txt Files are Created..");
    // Ctrl+Enter on Update is the second hidden export; tt2.txt's first line carries the first
    // bearing.
    ctrlEnter(w->cmdUpdate);
    EXPECT_EQ(files::readLines(folder + "tt1.csv").size(), 3);
    EXPECT_EQ(files::readLines(folder + "tt2.txt").front(), "@<0.00000");
}

// What is no point of a road, or no chainage, is refused before the grid or a
// table takes it.
TEST_F(KmlWindow, PointsAndStartChainagesARoadCannotHoldAreRefused) {
    auto w = open();
    ui::GridModel& g = w->pointGrid();
    dialogs().expectOpenFile(kmlFile("road.kml", "75,20,0 75,20.001,0"));
    w->cmdOpen_Click();
    const struct {
        const char* file;
        const char* coordinates;
        const char* message;
    } files[] = {
        {"nan.kml", "75,20,0 nan,nan,0", "Point 2 of nan.kml has no longitude or latitude"},
        {"high.kml", "75,20,1e308", "Point 1 of high.kml, height: \"1e308\" is out of range"},
        {"pole.kml", "75,20,0 75,89.5,0", "Point 2 of pole.kml: the latitude 89.5 lies beyond UTM's range"},
    };
    for (const auto& f : files) {
        dialogs().expectOpenFile(kmlFile(f.file, f.coordinates));
        dialogs().expectMessage(f.message);
        // Clicking the button itself goes through its signal; the read of road.kml must stay in
        // the grid after each refusal.
        w->cmdOpen->click();
        EXPECT_EQ(column(g, Latitude), QStringList({"20", "20.001"})) << f.file;
    }
    // A non-chainage, a negative, an SQL-like text and an overflowing kilometre part; only the
    // message's prefix is checked, and neither LLNED nor the chainage column may take any of them.
    for (const char* start : {"abc", "-5", "'; DROP TABLE Plan;--", "99999999999-000"}) {
        w->txtSChn->setText(start);
        dialogs().expectMessage(QStringLiteral("\"Starting Chn:\": \"%1\" is ").arg(start));
        w->cmdOK->click();
        EXPECT_EQ(rows("LLNED"), 0) << start;
        EXPECT_EQ(column(g, Chainage), QStringList({"", ""})) << start;
    }
}

TEST_F(KmlWindow, AnInjectedFailureLeavesLLNEDAndPlanAsTheyWere) {
    point("1", "00-000", 75, 500000);
    point("2", "00-100", 75, 500000);
    addApexes({{"00-000", 0}, {"00-100", 0}});
    // Both triggers let the first two rows of each table in and abort the third, so any half-done
    // write would show as a changed table.
    exec("CREATE TRIGGER failPoint BEFORE INSERT ON LLNED WHEN NEW.SNo = 3 "
         "BEGIN SELECT RAISE(ABORT, 'injected point failure'); END");
    exec("CREATE TRIGGER failApex BEFORE INSERT ON Plan WHEN NEW.Apx = '3' "
         "BEGIN SELECT RAISE(ABORT, 'injected apex failure'); END");
    ui::GridModel apexes;
    plan::setUpApexGrid(apexes);
    auto w = open(&apexes);
    ui::GridModel& g = w->pointGrid();
    dialogs().expectOpenFile(kmlFile("road.kml", "75,20,0 75,20.001,0 75,20.002,0"));
    w->cmdOpen_Click();

    // The database reports the trigger's refusal as a refused key.
    dialogs().expectMessage("would create duplicate values");
    w->cmdOK_Click();
    // The two rows inserted before the window opened, not the two rows the window wrote before the
    // abort.
    EXPECT_EQ(rows("LLNED"), 2);

    dialogs().expectMessage("would create duplicate values");
    w->cmdUpdate_Click();
    EXPECT_EQ(planRows(), QStringList({"1 00-000 0", "2 00-100 0"}));
    // The apex grid is refilled only after a successful Update, so it keeps the rows setUpApexGrid
    // gave it.
    EXPECT_EQ(apexes.rows(), 2);   // not refilled
    // The point grid still holds the three read points beside its header.
    EXPECT_EQ(g.rows(), 4);
}

} // namespace
} // namespace plantest
