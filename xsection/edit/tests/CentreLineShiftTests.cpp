// Moving the centre line of the section in the grid.
#include "GridKeysFixture.h"

#include "xsection/edit/CentreLineShift.h"

namespace edittest {
namespace {

using edit::ShiftSide;
using edit::shiftCentreLine;

class CentreShift : public GridKeysFixture {
protected:
    // The distance is passed as text, so its validation is tested along with the shift itself.
    edit::ShiftOutcome shift(ShiftSide side, const char* distance, bool align = false) {
        return shiftCentreLine(grid, side, QString::fromLatin1(distance), align);
    }
    // Row 0 is left out; each reading row becomes side, offset, G.R.L. and F.R.L. joined by
    // spaces, with blank cells left empty.
    QStringList readings() const {
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            out << cell(r, gc::Side) + u' ' + cell(r, gc::Offset) + u' ' + cell(r, gc::Grl) + u' ' + cell(r, gc::Frl);
        return out;
    }
};

TEST_F(CentreShift, LeftShiftInterpolatesANewCentre) {
    rows({{"Center", "0", "100.200", "101.000"}, {"Left", "2", "100.600"}, {"Left", "5", "101.000"},
          {"Right", "3", "99.900"}});
    at(2, gc::Grl);
    const auto out = shift(ShiftSide::Left, "1.5");
    ASSERT_TRUE(out.shifted) << out.message.toStdString();
    EXPECT_EQ(readings(), (QStringList{"Center 0 100.5 101", "Left 0.5 100.6 ", "Left 3.5 101 ",
                                       "Right 1.5 100.2 101", "Right 4.5 99.9 "}));
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), gc::Grl);
}

// Right 2 lands on the existing Right 2 reading, which becomes the centre; no row is added, so the
// header plus four readings stay at five rows.
TEST_F(CentreShift, ReadingOnTheNewCentreBecomesIt) {
    rows({{"Center", "0", "100", "100.5"}, {"Left", "4", "101"}, {"Right", "2", "99.5"}, {"Right", "6", "99"}});
    const auto out = shift(ShiftSide::Right, "2");
    ASSERT_TRUE(out.shifted);
    EXPECT_EQ(grid.rows(), 5);
    // The formation level given for the centre stays at the centre.
    EXPECT_EQ(readings(), (QStringList{"Center 0 99.5 100.5", "Left 2 100 100.5", "Left 6 101 ", "Right 4 99 "}));
}

// 2.0004 rounds to 2.000 at three decimals, so that reading becomes the centre instead of a new
// one being interpolated.
TEST_F(CentreShift, OffsetEqualAtThreeDecimalsIsTheCentre) {
    rows({{"Center", "0", "100"}, {"Left", "2.0004", "101"}, {"Right", "3", "99"}});
    ASSERT_TRUE(shift(ShiftSide::Left, "2").shifted);
    EXPECT_EQ(readings(), (QStringList{"Center 0 101 ", "Right 2 100 ", "Right 5 99 "}));
}

// 0.0004 is zero at three decimals, so the shift reports success and moves nothing.
TEST_F(CentreShift, TinyDistanceKeepsTheCentre) {
    rows({{"Center", "0", "100"}, {"Left", "2", "101"}, {"Right", "3", "99"}});
    ASSERT_TRUE(shift(ShiftSide::Left, "0.0004").shifted);
    EXPECT_EQ(readings(), (QStringList{"Center 0 100 ", "Left 2 101 ", "Right 3 99 "}));
}

// The new centre at right 0.5 lies between 100 and 99.5, giving 99.75. Left 3 moves to 3.5 with
// both levels still blank.
TEST_F(CentreShift, BlankCellsStayBlankAfterTheSort) {
    // Every reading keeps its own levels: a blank F.R.L. does not take the text
    // of the reading that stood in its row before.
    rows({{"Center", "0", "100", ""}, {"Left", "1", "100.5", "100.9"}, {"Left", "3", "", ""},
          {"Right", "1", "99.5", "99.8"}, {"Right", "2", "99", ""}});
    ASSERT_TRUE(shift(ShiftSide::Right, "0.5").shifted);
    EXPECT_EQ(readings(), (QStringList{"Center 0 99.75 ", "Left 0.5 100 ", "Left 1.5 100.5 100.9", "Left 3.5  ",
                                       "Right 0.5 99.5 99.8", "Right 1.5 99 "}));
}

