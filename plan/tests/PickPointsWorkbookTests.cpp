// The polyline pick, the 3D ground points and the bearing statement workbook.
#include "platform/cad/PickService.h"
#include "PlanTestSupport.h"
#include "core/ProjectGenerator.h"
#include "plan/BearingWorkbook.h"
#include "plan/GroundPoints.h"
#include "plan/PolylinePick.h"
#include "platform/cad/ScriptedPicks.h"
#include "platform/sheet/XlsxReader.h"

#include <cmath>

namespace plantest {
namespace {

using namespace plan::ac;

TEST(PolylinePick, VerticesBecomeApexRows) {
    // Legs (60, 80) of 100 m at atan(60/80) = 36.87 -> 36.9, and (-120, 50) of
    // 130 m at atan(-120/50) = -67.38 -> -67.4 + 360 = 292.6. Chainages 0,
    // 100, 230; back bearings 36.9 + 180 and 292.6 - 180.
    const auto rows = plan::apexesFromVertices({0, 0, 60, 80, -60, 130}, "00-000", 2);
    ASSERT_EQ(rows.size(), 3u);
    const plan::PickedApex want[] = {{"1", "00-000", "--", "36.9", ""},
                                     {"2", "00-100", "100", "292.6", "216.9"},
                                     {"3", "00-230", "130", "", "112.6"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[size_t(i)].Apex, want[i].Apex);
        EXPECT_EQ(rows[size_t(i)].Chainage, want[i].Chainage);
        EXPECT_EQ(rows[size_t(i)].Dist, want[i].Dist);
        EXPECT_EQ(rows[size_t(i)].FB, want[i].FB);
        EXPECT_EQ(rows[size_t(i)].BB, want[i].BB);
    }
    // Legs of 100.4 and 250.5 m from 00-000 advance whole metres: 100, then 250
    // (a half goes to the even metre).
    const auto whole = plan::apexesFromVertices({0, 0, 100.4, 0, 100.4, -250.5}, "00-000", 2);
    EXPECT_EQ(whole[1].Chainage, "00-100");
    EXPECT_EQ(whole[2].Chainage, "00-350");
    EXPECT_EQ(whole[2].Dist, "250");
}

TEST(PolylinePick, LegBearings) {
    const double t = std::tan(0.04 * 3.14159265358979 / 180);
    struct Case {
        const char* name;
        double dE, dN, bearing;
    } cases[] = {
        {"north", 0, 5, 0},          {"east", 5, 0, 90},           {"south", 0, -5, 180},
        {"west", -5, 0, 270},        {"coincident", 0, 0, 180},    {"north-east 45", 3, 3, 45},
        {"just west of north", -t, 1, 360},   {"just east of south", t, -1, 180},
        {"south-west", -1, -1, 225},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(plan::legBearing(c.dE, c.dN), c.bearing);
    }
    EXPECT_EQ(plan::legLength(2.5, 0), 2);
    EXPECT_EQ(plan::legLength(0, 3.5), 4);
}

class GetPLine : public testsupport::ScriptedDialogsFixture {
protected:
    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        auto s = std::make_unique<cad::ScriptedPicks>();
        picks = s.get();
        previous = cad::setPicks(std::move(s));
        plan::setUpApexGrid(grid);
        grid.setText(1, BB, "kept");
        grid.setRows(6);
        doc.ModelSpace().AddCircle({0, 0, 0}, 1);
        doc.ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
        doc.ModelSpace().AddLightWeightPolyline({0, 0, 60, 80, -60, 130});
    }
    void TearDown() override {
        cad::setPicks(std::move(previous));
        ScriptedDialogsFixture::TearDown();
    }
    cad::Document doc;
    ui::GridModel grid;
    cad::ScriptedPicks* picks = nullptr;
    std::unique_ptr<cad::PickService> previous;
};

TEST_F(GetPLine, OnlyThePolylineOfTheSelectionFillsTheGrid) {
    picks->queueSelection(cad::ScriptedPicks::allOf(cad::EntityKind::Circle));
    picks->queueSelection([](cad::Document& d) {
        std::vector<cad::Entity*> all;
        for (const auto& e : d.ModelSpace()) all.push_back(e.get());
        return all;
    });
    dialogs().expectMessage(plan::noPolylineMessage());
    EXPECT_EQ(plan::GetPLine(doc, grid, "", 2), 0);
    EXPECT_EQ(grid.rows(), 6);   // untouched

    dialogs().expectInput("Enter Starting Chainage(Format = 00-000)...", QStringLiteral("01-000"));
    dialogs().expectMessage("All Bearings are Calculated.");
    EXPECT_EQ(plan::GetPLine(doc, grid, "", 2), 1);
    EXPECT_EQ(dialogs().log()[1].detail, "00-000");   // offered when the project has no sections
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(1, Chainage), "01-000");
    EXPECT_EQ(grid.text(3, Chainage), "01-230");
    EXPECT_EQ(grid.text(1, BB), "kept");   // row 1's later cells stay
    EXPECT_EQ(grid.text(3, SrNo), "3");
    // The selection sets are temporary.
    EXPECT_EQ(doc.SelectionSets().Count(), 0);
}

