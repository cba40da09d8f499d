// The generated sections as project rows and in the sections grid, and the
// whole "Create & Transfer" run from the imported points.
#include "SurveyTestSupport.h"
#include "survey/CentreLine.h"
#include "survey/CreateTransfer.h"
#include "survey/SectionPoints.h"
#include "survey/SurveyGrids.h"
#include "survey/Transfer.h"

namespace survey {
namespace {

const store::CSectRow* reading(const ProjectRows& rows, const QString& chn, const QString& side, float oft) {
    for (const store::CSectRow& r : rows.CSect)
        if (r.chn == chn && r.Side == side && r.oft == oft) return &r;
    return nullptr;
}

// Ground z = 100 + 0.1x + 0.2y surveyed every 5 m over (-20..60, -20..60),
// with the centre line (0,0), (6,8), (14,2) as points of remark "C".
QStringList planeSurvey() {
    QStringList lines = surveytest::gridPointLines(-20, -20, 5, 17, [](double x, double y) { return 100 + 0.1 * x + 0.2 * y; });
    lines << "1001,0,0,100,C"
          << "1002,6,8,102.2,C"
          << "1003,14,2,101.8,C";
    return lines;
}

CreateInputs remarkRun(const PointFile& f) {
    CreateInputs in;
    in.points = f.points;
    in.source = CentreSource::Remark;
    in.remark = "c";
    in.remarkChosen = true;
    in.projectFolder = "/tmp/prj/";
    in.intervalText = "4";
    in.withZ = false;
    OffsetList offsets;
    offsets.add("2", "2", OffsetMode::Interval, OffsetSide::Both);
    in.offsets = offsets.parsed();
    return in;
}

TEST(CreateTransfer, FromRemarkPointsToProjectRows) {
    const PointFile f = parsePointFile(planeSurvey());
    ASSERT_TRUE(f.ok());
    const CreateOutcome out = createAndTransfer(remarkRun(f));
    ASSERT_TRUE(out.done) << out.message.toStdString();

    // Cen: the three remark points with their legs of 10 m.
    ASSERT_EQ(out.Cen.size(), 3u);
    EXPECT_EQ(out.Cen[1].dSt, 10);
    EXPECT_NEAR(out.Cen[2].ang, 126.8699, 5e-5);
    // Stations 0, 4, 8, 12, 16; entries L2, L4, R2, R4 at each.
    EXPECT_EQ(out.Mid.size(), 5u);
    ASSERT_EQ(out.Offset.size(), 25u);
    // Every point on the surveyed plane has the plane's level, the side points
    // interpolated and the centre points carried from the centre line.
    for (const OffsetRow& p : out.Offset) EXPECT_NEAR(p.Z, 100 + 0.1 * p.x + 0.2 * p.y, 1e-9);

    // LSect: one section per station, ground and formation level its centre level.
    ASSERT_EQ(out.rows.LSect.size(), 5u);
    EXPECT_EQ(out.rows.LSect[3].chn, "00-012");
    // station 12 at (7.6, 6.8): 100 + 0.76 + 1.36
    EXPECT_NEAR(*out.rows.LSect[3].Grl, 102.12, 1e-9);
    EXPECT_EQ(out.rows.LSect[3].FRL, out.rows.LSect[3].Grl);
    // CSect: the centre reading at offset 0 with its formation level, side
    // readings without one.
    ASSERT_EQ(out.rows.CSect.size(), 25u);
    const store::CSectRow* centre = reading(out.rows, "00-012", "C", 0);
    ASSERT_TRUE(centre);
    ASSERT_TRUE(centre->FRL);
    const store::CSectRow* left = reading(out.rows, "00-008", "L", 4);
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->FRL);
    // L4 of station 8 (4.8, 6.4) on its own leg: (4.8 - 3.2, 6.4 + 2.4), to
    // the precision of the bearing, which is kept as a Single
    EXPECT_NEAR(*left->Grl, 100 + 0.1 * 1.6 + 0.2 * 8.8, 1e-6);
    // Plan: an apex per centre-line point; each carries the bearing of the leg
    // that leaves it, the last repeats the last leg's.
    ASSERT_EQ(out.rows.Plan.size(), 3u);
    const struct {
        const char* Apx;
        const char* chn;
        double FB;
    } apexes[] = {{"1", "00-000", 36.8699}, {"2", "00-010", 126.8699}, {"3", "00-020", 126.8699}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out.rows.Plan[i].Apx, apexes[i].Apx);
        EXPECT_EQ(out.rows.Plan[i].chn, apexes[i].chn);
        EXPECT_NEAR(out.rows.Plan[i].FB, apexes[i].FB, 5e-5);
    }
    EXPECT_EQ(out.message, "5 sections with 25 readings and 3 plan apexes. Data is Updated");

