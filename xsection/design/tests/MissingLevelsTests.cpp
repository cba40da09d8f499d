// Missing-level interpolation before a Cal.
#include "SectionFixture.h"

namespace designtest {
namespace {

using CalMisTest = SectionFixture;

TEST_F(CalMisTest, CentreOnlyIsUnchanged) {
    centre("", "");
    d.CalMis();
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(cell(1, gc::Grl), "");
    EXPECT_TRUE(grid.isVisible());
}

TEST_F(CalMisTest, GroundRunsBetweenBoundsAndAtTheOuterEnds) {
    centre("99", "100");
    // Left: 2 (100.0), 5 blank, 8 (101.5): 100 + 3 × 1.5 / 6 = 100.75;
    // then 10 and 12 blank at the outer end: the outermost filled left level.
    left("2", "100.0");
    left("5", "");
    left("8", "101.5");
    left("10", "");
    left("12", "");
    // Right: 2 and 4 blank, 8 (101): between the centre (0, 99) and it:
    // 99 + 2 × 2 / 8 = 99.5, 99 + 4 × 2 / 8 = 100; 10 blank at the grid's end.
    right("2", "");
    right("4", "");
    right("8", "101");
    right("10", "");
    d.CalMis();
    EXPECT_EQ(cell(3, gc::Grl), "100.75");
    EXPECT_EQ(cell(5, gc::Grl), "101.5");
    EXPECT_EQ(cell(6, gc::Grl), "101.5");
    EXPECT_EQ(cell(7, gc::Grl), "99.5");
    EXPECT_EQ(cell(8, gc::Grl), "100.0");
    EXPECT_EQ(cell(10, gc::Grl), "101");
    // Filled levels keep their text exactly.
    EXPECT_EQ(cell(2, gc::Grl), "100.0");
}

TEST_F(CalMisTest, RightSideWithoutGroundTakesTheCentre) {
    centre("99.5", "100");
    left("2", "99");
    right("2", "");
    right("4", "");
    d.CalMis();
    EXPECT_EQ(cell(3, gc::Grl), "99.5");
    EXPECT_EQ(cell(4, gc::Grl), "99.5");
}

TEST_F(CalMisTest, FormationRunsOnlyBetweenFilledLevels) {
    centre("99", "100");
    // Left F.R.L.: 2 blank, 4 (99.9), 6 blank, 8 (99.7), 10 blank (outer end).
    // 2: 100 + 2 × (99.9 - 100) / 4 = 99.95; 6: 99.9 + 2 × (-0.2) / 4 = 99.8.
    left("2", "99", "");
    left("4", "99", "99.9");
    left("6", "99", "");
    left("8", "99", "99.7");
    left("10", "99", "");
    d.CalMis();
    EXPECT_EQ(cell(2, gc::Frl), "99.95");
    EXPECT_EQ(cell(4, gc::Frl), "99.8");
    EXPECT_EQ(cell(6, gc::Frl), "");
    EXPECT_EQ(cell(1, gc::Frl), "100");
}

TEST_F(CalMisTest, BlankCentreLevelIsNeverABound) {
    // A blank centre G.R.L. does not pull the first run towards 0 m: the run
    // takes its outer bound's level; with no bound at all it stays blank.
    centre("", "");
    left("2", "");
    left("4", "101");
    right("2", "");
    // Formation: a run starting its side with a blank centre F.R.L. stays blank.
    grid.setText(2, gc::Frl, "");
    grid.setText(3, gc::Frl, "100.5");
    d.CalMis();
    EXPECT_EQ(cell(2, gc::Grl), "101");
    EXPECT_EQ(cell(4, gc::Grl), "");
    EXPECT_EQ(cell(2, gc::Frl), "");
}

TEST_F(CalMisTest, BoundsAtOneOffsetCopyTheInnerLevel) {
    centre("99", "100");
    left("4", "100");
    left("4", "");
    left("4", "102");
    d.CalMis();
    EXPECT_EQ(cell(3, gc::Grl), "100");
}

} // namespace
} // namespace designtest