TEST_F(GetPLine, CancelAtThePromptLeavesTheGrid) {
    picks->queueSelection(cad::ScriptedPicks::allOf(cad::EntityKind::LWPolyline));
    dialogs().expectInput("Enter Starting Chainage", std::nullopt);
    dialogs().expectMessage("You Cancel the process...");
    EXPECT_EQ(plan::GetPLine(doc, grid, "00-020", 2), 0);
    EXPECT_EQ(grid.rows(), 6);
    EXPECT_EQ(dialogs().log()[0].detail, "00-020");   // the offered start chainage
    EXPECT_EQ(doc.SelectionSets().Count(), 0);
}

// A polyline of one vertex more than a path of 100 km is read with is told
// and passed over before anything is asked or written.
TEST_F(GetPLine, APolylineBeyondTheVertexLimitIsPassedOver) {
    std::vector<double> xy;
    for (size_t k = 0; k <= cad::kMostPickedVertices; ++k) xy.insert(xy.end(), {double(k), 0});
    doc.ModelSpace().AddLightWeightPolyline(xy);
    picks->queueSelection([](cad::Document& d) { return std::vector<cad::Entity*>{d.ModelSpace().Item(3)}; });
    dialogs().expectMessage("The polyline picked has 100001 vertices, more than the 100000 of a path of 100 km: it is "
                            "not read.");
    dialogs().expectMessage(plan::noPolylineMessage());
    EXPECT_EQ(plan::GetPLine(doc, grid, "", 2), 0);
    EXPECT_EQ(grid.rows(), 6);
}

