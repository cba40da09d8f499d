// The reading grid's character keys, driven on a grid without a screen.
#include "GridKeysFixture.h"

#include "platform/ui/KeyCodes.h"

namespace edittest {
namespace {

using ui::Answer;

// One level command: the grid, the current cell, the key with the answer to
// its question, and the cells expected afterwards.
struct LevelCase {
    // Label handed to SCOPED_TRACE, so a failing expectation names the case it came from.
    const char* name;
    std::vector<Row> rows;
    int row, col;
    int key;
    const char* answer;          // nullptr: the key asks nothing
    // Cells checked after the key, each as row, column and expected text; cells not listed are not
    // looked at.
    std::vector<std::tuple<int, int, const char*>> expect;
    // A negative end row leaves the cursor position after the key unchecked; only cases that set
    // both values have it compared.
    int endRow = -1, endCol = -1;
};

// Gives each table case its own freshly initialised grid, filled directly from row literals.
class LevelCommands : public GridKeysFixture {
protected:
    // initReadingGrid resets the grid first, so nothing from the previous case survives; the grid
    // then gets one row more than the literals, and literal i goes to grid row i + 1, leaving row
    // 0 untouched. Example: three literals give four rows, with the centre reading on row 1.
    void load(const std::vector<Row>& rs) {
        design::initReadingGrid(grid);
        grid.setRows(int(rs.size()) + 1);
        for (size_t i = 0; i < rs.size(); ++i) {
            const int r = int(i) + 1;
            grid.setText(r, gc::Side, QString::fromLatin1(rs[i].side));
            grid.setText(r, gc::Offset, QString::fromLatin1(rs[i].offset));
            grid.setText(r, gc::Grl, QString::fromLatin1(rs[i].grl));
            grid.setText(r, gc::Frl, QString::fromLatin1(rs[i].frl));
            grid.setText(r, gc::Filing, QString::fromLatin1(rs[i].fil));
            grid.setText(r, gc::Cuting, QString::fromLatin1(rs[i].cut));
        }
    }
};

// For e, F.R.L. minus G.R.L. is +0.5 at offset 4 and -0.5 at offset 6, so the two lines cross
// halfway, at offset 5.0 and level 100.4, which goes into the current row's offset, G.R.L. and
// F.R.L. For n at 30 degrees, tan 30 times the one-unit gap is about 0.577, and the expected
// 100.575 shows the rise rounded to the step; at 45 degrees the rise is exactly 1.
TEST_F(LevelCommands, TableOfKeys) {
    // Heights are in millimetres: a 150 mm filling below F.R.L. 100 gives G.R.L. 99.85 and a
    // cutting gives 100.15; 1250 mm of filling over G.R.L. 100 gives F.R.L. 101.25 and a 5 mm
    // cutting gives 99.995. For +, 100 plus 0.1234 is 100.1234, expected as 100.125 after
    // rounding, and an empty answer still rounds 100.002 to 100. For z, the G.R.L. rises one per
    // unit of offset from 2 to 3, so offset 4 gets 102. For a, an empty G.R.L. stays empty and an
    // F.R.L. of 0 stays 0.
    const LevelCase cases[] = {
        {"+ rounds the sum to the step and moves down",
         {{"Center", "0", "100.000"}, {"Left", "2", "100"}},
         1, gc::Grl, '+', "0.1234", {{1, gc::Grl, "100.125"}}, 2, gc::Grl},
        {"+ on the last row stays there",
         {{"Center", "0", "100"}, {"Left", "2", "100"}},
         2, gc::Grl, '+', "0.5", {{2, gc::Grl, "100.5"}}, 2, gc::Grl},
        {"+ works in the offset column",
         {{"Center", "0", "100"}, {"Left", "2", "100"}},
         2, gc::Offset, '+', "1.5", {{2, gc::Offset, "3.5"}}, 2, gc::Offset},
        {"+ with an empty answer only rounds",
         {{"Center", "0", "100.002"}, {"Left", "2", "100"}},
         1, gc::Grl, '+', "", {{1, gc::Grl, "100"}}, 2, gc::Grl},
        {"- subtracts",
         {{"Center", "0", "100"}, {"Left", "2", "100"}},
         1, gc::Grl, '-', "0.25", {{1, gc::Grl, "99.75"}}, 2, gc::Grl},
        {"a shifts every G.R.L. and every non-zero F.R.L.",
         {{"Center", "0", "100", "101"}, {"Left", "2", "", "0"}, {"Left", "4", "99.5", ""}},
         2, gc::Grl, 'a', "0.5",
         {{1, gc::Grl, "100.5"}, {1, gc::Frl, "101.5"}, {2, gc::Grl, ""}, {2, gc::Frl, "0"}, {3, gc::Grl, "100"}},
         3, gc::Frl},
        {"g shifts the ground levels only",
         {{"Center", "0", "100", "101"}, {"Left", "2", "99"}},
         2, gc::Grl, 'g', "-1",
         {{1, gc::Grl, "99"}, {1, gc::Frl, "101"}, {2, gc::Grl, "98"}}, 2, gc::Grl},
        {"f shifts the formation levels",
         {{"Center", "0", "100", "101"}, {"Left", "2", "99", "100.5"}},
         2, gc::Grl, 'F', "0.25", {{1, gc::Frl, "101.25"}, {2, gc::Frl, "100.75"}, {1, gc::Grl, "100"}}},
        {"z extends the G.R.L. line",
         {{"Center", "0", "99"}, {"Left", "2", "100"}, {"Left", "3", "101"}, {"Left", "4"}},
         4, gc::Grl, 'z', nullptr, {{4, gc::Grl, "102"}}, 4, gc::Grl},
        {"z extends the F.R.L. line, rounded to the step",
         {{"Center", "0", "99"}, {"Left", "2", "", "100"}, {"Left", "3", "", "100.1"}, {"Left", "4.5"}},
         4, gc::Frl, 'Z', nullptr, {{4, gc::Frl, "100.25"}}},
        {"n rises at 30 degrees",
         {{"Center", "0", "99"}, {"Left", "2", "100"}, {"Left", "3"}},
         3, gc::Grl, 'n', "30", {{3, gc::Grl, "100.575"}}},
        {"n rises at 45 degrees",
         {{"Center", "0", "99"}, {"Left", "2", "100"}, {"Left", "3"}},
         3, gc::Grl, 'n', "45", {{3, gc::Grl, "101"}}},
        {"n falls at -45 degrees",
         {{"Center", "0", "99"}, {"Left", "2", "100"}, {"Left", "3"}},
         3, gc::Grl, 'N', "-45", {{3, gc::Grl, "99"}}},
        {"n with an empty answer keeps the level above",
         {{"Center", "0", "99"}, {"Left", "2", "100"}, {"Left", "3"}},
         3, gc::Grl, 'n', "", {{3, gc::Grl, "100"}}},
        {"e puts the meet point between the readings around it",
         {{"Center", "0", "99"}, {"Left", "4", "100.0", "100.5"}, {"Left", "4.5", "1", "1"}, {"Left", "6", "100.8", "100.3"}},
         3, gc::Grl, 'e', nullptr,
         {{3, gc::Offset, "5.0"}, {3, gc::Grl, "100.400"}, {3, gc::Frl, "100.400"}}, 3, gc::Frl},
        {"* gives the G.R.L. under a filling",
         {{"Center", "0", "99"}, {"Left", "2", "", "100.000"}, {"Left", "4", "", "100"}},
         2, gc::Filing, '*', "150", {{2, gc::Grl, "99.85"}}, 3, gc::Filing},
        {"* gives the G.R.L. over a cutting",
         {{"Center", "0", "99"}, {"Left", "2", "", "100.000"}},
         2, gc::Cuting, '*', "150", {{2, gc::Grl, "100.15"}}, 2, gc::Cuting},
        {"/ gives the F.R.L. over a filling",
         {{"Center", "0", "99"}, {"Left", "2", "100", ""}},
         2, gc::Filing, '/', "1250", {{2, gc::Frl, "101.25"}}},
        {"/ gives the F.R.L. under a cutting",
         {{"Center", "0", "99"}, {"Left", "2", "100", ""}},
         2, gc::Cuting, '/', "5", {{2, gc::Frl, "99.995"}}},
        {"* with 0 changes nothing",
         {{"Center", "0", "99"}, {"Left", "2", "", "100"}},
         2, gc::Filing, '*', "0", {{2, gc::Grl, ""}}, 2, gc::Filing},
        {"y copies the G.R.L. into the F.R.L.",
         {{"Center", "0", "99"}, {"Left", "2", "100.25", "101"}},
         2, gc::Frl, 'y', nullptr, {{2, gc::Frl, "100.25"}}},
        {"m copies the F.R.L. into the G.R.L.",
         {{"Center", "0", "99"}, {"Left", "2", "100.25", "101"}},
         2, gc::Grl, 'M', nullptr, {{2, gc::Grl, "101"}}},
        {"h gives the centre its G.R.L. as F.R.L. and keeps the cell",
         {{"Center", "0", "99.5", ""}, {"Left", "2", "100"}},
         2, gc::Offset, 'h', nullptr, {{1, gc::Frl, "99.5"}}, 2, gc::Offset},
        {"s on the centre F.R.L. copies the G.R.L. and moves on",
         {{"Center", "0", "99.5", ""}, {"Left", "2", "100"}},
         1, gc::Frl, 's', nullptr, {{1, gc::Frl, "99.5"}, {2, gc::Grl, "99.5"}}, 2, gc::Grl},
        {"s elsewhere takes the cell above",
         {{"Center", "0", "99.5"}, {"Left", "2", "100"}, {"Left", "3", ""}},
         3, gc::Grl, 'S', nullptr, {{3, gc::Grl, "100"}}},
        {"r starts the right side at one increment",
         {{"Center", "0", "99.5"}, {"Left", "2", "100"}, {"Left", "9", ""}},
         3, gc::Grl, 'r', nullptr, {{3, gc::Side, "Right"}}},
    };
    // Each case reloads the grid and clears the call log and the change flag, so its checks see
    // only what its own key did.
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.rows);
        host.calls.clear();
        host.corrected = false;
        at(c.row, c.col);
        // A question is queued only when the case gives an answer; with the strict dialog service
        // a key that asks unexpectedly fails the case. The short text "Enter" is the start of each
        // full prompt checked in PromptsOfTheQuestions.
        if (c.answer) dialogs().expectInput(QStringLiteral("Enter"), QString::fromLatin1(c.answer));
        press(c.key);
        for (const auto& [r, col, text] : c.expect) EXPECT_EQ(cell(r, col), QString::fromLatin1(text)) << r << "," << col;
        // Every command that writes a cell marks the section changed, so that
        // Cancel and another chainage ask before dropping it.
        EXPECT_TRUE(host.corrected);
        if (c.endRow >= 0) {
            EXPECT_EQ(grid.row(), c.endRow);
            EXPECT_EQ(grid.col(), c.endCol);
        }
        // A key that never asked its queued question is caught here.
        EXPECT_TRUE(dialogs().allUsed());
        // Dropping leftover expectations keeps a case that failed to ask from passing its queued
        // answer on to the next case.
        dialogs().clearExpectations();
    }
}

