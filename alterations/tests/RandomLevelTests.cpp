// Random level changes within bounds, in least-count steps.
#include "AlterFixture.h"
#include "alterations/RandomLevels.h"
#include "platform/vb/Vb.h"

#include <cmath>
#include <map>

namespace altertest {
namespace {

// Sections of generated readings, all with a formation level.
std::vector<Section> generated(int sections) {
    std::vector<Section> p;
    for (int c = 0; c < sections; ++c) {
        std::vector<store::CSectRow> readings = {rd("C", 0, 100, 101)};
        for (int k = 1; k <= 6; ++k) {
            // Formation levels step down by 0.02 a reading from 101, so no reading here has a
            // formation level of 0 and none is passed over.
            readings.push_back(rd("L", float(k), 100 - k * 0.1, 101 - k * 0.02));
            readings.push_back(rd("R", float(k), 100 + k * 0.1, 101 - k * 0.02));
        }
        // Chainage texts run from 10-000 upward, one for each section.
        p.push_back(sec(QStringLiteral("%1-000").arg(c + 10), readings));
    }
    return p;
}

TEST(RandomLevels, ChangesStayWithinBoundsInLeastCountSteps) {
    struct Case {
        const char* min;
        const char* max;
        const char* lc;
        std::vector<double> possible;
    };
    const Case cases[] = {
        {"-0.05", "0.05", "0.01", {-0.05, -0.04, -0.03, -0.02, -0.01, 0, 0.01, 0.02, 0.03, 0.04}},
        {"-0.002", "0.002", "0.01", {-0.002}},          // least count above the span: always Min
        {"0.01", "0.03", "0.01", {0.01, 0.02}},           // both positive
        {"-0.1", "0.1", "0.05", {-0.1, -0.05, 0, 0.05}},
    };
    const std::vector<Section> p = generated(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lc);
        SeededRandom random(7);
        const Outcome o = randomLevels(p, all(), RandomChoice{false, c.min, c.max, c.lc}, random);
        EXPECT_EQ(o.message, "Task Completed");
        ASSERT_EQ(o.plan.readings.size(), 40u * 13u);
        std::map<long long, int> seen;
        size_t i = 0;
        for (const Section& s : p) {
            for (const store::CSectRow& r : s.readings) {
                const ReadingUpdate& u = o.plan.readings[i++];
                ASSERT_EQ(u.key, keyOf(r));
                const double d = u.set.at(0).value.toDouble() - *r.FRL;
                // Each change is rounded to thousandths so that changes of the same step count
                // together.
                ++seen[std::llround(d * 1000)];
                EXPECT_GE(d, vb::Val(c.min) - 1e-9);
                EXPECT_LT(d, vb::Val(c.max) - 1e-9);
                bool onStep = false;
                for (double v : c.possible) onStep = onStep || std::abs(d - v) < 1e-9;
                EXPECT_TRUE(onStep) << d;
            }
        }
        EXPECT_EQ(seen.size(), c.possible.size());   // every step turns up over 520 draws
    }
}

TEST(RandomLevels, SeededRunsRepeatAndSkipMissingLevels) {
    std::vector<Section> p = {sec("00-000", {rd("C", 0, 100, 101), rd("L", 2, 99, 0), rd("L", 4, 98, std::nullopt),
                                             rd("R", 2, std::nullopt, 100.9)}),
                              sec("00-020", {rd("C", 0, 100, 101)})};
    p[1].row.Lok = true;
    const RandomChoice frl{false, "-0.05", "0.05", "0.01"};
    SeededRandom a(42), b(42);
    const Outcome first = randomLevels(p, all(), frl, a);
    EXPECT_EQ(first.plan.readings, randomLevels(p, all(), frl, b).plan.readings);
    // Formation levels: readings with none (0 or empty) are passed over.
    QStringList changed;
    for (const ReadingUpdate& u : first.plan.readings) changed << u.key.Side + QString::number(double(u.key.oft));
    // Only C0 and R2 of the first section change. L2 (FRL 0) and L4 (empty) are passed over, and
    // the locked section's C0 would add a second "C0".
    EXPECT_EQ(changed, (QStringList{"C0", "R2"}));
    // Ground levels: an empty one stays empty; the section rows keep their levels.
    SeededRandom c(42);
    const Outcome ground = randomLevels(p, all(), RandomChoice{true, "-0.05", "0.05", "0.01"}, c);
    // Three reading updates come through, and none of them is for a section row.
    EXPECT_EQ(ground.plan.readings.size(), 3u);
    EXPECT_TRUE(ground.plan.sections.empty());
}

TEST(RandomLevels, Refusals) {
    const std::vector<Section> p = generated(2);
    SeededRandom r(1);
    // Empty, equal or reversed bounds each give the min-max message.
    for (const auto& [min, max] : {std::pair{"", ""}, std::pair{"0.05", "0.05"}, std::pair{"0.05", "-0.05"}}) {
        const Outcome o = randomLevels(p, all(), RandomChoice{false, min, max, "0.01"}, r);
        EXPECT_TRUE(o.refused);
        EXPECT_EQ(o.message, "Please check min max change value (type -ve for min)");
    }
    for (const char* lc : {"", "0", "-0.01"})
        EXPECT_EQ(randomLevels(p, all(), RandomChoice{false, "-1", "1", lc}, r).message, "Least Count must be more than 0");
}

TEST(RandomLevels, SourceDrawsBelowOne) {
    SeededRandom r(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float u = r.next();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    // Draws stay within [0, 1) and come within 0.001 of 1 over the run.
    EXPECT_GE(lo, 0.0f);
    EXPECT_LT(hi, 1.0f);
    EXPECT_GT(hi, 0.999f);
    // The largest draw stays a step below Max.
    EXPECT_NEAR(randomChange(-0.05, 0.05, 0.01, 0.99999994f), 0.04, 1e-12);
}

} // namespace
} // namespace altertest
