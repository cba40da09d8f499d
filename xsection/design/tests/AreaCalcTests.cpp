// Cut, fill and gutter areas.
#include "SectionFixture.h"
#include "xsection/design/AreaCalc.h"

namespace designtest {
namespace {

struct StripCase {
    const char* name;
    float hp, h, w;
    float fill, cut;
};

TEST(StripArea, TableOfCases) {
    const StripCase cases[] = {
        // both fill: trapezoid (0.5 + 0.3) / 2 × 2
        {"fill trapezoid", 0.5f, 0.3f, 2, 0.8f, 0},
        // both cut: |(-0.3 - 0.5) / 2 × 2|
        {"cut trapezoid", -0.3f, -0.5f, 2, 0, 0.8f},
        // +0.4 to -0.2 over 2: crossing at 0.4 / 0.6 × 2 = 4/3 from the first
        // reading; fill 0.4 / 2 × 4/3 = 4/15, cut 0.2 / 2 × 2/3 = 1/15
        {"fill to cut split", 0.4f, -0.2f, 2, 4.0f / 15, 1.0f / 15},
        // -0.2 to +0.4: crossing 2/3 from the first; cut 0.2 / 2 × 2/3, fill 0.4 / 2 × 4/3
        {"cut to fill split", -0.2f, 0.4f, 2, 4.0f / 15, 1.0f / 15},
        // -0.2 to exactly 0: the cut triangle 0.2 / 2 × 2
        {"cut ending on the crossing", -0.2f, 0, 2, 0, 0.2f},
        // 0 to -0.2: the cut triangle from the crossing
        {"cut starting on the crossing", 0, -0.2f, 2, 0, 0.2f},
        // 0 to +0.3: a fill triangle
        {"fill starting on the crossing", 0, 0.3f, 2, 0.3f, 0},
        {"both zero", 0, 0, 2, 0, 0},
        // a reading behind the one before it: the fill strip is negative
        {"negative width fill", 0.5f, 0.3f, -2, -0.8f, 0},
        // ...and the cut strip is counted positive
        {"negative width cut", -0.5f, -0.3f, -2, 0, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StripArea a = stripArea(c.hp, c.h, c.w);
        EXPECT_NEAR(a.fill, c.fill, 1e-6);
        EXPECT_NEAR(a.cut, c.cut, 1e-6);
    }
}

using CalCalTest = SectionFixture;

TEST_F(CalCalTest, CentreRowShowsItsHeight) {
    centre("100.000", "100.500");
    d.CalCal();
    EXPECT_EQ(cell(1, gc::Filing), "0.5");
    EXPECT_EQ(cell(1, gc::Cuting), "-");
    grid.setText(1, gc::Frl, "0");
    d.CalCal();
    EXPECT_EQ(cell(1, gc::Filing), "-");
    EXPECT_EQ(cell(1, gc::Cuting), "-");
}

TEST_F(CalCalTest, FillStripsOfOneSide) {
    // Centre height +0.5 at 0, readings +0.5 at 2 and +0.3 at 4:
    // strips (0.5 + 0.5) / 2 × 2 = 1.0 and (0.5 + 0.3) / 2 × 2 = 0.8.
    centre("100", "100.5");
    left("2", "100", "100.5");
    left("4", "100", "100.3");
    ASSERT_TRUE(d.CalCal());
    EXPECT_EQ(cell(2, gc::Area), "1.0");
    EXPECT_EQ(cell(3, gc::Area), "0.8");
    EXPECT_EQ(labels.lblFL, "1.8");
    EXPECT_EQ(labels.lblCL, "--");
    EXPECT_EQ(labels.lblFT, "1.8");
    EXPECT_EQ(labels.lblGL, "--");   // gutter ticked but no row marked "14"
}

TEST_F(CalCalTest, FirstRightStripStartsAtTheCentre) {
    // Right reading at 3 with height -0.4 after a left reading at 6: the strip
    // runs from the centre (height -0.2): |(-0.2 - 0.4) / 2 × 3| = 0.9.
    centre("100.2", "100");
    left("6", "100", "99");
    right("3", "100.4", "100");
    ASSERT_TRUE(d.CalCal());
    EXPECT_EQ(cell(3, gc::Area), "0.9");
    EXPECT_EQ(labels.lblCR, "0.9");
    // Left: (0.2 + 1.0) / 2 × 6 = 3.6 of cut.
    EXPECT_EQ(labels.lblCL, "3.6");
    EXPECT_EQ(labels.lblCT, "4.5");
}

TEST_F(CalCalTest, MissingLevelSkipsItsStripAndCarriesTheHeight) {
    // Left 2 (h +0.5), left 4 without G.R.L., left 6 (h +0.3): the strip to 4
    // is not counted; the strip 4-6 runs with the height +0.5 of reading 2:
    // (0.5 + 0.5) / 2 × 2 + (0.5 + 0.3) / 2 × 2 = 1.0 + 0.8.
    centre("100", "100.5");
    left("2", "100", "100.5");
    left("4", "", "100.4");
    left("6", "100", "100.3");
    ASSERT_TRUE(d.CalCal());
    EXPECT_EQ(cell(3, gc::Filing), "-");
    EXPECT_EQ(cell(3, gc::Cuting), "-");
    EXPECT_EQ(cell(3, gc::Area), "");
    EXPECT_EQ(cell(4, gc::Area), "0.8");
    EXPECT_EQ(labels.lblFL, "1.8");
}

TEST_F(CalCalTest, StripOfTwoZeroHeightsShowsDashes) {
    centre("100", "100");
    left("2", "100", "100");
    ASSERT_TRUE(d.CalCal());
    EXPECT_EQ(cell(2, gc::Area), "--");
    EXPECT_EQ(labels.lblFL, "--");
}

TEST_F(CalCalTest, CrossingRowGoesInAndFirstAndSecondCalAgree) {
    // Centre height 0; left 4 height +0.3; left 6 height -0.3.
    // First Cal: strip 0-4 fill 0.3 / 2 × 4 = 0.6; strip 4-6 split at its
    // middle (0.3 / 0.6 × 2 = 1): fill 0.3 / 2 × 1 = 0.15, cut 0.15.
    centre("100", "100");
    left("4", "100", "100.3");
    left("6", "100.3", "100");
    ASSERT_TRUE(d.CalCal());
    EXPECT_EQ(labels.lblFL, "0.75");
    EXPECT_EQ(labels.lblCL, "0.15");
    EXPECT_EQ(cell(4, gc::Area), "0.3");   // the whole strip 4-6 (moved down), 0.15 + 0.15
    // A crossing row at 4 + 1 = 5.0, level 100.3 + 1 × (100 - 100.3) / 2 = 100.15.
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(row(3), "5.0 100.150 100.150 *");
    EXPECT_EQ(cell(3, gc::Side), "Left");
    EXPECT_EQ(cell(3, gc::Insrt), "C");
    EXPECT_EQ(cell(3, gc::Filing), "");
    EXPECT_EQ(cell(3, gc::Area), "");
    for (int c = 1; c < gc::Count; ++c) EXPECT_EQ(grid.backColour(3, c), ComputedBack) << c;
    // Second Cal with the crossing row: 4-5 fill 0.15, 5-6 cut 0.15; same totals.
    ASSERT_TRUE(d.CalCal());
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(cell(3, gc::Area), "0.15");
    EXPECT_EQ(cell(4, gc::Area), "0.15");
    EXPECT_EQ(labels.lblFL, "0.75");
    EXPECT_EQ(labels.lblCL, "0.15");
}

TEST_F(CalCalTest, CrossingBetweenTheLastTwoRowsIsFound) {
    // The change of sign between the last two readings gets its row in the same
    // run, also after an earlier crossing pushed them down.
    centre("100", "100");
    left("2", "100", "100.2");
    left("4", "100.2", "100");
    left("6", "100", "100.2");
    ASSERT_TRUE(d.CalCal());
    EXPECT_EQ(sideRows(u'L'), (QStringList{"2 100 100.2 ", "3.0 100.100 100.100 *", "4 100.2 100 ",
                                           "5.0 100.100 100.100 *", "6 100 100.2 "}));
}

TEST_F(CalCalTest, CrossingAtOneOffsetEndsWithTheCalMessage) {
    // Two readings at one offset with heights of opposite sign: the crossing
    // level divides by the zero offset difference.
    centre("100", "100");
    left("4", "100", "100.3");
    left("4", "100.3", "100");
    dialogs().expectMessage("OrvaneMain-Cal20, Division by zero");
    EXPECT_FALSE(d.CalCal());
    EXPECT_TRUE(grid.isVisible());
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c < gc::Count; ++c) {
            EXPECT_FALSE(cell(r, c).contains("inf", Qt::CaseInsensitive));
            EXPECT_FALSE(cell(r, c).contains("nan", Qt::CaseInsensitive));
        }
}

TEST_F(CalCalTest, RightGutterBetweenItsMarks) {
    // Right rows inward from "14": 6.1 (mark), 5.6 cut 0.6, 5.3 cut 0.6, 5 "10".
    // Depth limited to 0.5: (0 + 0.5) / 2 × 0.5 + (0.5 + 0.5) / 2 × 0.3
    // + (0.5 + 0) / 2 × 0.3 = 0.125 + 0.15 + 0.075 = 0.35.
    tpl.txtDDrn[1] = "0.5";
    centre("100", "100");
    right("5", "100", "100");
    right("5.3", "100.6", "100");
    right("5.6", "100.6", "100");
    right("6.1", "100", "100");
    grid.setText(2, gc::Rem, "10");
    grid.setText(5, gc::Rem, "14");
    ASSERT_TRUE(d.CalCal());
    EXPECT_EQ(labels.lblGR, "0.35");
    EXPECT_EQ(labels.lblGL, "--");
    EXPECT_EQ(labels.lblGT, "0.35");
}

TEST_F(CalCalTest, EachGutterScanStaysOnItsSide) {
    // A left gutter between "14" at 6 and "20" at 5 (cut 0.4 at 5.5); the right
    // side has no marks. The right gutter is not taken from the left rows.
    // Left: (0 + 0.4) / 2 × 0.5 + (0.4 + 0) / 2 × 0.5 = 0.2.
    centre("100", "100");
    left("5", "100", "100");
    left("5.5", "100.4", "100");
    left("6", "100", "100");
    right("3", "100", "100");
    right("5", "100.4", "100");
    grid.setText(2, gc::Rem, "20");
    grid.setText(4, gc::Rem, "14");
    ASSERT_TRUE(d.CalCal());
    EXPECT_EQ(labels.lblGR, "--");
    EXPECT_EQ(labels.lblGL, "0.2");
    // Gutter box unticked: no area for that side.
    tpl.chkLG = false;
    ASSERT_TRUE(d.CalCal());
    EXPECT_EQ(labels.lblGL, "--");
}

TEST_F(CalCalTest, ClearRowForCalUnticksTheLayers) {
    layers.setLayerChecked(0, true);
    layers.setLayerChecked(9, true);
    tpl.chkCal = true;
    centre("100", "100");
    left("2", "100", "100");
    ASSERT_TRUE(d.CalCal());
    for (int i = 0; i <= 9; ++i) EXPECT_FALSE(layers.rows[i].chkLayer);
    EXPECT_FALSE(layers.rows[0].visible);
}

TEST_F(CalCalTest, CentreCellsSevenToNineAreEmptied) {
    centre("100", "100");
    grid.setText(1, gc::Rem, "4");
    grid.setText(1, gc::Insrt, "C");
    grid.setText(1, gc::Spare, "x");
    left("2", "100", "100");
    ASSERT_TRUE(d.CalCal());
    EXPECT_EQ(cell(1, gc::Rem), "");
    EXPECT_EQ(cell(1, gc::Insrt), "");
    EXPECT_EQ(cell(1, gc::Spare), "");
    EXPECT_TRUE(grid.isVisible());
}

} // namespace
} // namespace designtest