// Each key's question is matched by its full prompt text, and afterwards the dialog log must hold
// the six window titles in the order the keys were pressed.
TEST_F(LevelCommands, PromptsOfTheQuestions) {
    load({{"Center", "0", "99"}, {"Left", "2", "100", "100.5", "0.5"}, {"Left", "3"}});
    at(1, gc::Grl);
    dialogs().expectInput("Enter Number to Add:", "1");
    press('+');
    dialogs().expectInput("Enter Number to Subtract:", "1");
    press('-');
    at(3, gc::Grl);
    dialogs().expectInput("Enter angle in degree ('-' for downward)", "0");
    press('n');
    dialogs().expectInput("Enter + or - Number to change all G.R.L's :", "0");
    press('a');
    at(2, gc::Filing);
    dialogs().expectInput("Enter Value for filling in mm....", "0");
    press('*');
    at(2, gc::Cuting);
    dialogs().expectInput("Enter Value for Cuting in mm....", "0");
    press('/');
    const QStringList titles = [&] {
        QStringList t;
        for (const auto& s : dialogs().log()) t << s.title;
        return t;
    }();
    EXPECT_EQ(titles, (QStringList{"Addition", "Minus Value", "Angle", "Modification", "Trying..", "Trying.."}));
}

// The offered default is the centre F.R.L. minus its G.R.L.: 100 - 99.5 = 0.5 in the first section
// and 100 - 101 = -1 in the second; the detail of the last logged prompt must carry that value.
TEST_F(LevelCommands, GroundShiftOffersTheCentreHeight) {
    // Accepting the default makes the centre G.R.L. equal to its F.R.L.
    load({{"Center", "0", "99.5", "100", "0.5", "-"}, {"Left", "2", "100"}});
    at(2, gc::Grl);
    dialogs().expectInput("Enter + or - Number to change all G.R.L's :", "0.5");
    press('g');
    EXPECT_EQ(dialogs().log().back().detail, "0.5");
    // Taking 0.5 lifts the centre G.R.L. from 99.5 to 100, level with its F.R.L.
    EXPECT_EQ(cell(1, gc::Grl), "100");
    load({{"Center", "0", "101", "100", "-", "1"}, {"Left", "2", "100"}});
    at(2, gc::Grl);
    dialogs().expectInput("Enter + or - Number to change all G.R.L's :", "-1");
    press('g');
    EXPECT_EQ(dialogs().log().back().detail, "-1");
}