    // A second run from the centre-line grid the first one filled takes the
    // same points, numbered by row, with their remarks.
    ui::GridModel grid;
    layoutGrid(grid, SurveyGrid::CentreLine);
    fillCentreGridFromPoints(grid, out.Cen);
    CreateInputs again = remarkRun(f);
    again.source = CentreSource::Grid;
    again.remarkChosen = false;
    again.centreGrid = &grid;
    const CreateOutcome second = createAndTransfer(again);
    ASSERT_TRUE(second.done);
    ASSERT_EQ(second.Cen.size(), 3u);
    EXPECT_EQ(second.Cen[2].Srno, 3);
    EXPECT_EQ(second.Cen[2].sd, "C");
    EXPECT_EQ(second.rows.CSect.size(), 25u);
}

TEST(CreateTransfer, RefusedBeforeAnythingIsWorkedOut) {
    const PointFile f = parsePointFile(planeSurvey());
    ui::GridModel oneRow;
    layoutGrid(oneRow, SurveyGrid::CentreLine);
    oneRow.setText(1, cc::Noerthing, "5");
    const PointFile few = parsePointFile({"1,0,0,100,C", "2,10,0,101,C"});
    std::vector<OrgnRow> withOne = f.points;
    withOne.push_back({2000, 1, 1, 1, "ONE", 0, 0});
    const struct {
        const char* name;
        std::function<void(CreateInputs&)> change;
        QString message;
        bool focusRemark;
    } cases[] = {
        {"no point file", [](CreateInputs& in) { in.points = {}; }, kNoPointFile, false},
        {"no remark chosen", [](CreateInputs& in) { in.remarkChosen = false; }, kNoRemark, true},
        {"no project folder", [](CreateInputs& in) { in.projectFolder = "  "; }, kNoProjectFolder, false},
        {"interval 0", [](CreateInputs& in) { in.intervalText = "0"; }, kBadInterval, false},
        {"interval empty", [](CreateInputs& in) { in.intervalText = ""; }, kBadInterval, false},
        {"interval negative", [](CreateInputs& in) { in.intervalText = "-5"; }, kBadInterval, false},
        {"interval without a number: 0", [](CreateInputs& in) { in.intervalText = "abc"; }, kBadInterval, false},
        {"remark without points", [](CreateInputs& in) { in.remark = "XX"; }, kNoRemarkPoints, false},
        {"remark with one point", [&](CreateInputs& in) { in.points = withOne; in.remark = "ONE"; },
         kOnePoint, false},
        {"grid source with one row",
         [&](CreateInputs& in) { in.source = CentreSource::Grid; in.centreGrid = &oneRow; }, kNoGridLine, false},
        {"two surveyed points", [&](CreateInputs& in) { in.points = few.points; }, kTooFewPoints, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CreateInputs in = remarkRun(f);
        c.change(in);
        const CreateOutcome out = createAndTransfer(in);
        EXPECT_FALSE(out.done);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(out.focusRemark, c.focusRemark);
        EXPECT_TRUE(out.Cen.empty() && out.Mid.empty() && out.rows.LSect.empty());
    }
    // With no offsets and levelled stations nothing needs the surveyed points.
    CreateInputs centreOnly = remarkRun(f);
    centreOnly.points = few.points;
    centreOnly.offsets.clear();
    EXPECT_TRUE(createAndTransfer(centreOnly).done);
}

TEST(Transfer, RepeatedKeysAndApexes) {
    // Two points with the same chainage text, side and offset: one reading
    // with the later level; two stations with the same text: one section.
    const std::vector<OffsetRow> pts = {
        {0, 0, 100, 0, 25, "C", 0},       {0, 0, 99, 0, 25, "L", 2},        {0, 0, 98, 0, 25, "L", 2},
        {0, 0, 101, 0, 25.0001, "C", 0},  {0, 0, 97, 0, 1025.5, "R", 3.57},
    };
    // Cen: a leg of length 0 makes two apexes share 00-005: one remains,
    // carrying the later number and bearing.
    const std::vector<CenRow> cen = {{1, 0, 0, 0, "", 0, 0}, {2, 0, 5, 0, "", 5, 0}, {3, 0, 5, 0, "", 0, 0},
                                     {4, 5, 5, 0, "", 5, 90}};
    const ProjectRows rows = transferRows(pts, cen);
    ASSERT_EQ(rows.LSect.size(), 1u);
    EXPECT_EQ(rows.LSect[0].chn, "00-025");
    EXPECT_EQ(rows.LSect[0].Grl, 101);
    ASSERT_EQ(rows.CSect.size(), 3u);
    EXPECT_EQ(reading(rows, "00-025", "L", 2)->Grl, 98);
    EXPECT_EQ(reading(rows, "00-025", "C", 0)->Grl, 101);
    // 1025.5 m with two kilometre digits; the offset as the Single it is stored as
    EXPECT_TRUE(reading(rows, "01-025.5", "R", 3.57f));
    ASSERT_EQ(rows.Plan.size(), 3u);
    EXPECT_EQ(rows.Plan[1].chn, "00-005");
    EXPECT_EQ(rows.Plan[1].Apx, "3");
    EXPECT_EQ(rows.Plan[1].FB, 90);
    EXPECT_EQ(rows.Plan[2].Apx, "4");
    EXPECT_EQ(rows.Plan[2].FB, 90);

    // No reading: no apex either.
    EXPECT_TRUE(transferRows({}, cen).Plan.empty());
    // A single centre-line point: apex 1 at 00-000, bearing 0.
    const ProjectRows one = transferRows(pts, {cen[0]});
    ASSERT_EQ(one.Plan.size(), 1u);
    EXPECT_EQ(one.Plan[0].chn, "00-000");
    EXPECT_EQ(one.Plan[0].FB, 0);
}

TEST(Transfer, SectionsGridListsEveryPoint) {
    const std::vector<OffsetRow> pts = {{0, 0, 101.2371, 0, 25, "C", 0}, {0, 0, 100.5, 0, 25, "L", 2},
                                        {0, 0, 100.75, 0, 25, "R", 0.75}, {0, 0, 100.75, 0, 25, "R", 0.75}};
    ui::GridModel grid;
    layoutGrid(grid, SurveyGrid::Sections);
    fillSectionsGrid(grid, pts, 0.005f);
    ASSERT_EQ(grid.rows(), 6); // header, four points (the repeat too), one blank row
    auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < sc::Count; ++c) cells << grid.text(r, c);
        return cells;
    };
    // least count 0.005: 101.2371 shows as 101.235
    EXPECT_EQ(row(1), (QStringList{"00-025", "", "0", "", "101.235", "", ""}));
    EXPECT_EQ(row(2), (QStringList{"00-025", "2", "", "", "100.5", "", ""}));
    EXPECT_EQ(row(3), (QStringList{"00-025", "", "", "0.75", "100.75", "", ""}));
    EXPECT_EQ(row(5), (QStringList{"", "", "", "", "", "", ""}));
    EXPECT_EQ(grid.text(0, sc::Lat), "Lat");
}

} // namespace
} // namespace survey
