// The KML path: UTM conversion, reading, the path calculation, the stored
// points and apexes, and the export.
#include "PlanTestSupport.h"
#include "plan/KmlExport.h"
#include "plan/KmlRead.h"
#include "plan/PathCalc.h"
#include "plan/PathGrid.h"
#include "plan/PlanStore.h"
#include "plan/Utm.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"
#include "tests/support/FullDisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

namespace plantest {
namespace {

using namespace plan::pc;

// Each case is converted twice. utmZone gives the zone from the longitude, and UtmProjection gives
// the easting and northing. The projection uses the hemisphere taken from the sign of the
// latitude.
TEST(Utm, AgreesWithPublishedValuesWithinAMillimetre) {
    // Reference values from PROJ's cs2cs:
    //   echo "lon lat" | cs2cs +proj=longlat +datum=WGS84 +to +proj=utm +zone=Z [+south] +datum=WGS84 -f %.4f
    struct Case {
        // Geographic input in degrees, with longitude first as in KML triples.
        double lon, lat;
        int zone;
        // Expected coordinates in metres.
        double east, north;
    } cases[] = {
        {77.41, 23.25, 43, 746573.6918, 2573242.9922},     // east of the central meridian 75
        {18.4, -33.9, 34, 259583.2217, 6245888.0454},      // southern hemisphere, west of 21
        {-0.12, 51.5, 30, 699889.8070, 5709362.2928},      // west longitude
        {-73.98, 40.75, 18, 586107.5533, 4511505.6359},
        {151.21, -33.87, 56, 334435.7061, 6250816.3978},
        {-58.38, -34.6, 21, 373458.6072, 6170448.5113},
        {139.69, 35.69, 54, 381469.1417, 3950356.4179},
        {75, 23.25, 43, 500000.0000, 2571195.1293},        // on the central meridian
        {3, 0, 31, 500000.0000, 0.0000},                   // the equator counts as north
        {3, -0.0001, 31, 500000.0000, 9999988.9470},       // just south: the false northing
        {0, 10, 31, 171071.2639, 1106908.8542},            // zone edges belong to the zone east
        {6, 10, 32, 171071.2639, 1106908.8542},
        {-6, 10, 30, 171071.2639, 1106908.8542},
    };
    // SCOPED_TRACE labels any failure with the point's longitude and latitude.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lon) + ", " + std::to_string(c.lat));
        EXPECT_EQ(plan::utmZone(c.lon), c.zone);
        // c.lat < 0 chooses the southern projection, so latitude 0 counts as north. A point at
        // -0.0001 gets a northing just under 10,000,000.
        const plan::UtmProjection p(c.zone, c.lat < 0);
        double e = 0, n = 0;
        // forward reports failure by returning false. Every case here lies in range, so each must
        // succeed.
        ASSERT_TRUE(p.forward(c.lon, c.lat, e, n));
        // 0.001 m is the millimetre of the test name.
        EXPECT_NEAR(e, c.east, 0.001);
        EXPECT_NEAR(n, c.north, 0.001);
    }
}

// utmZone(180) gives 61, a zone whose central meridian is 183. The point at 180 then lies 3° west
// of that meridian, just as -180 does in zone 1 (central meridian -177). The two projections must
// give the same easting and northing, below 500000.
TEST(Utm, ZonesAtTheDateLineAndThePoles) {
    EXPECT_EQ(plan::utmZone(180), 61);
    EXPECT_EQ(plan::utmZone(-180), 1);
    EXPECT_EQ(plan::centralMeridian(61), 183);
    double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
    ASSERT_TRUE(plan::UtmProjection(61, false).forward(180, 20, e1, n1));
    ASSERT_TRUE(plan::UtmProjection(1, false).forward(-180, 20, e2, n2));
    EXPECT_NEAR(e1, e2, 1e-6);
    EXPECT_NEAR(n1, n2, 1e-6);
    EXPECT_LT(e1, 500000);
    // At either pole the easting is the false easting, 500000. The southern northing mirrors the
    // northern one about the 10,000,000 false northing.
    ASSERT_TRUE(plan::UtmProjection(43, false).forward(77, 90, e1, n1));
    ASSERT_TRUE(plan::UtmProjection(43, true).forward(77, -90, e2, n2));
    EXPECT_NEAR(e1, 500000, 1e-3);
    EXPECT_NEAR(n2, 10000000 - n1, 1e-3);
    // A latitude beyond 90 makes forward return false rather than give coordinates.
    EXPECT_FALSE(plan::UtmProjection(43, false).forward(77, 91, e1, n1));
}

// A point grid holding longitude, latitude and height texts.
ui::GridModel pointGrid(const std::vector<std::array<const char*, 3>>& points) {
    // The grid gets the point grid's columns and headers before any text is put in.
    ui::GridModel g;
    plan::setUpPointGrid(g);
    // One extra row for the header in row 0.
    g.setRows(int(points.size()) + 1);
    for (size_t i = 0; i < points.size(); ++i) {
        const int r = int(i) + 1;
        // Serial numbers start at 1, matching the grid row.
        g.setText(r, SNo, QString::number(r));
        // The three texts go into Longitude and the two columns after it, so the helper relies on
        // Longitude and Latitude being consecutive, followed by the height column.
        for (int c = 0; c < 3; ++c) g.setText(r, Longitude + c, QString::fromLatin1(points[i][size_t(c)]));
    }
    return g;
}

// Reads a column from row 1 down, skipping the header row.
QStringList column(const ui::GridModel& g, int col) {
    QStringList out;
    for (int r = 1; r < g.rows(); ++r) out << g.text(r, col);
    return out;
}

// measurePath works from given eastings and northings, without projecting. Its last argument, 2,
// is the number of decimals used for the running chainage.
TEST(PathCalc, DistancesChainagesAndBearingsFromEastingsAndNorthings) {
    // (0, 0) -> (60, 80) -> (0, 160): two 100 m legs from 00-500, bearings
    // atan2(60, 80) = 36.8699° and atan2(-60, 80) + 360 = 323.1301°.
    ui::GridModel g = pointGrid({{"", "", "5"}, {"", "", "6"}, {"", "", "7"}});
    // Cumulative values start from the start chainage: 500 + 100 = 600.00, then 700.00. Each row's
    // bearing points to the next point, so the last bearing is empty. The first row has no
    // distance.
    plan::measurePath(g, {0, 60, 0}, {0, 80, 160}, "00-500", 2);
    EXPECT_EQ(column(g, Dist), (QStringList{"", "100.00000", "100.00000"}));
    EXPECT_EQ(column(g, Cum), (QStringList{"0", "600.00", "700.00"}));
    EXPECT_EQ(column(g, Chainage), (QStringList{"00-500", "00-600", "00-700"}));
    EXPECT_EQ(column(g, Bearing), (QStringList{"36.86990", "323.13010", ""}));
    EXPECT_EQ(column(g, Easting), (QStringList{"0", "60", "0"}));
    // The heights typed as the third text come out in Z2.
    EXPECT_EQ(column(g, Z2), (QStringList{"5", "6", "7"}));

    // Running chainages of 512.5 and 513.5 m round to the even metre.
    ui::GridModel h = pointGrid({{"", "", ""}, {"", "", ""}, {"", "", ""}});
    plan::measurePath(h, {0, 12.5, 13.5}, {0, 0, 0}, "00-500", 2);
    EXPECT_EQ(column(h, Chainage), (QStringList{"00-500", "00-512", "00-514"}));
}

// pathBearing turns an east and north difference into a bearing clockwise from north, in the range
// [0, 360).
TEST(PathCalc, Bearings) {
    struct Case {
        const char* name;
        double dE, dN, bearing;
    } cases[] = {{"due north", 0, 5, 0},   {"due east", 5, 0, 90},  {"due south", 0, -5, 180},
                 {"due west", -5, 0, 270}, {"coincident", 0, 0, 0}, {"north-west", -1, 1, 315},
                 {"south-west", -1, -1, 225}, {"just west of north", -1e-9, 1, 360 - 5.7e-8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tolerance of 1e-7° covers the near-north case, whose bearing is 360 − 5.7e-8.
        EXPECT_NEAR(plan::pathBearing(c.dE, c.dN), c.bearing, 1e-7);
        // Even a bearing a hair west of north must stay below 360 rather than reach it.
        EXPECT_LT(plan::pathBearing(c.dE, c.dN), 360);
    }
    // A negative zero east difference must not produce -0, which would print as "-0".
    EXPECT_FALSE(std::signbit(plan::pathBearing(-0.0, 1)));
}

// Both points are projected in the zone of the first point, as the comment above sets out.
TEST(PathCalc, APathAcrossAZoneEdgeStaysInTheFirstPointsZone) {
    // 5.999° and 6.001° east at 10° north lie in zones 31 and 32; projected
    // both in zone 31 they are 219.5 m apart (cs2cs gives 828818.9983 and
    // 829038.4739 eastings), not some 650 km.
    ui::GridModel g = pointGrid({{"5.999", "10", "0"}, {"6.001", "10", "0"}});
    // An empty text means the calculation succeeded.
    EXPECT_EQ(plan::calculatePath(g, "00-000", 2), "");
    EXPECT_NEAR(g.text(1, Easting).toDouble(), 828818.9983, 0.001);
    EXPECT_NEAR(g.text(2, Easting).toDouble(), 829038.4739, 0.001);
    // The second point's distance is the 219.48 m between the zone-31 eastings. Its chainage
    // truncates to 00-219.
    EXPECT_NEAR(g.text(2, Dist).toDouble(), 219.48, 0.01);
    EXPECT_EQ(g.text(2, Chainage), "00-219");
}

// Each bad row must make calculatePath return a message and leave every cell of the grid as it
// was, the header included.
TEST(PathCalc, RowsThatCannotBeConvertedChangeNothing) {
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 3>> points;
        const char* message;
    } cases[] = {
        {"no latitude", {{"77.4", "23.2", "0"}, {"77.5", "", "0"}}, "Row 2 has no longitude or latitude"},
        {"no longitude", {{"", "23.2", "0"}, {"77.5", "23.3", "0"}}, "Row 1 has no longitude or latitude"},
        {"not a number", {{"77.4", "23.2", "0"}, {"77.5", "2x", "0"}}, "Row 2 has no longitude or latitude"},
        {"latitude beyond 90", {{"77.4", "23.2", "0"}, {"77.5", "91", "0"}}, "Row 2: the longitude"},
        {"longitude beyond 180", {{"181", "23.2", "0"}}, "Row 1: the longitude"},
        {"not a number", {{"nan", "nan", "0"}}, "Row 1 has no longitude or latitude"},
        {"infinity", {{"77.4", "23.2", "0"}, {"inf", "23.3", "0"}}, "Row 2 has no longitude or latitude"},
        {"beyond UTM in the north", {{"77.4", "84.5", "0"}}, "Row 1: the latitude 84.5 lies beyond UTM's range"},
        {"beyond UTM in the south", {{"77.4", "23.2", "0"}, {"77.4", "-80.01", "0"}},
         "Row 2: the latitude -80.01 lies beyond UTM's range"},
        {"height beyond a level", {{"77.4", "23.2", "1e308"}},
         "Row 1, height: \"1e308\" is out of range (-9999.999 to 9999.999)."},
        {"height not a number", {{"77.4", "23.2", "high"}}, "Row 1, height: \"high\" is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::GridModel g = pointGrid(c.points);
        // A copy taken before the call, so that every cell can be compared afterwards.
        const ui::GridModel before = g;
        // Only the start of the message is fixed. The texts may go on after it.
        EXPECT_TRUE(plan::calculatePath(g, "00-000", 2).startsWith(QString::fromLatin1(c.message)));
        // Walks every row and column, not only the computed columns. Nothing may be written when a
        // row fails.
        for (int r = 0; r < g.rows(); ++r)
            for (int col = 0; col < g.cols(); ++col) EXPECT_EQ(g.text(r, col), before.text(r, col));
    }
}

TEST(PathCalc, AStartChainageThatIsNoChainageChangesNothing) {
    // Start chainages that must be refused, each with the start of its message.
    const struct {
        const char* start;
        const char* message;
    } cases[] = {
        {"abc", "\"Starting Chn:\": \"abc\" is not a Chainage, give it as Km-Metres (like 02-540)..."},
        {"-5", "\"Starting Chn:\": \"-5\" is not a Chainage"},
        {"'; DROP TABLE Plan;--", "\"Starting Chn:\": \"'; DROP TABLE Plan;--\" is not a Chainage"},
        {"99999999999-000", "\"Starting Chn:\": \"99999999999-000\" is out of range (0.000 to 9999999.999)."},
        {"9999-999.999", "The path from 9999-999.999 would run beyond the chainage 9999-999.999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // A fresh, valid grid for each start, so that only the start chainage can fail.
        ui::GridModel g = pointGrid({{"77.4", "23.2", "0"}, {"77.5", "23.3", "0"}});
        const ui::GridModel before = g;
        // The streamed second call exists only to print the whole message when the check fails.
        EXPECT_TRUE(plan::calculatePath(g, c.start, 2).startsWith(QString::fromUtf8(c.message)))
            << plan::calculatePath(g, c.start, 2).toStdString();
        // A refused start chainage changes no cell either.
        for (int r = 0; r < g.rows(); ++r)
            for (int col = 0; col < g.cols(); ++col) EXPECT_EQ(g.text(r, col), before.text(r, col));
    }
    // A start given with a leading blank and a one-digit kilometre is accepted. It is written back
    // as "02-540".
    ui::GridModel g = pointGrid({{"77.4", "23.2", "0"}, {"77.5", "23.3", "0"}});
    EXPECT_EQ(plan::calculatePath(g, " 2-540", 2), "");
    EXPECT_EQ(g.text(1, Chainage), "02-540");
}

// A fixture with scripted dialogs and a temporary project whose database and folder the store
// functions use.
class PathStore : public testsupport::ScriptedDialogsFixture {
protected:
    TempProject project;
    // Four points whose second and third lie close together, calculated from 00-000. The test
    // fails inside the helper if the calculation reports a message.
    ui::GridModel calculated() {
        ui::GridModel g = pointGrid({{"77.41", "23.25", "0"},
                                     {"77.4101", "23.2509", "0"},
                                     {"77.41011", "23.25091", "0"},
                                     {"77.4102", "23.2518", "0"}});
        EXPECT_EQ(plan::calculatePath(g, "00-000", 2), "");
        return g;
    }
};

// Points are stored and read back in point order, not sorted by their chainage text.
TEST_F(PathStore, PointsAreStoredAndReadBackInPointOrder) {
    ui::GridModel g = calculated();
    // Row 4 gets a chainage below that of the earlier rows, so any sorting by that text would move
    // it.
    g.setText(4, Chainage, "00-100");   // a later point with an earlier chainage text
    plan::writePathPoints(project.db(), g);
    const std::vector<plan::PathRow> rows = plan::readPathPoints(project.db());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].chn, "00-100");   // point order, not chainage-text order
    // The stored row's North field holds the grid's easting, and East holds its northing.
    EXPECT_DOUBLE_EQ(rows[1].North, g.text(2, Easting).toDouble());   // the easting in North, as stored
    EXPECT_DOUBLE_EQ(rows[1].East, g.text(2, Northing).toDouble());
    ui::GridModel shown;
    plan::setUpPointGrid(shown);
    // Refilling a grid from the stored rows puts the easting back in the Easting column, so the
    // swap on storing cancels out on reading.
    plan::fillPointGrid(shown, rows);
    EXPECT_EQ(shown.text(2, Easting), g.text(2, Easting));
    EXPECT_EQ(shown.text(4, Chainage), "00-100");
    // The longitude comes back with the same text as typed.
    EXPECT_EQ(shown.text(2, Longitude), "77.4101");
}

// A good path is stored and turned into apexes first. These are the state that the failing calls
// below must leave in place.
TEST_F(PathStore, AFailureLeavesTheStoredPointsAndApexes) {
    ui::GridModel g = calculated();
    plan::writePathPoints(project.db(), g);
    ASSERT_TRUE(plan::updatePlanFromPath(project.db(), g).updated);
    const auto points = plan::readPathPoints(project.db());
    const auto apexes = plan::readPlan(project.db()).rows;

    ui::GridModel bad = g;
    // Eighty 9s do not fit the table's chainage field, so storing this grid must raise an error
    // part-way.
    bad.setText(3, Chainage, QString(80, QLatin1Char('9')));   // too long for the table
    // errorOf gives the error number the call raised; nonzero means it raised one.
    EXPECT_NE(errorOf([&] { plan::writePathPoints(project.db(), bad); }), 0);
    // The count and the third point's chainage are as before. The failed write left none of its
    // rows behind.
    EXPECT_EQ(plan::readPathPoints(project.db()).size(), points.size());
    EXPECT_EQ(plan::readPathPoints(project.db())[2].chn, points[2].chn);
    // Updating the plan from the same bad grid also fails, with a message, and leaves the stored
    // apexes equal to those before.
    const plan::PlanUpdate u = plan::updatePlanFromPath(project.db(), bad);
    EXPECT_FALSE(u.updated);
    EXPECT_FALSE(u.message.isEmpty());
    EXPECT_EQ(plan::readPlan(project.db()).rows, apexes);
}

TEST_F(PathStore, UpdateWritesOneApexPerChainage) {
    // Points 2 and 3 lie about 1.5 m apart and share no chainage; with a
    // repeated text set by hand, the run's first point alone becomes an apex.
    ui::GridModel g = calculated();
    // Row 3 is given row 2's chainage, so the two form a run of one chainage.
    g.setText(3, Chainage, g.text(2, Chainage));
    const plan::PlanUpdate u = plan::updatePlanFromPath(project.db(), g);
    ASSERT_TRUE(u.updated) << u.message.toStdString();
    EXPECT_EQ(u.message, "Data Updates Succesfully...");
    const auto rows = plan::readPlan(project.db()).rows;
    // Four points give three apexes: the repeated chainage drops row 3.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Apx, "1");
    EXPECT_EQ(rows[1].Apx, "2");
    EXPECT_EQ(rows[2].Apx, "4");   // apex numbers keep the serial numbers, with gaps
    // The apex's fore bearing is the path bearing of its point, and its LW is stored as 0.
    EXPECT_DOUBLE_EQ(rows[1].FB, g.text(2, Bearing).toDouble());
    EXPECT_EQ(rows[1].LW, 0);

    // The plan window's grid refilled from the table.
    ui::GridModel apexes;
    // Filling the plan window's grid from the stored rows renumbers the serial column 1, 2, 3 but
    // keeps the apex numbers.
    plan::setUpApexGrid(apexes);
    plan::fillApexGrid(apexes, rows);
    EXPECT_EQ(apexes.text(3, plan::ac::Apex), "4");
    EXPECT_EQ(apexes.text(3, plan::ac::SrNo), "3");
}

TEST_F(PathStore, UpdateIsRefusedBeforeAnythingIsDeleted) {
    // One stored apex that a refused update must not remove.
    plan::writePlan(project.db(), {{"1", "00-000", 10, 0, 0}});
    const ui::GridModel one = pointGrid({{"77.41", "23.25", "0"}});
    // A single point is no path, so the update is refused.
    EXPECT_EQ(plan::updatePlanFromPath(project.db(), one).message, "There is no Data..");
    const ui::GridModel raw = pointGrid({{"77.41", "23.25", "0"}, {"77.42", "23.26", "0"}});
    // Two points without calculated eastings and chainages are refused too, before any apex is
    // deleted, as the one-row count shows.
    EXPECT_TRUE(plan::updatePlanFromPath(project.db(), raw).message.startsWith("Calculate the path 1st"));
    EXPECT_EQ(plan::readPlan(project.db()).rows.size(), 1u);
}

TEST_F(PathStore, TheCoordinateListsGoIntoTheProjectFolder) {
    const ui::GridModel g = calculated();
    // Writes tt1.csv and tt2.txt into the project folder and returns a message naming them.
    const QString message = plan::writePathLists(g, project.folder());
    EXPECT_TRUE(message.endsWith("tt2.txt Files are Created.."));
    const QStringList first = files::readLines(project.file("tt1.csv"));
    const QStringList second = files::readLines(project.file("tt2.txt"));
    // One line per point in the coordinate list.
    ASSERT_EQ(first.size(), 4);
    // Each tt1.csv line is "easting,northing" with the grid's texts.
    EXPECT_EQ(first[0], g.text(1, Easting) + "," + g.text(1, Northing));
    // tt2.txt starts with "@<" and the first bearing. The fourth line has the last distance and an
    // empty bearing, since the last point has none.
    EXPECT_EQ(second[0], "@<" + g.text(1, Bearing));
    EXPECT_EQ(second[3], "@" + g.text(4, Dist) + "<");
}

// Builds a KML whose first Placemark is a Point with its own coordinates ahead of the LineString.
// A reader must take the LineString's list, not the first coordinates element. eol sets the line
// ends used between the parts.
QByteArray kml(const QByteArray& coordinates, const QByteArray& eol = "\r\n") {
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + eol +
                      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">" + eol + "<Document><Placemark><name>P</name>" +
                      eol + "<Point><coordinates>1,2,0</coordinates></Point></Placemark>" + eol +
                      "<Placemark><LineString><tessellate>1</tessellate>" + eol + "<coordinates>" + coordinates +
                      "</coordinates>" + eol + "</LineString></Placemark>" + eol + "</Document></kml>" + eol;
    // The coordinates are inserted as given, blanks and line ends included.
    return text;
}

// Reads KML from memory through the readKml overload that takes an open device.
plan::KmlPath parse(const QByteArray& bytes) {
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    return plan::readKml(b);
}

// Each file holds the same two points with a different line-end style and layout. The first
// point's longitude, the second's latitude and the second's height must come through as text,
// signs included.
TEST(KmlRead, TheFirstPathsCoordinatesWhateverTheLineEnds) {
    struct Case {
        const char* name;
        QByteArray file;
    } cases[] = {
        // CR LF lines, the list not on the last line, negative longitudes, no blank
        // after the last triple: every case the character walk got wrong.
        {"CR LF and west", kml("-73.1,16.2,0 -73.2,-16.3,5")},
        {"bare LF, one line", kml("\n   -73.1,16.2,0\n\t-73.2,-16.3,5\n", "\n")},
        {"lone CR", kml("-73.1,16.2,0\r-73.2,-16.3,5\r", "\r")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reading that succeeds has an empty error, which the assertion prints if not.
        const plan::KmlPath p = parse(c.file);
        ASSERT_TRUE(p.ok()) << p.error.toStdString();
        ASSERT_EQ(p.points.size(), 2u);
        EXPECT_EQ(p.points[0][0], u"-73.1");
        EXPECT_EQ(p.points[1][1], u"-16.3");
        EXPECT_EQ(p.points[1][2], u"5");
    }
    // Pairs without a height are accepted. Their third text is empty.
    const plan::KmlPath two = parse(kml("77.1,23.2 77.2,23.3"));
    ASSERT_TRUE(two.ok());
    EXPECT_EQ(two.points[1][2], u"");   // no height
}

// Each file must give no points and an error containing the listed phrase. A DOCTYPE is refused
// outright rather than expanded.
TEST(KmlRead, FilesThatHoldNoPathAreRefused) {
    struct Case {
        const char* name;
        QByteArray file;
        const char* error;
    } cases[] = {
        {"no LineString", "<kml><Document><Point><coordinates>1,2,0</coordinates></Point></Document></kml>",
         "holds no path"},
        {"not XML", "<kml><Document><LineString><coordinates>1,2,0", "not a KML file"},
        {"document type", "<?xml version=\"1.0\"?><!DOCTYPE kml [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                          "<kml><LineString><coordinates>&x;</coordinates></LineString></kml>",
         "document type declaration"},
        {"a point without latitude", kml("77.1,23.2,0 77.2 77.3,23.4,0"), "Point 2 of the path"},
        {"four values", kml("77.1,23.2,0,9"), "Point 1 of the path"},
        {"words", kml("east,north,0"), "Point 1 of the path"},
        {"empty list", kml("  \r\n "), "has no coordinates"},
    };
    // The error texts may carry more than the phrase, so contains is used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const plan::KmlPath p = parse(c.file);
        EXPECT_FALSE(p.ok());
        EXPECT_TRUE(p.points.empty());
        EXPECT_TRUE(p.error.contains(QString::fromLatin1(c.error))) << p.error.toStdString();
    }
    // The overload that takes a path reports a missing file as "File not found".
    EXPECT_EQ(plan::readKml(QStringLiteral("/nonexistent/path.kml")).error, "File not found");
}

// A KML file the file guard refuses (one of a project folder that left its
// place) is not read: its refusal is the import's error.
TEST(KmlRead, AFileTheFileGuardRefusesIsNotRead) {
    // Both files get the same valid path. Only the guard can make them differ.
    QTemporaryDir dir;
    const QString guarded = dir.filePath(QStringLiteral("Guarded.kml")), free = dir.filePath(QStringLiteral("Free.kml"));
    for (const QString& p : {guarded, free}) files::writeText(p, QString::fromLatin1(kml("77.1,23.2,0 77.2,23.3,0")));
    // The guard throws for the guarded path and lets every other path through.
    files::setFileGuard([&](const QString& p, files::Access) {
        if (p == guarded) throw vb::Error(vb::err::PathNotFound, QStringLiteral("refused"));
    });
    // The destructor removes the guard when the test ends, even after a failed ASSERT returns
    // early, so later tests read files unguarded.
    struct Unguard {
        ~Unguard() { files::setFileGuard(nullptr); }
    } unguard;
    // The guard's description, "refused", becomes the import's error, and no points are read.
    const plan::KmlPath refused = plan::readKml(guarded);
    EXPECT_EQ(refused.error, "refused");
    EXPECT_TRUE(refused.points.empty());
    EXPECT_EQ(plan::readKml(free).points.size(), 2u);
}

// The limits are given small here so that the files are.
TEST(KmlRead, AFileBeyondItsLimitsIsRefusedBeforeItIsHeld) {
    const QByteArray three = kml("77.1,23.2,0 77.2,23.3,0 77.3,23.4,0");
    QBuffer b;
    b.setData(three);
    b.open(QIODevice::ReadOnly);
    plan::KmlLimits limits;
    limits.maxPoints = 3;
    // A file with exactly maxPoints points is read in full.
    EXPECT_EQ(plan::readKml(b, limits).points.size(), 3u);
    limits.maxPoints = 2;
    // The buffer is rewound before the second reading.
    b.seek(0);
    // With three points and a limit of two, the whole path is refused and no points are kept.
    plan::KmlPath p = plan::readKml(b, limits);
    EXPECT_TRUE(p.points.empty());
    EXPECT_EQ(p.error, "The path of the KML file holds more than 2 points, more than a path of 100 km: it is not read...");
    // A path text longer than the points could take stops the reading there.
    b.close();
    // 400 blanks and one point: the text is longer than two points could take, so reading stops
    // before holding it, although only one point follows.
    b.setData(kml(QByteArray(400, ' ') + "77.1,23.2,0"));
    b.open(QIODevice::ReadOnly);
    p = plan::readKml(b, limits);
    EXPECT_TRUE(p.text.isEmpty());
    EXPECT_TRUE(p.error.startsWith("The path of the KML file holds more than 2 points"));
    b.close();
    b.setData(three);
    b.open(QIODevice::ReadOnly);
    // One byte less than the file's size. The message shows this limit, a few hundred bytes, as 0
    // MB.
    limits.maxFileSize = three.size() - 1;
    EXPECT_EQ(plan::readKml(b, limits).error, "The KML file is larger than 0 MB, more than a path of 100 km: it is not read...");
}

TEST(KmlRead, PointsIntoTheGridReplacingOrAppending) {
    ui::GridModel g;
    plan::setUpPointGrid(g);
    // A stale easting that replacing the points must clear.
    g.setText(1, Easting, "stale");
    plan::loadKmlPoints(g, parse(kml("73.1,16.2,0 73.2,16.3,0")), false);
    // Header plus the two points.
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(column(g, SNo), (QStringList{"1", "2"}));
    EXPECT_EQ(column(g, Longitude), (QStringList{"73.1", "73.2"}));
    EXPECT_EQ(g.text(1, Easting), "");

    // Appending a path that starts where the first ends: one row for that point.
    plan::loadKmlPoints(g, parse(kml("73.21,16.31,0 73.3,16.4,0")), true);
    EXPECT_EQ(column(g, Longitude), (QStringList{"73.1", "73.21", "73.3"}));
    EXPECT_EQ(column(g, SNo), (QStringList{"1", "2", "3"}));

    // "+" moves the longitudes and latitudes down; "-" takes the row out.
    plan::insertPointRow(g, 2);
    EXPECT_EQ(column(g, Longitude), (QStringList{"73.1", "", "73.21", "73.3"}));
    EXPECT_EQ(column(g, SNo), (QStringList{"1", "2", "3", ""}));
    plan::deletePointRow(g, 2);
    EXPECT_EQ(column(g, Longitude), (QStringList{"73.1", "73.21", "73.3"}));
    // Four deletions from a grid of three points: once the points are gone, the grid is left with
    // its header and one empty row.
    plan::deletePointRow(g, 1);
    plan::deletePointRow(g, 1);
    plan::deletePointRow(g, 1);
    plan::deletePointRow(g, 1);
    EXPECT_EQ(g.rows(), 2);   // the header and one empty row stay
    EXPECT_EQ(g.text(0, Longitude), "Longitude");
    EXPECT_EQ(g.text(1, Longitude), "");
}

TEST(KmlExport, OurOwnExportReadsBackTheSamePoints) {
    // Import, calculate, export, import again: the same points, and a
    // placemark named by each chainage.
    QTemporaryDir dir;
    ui::GridModel g;
    plan::setUpPointGrid(g);
    plan::loadKmlPoints(g, parse(kml("-0.12,51.5,0 -0.1201,51.5009,0 -0.1203,51.5018,0")), false);
    ASSERT_EQ(plan::calculatePath(g, "00-000", 2), "");
    // A start chainage holding < and &, which the export must escape as text.
    g.setText(1, Chainage, "0<0&0");   // a typed start chainage is text, escaped
    const QString out = files::join(dir.path(), "Plan.kml");
    // The export fills the program's plan.kml template with the path.
    plan::exportKml(g, files::programFile("plan.kml"), out);
    const plan::KmlPath back = plan::readKml(out);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    ASSERT_EQ(back.points.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Each read-back longitude and latitude equals the grid's text for that row.
        EXPECT_EQ(back.points[size_t(i)][0].toString(), g.text(i + 1, Longitude));
        EXPECT_EQ(back.points[size_t(i)][1].toString(), g.text(i + 1, Latitude));
    }
    const QStringList lines = files::readLines(out);
    // The coordinates line is the one just before </LineString>.
    const qsizetype list = lines.indexOf("</LineString>") - 1;
    // The list ends with a blank before the closing tag, as every triple is followed by a blank.
    EXPECT_EQ(lines[list], "-0.12,51.5,0 -0.1201,51.5009,0 -0.1203,51.5018,0 </coordinates>");
    // Three lines after the list, the first point's placemark begins. It runs seven lines, with
    // the escaped chainage as name and description.
    EXPECT_EQ(lines.mid(list + 3, 7),
              (QStringList{"<Placemark>", "<name>0&lt;0&amp;0</name>", "<description>Chainage: 0&lt;0&amp;0</description>",
                           "<Point>", "<coordinates>-0.12,51.5,0 </coordinates>", "</Point>", "</Placemark>"}));
    // The second placemark starts ten lines after the list line, so its name line is eleven after.
    EXPECT_EQ(lines[list + 10 + 1], "<name>" + g.text(2, Chainage) + "</name>");
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"</Document>", "</kml>"}));
    // Line count: the list line, three lines to the first placemark, 7 lines for each of the 3
    // points, and the two closing lines.
    EXPECT_EQ(lines.size(), list + 3 + 3 * 7 + 2);

    // A second export replaces the file: never two paths.
    plan::exportKml(g, files::programFile("plan.kml"), out);
    EXPECT_EQ(files::readLines(out), lines);
    EXPECT_EQ(plan::kmlCreatedMessage(dir.path()), files::withSeparator(dir.path()) + "Plan.kml File is created..");
}