// Each failing command shows a message starting with the same prefix and must leave every cell and
// the row count exactly as loaded. The cases: z needs two different offsets above it (both are 2
// here), e needs the height differences around it to differ (0.5 at both rows) and the offsets
// around it to differ (4 and 4), and e needs a row below the current one.
TEST_F(LevelCommands, FailuresLeaveTheGridAsItWas) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        int row, col, key;
    };
    const Case cases[] = {
        {"z with equal offsets", {{"Center", "0", "99"}, {"Left", "2", "100"}, {"Left", "2", "101"}, {"Left", "4", "7"}},
         4, gc::Grl, 'z'},
        {"e with equal heights", {{"Center", "0", "99"}, {"Left", "4", "100", "100.5"}, {"Left", "5", "3", "3"},
                                  {"Left", "6", "100.2", "100.7"}}, 3, gc::Grl, 'e'},
        {"e with equal offsets", {{"Center", "0", "99"}, {"Left", "4", "100", "100.5"}, {"Left", "5", "3", "3"},
                                  {"Left", "4", "100.8", "100.3"}}, 3, gc::Grl, 'e'},
        {"e on the last row", {{"Center", "0", "99"}, {"Left", "4", "100", "100.5"}, {"Left", "5", "3", "3"}},
         3, gc::Grl, 'e'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.rows);
        // A copy of the whole model taken before the key, so every cell can be compared
        // afterwards.
        const ui::GridModel before = grid;
        at(c.row, c.col);
        dialogs().expectMessage("OrvaneMain-MSFG KP-");
        press(c.key);
        for (int r = 1; r < before.rows(); ++r)
            for (int k = 0; k < gc::Count; ++k) EXPECT_EQ(cell(r, k), before.text(r, k)) << r << "," << k;
        EXPECT_EQ(grid.rows(), before.rows());
    }
    // Only the first message shown is inspected; its ending must name the arithmetic failure.
    EXPECT_TRUE(dialogs().messages().first().endsWith("Division by zero") ||
                dialogs().messages().first().endsWith("Overflow"));
}

