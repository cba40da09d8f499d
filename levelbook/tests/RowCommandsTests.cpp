#include "levelbook/FunctionKeys.h"
#include "levelbook/RowCommands.h"

#include "BookFixture.h"

#include "platform/ui/KeyCodes.h"

#include <gtest/gtest.h>

using namespace booktest;
using namespace levelbook;

namespace {

class Rows : public testsupport::ScriptedDialogsFixture {
protected:
    // Five lines a..e; line c's chainage carries the transfer's mark, line d's B.S. a warning.
    ui::GridModel g = [] {
        ui::GridModel b = book({{"a"}, {"b"}, {"c"}, {"d", "", "", "", "1.234"}, {"e"}});
        b.setBackColour(3, Chn, colour::Mark);
        b.setBackColour(4, BS, colour::Warning);
        return b;
    }();
};

} // namespace

TEST_F(Rows, DeletingMovesLinesWithTheirMarks) {
    g.setCurrent(2, IS);
    deleteLine(g);
    EXPECT_EQ(column(g, Chn), QStringList({"a", "c", "d", "e"}));
    // Line b is deleted, so line c's mark moves up from row 3 to row 2 and line d's warning from
    // row 4 to row 3.
    EXPECT_EQ(g.backColour(2, Chn), colour::Mark);
    EXPECT_EQ(g.backColour(3, BS), colour::Warning);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), IS);
    EXPECT_TRUE(g.isVisible());

    // The last line deleted: the cursor stays on the new last line.
    g.setCurrent(4, Chn);
    deleteLine(g);
    EXPECT_EQ(g.row(), 3);

    // A book of one line keeps it, emptied.
    ui::GridModel one = book({{"x", "1", "", "", "2"}});
    deleteLine(one);
    // rows() counts one more row than the book has lines; here the one emptied line is left.
    EXPECT_EQ(one.rows(), 2);
    EXPECT_EQ(line(one, 1), "|||||||||");
}

TEST_F(Rows, DeletingSeveralAsksAndStopsAtTheEnd) {
    // From row 3 of five lines, only rows 3, 4 and 5 can go, so the typed 10 is cut to 3 in the
    // confirmation.
    g.setCurrent(3, Chn);   // third-last line: only three can go
    dialogs().expectInput("Enter Number of Rows want to Delete", QStringLiteral("10"));
    dialogs().expectMessage("Are you sure to delete 3 Rows, Because ones delete then never come..", ui::Answer::Yes,
                            "Conferm!!!");
    deleteLinesAsked(g);
    EXPECT_EQ(column(g, Chn), QStringList({"a", "b"}));

    // 2.5 rounds to 2 (halves to even); letters or Cancel ask nothing more.
    g = book({{"a"}, {"b"}, {"c"}, {"d"}});
    g.setBackColour(4, Chn, colour::Mark);
    g.setCurrent(1, Chn);
    dialogs().expectInput("Enter Number of Rows want to Delete", QStringLiteral("2.5"));
    dialogs().expectMessage("Are you sure to delete 2 Rows", ui::Answer::Yes);
    deleteLinesAsked(g);
    EXPECT_EQ(column(g, Chn), QStringList({"c", "d"}));
    EXPECT_EQ(g.backColour(2, Chn), colour::Mark);
    dialogs().expectInput("Enter Number of Rows want to Delete", QStringLiteral("abc"));
    // Non-numeric input and a cancelled prompt queue no confirmation, and the book is left
    // unchanged.
    deleteLinesAsked(g);
    dialogs().expectInput("Enter Number of Rows want to Delete", std::nullopt);
    deleteLinesAsked(g);
    dialogs().expectInput("Enter Number of Rows want to Delete", QStringLiteral("1"));
    dialogs().expectMessage("Are you sure to delete 1 Rows", ui::Answer::No);
    deleteLinesAsked(g);
    EXPECT_EQ(g.rows(), 3);

    // Every line deleted from line 1: one empty line is left.
    deleteLines(g, 5);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(line(g, 1), "|||||||||");
    EXPECT_EQ(g.backColour(1, Chn), g.gridBackColour());
}

