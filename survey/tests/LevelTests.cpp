// Levels from the surveyed points: the plane through the three nearest, its
// band, points in one line, and the index against a plain scan.
#include "SurveyTestSupport.h"
#include "survey/SurveyLevels.h"

#include <random>

namespace survey {
namespace {

// The plane through (0,0,100), (10,0,101) and (0,10,102) is z = 100 + 0.1x + 0.2y.
TEST(Levels, PlaneThroughThreePointsWithinItsBand) {
    const struct {
        double x, y, z;
    } cases[] = {
        {2, 3, 100.8},   // 100 + 0.2 + 0.6
        {0, 0, 100},
        // 115 at (50, 50): above hi + w = 102 + 2
        {50, 50, 104},
        // 85 at (-50, -50): below lo - w = 100 - 2
        {-50, -50, 98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_NEAR(calz(0, 0, 100, 10, 0, 101, 0, 10, 102, c.x, c.y), c.z, 1e-12);
        // the order of the three points does not matter
        EXPECT_NEAR(calz(0, 10, 102, 0, 0, 100, 10, 0, 101, c.x, c.y), c.z, 1e-12);
    }
    // three points in one line give 0 before the band: 100 - 2
    EXPECT_EQ(calz(0, 0, 100, 10, 0, 101, 20, 0, 102, 5, 5), 98);
    // survey coordinates of millions of metres keep their centimetres
    const double x0 = 512345.678, y0 = 3123456.789;
    EXPECT_NEAR(calz(x0, y0, 100, x0 + 10, y0, 101, x0, y0 + 10, 102, x0 + 2, y0 + 3), 100.8, 1e-9);
}

TEST(Levels, NearestThreePointsOfTheSurvey) {
    // Three points near the query and a fourth far off on a very different level.
    const SurveyLevels levels(std::vector<SurveyPoint>{{0, 0, 100}, {10, 0, 101}, {0, 10, 102}, {200, 200, 150}});
    ASSERT_TRUE(levels.usable());
    EXPECT_NEAR(levels.level(2, 3), 100.8, 1e-12);
    EXPECT_NEAR(levels.level(50, 50), 104, 1e-12);
}

TEST(Levels, PointsInOneLineTakeTheNextCandidateOrTheNearestLevel) {
    // The three nearest points to (9, 1) are (10,0), (0,0) and (20,0), in one
    // line: the plane takes the next point, (5, 30, 110), instead. Through
    // (10,0,101), (0,0,100) and (5,30,110): z = 100 + 0.1x + (9.5 / 30)y, so
    // 100.9 + 0.31667 at (9, 1), inside the band 90 to 120.
    const SurveyLevels levels(std::vector<SurveyPoint>{{0, 0, 100}, {10, 0, 101}, {20, 0, 102}, {5, 30, 110}});
    EXPECT_NEAR(levels.level(9, 1), 100.9 + 9.5 / 30, 1e-9);
    EXPECT_EQ(levels.level(9, 1), levels.levelByScan(9, 1));

    // A survey all in one line has no plane: the nearest point's level.
    const SurveyLevels line(std::vector<SurveyPoint>{{0, 0, 100}, {10, 0, 101}, {20, 0, 102}, {30, 0, 103}});
    EXPECT_EQ(line.level(12, 5), 101);
    EXPECT_EQ(line.level(-40, 0), 100);

    // A second point on the same plan position as the nearest is passed over.
    const SurveyLevels twice(std::vector<SurveyPoint>{{0, 0, 100}, {0, 0, 100.5}, {10, 0, 101}, {0, 10, 102}});
    EXPECT_NEAR(twice.level(1, 1), 100.3, 1e-12);
}

TEST(Levels, FewerThanThreePointsAreRefused) {
    EXPECT_FALSE(SurveyLevels(std::vector<SurveyPoint>{}).usable());
    EXPECT_FALSE(SurveyLevels(std::vector<SurveyPoint>{{0, 0, 1}, {1, 1, 2}}).usable());
    EXPECT_TRUE(SurveyLevels(std::vector<SurveyPoint>{{0, 0, 1}, {1, 1, 2}, {1, 0, 3}}).usable());
}

TEST(Levels, IndexChoosesTheSamePointsAsAScan) {
    // Random ground on a regular 5 m grid (queries between four equally near
    // points, where the choice among equals matters) and on scattered points;
    // the index must give exactly what sorting every point by distance gives.
    std::mt19937 rng(20240917);
    std::uniform_real_distribution<double> level(95, 105), spot(-10, 110);
    std::vector<SurveyPoint> regular, scattered;
    for (int i = 0; i < 21; ++i)
        for (int j = 0; j < 21; ++j) regular.push_back({i * 5.0, j * 5.0, level(rng)});
    for (int i = 0; i < 600; ++i) scattered.push_back({spot(rng), spot(rng), level(rng)});
    // a run of points in one line inside the scatter
    for (int i = 0; i < 30; ++i) scattered.push_back({40 + i * 0.5, 60, level(rng)});
    for (const auto* pts : {&regular, &scattered}) {
        const SurveyLevels levels(*pts);
        for (int q = 0; q < 400; ++q) {
            // half the queries at cell centres and grid points, half anywhere
            const double x = q % 2 ? spot(rng) : 2.5 * double(q % 41);
            const double y = q % 2 ? spot(rng) : 2.5 * double((q / 41) % 41);
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            ASSERT_EQ(levels.level(x, y), levels.levelByScan(x, y));
        }
    }
}

} // namespace
} // namespace survey