// 89, -89 and 88.5 are refused while -88 is taken, so the limit lies between 88 and 88.5 degrees
// of either sign; a refused angle leaves the old level 7 in place.
TEST_F(LevelCommands, SteepAnglesAreRefusedBothWays) {
    for (const char* angle : {"89", "-89", "88.5"}) {
        SCOPED_TRACE(angle);
        load({{"Center", "0", "99"}, {"Left", "2", "100"}, {"Left", "3", "7"}});
        at(3, gc::Grl);
        dialogs().expectInput("Enter angle", QString::fromLatin1(angle));
        dialogs().expectMessage("Angle may not Correct");
        press('n');
        EXPECT_EQ(cell(3, gc::Grl), "7");
    }
    load({{"Center", "0", "99"}, {"Left", "2", "100"}, {"Left", "3", "7"}});
    at(3, gc::Grl);
    dialogs().expectInput("Enter angle", "-88");
    press('n');
    EXPECT_NE(cell(3, gc::Grl), "7");
}

// Each height command needs the opposite level on its row: * is refused with no F.R.L. and / with
// no G.R.L., and a refusal neither calls the host nor marks the section changed.
TEST_F(LevelCommands, HeightCommandsNeedTheOtherLevel) {
    load({{"Center", "0", "99"}, {"Left", "2", "", ""}});
    at(2, gc::Filing);
    dialogs().expectMessage("Here must be FRL.. please check it..");
    press('*');
    dialogs().expectMessage("Here must be GRL.. please check it..");
    press('/');
    EXPECT_FALSE(host.corrected);
    EXPECT_TRUE(host.calls.isEmpty());
    // A height recomputes the areas and counts as a change.
    grid.setText(2, gc::Frl, "100");
    dialogs().expectInput("filling", "100");
    press('*');
    EXPECT_EQ(host.calls, QStringList{"calcAreas"});
    EXPECT_TRUE(host.corrected);
}

// ---- typing, Enter and sides ------------------------------------------------------------

using Typing = GridKeysFixture;