// A polyline or start chainage a road cannot be made of is refused, the grid as it was.
TEST_F(GetPLine, APickARoadCannotHoldLeavesTheGrid) {
    const auto* far = doc.ModelSpace().AddLightWeightPolyline({0, 0, 1e30, 1e30});
    const struct {
        const cad::Entity* line;
        const char* start;
        const char* message;
    } cases[] = {
        {far, "00-000", "Vertex 2 of the polyline lies beyond the coordinates a road can have"},
        {nullptr, "abc", "\"Starting Chainage\": \"abc\" is not a Chainage"},
        {nullptr, "99999999999-000", "\"Starting Chainage\": \"99999999999-000\" is out of range"},
        {nullptr, "9999-999", "The polyline would run beyond the chainage 9999-999.999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        if (c.line) picks->queueSelection(cad::ScriptedPicks::these({c.line->handle()}));
        else picks->queueSelection(cad::ScriptedPicks::allOf(cad::EntityKind::LWPolyline));
        dialogs().expectInput("Enter Starting Chainage", QString::fromLatin1(c.start));
        dialogs().expectMessage(QString::fromLatin1(c.message));
        EXPECT_EQ(plan::GetPLine(doc, grid, "", 2), 0);
        EXPECT_EQ(grid.rows(), 6);
        EXPECT_EQ(grid.text(1, Chainage), "");
    }
}

store::CSectRow reading(const char* chn, const char* side, float oft, std::optional<double> grl) {
    store::CSectRow r;
    r.chn = QString::fromLatin1(chn);
    r.Side = QString::fromLatin1(side);
    r.oft = oft;
    r.Grl = grl;
    return r;
}

std::vector<store::CSectRow> section(const char* chn, std::initializer_list<std::pair<const char*, float>> readings,
                                     double grl = 100) {
    std::vector<store::CSectRow> out;
    for (auto [side, oft] : readings) out.push_back(reading(chn, side, oft, grl));
    return out;
}

std::vector<cad::Point3> points(const ui::GridModel& g, const std::vector<store::CSectRow>& r) {
    std::vector<cad::Point3> out;
    plan::groundPoints(plan::apexLegs(g), r, [&](const cad::Point3& p) { out.push_back(p); });
    return out;
}

void expectPoint(const cad::Point3& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
    EXPECT_DOUBLE_EQ(p.z, z);
}

TEST(GroundPoints, ReadingsAcrossTheRoad) {
    // Bearings are laid off from +X: 90 runs along +Y, the left reading lies at -X.
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"01-000", "0"}});
    const auto p = points(g, section("00-000", {{"L", 5}, {"C", 0}, {"R", 5}}, 101.5));
    ASSERT_EQ(p.size(), 3u);
    expectPoint(p[0], -5, 0, 101.5);
    expectPoint(p[1], 0, 0, 101.5);
    expectPoint(p[2], 5, 0, 101.5);

    // Bearing 0 runs along +X: right readings lie towards -Y.
    const ui::GridModel east = apexGrid({{"00-000", "0"}, {"01-000", "0"}});
    auto q = section("00-000", {{"C", 0}});
    for (auto& r : section("00-020", {{"R", 3}})) q.push_back(r);
    const auto e = points(east, q);
    expectPoint(e[1], 20, -3, 100);
}

TEST(GroundPoints, SectionsTurnAtTheApexesBetweenThem) {
    // Along +Y (bearing 90) to the apex at 100, then along +X (bearing 0).
    // The section at 80 lies at (0, 80); the one at 120 is 20 m past the apex:
    // (20, 100), not 40 m along the second leg from the section at 80. The one
    // exactly at the apex belongs to the first leg; the one beyond the last
    // apex goes on along the last leg.
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "0"}, {"00-300", "0"}});
    std::vector<store::CSectRow> r;
    for (const char* chn : {"00-000", "00-080", "00-100", "00-100X", "00-120", "00-400"})
        for (auto& x : section(chn, {{"C", 0}, {"R", 2}})) r.push_back(x);
    const auto p = points(g, r);
    ASSERT_EQ(p.size(), 12u);
    expectPoint(p[2], 0, 80, 100);
    expectPoint(p[4], 0, 100, 100);
    expectPoint(p[5], 2, 100, 100);      // right of a northward leg is +X
    expectPoint(p[6], 0, 100, 100);      // the repeated chainage at the same station
    expectPoint(p[8], 20, 100, 100);
    expectPoint(p[9], 20, 98, 100);      // right of an eastward leg is -Y
    expectPoint(p[10], 300, 100, 100);
}

TEST(GroundPoints, TheCommandAndItsRefusals) {
    cad::Document doc;
    const ui::GridModel g = apexGrid({{"00-000", "90"}, {"00-100", "0"}});
    EXPECT_EQ(plan::drawGroundPoints(doc, g, {}).message, "There is no records...");
    EXPECT_FALSE(plan::drawGroundPoints(doc, apexGrid({{"00-000", "90"}}), section("00-000", {{"C", 0}})).message
                     .isEmpty());
    auto r = section("00-000", {{"C", 0}, {"L", 2}});
    r.push_back(reading("00-020", "C", 0, std::nullopt));   // an empty ground level
    r.push_back(reading("00-020", "R", 2, 99.0));
    const plan::GroundPointsOutcome out = plan::drawGroundPoints(doc, g, r);
    EXPECT_EQ(out.message, "Invalid use of Null");
    EXPECT_EQ(out.points, 2);
    EXPECT_EQ(doc.ModelSpace().Count(), 2);   // the points before it stay
}

