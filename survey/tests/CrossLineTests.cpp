// Sections from cross lines picked in the drawing.
#include "SurveyTestSupport.h"
#include "survey/CentreLinePick.h"
#include "survey/CrossLines.h"
#include "survey/SurveyGrids.h"
#include "platform/cad/Document.h"

#include <algorithm>

namespace survey {
namespace {

class CrossLines : public ::testing::Test {
protected:
    void SetUp() override {
        // The centre line as the pick leaves it: due north through
        // (0,0,100), (0,10,100.5), (0,20,101), stations 00-000, 00-010, 00-020.
        ui::GridModel centre;
        layoutGrid(centre, SurveyGrid::CentreLine);
        fillCentreGridFromPolyline(centre, {0, 0, 100, 0, 10, 100.5, 0, 20, 101}, {"00-000", false, "10", "3"});
        mid = midFromCentreGrid(centre);
        layoutGrid(grid, SurveyGrid::Sections);
    }

    std::vector<QStringList> rows() const {
        std::vector<QStringList> out;
        for (int r = 1; r < grid.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < sc::Count; ++c) cells << grid.text(r, c);
            out.push_back(cells);
        }
        return out;
    }

    std::vector<MidRow> mid;
    ui::GridModel grid;
};

// Across station 00-010 from west to east.
const std::vector<double> kWestToEast = {-6, 10, 99, -3, 10, 99.5, 0, 10, 100.5, 4, 10, 100.2, 7, 10, 99.8};

std::vector<double> reversed(const std::vector<double>& xyz) {
    std::vector<double> out;
    for (size_t k = xyz.size() / 3; k-- > 0;) out.insert(out.end(), {xyz[3 * k], xyz[3 * k + 1], xyz[3 * k + 2]});
    return out;
}

TEST_F(CrossLines, EitherDirectionGivesTheSameSides) {
    // West of a line heading north is its left. The centre row first, then
    // each side nearest first; offsets are plan distances from the station.
    const std::vector<QStringList> expected = {
        {"00-010", "", "0", "", "100.5", "0.0000", "10.0000"},
        {"00-010", "3.0", "", "", "99.5", "-3.0000", "10.0000"},
        {"00-010", "6.0", "", "", "99", "-6.0000", "10.0000"},
        {"00-010", "", "", "4.0", "100.2", "4.0000", "10.0000"},
        {"00-010", "", "", "7.0", "99.8", "7.0000", "10.0000"},
        {"", "", "", "", "", "", ""},
    };
    ASSERT_TRUE(appendCrossLine(grid, mid, kWestToEast));
    EXPECT_EQ(rows(), expected);
    layoutGrid(grid, SurveyGrid::Sections);
    ASSERT_TRUE(appendCrossLine(grid, mid, reversed(kWestToEast)));
    EXPECT_EQ(rows(), expected);
}

TEST_F(CrossLines, PickedLinesUsedAndPassedOver) {
    cad::Document doc;
    auto& ms = doc.ModelSpace();
    std::vector<uint64_t> picked;
    picked.push_back(ms.Add3DPoly(kWestToEast)->handle());
    // starting on station 00-020 and zigzagging: 3.567 east, 12 west
    picked.push_back(ms.Add3DPoly({0, 20, 101, 3.567, 20, 100.9, -12, 20, 99.1})->handle());
    // 10.00006 rounds to 10.0001: on no station
    picked.push_back(ms.Add3DPoly({-5, 10, 99, 0, 10.00006, 100.5, 5, 10, 99})->handle());
    picked.push_back(ms.AddLine({-5, 10, 0}, {5, 10, 0})->handle());
    surveytest::ScopedPicks picks;
    picks->queueSelection(cad::ScriptedPicks::these(picked));

    const CrossLineReport report = pickCrossLines(doc, mid, grid);
    EXPECT_EQ(report.used, 2);
    EXPECT_EQ(report.noStation, 1);
    EXPECT_EQ(report.notPolyline, 1);
    EXPECT_EQ(report.readings, 8);
    EXPECT_EQ(report.message(), kCentreLineDone + "\r\n2 cross lines used, 8 readings added."
                                                  "\r\n1 3D polylines passed over: no vertex on a station."
                                                  "\r\n1 entities passed over: not 3D polylines.");
    const auto all = rows();
    ASSERT_EQ(all.size(), 9u); // eight readings and the blank row
    // the second line: centre, then 12 to the left (written 12.0), 3.567 to the right (3.57)
    EXPECT_EQ(all[5], (QStringList{"00-020", "", "0", "", "101", "0.0000", "20.0000"}));
    EXPECT_EQ(all[6], (QStringList{"00-020", "12.0", "", "", "99.1", "-12.0000", "20.0000"}));
    EXPECT_EQ(all[7], (QStringList{"00-020", "", "", "3.57", "100.9", "3.5670", "20.0000"}));
}

TEST_F(CrossLines, StationMatchedToFourDecimals) {
    // 10.00004 rounds to 10.0000: the station; a line with its only station
    // vertex at an end gives one side only.
    ASSERT_TRUE(appendCrossLine(grid, mid, {0, 10.00004, 100.5, 6, 10, 99}));
    const auto all = rows();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1][sc::Right], "6.0");
    EXPECT_FALSE(appendCrossLine(grid, mid, {0, 10, 100.50006, 6, 10, 99}));
}

} // namespace
} // namespace survey