// A second decimal point is ignored, so "100.5.2" types as "100.52"; Backspace (key 8) then takes
// the last character off.
TEST_F(Typing, DigitsPointAndBackspace) {
    at(1, gc::Grl);
    type("100.5.2");
    EXPECT_EQ(cell(1, gc::Grl), "100.52");
    press(8);
    EXPECT_EQ(cell(1, gc::Grl), "100.5");
    EXPECT_TRUE(host.corrected);
    grid.setText(1, gc::Grl, "");
    host.corrected = false;
    press(8);   // on an empty cell: only marks the section changed
    EXPECT_TRUE(host.corrected);
}

// "100.1234" fills eight characters and "5" the ninth; a tenth is refused with a message and the
// cell keeps its nine.
TEST_F(Typing, NinthCharacterIsTheLastOne) {
    at(1, gc::Grl);
    type("100.1234");
    type("5");
    EXPECT_EQ(cell(1, gc::Grl), "100.12345");
    dialogs().expectMessage("This Value Something Wrong...");
    type("6");
    EXPECT_EQ(cell(1, gc::Grl), "100.12345");
    // Enter on "12345" shows the same message and appends no row, so the grid keeps its header and
    // one reading row.
    grid.setText(1, gc::Grl, "12345");
    dialogs().expectMessage("This Value Something Wrong...");
    press(13);
    EXPECT_EQ(grid.rows(), 2);
}

// With a fixed increment of 1 starting from the centre, Enter on the G.R.L. goes to the F.R.L.,
// and Enter on the F.R.L. appends a Left row one increment further out (offsets 1, then 2) with
// the cursor on its G.R.L.; each append calls the host's "down" once.
TEST_F(Typing, NewSectionWithFixedIncrement) {
    host.fixed = true;
    host.incr = "1";
    host.side = u'C';
    at(1, gc::Grl);
    type("100\r");
    EXPECT_EQ(grid.col(), gc::Frl);
    type("100.5\r");
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(cell(2, gc::Side), "Left");
    EXPECT_EQ(cell(2, gc::Offset), "1");
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), gc::Grl);
    type("99.9\r");
    EXPECT_EQ(cell(3, gc::Offset), "2");
    EXPECT_EQ(host.calls.count("down"), 2);
    // "r" starts the right side at one increment from the centre.
    host.side = u'L';
    press('r');
    EXPECT_EQ(cell(3, gc::Side), "Right");
    EXPECT_EQ(cell(3, gc::Offset), "1");
    // Pressing r also moves the host's current side to the right.
    EXPECT_EQ(host.side, u'R');
}

// Offsets 2, 5 and 9 grow, so those rows stay Left; 3 does not exceed 9, so that row and the row
// appended after it become Right, and the host's side follows.
TEST_F(Typing, FirstOffsetThatDoesNotGrowStartsTheRightSide) {
    host.side = u'L';
    at(1, gc::Frl);
    press(13);   // a first reading row
    for (const char* o : {"2", "5", "9", "3"}) {
        type(QString::fromLatin1(o) + "\r");   // offset
        type("100\r");                          // level, then the next row
    }
    EXPECT_EQ(column(gc::Side), (QStringList{"Center", "Left", "Left", "Left", "Right", "Right"}));
    EXPECT_EQ(host.side, u'R');
    // The same in a section opened with Edit keeps the sides.
    host.opened = true;
    host.side = u'L';
    rows({{"Center", "0", "99"}, {"Left", "2", "100"}, {"Left", "5", "100"}, {"Left", "3", ""}});
    at(4, gc::Grl);
    type("100\r");
    EXPECT_EQ(cell(4, gc::Side), "Left");
}

// With alignment on, a new row's offset cell is aligned to the host's side, Left giving left
// alignment; r and l switch the row's side and its alignment with it, and l leaves the host on the
// left again.
TEST_F(Typing, AlignmentFollowsTheSide) {
    host.align = true;
    host.side = u'L';
    rows({{"Center", "0", "99"}, {"Left", "2", "100"}});
    at(2, gc::Grl);
    press(13);
    EXPECT_EQ(grid.style(3, gc::Offset).align, ui::Align::Left);
    at(3, gc::Offset);
    press('r');
    EXPECT_EQ(grid.style(3, gc::Offset).align, ui::Align::Right);
    press('l');
    EXPECT_EQ(grid.style(3, gc::Offset).align, ui::Align::Left);
    EXPECT_EQ(host.side, u'L');
}

