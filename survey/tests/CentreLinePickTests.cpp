// The centre line from a picked 3D polyline: running and snapped chainages,
// fore bearings, the Mid rows, and the pick itself.
#include "survey/CrossLines.h"
#include "platform/cad/PickService.h"
#include "platform/vb/VbError.h"
#include "SurveyTestSupport.h"
#include "survey/CentreLinePick.h"
#include "survey/SurveyGrids.h"
#include "platform/cad/Document.h"

namespace survey {
namespace {

// A polyline going due north from (100, 200, 50) with the given segment lengths.
std::vector<double> dueNorth(std::initializer_list<double> segments) {
    std::vector<double> xyz = {100, 200, 50};
    double y = 200;
    for (double s : segments) xyz.insert(xyz.end(), {100, y += s, 50});
    return xyz;
}

QStringList column(const ui::GridModel& g, int col) {
    QStringList out;
    for (int r = 1; r < g.rows(); ++r) out << g.text(r, col);
    return out;
}

TEST(CentreLinePick, ChainagesAddTheDistancesAsMeasured) {
    // Segments 4.6, 5.5 and 7.2 from 00-000, step 5, snapping within 1:
    //   4.6            -> 5 is 0.4 away: shown as 5
    //   4.6 + 5.5 = 10.1 -> 10 is 0.1 away: shown as 10
    //   10.1 + 7.2 = 17.3 -> 15 is 2.3 away: shown as 17.3
    // Adding each length rounded to whole metres first (5, 6 and 7) would give
    // 5, 11 -> 10 and 17: a drift of 0.2 m after three segments.
    ui::GridModel grid;
    layoutGrid(grid, SurveyGrid::CentreLine);
    CentreLineSettings s;
    s.withZ = false;
    s.roundStep = "5";
    s.minDistance = "1";
    fillCentreGridFromPolyline(grid, dueNorth({4.6, 5.5, 7.2}), s);
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(column(grid, cc::Pnt), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(grid, cc::Noerthing), (QStringList{"100.0000", "100.0000", "100.0000", "100.0000"}));
    EXPECT_EQ(column(grid, cc::Easting), (QStringList{"200.0000", "204.6000", "210.1000", "217.3000"}));
    EXPECT_EQ(column(grid, cc::Dist), (QStringList{"", "4.6", "5.5", "7.2"}));
    // Chn. shows the running chainage in whole metres; the running length goes on as measured
    EXPECT_EQ(column(grid, cc::Chn), (QStringList{"", "000-005", "000-010", "000-017"}));
    EXPECT_EQ(column(grid, cc::RnChn), (QStringList{"00-000", "00-005", "00-010", "00-017.3"}));
    EXPECT_EQ(column(grid, cc::ForeBr), (QStringList{"0.0", "0.0", "0.0", ""}));

    // Mid: one row per vertex, the distance from the vertex before.
    const auto mid = midFromCentreGrid(grid);
    ASSERT_EQ(mid.size(), 4u);
    EXPECT_EQ(mid[0].dSt, 0);
    EXPECT_EQ(mid[2].dSt, 5.5);
    EXPECT_EQ(mid[2].y, 210.1);
    EXPECT_EQ(mid[3].chn, "00-017.3");
}

TEST(CentreLinePick, SnappingStepsAndStartChainage) {
    const struct {
        const char* name;
        std::vector<double> xyz;
        const char *start, *step, *minDistance;
        bool withZ;
        QStringList rnChn, foreBr;
        QStringList chn = {};   // the Chn. column, where the case shows it
    } cases[] = {
        // 8.2, 8.4, 8.0 with step 10 within 3: 8.2 shows 10; 16.6 and 24.6 lie
        // 3.4 and 4.6 from a multiple of 10 and show as measured
        {"step 10", dueNorth({8.2, 8.4, 8.0}), "00-000", "10", "3", false,
         {"00-000", "00-010", "00-016.6", "00-024.6"}, {"0.0", "0.0", "0.0", ""}, {"", "000-008", "000-017", "000-025"}},
        // 18 shows 20; 24 is 4 from 20 and stays; 25 is 5 from 20 and stays
        {"beyond the minimum", dueNorth({18, 6, 1}), "00-000", "10", "3", false, {"00-000", "00-020", "00-024", "00-025"},
         {"0.0", "0.0", "0.0", ""}},
        // vertices 2 m apart advance though each lies within 3 of a multiple of 10
        {"closer than the minimum", dueNorth({2, 2, 2, 2, 2, 2, 2}), "00-000", "10", "3", false,
         {"00-000", "00-000", "00-004", "00-006", "00-010", "00-010", "00-010", "00-014"},
         {"0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", ""}},
        // 25 / 10 is a half: it goes to the even 2, so 25 snaps to 20, not 30
        {"half to even", dueNorth({25}), "00-000", "10", "5", false, {"00-000", "00-020"}, {"0.0", ""}},
        {"exactly the minimum away", dueNorth({7}), "00-000", "10", "3", false, {"00-000", "00-010"}, {"0.0", ""}},
        // kilometres in the start chainage: the first row as typed
        {"start 01-250", dueNorth({10}), "01-250", "10", "3", false, {"01-250", "01-260"}, {"0.0", ""}},
        // plan 3, level difference 4: 5 on the slope
        {"slope", {0, 0, 0, 0, 3, 4}, "00-000", "1", "0", true, {"00-000", "00-005"}, {"0.0", ""}},
        // south, north-west, east: bearings of their own for axis-parallel segments
        {"bearings", {0, 0, 0, 0, -10, 0, -10, 0, 0, 0, 0, 0}, "00-000", "1", "0", false,
         {"00-000", "00-010", "00-024.142", "00-034.142"}, {"180.0", "315.0", "90.0", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::GridModel grid;
        layoutGrid(grid, SurveyGrid::CentreLine);
        CentreLineSettings s{QString::fromLatin1(c.start), c.withZ, QString::fromLatin1(c.step),
                             QString::fromLatin1(c.minDistance)};
        fillCentreGridFromPolyline(grid, c.xyz, s);
        EXPECT_EQ(column(grid, cc::RnChn), c.rnChn);
        EXPECT_EQ(column(grid, cc::ForeBr), c.foreBr);
        if (!c.chn.isEmpty()) {
            EXPECT_EQ(column(grid, cc::Chn), c.chn);
        }
    }
    EXPECT_EQ(checkCentreLineSettings({"00-000", true, "0", "3"}), "Select Chainage Round more than 0...");
    EXPECT_EQ(checkCentreLineSettings({"00-000", true, "x", "3"}), "Select Chainage Round more than 0...");
    EXPECT_EQ(checkCentreLineSettings({}), "");
    EXPECT_EQ(checkCentreLineSettings({"00-000", true, "1e999", "3"}),
              "\"Chainage Round :\": \"1e999\" is out of range (0.000 to 9999999.999).");
    EXPECT_EQ(checkCentreLineSettings({"00-000", true, "10", "-1"}),
              "\"Min.Dist\": \"-1\" is out of range (0.000 to 9999999.999).");
    EXPECT_EQ(checkCentreLineSettings({"99999999999-000", true, "10", "3"}),
              "\"Starting Chainage\": \"99999999999-000\" is out of range (0.000 to 9999999.999).");
    // A polyline a road cannot be drawn from.
    EXPECT_EQ(polylineRefusal(dueNorth({10, 10}), {}), "");
    EXPECT_TRUE(polylineRefusal({0, 0, 0, 1e30, 0, 0}, {}).startsWith("Vertex 2 of the polyline lies beyond"));
    EXPECT_TRUE(polylineRefusal({0, 0, 0, std::nan(""), 0, 0}, {}).startsWith("Vertex 2 "));
    EXPECT_TRUE(polylineRefusal({-9e7, 0, 0, 9e7, 0, 0}, {}).startsWith("The polyline would run beyond"));
}

TEST(CentreLinePick, LongLinesHaveNoCountLimits) {
    // 12,000 vertices 5 m apart due east: beyond 10,922 vertices and 32,767
    // steps of 1 m; the chainage reaches 59,995 m.
    std::vector<double> xyz;
    for (int k = 0; k < 12000; ++k) xyz.insert(xyz.end(), {5.0 * k, 0, 0});
    ui::GridModel grid;
    layoutGrid(grid, SurveyGrid::CentreLine);
    fillCentreGridFromPolyline(grid, xyz, {"00-000", false, "1", "0.5"});
    ASSERT_EQ(grid.rows(), 12001);
    EXPECT_EQ(grid.text(12000, cc::RnChn), "59-995");
    EXPECT_EQ(grid.text(11999, cc::ForeBr), "90.0");
    EXPECT_EQ(midFromCentreGrid(grid).back().x, 59995);
}

TEST(CentreLinePick, PickedInTheDrawing) {
    cad::Document doc;
    auto& ms = doc.ModelSpace();
    const auto* first = ms.Add3DPoly(dueNorth({10, 10}));
    const auto* line = ms.AddLine({0, 0, 0}, {1, 1, 0});
    const auto* last = ms.Add3DPoly(dueNorth({4.6, 5.5, 7.2}));
    ms.AddLightWeightPolyline({0, 0, 5, 5});
    surveytest::ScopedPicks picks;
    CentreLineSettings s;
    s.withZ = false;
    s.roundStep = "5";
    s.minDistance = "1";
    ui::GridModel grid;
    layoutGrid(grid, SurveyGrid::CentreLine);

    // The last 3D polyline in pick order is the centre line; the others are told.
    picks->queueSelection(cad::ScriptedPicks::these({first->handle(), line->handle(), last->handle()}));
    const CentreLinePick out = pickCentreLine(doc, s, grid);
    ASSERT_TRUE(out.taken);
    EXPECT_EQ(out.Mid.size(), 4u);
    EXPECT_EQ(out.Mid.back().chn, "00-017.3");
    EXPECT_EQ(out.message, kCentreLineDone + "\r\n4 vertices, to chainage 00-017.3."
                                             "\r\n2 3D polylines were picked: the last one is the centre line."
                                             "\r\n1 other entities passed over.");

    // Nothing usable picked, or the pick cancelled: the grid stays, nothing to store.
    picks->queueSelection(cad::ScriptedPicks::allOf(cad::EntityKind::LWPolyline));
    picks->queueCancel();
    for (int i = 0; i < 2; ++i) {
        const CentreLinePick none = pickCentreLine(doc, s, grid);
        EXPECT_FALSE(none.taken);
        EXPECT_TRUE(none.Mid.empty());
        EXPECT_EQ(none.message, "No 3D polyline was picked: the centre line is as it was.");
        EXPECT_EQ(grid.rows(), 5);
    }
    EXPECT_EQ(doc.SelectionSets().Count(), 0);

    // Coordinates beyond what a road can have: refused, the grid as it was.
    const auto* far = ms.Add3DPoly({0, 0, 0, 1e30, 1e30, 0});
    picks->queueSelection(cad::ScriptedPicks::these({far->handle()}));
    const CentreLinePick refused = pickCentreLine(doc, s, grid);
    EXPECT_FALSE(refused.taken);
    EXPECT_TRUE(refused.message.startsWith("Vertex 2 of the polyline lies beyond the coordinates a road can have"));
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.text(4, cc::RnChn), "00-017.3");
}

// A 3D polyline of one vertex more than a path of 100 km is read with is
// refused before the grid is touched, as a centre line and as a cross line.
TEST(CentreLinePick, APolylineBeyondTheVertexLimitIsRefused) {
    cad::Document doc;
    std::vector<double> xyz;
    for (size_t k = 0; k <= cad::kMostPickedVertices; ++k) xyz.insert(xyz.end(), {double(k), 0, 0});
    const auto* line = doc.ModelSpace().Add3DPoly(xyz);
    surveytest::ScopedPicks picks;
    ui::GridModel centre, sections;
    layoutGrid(centre, SurveyGrid::CentreLine);
    layoutGrid(sections, SurveyGrid::Sections);
    const int rows = sections.rows();
    const QString refusal = "The polyline picked has 100001 vertices, more than the 100000 of a path of 100 km: it is "
                            "not read.";
    picks->queueSelection(cad::ScriptedPicks::these({line->handle()}));
    picks->queueSelection(cad::ScriptedPicks::these({line->handle()}));
    try {
        pickCentreLine(doc, CentreLineSettings{}, centre);
        ADD_FAILURE() << "read";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.description(), refusal);
    }
    EXPECT_EQ(centre.rows(), 2);
    try {
        pickCrossLines(doc, {}, sections);
        ADD_FAILURE() << "read";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.description(), refusal);
    }
    EXPECT_EQ(sections.rows(), rows);
}

} // namespace
} // namespace survey
