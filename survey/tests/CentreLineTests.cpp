// Centre line from remark points, stations along it, and their side points.
#include "SurveyTestSupport.h"
#include "survey/CentreLine.h"
#include "survey/SectionPoints.h"
#include "survey/SurveyGrids.h"

namespace survey {
namespace {

TEST(CentreLine, BearingsOfLegs) {
    const struct {
        double dx, dy, previous, bearing;
    } cases[] = {
        {3, 4, 0, 36.8699}, {3, -4, 0, 143.1301}, {-3, -4, 0, 216.8699}, {-3, 4, 0, 323.1301},
        // legs parallel to an axis have a bearing of their own
        {0, 5, 77, 0}, {5, 0, 77, 90}, {0, -5, 77, 180}, {-5, 0, 77, 270},
        // a leg of no plan length keeps the one before it
        {0, 0, 77, 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        EXPECT_NEAR(legBearing(c.dx, c.dy, c.previous), c.bearing, 5e-5);
    }
}

std::vector<CenRow> measured(std::vector<std::array<double, 3>> pts, bool withZ = false) {
    std::vector<CenRow> cen;
    for (const auto& p : pts) cen.push_back({0, p[0], p[1], p[2], QString(), 0, 0});
    measureLegs(cen, withZ);
    return cen;
}

std::vector<double> chainages(const std::vector<MidRow>& mid) {
    std::vector<double> out;
    for (const MidRow& m : mid) out.push_back(m.dSt);
    return out;
}

TEST(CentreLine, StationsEveryFourMetresWithSidePointsOnTheirOwnLeg) {
    // Legs (0,0)-(6,8) and (6,8)-(14,2), 10 m each: bearings atan2(6, 8) =
    // 36.87 and atan2(8, -6) = 126.87. Stations every 4 m: 0, 4 and 8 on the
    // first leg, then 2 m carried over: 12 lies 2 m and 16 lies 6 m along the
    // second; the end (20) is no station.
    const auto cen = measured({{0, 0, 0}, {6, 8, 0}, {14, 2, 0}});
    EXPECT_NEAR(cen[1].ang, 36.8699, 5e-5);
    EXPECT_NEAR(cen[2].ang, 126.8699, 5e-5);
    const auto mid = placeStations(cen, 4, false);
    ASSERT_EQ(chainages(mid), (std::vector<double>{0, 4, 8, 12, 16}));
    const double expected[][3] = {{0, 0, 36.87}, {2.4, 3.2, 36.87}, {4.8, 6.4, 36.87}, {7.6, 6.8, 126.87}, {10.8, 4.4, 126.87}};
    for (size_t i = 0; i < mid.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(mid[i].x, expected[i][0], 1e-9);
        EXPECT_NEAR(mid[i].y, expected[i][1], 1e-9);
        EXPECT_NEAR(mid[i].ang, expected[i][2], 1e-3);
    }

    // Side points 2 m out. On the first leg (sin 0.6, cos 0.8) the station at
    // 8, (4.8, 6.4), has L = (4.8 - 1.6, 6.4 + 1.2) = (3.2, 7.6) and
    // R = (6.4, 5.2). Squared to the next station's bearing instead (126.87:
    // sin 0.8, cos -0.6) its left point would be (6, 8), the bend itself on
    // the centre line. The first station takes the first leg's bearing:
    // L (-1.6, 1.2), R (1.6, -1.2).
    const auto pts = sectionPoints(mid, {{u'L', 2}, {u'R', 2}});
    ASSERT_EQ(pts.size(), 15u);
    const struct {
        size_t i;
        const char* sd;
        double x, y;
    } sides[] = {{1, "L", -1.6, 1.2}, {2, "R", 1.6, -1.2}, {7, "L", 3.2, 7.6}, {8, "R", 6.4, 5.2},
                 // station 12 at (7.6, 6.8) on the second leg: L (8.8, 8.4), R (6.4, 5.2)
                 {10, "L", 8.8, 8.4}, {11, "R", 6.4, 5.2}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.i);
        EXPECT_EQ(pts[s.i].sd, QString::fromLatin1(s.sd));
        EXPECT_NEAR(pts[s.i].x, s.x, 1e-6);
        EXPECT_NEAR(pts[s.i].y, s.y, 1e-6);
        EXPECT_EQ(pts[s.i].dSt, 2);
        EXPECT_EQ(pts[s.i].Z, 0); // levelled later
    }
    // each station's centre point first, with offset 0 and its own level
    EXPECT_EQ(pts[6].sd, "C");
    EXPECT_EQ(pts[6].chn, 8);
    EXPECT_EQ(pts[6].dSt, 0);
}

TEST(CentreLine, StationsAtCentrePointsAndCarryOver) {
    // (0,0), (30,40), (60,80): two legs of 50 at 36.87, interval 25.
    const auto cen = measured({{0, 0, 0}, {30, 40, 0}, {60, 80, 0}});
    // Middle points: the station at 50 falls exactly on the second point and is
    // written on the second leg; the end (100) is no station.
    EXPECT_EQ(chainages(placeStations(cen, 25, false)), (std::vector<double>{0, 25, 50, 75}));
    // Including the centre points: the second point twice, and the end point
    // with the last leg's bearing.
    const auto all = placeStations(cen, 25, true);
    EXPECT_EQ(chainages(all), (std::vector<double>{0, 25, 50, 50, 75, 100}));
    EXPECT_NEAR(all.back().ang, 36.87, 1e-3);

    // Legs of 10 and 30 going north: stations 0 and 25, the second 15 m into
    // the second leg.
    const auto mid = placeStations(measured({{0, 0, 0}, {0, 10, 0}, {0, 40, 0}}), 25, false);
    ASSERT_EQ(chainages(mid), (std::vector<double>{0, 25}));
    EXPECT_DOUBLE_EQ(mid[1].y, 25);
}

TEST(CentreLine, SlopeOrPlanDistances) {
    // One leg (0,0,0)-(2.4,3.2,3): 5 long on the slope, 4 in plan; interval 2.5.
    const auto slope = placeStations(measured({{0, 0, 0}, {2.4, 3.2, 3}}, true), 2.5, false);
    ASSERT_EQ(slope.size(), 2u);
    EXPECT_NEAR(slope[1].x, 1.2, 1e-12);
    EXPECT_NEAR(slope[1].y, 1.6, 1e-12);
    EXPECT_NEAR(slope[1].Z, 1.5, 1e-12);
    const auto plan = placeStations(measured({{0, 0, 0}, {2.4, 3.2, 3}}, false), 2.5, false);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_NEAR(plan[1].x, 1.5, 1e-12);
    EXPECT_NEAR(plan[1].y, 2.0, 1e-12);
    EXPECT_NEAR(plan[1].Z, 1.875, 1e-12);
    EXPECT_EQ(plan[1].dSt, 2.5);
}

TEST(CentreLine, ManyStationsKeepTheirSpacing) {
    // 100 km in one leg at 0.1 m: a million stations, the last at exactly
    // 99,999.9 m, none drifting from its place.
    const auto mid = placeStations(measured({{0, 0, 0}, {0, 100000, 0}}), 0.1, false);
    ASSERT_EQ(mid.size(), 1000000u);
    EXPECT_NEAR(mid.back().y, 99999.9, 1e-6);
    EXPECT_NEAR(mid.back().dSt, 99999.9, 1e-6);
}

TEST(CentreLine, RemarkPointsInNumberOrder) {
    const PointFile f = parsePointFile({"3,30,40,2,c", "1,0,0,1,C", "2,5,5,9,TR", "2,30,40,1.5,C"});
    const auto cen = centreFromPoints(remarkPoints(f.points, "C"));
    // case ignored as the database does; equal numbers keep their file order
    ASSERT_EQ(cen.size(), 3u);
    EXPECT_EQ(cen[0].Srno, 1);
    EXPECT_EQ(cen[1].Srno, 2);
    EXPECT_EQ(cen[1].Z, 1.5);
    EXPECT_EQ(cen[2].sd, "c");

    // the centre-line grid then holds them, and reads back as the same line
    ui::GridModel grid;
    layoutGrid(grid, SurveyGrid::CentreLine);
    grid.setText(1, cc::RnChn, "00-500"); // left by an earlier pick
    fillCentreGridFromPoints(grid, cen);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(1, cc::RnChn), "");
    EXPECT_EQ(grid.text(3, cc::Dist), "c");
    const auto back = centreFromGrid(grid);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].Srno, 3);
    EXPECT_EQ(back[2].x, 30);
    EXPECT_EQ(back[2].sd, "c");

    // blank rows of the grid (typed between or left below) are no points
    grid.setRows(6);
    for (int c = cc::Pnt; c <= cc::Remark; ++c) {
        grid.setText(4, c, grid.text(3, c));
        grid.setText(3, c, QString());
    }
    const auto withBlanks = centreFromGrid(grid);
    ASSERT_EQ(withBlanks.size(), 3u);
    EXPECT_EQ(withBlanks[2].x, 30);
}

} // namespace
} // namespace survey