// Entering a cell records its value (101.25) as the one Esc can put back; Delete empties the cell,
// and Esc writes the value back in its shortest form and marks the section changed.
TEST_F(Typing, EscPutsBackWhatDeleteTook) {
    rows({{"Center", "0", "101.250"}});
    at(1, gc::Grl);
    keys.cellEntered();
    EXPECT_FLOAT_EQ(state.oldVal, 101.25f);
    down(ui::key::Delete);
    EXPECT_EQ(cell(1, gc::Grl), "");
    EXPECT_TRUE(keys.escapeRestores());
    host.corrected = false;
    press(27);
    EXPECT_EQ(cell(1, gc::Grl), "101.25");
    EXPECT_TRUE(host.corrected);
    // Nothing left to put back: Esc is the Cancel button's again.
    EXPECT_FALSE(keys.escapeRestores());
    // Typing into the cell makes Esc an undo again, but only while the host is in edit mode.
    type("5");
    EXPECT_TRUE(keys.escapeRestores());
    host.editing = false;
    EXPECT_FALSE(keys.escapeRestores());
}

// b, l, r and Backspace each mark the section changed; only Backspace alters the G.R.L. text,
// trimming "100" to "10".
TEST_F(Typing, SideAndColourKeysMarkTheSectionChanged) {
    rows({{"Center", "0", "99"}, {"Left", "2", "100"}});
    for (int key : {int('b'), int('l'), int('r'), 8}) {
        at(2, gc::Grl);
        host.corrected = false;
        press(key);
        EXPECT_TRUE(host.corrected) << key;
    }
    EXPECT_EQ(cell(2, gc::Grl), "10");
}

// Columns 1 to 9 get the computed background; b turns the row back to the plain one, checked at
// the offset and spare columns, without moving the cursor off the F.R.L.
TEST_F(Typing, WhiteRowKeepsTheColumn) {
    rows({{"Center", "0", "99"}, {"Left", "2", "100"}});
    for (int c = 1; c <= 9; ++c) grid.setBackColour(2, c, design::ComputedBack);
    at(2, gc::Frl);
    press('b');
    EXPECT_EQ(grid.backColour(2, gc::Offset), design::PlainBack);
    EXPECT_EQ(grid.backColour(2, gc::Spare), design::PlainBack);
    EXPECT_EQ(grid.col(), gc::Frl);
    // The row is stored as a reading now, not a computed row: a change.
    EXPECT_TRUE(host.corrected);
}

// x mirrors the section: the three Left readings (101, 102, 103) become Right and the two Right
// ones (99, 98) become Left, the new Left rows coming first after the centre. Row colours travel
// with their readings, so the computed background of Right offset 1 ends on row 2. The template
// swaps too: the gutter ticks, the super-elevation side and the left and right widths 3 and 4.
TEST_F(Typing, SwapSides) {
    rows({{"Center", "0", "100"}, {"Left", "1", "101"}, {"Left", "2", "102"}, {"Left", "3", "103"},
          {"Right", "1", "99"}, {"Right", "2", "98"}});
    grid.setBackColour(5, gc::Grl, design::ComputedBack);
    tpl.chkLG = true;
    tpl.chkRg = false;
    tpl.superElevation = design::SuperElevation::Left;
    tpl.txtLW = "3";
    tpl.txtRW = "4";
    at(2, gc::Grl);
    press('x');
    EXPECT_EQ(column(gc::Side), (QStringList{"Center", "Left", "Left", "Right", "Right", "Right"}));
    EXPECT_EQ(column(gc::Grl), (QStringList{"100", "99", "98", "101", "102", "103"}));
    EXPECT_EQ(grid.backColour(2, gc::Offset), design::ComputedBack);
    EXPECT_EQ(grid.backColour(3, gc::Offset), design::PlainBack);
    EXPECT_FALSE(tpl.chkLG);
    EXPECT_TRUE(tpl.chkRg);
    EXPECT_EQ(tpl.superElevation, design::SuperElevation::Right);
    EXPECT_EQ(tpl.txtLW, "4");
    EXPECT_EQ(tpl.txtRW, "3");
    EXPECT_TRUE(host.corrected);
    // Both gutters ticked stay ticked.
    tpl.chkLG = tpl.chkRg = true;
    press('x');
    EXPECT_TRUE(tpl.chkLG && tpl.chkRg);
}

// ---- edit mode, the lock and the buttons --------------------------------------------------

using EditGate = GridKeysFixture;