TEST_F(Rows, InsertingMovesTheMarksDown) {
    g.setCurrent(3, RL);
    // Line c moves to row 4 with its mark, and the new blank row 3 takes the grid's plain colour.
    insertLines(g, 1);
    EXPECT_EQ(column(g, Chn), QStringList({"a", "b", "", "c", "d", "e"}));
    EXPECT_EQ(g.backColour(4, Chn), colour::Mark);
    EXPECT_EQ(g.backColour(3, Chn), g.gridBackColour());
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), RL);

    dialogs().expectInput("Enter Number of Rows that you want to Insert", QStringLiteral("2"));
    insertLinesAsked(g);
    // Two more lines go in at row 3, so d, which was on row 5, lands on row 7 with its warning.
    EXPECT_EQ(column(g, Chn), QStringList({"a", "b", "", "", "", "c", "d", "e"}));
    EXPECT_EQ(g.backColour(6, Chn), colour::Mark);
    EXPECT_EQ(g.backColour(7, BS), colour::Warning);
    EXPECT_EQ(g.row(), 3);
    dialogs().expectInput("Enter Number of Rows that you want to Insert", QStringLiteral("0"));
    insertLinesAsked(g);
    // An insert count of 0 adds nothing, so the rows stay at 9 (8 lines plus one).
    EXPECT_EQ(g.rows(), 9);
    EXPECT_TRUE(g.isVisible());
}

TEST_F(Rows, FunctionKeys) {
    bool changed = false;
    g.setCurrent(4, BS);
    dialogs().expectInput("Enter New Value ", std::nullopt);
    bookKeyDown(g, ui::key::F2, changed);
    EXPECT_EQ(g.text(4, BS), "1.234");
    EXPECT_TRUE(changed);   // F2 marks the book even when cancelled

    changed = false;
    g.setText("1.250");
    dialogs().expectInput("Enter Number to Add OR Subtract...", QStringLiteral("0"));
    bookKeyDown(g, ui::key::F3, changed);
    EXPECT_FALSE(changed);
    dialogs().expectInput("Enter Number to Add OR Subtract...", QStringLiteral("-0.05"));
    bookKeyDown(g, ui::key::F3, changed);
    // 1.250 plus -0.05 gives 1.2.
    EXPECT_EQ(g.text(4, BS), "1.2");
    EXPECT_TRUE(changed);

    bookKeyDown(g, ui::key::Delete, changed);
    EXPECT_EQ(g.text(4, BS), "");

    // F6: the fore sight that gives the level typed, from the nearest height above.
    g.setText(2, HI, "101.525");
    g.setCurrent(4, Chn);
    dialogs().expectInput("Enter RL for calculate FS", QStringLiteral("100"));
    bookKeyDown(g, ui::key::F6, changed);
    EXPECT_EQ(g.text(4, RL), "100");
    // The nearest height above is 101.525 on row 2, so the fore sight is 101.525 minus 100, which
    // is 1.525, and the cursor moves to F.S.
    EXPECT_EQ(g.text(4, FS), "1.525");
    EXPECT_EQ(g.col(), FS);
    g.setCurrent(1, Chn);
    dialogs().expectInput("Enter RL for calculate FS", QStringLiteral("99.5"));
    bookKeyDown(g, ui::key::F6, changed);
    EXPECT_EQ(g.text(1, FS), "0.0");

    // F9: up to the nearest marked line, or to line 1.
    g.setCurrent(5, RL);
    bookKeyDown(g, ui::key::F9, changed);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), Chn);
    // Row 3 carries the mark, but the search starts above the current line and so reaches row 1.
    bookKeyDown(g, ui::key::F9, changed);
    EXPECT_EQ(g.row(), 1);
}

TEST_F(Rows, FontSizeCycleScalesWidths) {
    QList<int> chainageWidths;
    for (int k = 0; k < 3; ++k) {
        cycleFontSize(g);
        chainageWidths << g.colWidth(Chn);
    }
    EXPECT_EQ(chainageWidths, QList<int>({1125, 1406, 879}));
    EXPECT_FLOAT_EQ(g.fontSize(), 8.25f);
    g.setFontSize(10);
    // 10 is not one of the sizes the cycle reached, yet cycling keeps it at 10 and the chainage
    // width stays at 879.
    cycleFontSize(g);
    EXPECT_FLOAT_EQ(g.fontSize(), 10.0f);
    EXPECT_EQ(g.colWidth(Chn), 879);
}

TEST(BookGrid, ActivationFindsTheFirstExactChainage) {
    ui::GridModel g = book({{" 02-540 "}, {"02-540"}, {"02-540"}, {"--"}});
    // Row 1's text is padded with blanks and does not match, so row 2 is the first exact match.
    // Row 4's "--" is never found.
    EXPECT_EQ(activationLine(g, "02-540"), 2);
    EXPECT_FALSE(activationLine(g, "--"));
    EXPECT_FALSE(activationLine(g, "Label1"));
    EXPECT_FALSE(activationLine(g, "02-54"));
}