// Shifting right by 3 passes Right 1, so the new centre takes that nearest level, 99, and every
// old reading ends up on the left.
TEST_F(CentreShift, NoReadingOnOneSideTakesTheNearestLevel) {
    // A right shift past every right reading: none stays on the right.
    rows({{"Center", "0", "100"}, {"Left", "2", "101"}, {"Right", "1", "99"}});
    ASSERT_TRUE(shift(ShiftSide::Right, "3").shifted);
    EXPECT_EQ(readings(), (QStringList{"Center 0 99 ", "Left 2 99 ", "Left 3 100 ", "Left 5 101 "}));
    // A left shift past every left reading.
    rows({{"Center", "0", "100"}, {"Left", "1", "101"}, {"Right", "2", "99"}});
    ASSERT_TRUE(shift(ShiftSide::Left, "3").shifted);
    EXPECT_EQ(readings(), (QStringList{"Center 0 101 ", "Right 2 101 ", "Right 3 100 ", "Right 5 99 "}));
}

// The offset "abc" makes the shift fail with a type mismatch after the distance and side checks
// pass. The grid stays as it was and visible.
TEST_F(CentreShift, ValidationAndFailuresChangeNothing) {
    rows({{"Center", "0", "100"}, {"Left", "2", "101"}, {"Right", "abc", "99"}});
    const QStringList before = readings();
    // An empty distance, zero and a lone "." are all refused, and focus goes back to the distance
    // box.
    for (const char* d : {"", "0", "."}) {
        const auto out = shift(ShiftSide::Left, d);
        EXPECT_FALSE(out.shifted);
        EXPECT_EQ(out.message, "Enter Shifting Distance ....");
        EXPECT_TRUE(out.focusDistance);
    }
    EXPECT_EQ(shift(ShiftSide::None, "1").message, "Select Side 1st...");
    const auto bad = shift(ShiftSide::Left, "1");
    EXPECT_FALSE(bad.shifted);
    EXPECT_TRUE(bad.message.startsWith("OrvaneMain-"));
    EXPECT_TRUE(bad.message.endsWith(", Type mismatch"));
    EXPECT_EQ(readings(), before);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_TRUE(grid.isVisible());
}

// With align set, the offsets are styled centre, left and right only when a new centre row is
// inserted.
TEST_F(CentreShift, AlignmentOnlyWhenACentreIsInserted) {
    rows({{"Center", "0", "100"}, {"Left", "2", "101"}, {"Right", "3", "99"}});
    ASSERT_TRUE(shift(ShiftSide::Left, "1", true).shifted);
    EXPECT_EQ(grid.style(1, gc::Offset).align, ui::Align::Centre);
    EXPECT_EQ(grid.style(2, gc::Offset).align, ui::Align::Left);
    EXPECT_EQ(grid.style(3, gc::Offset).align, ui::Align::Right);
    EXPECT_EQ(grid.style(4, gc::Offset).align, ui::Align::Right);
    // A shift that finds a reading on the centre leaves the alignments alone.
    rows({{"Center", "0", "100"}, {"Left", "2", "101"}, {"Right", "3", "99"}});
    // A shift of 2 lands on Left 2, so no row is inserted and the offset keeps its General
    // alignment.
    ASSERT_TRUE(shift(ShiftSide::Left, "2", true).shifted);
    EXPECT_EQ(grid.style(2, gc::Offset).align, ui::Align::General);
}

// The fifth column follows row position, not the reading: the three values stay in rows 1 to 3,
// and the row added for the new centre is blank.
TEST_F(CentreShift, ComputedColumnsStayInTheirRows) {
    rows({{"Center", "0", "100", "", "0.5"}, {"Left", "2", "101", "", "0.7"}, {"Right", "3", "99", "", "0.9"}});
    ASSERT_TRUE(shift(ShiftSide::Left, "1").shifted);
    EXPECT_EQ(column(gc::Filing), (QStringList{"0.5", "0.7", "0.9", ""}));
}

} // namespace
} // namespace edittest