// p and d run the preview and the drawing without asking; a digit asks to enter edit mode, No
// drops the key, and Yes enters edit mode and types it.
TEST_F(EditGate, KeysOutsideEditModeAsk) {
    host.editing = false;
    at(1, gc::Grl);
    press('p');
    press('d');
    EXPECT_EQ(host.calls, (QStringList{"preview", "draw"}));
    dialogs().expectMessage("This is not in edit mode, Do you want to edit this???", Answer::No);
    press('5');
    EXPECT_EQ(cell(1, gc::Grl), "");
    EXPECT_FALSE(host.corrected);
    dialogs().expectMessage("This is not in edit mode, Do you want to edit this???", Answer::Yes);
    press('5');
    EXPECT_EQ(cell(1, gc::Grl), "5");
    EXPECT_TRUE(host.editing);
}

// Ctrl+L is key 12 and Ctrl+V key 22. The host calls Edit, which refuses a locked section with a
// message, and the key is then dropped: no gutter toggle, no digit, no paste.
TEST_F(EditGate, LockedSectionIsNeverChanged) {
    host.editing = false;
    host.locked = true;
    at(1, gc::Grl);
    tpl.chkLG = true;
    // Ctrl+L: Edit refuses, so no toggle, Check or Save.
    dialogs().expectMessage("This Chainage is Locked..");
    press(12);
    EXPECT_TRUE(tpl.chkLG);
    EXPECT_EQ(host.calls, QStringList{"edit"});
    // Yes to the edit question: Edit refuses and the key is dropped.
    dialogs().expectMessage("This is not in edit mode", Answer::Yes);
    dialogs().expectMessage("This Chainage is Locked..");
    press('5');
    EXPECT_EQ(cell(1, gc::Grl), "");
    // Paste asks as well.
    dialogs().setClipboardText("Center\t0\t100\r");
    dialogs().expectMessage("This is not in edit mode", Answer::Yes);
    dialogs().expectMessage("This Chainage is Locked..");
    at(1, gc::Offset);
    press(22);
    EXPECT_EQ(cell(1, gc::Grl), "");
    EXPECT_FALSE(host.corrected);
}

// Ctrl+L (12) toggles the left gutter and Ctrl+R (18) the right; each runs Edit, Check and Save in
// that order, and neither marks the readings changed.
TEST_F(EditGate, CtrlLAndCtrlRToggleCheckAndSave) {
    host.editing = false;
    tpl.chkLG = true;
    tpl.chkRg = false;
    press(12);
    press(18);
    EXPECT_FALSE(tpl.chkLG);
    EXPECT_TRUE(tpl.chkRg);
    EXPECT_EQ(host.calls, (QStringList{"edit", "check", "save", "edit", "check", "save"}));
    EXPECT_FALSE(host.corrected);
}

// W adds a row, o deletes one and c checks; none of them writes a cell, so none marks the section
// changed.
TEST_F(EditGate, ButtonKeys) {
    press('W');
    press('o');
    press('c');
    EXPECT_EQ(host.calls, (QStringList{"addRow", "deleteRow", "check"}));
    EXPECT_FALSE(host.corrected);
}

// With three chainages and entry 1 current, v saves, opens entry 2 and turns edit mode on; entry 2
// is then the last, which the following k and v both find.
TEST_F(EditGate, NextChainageKeys) {
    host.count = 3;
    host.current = 1;
    press('v');
    EXPECT_EQ(host.calls, (QStringList{"save", "open 2", "edit"}));
    host.calls.clear();
    // On the last entry "k" says so and opens the same chainage again.
    dialogs().expectMessage("Last Section");
    press('k');
    EXPECT_EQ(host.calls, (QStringList{"save", "open 2", "edit"}));
    host.calls.clear();
    press('v');   // "v" says nothing
    EXPECT_EQ(host.calls, (QStringList{"save", "open 2", "edit"}));
    // A save that did not store the section keeps it in the editor.
    host.calls.clear();
    // The current entry is set to 0 first so that any opened chainage would show as a changed
    // index; with the save refused it stays 0 and nothing is opened.
    host.saveRefused = true;
    host.current = 0;
    press('v');
    EXPECT_EQ(host.calls, QStringList{"save"});
    EXPECT_EQ(host.current, 0);
}

// q saves, starts a new section and leaves the cursor in the G.R.L. column; a refused save stops
// before the new section.
TEST_F(EditGate, SaveAndNew) {
    at(1, gc::Offset);
    press('q');
    EXPECT_EQ(host.calls, (QStringList{"save", "new"}));
    EXPECT_EQ(grid.col(), gc::Grl);
    host.calls.clear();
    host.saveRefused = true;
    press('Q');
    EXPECT_EQ(host.calls, QStringList{"save"});
}

// ---- copy and paste -------------------------------------------------------------------------

