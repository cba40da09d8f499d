// Reading arrays, row order and closing pass.
#include "SectionFixture.h"
#include "xsection/design/ReadingArrays.h"

namespace designtest {
namespace {

using ReadingArraysTest = SectionFixture;

TEST_F(ReadingArraysTest, NoReadings) {
    // With empty readings, shw cuts the grid down to its header row and writes "--" to the total
    // labels.
    ReadingArrays rd;
    shw(grid, rd, labels, tpl);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(labels.lblFL, "--");
    EXPECT_EQ(labels.lblCT, "--");
    EXPECT_EQ(tpl.txtDtm, "31999");   // 0 - 32000 < 7: 32000 - 1
}

TEST_F(ReadingArraysTest, HeightsStripsTotalsAndDatum) {
    ReadingArrays rd;
    // Each entry is side, offset, G.R.L., F.R.L. and a flag. The flagged entry shows "--" and the
    // computed back colour. A strip's area is the offset gap times half the sum of the heights at
    // its two ends.
    rd.readings = {
        {u'C', 0, 100, 100.5f, false},
        {u'L', 2, 100, 100.3f, false},   // h 0.3: (2 - 0) × (0.3 + 0.5) / 2 = 0.8
        {u'L', 4, 100, 0, true},         // no F.R.L.: "--", h 0; from the fill before: (0 + 0.3) × 2 / 2 = 0.3
        {u'R', 3, 100.4f, 100, false},   // h -0.4, side changes: from reading 1 (cut 0): 3 × 0.4 / 2 = 0.6
    };
    shw(grid, rd, labels, tpl);
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(cell(2, gc::Area), "0.8");
    EXPECT_EQ(cell(3, gc::Frl), "--");
    EXPECT_EQ(cell(3, gc::Filing), "--");
    EXPECT_EQ(grid.backColour(3, gc::Offset), ComputedBack);
    EXPECT_EQ(cell(4, gc::Cuting), "0.4");
    EXPECT_EQ(cell(4, gc::Area), "0.6");
    EXPECT_EQ(cell(3, gc::Area), "0.3");
    // Left fill is 0.8 + 0.3 = 1.1, and right cut is 0.6.
    EXPECT_EQ(labels.lblFL, "1.1");
    EXPECT_EQ(labels.lblCR, "0.6");
    EXPECT_EQ(labels.lblFT, "1.1");
    EXPECT_EQ(tpl.txtDtm, "99");   // levels 100 to 100: range 0 < 7, 100 - 1
}

TEST_F(ReadingArraysTest, MoreThanSeventyReadings) {
    ReadingArrays rd;
    // There are 121 readings, so the grid ends up with a header plus 121 rows, and offsets show
    // one decimal.
    rd.readings.push_back({u'C', 0, 100, 100, false});
    for (int k = 1; k <= 120; ++k) rd.readings.push_back({u'L', float(k), 100, 100.5f, false});
    shw(grid, rd, labels, tpl);
    EXPECT_EQ(grid.rows(), 122);
    EXPECT_EQ(cell(121, gc::Offset), "120.0");
    // 0.25 for the first strip, then 119 strips of 0.5.
    EXPECT_NEAR(rd.FillL, 0.25 + 119 * 0.5, 1e-3);
}

TEST_F(ReadingArraysTest, ArrangeTable) {
    // The readings are entered out of offset order and on alternating sides.
    centre("100", "100");
    left("5", "95");
    right("3", "93");
    left("2", "92");
    right("8", "98");
    ArngTbl(grid);
    // ArngTbl puts the left rows before the right rows, each side by offset, and writes "Center"
    // in the centre's side cell.
    EXPECT_EQ(sideRows(u'L'), (QStringList{"2 92  ", "5 95  "}));
    EXPECT_EQ(sideRows(u'R'), (QStringList{"3 93  ", "8 98  "}));
    EXPECT_EQ(cell(1, gc::Side), "Center");
    EXPECT_TRUE(grid.isVisible());
}

TEST_F(ReadingArraysTest, ClosingPassChangesNothing) {
    centre("100", "100");
    left("2", "99");
    // This copy is kept to compare every cell's text after CalClose.
    const ui::GridModel before = grid;
    CalClose(grid);
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < gc::Count; ++c) EXPECT_EQ(grid.text(r, c), before.text(r, c));
    // CalClose leaves the current cell at row 2, column Cuting.
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), gc::Cuting);
}

} // namespace
} // namespace designtest