TEST(KmlExport, AFullDiskKeepsTheEarlierFileAndSaysSo) {
    QTemporaryDir dir;
    ui::GridModel g;
    plan::setUpPointGrid(g);
    plan::loadKmlPoints(g, parse(kml("-0.12,51.5,0 -0.1201,51.5009,0 -0.1203,51.5018,0")), false);
    ASSERT_EQ(plan::calculatePath(g, "00-000", 2), "");
    const QString out = files::join(dir.path(), "Plan.kml");
    // An earlier file that the failed export must leave intact.
    files::writeBytesAtomic(out, "earlier");
    // Room for a part of the template only: the write fails part-way.
    const auto failed = testsupport::onFullDisk(64, [&] { plan::exportKml(g, files::programFile("plan.kml"), out); });
    ASSERT_TRUE(failed.raised);
    // The raised error's number and description are checked as given.
    EXPECT_EQ(failed.number, 61);
    EXPECT_EQ(failed.description, "The file '" + out + "' could not be written: the disk is full.");
    QFile kept(out);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The earlier content survives the failed write.
    EXPECT_EQ(kept.readAll(), "earlier");
    // No other file is left in the folder beside Plan.kml.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Plan.kml"});
}

TEST(KmlExport, ATemplateThatLeavesNoOpenListIsRefused) {
    QTemporaryDir dir;
    const QString bad = files::join(dir.path(), "plan.kml");
    // A template with no open coordinates list to fill.
    files::writeLines(bad, {"<kml><Document>"});
    ui::GridModel g;
    plan::setUpPointGrid(g);
    const QString out = files::join(dir.path(), "Plan.kml");
    EXPECT_NE(errorOf([&] { plan::exportKml(g, bad, out); }), 0);
    // The refused export creates no output file.
    EXPECT_FALSE(files::exists(out));
    // A missing template raises error 53.
    EXPECT_EQ(errorOf([&] { plan::exportKml(g, files::join(dir.path(), "none.kml"), out); }), 53);
}

} // namespace
} // namespace plantest