using Clipboard = GridKeysFixture;

// Ctrl+C (key 3) from the offset column widens the copy to take the side column: rows 1 to 2, Side
// to G.R.L., cells split by tabs and rows ended by carriage returns. The cursor moves to the side
// column while the selection end stays, and copying marks nothing changed.
TEST_F(Clipboard, CopyFromTheOffsetColumnTakesTheSides) {
    rows({{"Center", "0", "100", "101"}, {"Left", "2", "100.5", ""}, {"Right", "3", "99", ""}});
    at(1, gc::Offset);
    grid.setRowSel(2);
    grid.setColSel(gc::Grl);
    press(3);
    EXPECT_EQ(dialogs().clipboardText(), "Center\t0\t100\rLeft\t2\t100.5\r");
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), gc::Side);
    EXPECT_EQ(grid.rowSel(), 2);
    EXPECT_EQ(grid.colSel(), gc::Grl);
    EXPECT_FALSE(host.corrected);
}

// Pasting at the offset column of row 2 writes from the side column, like the copy, overwriting
// row 2 and adding row 3; the cursor ends on the last pasted row.
TEST_F(Clipboard, PasteWritesTheBlockBack) {
    rows({{"Center", "0", "100"}, {"Left", "2", "100.5"}});
    dialogs().setClipboardText("Left\t4\t101\r\nRight\t3\t99.5\r\n");
    at(2, gc::Offset);
    press(22);
    EXPECT_EQ(column(gc::Side), (QStringList{"Center", "Left", "Right"}));
    EXPECT_EQ(column(gc::Offset), (QStringList{"0", "4", "3"}));
    EXPECT_EQ(column(gc::Grl), (QStringList{"100", "101", "99.5"}));
    EXPECT_TRUE(host.corrected);
    // No cell starts with a line feed; the trailing break appends no row.
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.row(), 3);
}

// Two columns pasted at the G.R.L. go to G.R.L. and F.R.L.; line feeds alone separate rows, a row
// the paste appends takes the host's side, and the cursor ends on the last pasted cell.
TEST_F(Clipboard, PasteWithoutSidesGivesNewRowsTheCurrentSide) {
    host.side = u'R';
    rows({{"Center", "0", "100"}, {"Right", "2", "100.5"}});
    dialogs().setClipboardText("101\t101.5\n102\t102.5");
    at(2, gc::Grl);
    press(22);
    EXPECT_EQ(column(gc::Grl), (QStringList{"100", "101", "102"}));
    EXPECT_EQ(column(gc::Frl), (QStringList{"", "101.5", "102.5"}));
    EXPECT_EQ(cell(3, gc::Side), "Right");
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), gc::Frl);
}

// A block with any unfit cell, or wider than the grid, shows the message and leaves the readings
// and the change flag as they were.
TEST_F(Clipboard, PasteThatDoesNotFitChangesNothing) {
    struct Case {
        const char* name;
        const char* text;
        int row, col;
    };
    const Case cases[] = {
        {"a word in a level column", "Left\t2\tabc\r", 2, gc::Offset},
        {"a side that is no side", "Up\t2\t100\r", 2, gc::Offset},
        {"a side on the centre row", "Left\t0\t100\r", 1, gc::Offset},
        {"a negative offset", "Left\t-2\t100\r", 2, gc::Offset},
        {"a level far too high", "123456\r", 2, gc::Grl},
        {"an area too large for any number the design holds", "1e308\r", 2, gc::Area},
        {"a cut depth far too large", "-25000\r", 2, gc::Filing},
        {"wider than the grid", "1\t2\t3\t4\t5\t6\t7\t8\t9\r", 2, gc::Grl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows({{"Center", "0", "100"}, {"Left", "2", "100.5"}});
        host.corrected = false;
        dialogs().setClipboardText(QString::fromLatin1(c.text));
        dialogs().expectMessage("Nothing pasted...");
        at(c.row, c.col);
        press(22);
        EXPECT_EQ(column(gc::Side), (QStringList{"Center", "Left"}));
        EXPECT_EQ(column(gc::Grl), (QStringList{"100", "100.5"}));
        EXPECT_FALSE(host.corrected);
    }
}

// An empty clipboard makes Ctrl+V do nothing at all, not even ask about edit mode, though edit
// mode is off.
TEST_F(Clipboard, EmptyClipboardDoesNothing) {
    host.editing = false;
    dialogs().setClipboardText(QString());
    press(22);
    EXPECT_TRUE(host.calls.isEmpty());
}

} // namespace
} // namespace edittest