TEST(GroundPoints, FromTheStoredReadings) {
    TempProject project;
    ProjectGenerator::Options o;
    o.chainages = 5;
    o.readings = 3;
    ProjectGenerator::fill(project.db(), o);
    const std::vector<store::CSectRow> readings = plan::readReadings(project.db());
    ASSERT_EQ(readings.size(), 15u);
    // Index order: chainage, then side ("C", "L", "R"), then offset.
    EXPECT_EQ(readings[0].chn, "00-000");
    EXPECT_EQ(readings[0].Side, "C");
    EXPECT_EQ(readings[1].Side, "L");
    EXPECT_EQ(readings[3].chn, "00-020");
    const std::vector<store::LSectRow> levels = plan::readCentreLevels(project.db());
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[1].chn, "00-020");
    EXPECT_DOUBLE_EQ(levels[1].Grl.value_or(0), *readings[3].Grl);   // the centre reading's level

    cad::Document doc;
    const plan::GroundPointsOutcome out =
        plan::drawGroundPoints(doc, apexGrid({{"00-000", "0"}, {"00-080", "0"}}), readings);
    EXPECT_TRUE(out.message.isEmpty()) << out.message.toStdString();
    EXPECT_EQ(out.points, 15);
    const auto last = entities<cad::Point>(doc, cad::EntityKind::Point).back()->Coordinates3();
    EXPECT_NEAR(last.x, 80, 1e-9);   // the last section's right reading, 80 m along +X
    EXPECT_LT(last.y, 0);
}

TEST(BearingWorkbook, TheApexGridAsShownReadBack) {
    QTemporaryDir dir;
    testsupport::ScopedDialogs dialogs;
    const ui::GridModel g = apexGrid({{"00-000", "350"}, {"00-200", "10"}, {"00-450", "100"}});
    const QString path = plan::writeBearingWorkbook(g, "Road from A to B", dir.path());
    ASSERT_FALSE(path.isEmpty());
    const sheet::XlsxReader reader(path);
    EXPECT_EQ(reader.title(), "Bearing Statement");
    const sheet::SheetCells cells = reader.readSheet("Sheet1");
    EXPECT_EQ(cells.at("A1").toString(), "Road from A to B");
    EXPECT_EQ(cells.at("A2").toString(), "Bearing Statement");
    const char* heads[] = {"Apex", "Chainage", "Dist", "F.B.", "B.B.", "Deflect.", "Included", "Radius"};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(cells.at(2, c).toString(), heads[c]);
    EXPECT_EQ(cells.at("B5").toString(), "00-200");
    EXPECT_EQ(cells.at("C5").number, 250);    // "250." as a typed value is a number
    EXPECT_EQ(cells.at("E5").number, 170);
    EXPECT_EQ(cells.at("F5").number, 20);
    EXPECT_EQ(cells.at("E4").toString(), "-");
    EXPECT_TRUE(cells.at("H5").isEmpty());
    EXPECT_EQ(cells.rowCount, 6);             // rows 3 to 6: the heads and three apexes
    EXPECT_EQ(cells.columnCount, 8);          // the serial numbers nowhere

    // A second export asks before replacing the file; a refusal keeps it.
    dialogs->expectMessage("already exists", ui::Answer::No);
    EXPECT_TRUE(plan::writeBearingWorkbook(g, "Other", dir.path()).isEmpty());
    EXPECT_EQ(sheet::XlsxReader(path).readSheet("Sheet1").at("A1").toString(), "Road from A to B");
}

} // namespace
} // namespace plantest
