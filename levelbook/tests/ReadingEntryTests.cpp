#include "levelbook/ReadingEntry.h"

#include "BookFixture.h"

#include <gtest/gtest.h>

using namespace booktest;
using levelbook::BookSettings;
using levelbook::EntryState;
using levelbook::ReadingEntry;

namespace {

class Entry : public testsupport::ScriptedDialogsFixture {
protected:
    ui::GridModel g = book({});
    EntryState st;
    BookSettings set;
    ReadingEntry engine{g, st, set};

    // Types each character; "\r" is Enter.
    void type(const char* keys) {
        for (const char* k = keys; *k; ++k) engine.keyPress(*k == '\r' ? 13 : *k);
    }
    void at(int r, int c) { g.setCurrent(r, c); }
    void useBook(std::initializer_list<Line> lines) { g = book(lines); }
    void fixedOffsets(const QStringList& list) {
        set.chkOft = true;
        set.lstOft = list;
        st.offsets = levelbook::offsetTables(list);
    }
};

} // namespace

TEST_F(Entry, ChainageTypingAndSigns) {
    type("02-5-40");
    EXPECT_EQ(g.text(1, Chn), "02-540");
    st.Chgd = false;
    type("-");   // a second "-" is dropped and changes nothing
    EXPECT_EQ(g.text(1, Chn), "02-540");
    EXPECT_FALSE(st.Chgd);
    type("x");   // a letter that is no command is not written, but marks the book
    EXPECT_EQ(g.text(1, Chn), "02-540");
    EXPECT_TRUE(st.Chgd);

    at(1, BS);
    type("1.2.35");
    EXPECT_EQ(g.text(1, BS), "1.235");
    type("-");
    EXPECT_EQ(g.text(1, BS), "-1.235");
    type("-");
    EXPECT_EQ(g.text(1, BS), "1.235");
    at(1, FS);
    type("-");
    EXPECT_EQ(g.text(1, FS), "-");
    engine.keyPress(8);
    engine.keyPress(8);   // Backspace on an empty cell does nothing
    EXPECT_EQ(g.text(1, FS), "");

    // The remark takes every character, a second point too; "t", "p", "+" are text there.
    at(1, Remark);
    type("Km.5.5 tp+");
    EXPECT_EQ(g.text(1, Remark), "Km.5.5 tp+");
    // "t" elsewhere writes TBM into the remark and stays where it is.
    at(1, IS);
    type("t");
    EXPECT_EQ(g.text(1, Remark), "TBM");
    EXPECT_EQ(g.col(), IS);
}

TEST_F(Entry, PlusCommands) {
    struct Case {
        const char* above;
        const char* text;
        int column;
        const char* result;
    };
    const Case cases[] = {
        {"", "09-540", Chn, "10-000"},
        {"", "12-300", Chn, "13-000"},
        {"", "", Chn, "01-000"},
        {"", "02-540", Chn, "03-000"},
        {"2.5", "1.5", Right, "4.0"},
        {"2.5", "0.125", Left, "2.625"},
    };
    for (const Case& c : cases) {
        useBook({{"", c.above, "", c.above}, {"", "", "", ""}});
        at(2, c.column);
        g.setText(c.text);
        st.Chgd = false;
        type("+");
        EXPECT_EQ(g.text(2, c.column), c.result) << c.text;
        EXPECT_EQ(g.col(), IS) << c.text;
        EXPECT_FALSE(st.Chgd) << c.text;
        if (c.column == Chn) {
            EXPECT_EQ(g.text(2, Center), "0");
        }
    }
}

TEST_F(Entry, PlusOnIntermediateSightsAddsOverTheSelection) {
    useBook({{"", "", "", "", "", "1.250"}, {"", "", "", "", "", "0.5"}, {"", "", "", "", "", ""}, {"", "", "", "", "", "2"}});
    at(1, IS);
    g.setRowSel(3);
    dialogs().expectInput("Enter Value to Add...", QStringLiteral("0.005"));
    type("+");
    EXPECT_EQ(column(g, IS), QStringList({"1.255", "0.505", "0.005", "2"}));
    EXPECT_EQ(g.row(), 3);

    // A zero (or cancelled) answer changes nothing and does not mark the book.
    st.Chgd = false;
    dialogs().expectInput("Enter Value to Add...", std::nullopt);
    type("+");
    EXPECT_EQ(g.text(3, IS), "0.005");
    EXPECT_FALSE(st.Chgd);
}

TEST_F(Entry, PasteAppendsToTheFirstCellAndGrowsOnlyAtTheEnd) {
    useBook({{}, {}, {}, {}, {}, {}});
    at(5, Left);
    g.setText("x");
    dialogs().setClipboardText(QStringLiteral("a\tb\r\nc"));
    type("\x16");
    EXPECT_EQ(g.rows(), 7);
    EXPECT_EQ(g.text(5, Left), "xa");
    EXPECT_EQ(g.text(5, Center), "b");
    EXPECT_EQ(g.text(6, Left), "c");
    EXPECT_EQ(g.row(), 6);
    EXPECT_TRUE(st.Chgd);

    at(6, Left);
    type("\x16");
    EXPECT_EQ(g.rows(), 8);
    EXPECT_EQ(g.text(7, Left), "c");

    // Tabs past the last column keep writing into the remark.
    at(1, Remark);
    dialogs().setClipboardText(QStringLiteral("p\tq"));
    type("\x16");
    EXPECT_EQ(g.text(1, Remark), "pq");
}

TEST_F(Entry, CopyIsTheSameInEitherDirectionAndNormalisesTheSelection) {
    useBook({{"00-010", "1", "", "", "1.5"}, {"00-020", "", "0", "", "2.5"}});
    at(2, Center);
    g.setRowSel(1);
    g.setColSel(Chn);
    type("\x03");
    const QString upward = dialogs().clipboardText();
    EXPECT_EQ(upward, QStringLiteral("00-010\t1\t\t\r00-020\t\t0\t\r"));
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), Chn);
    EXPECT_EQ(g.rowSel(), 2);
    EXPECT_EQ(g.colSel(), Center);
    type("\x03");
    EXPECT_EQ(dialogs().clipboardText(), upward);
}

TEST_F(Entry, FirstLineIntermediateSightAndChangePoint) {
    type("00-000");
    at(1, RL);
    type("100\r");
    EXPECT_EQ(g.col(), BS);
    type("1.235\r");
    EXPECT_EQ(g.text(1, HI), "101.235");
    EXPECT_EQ(line(g, 2), "00-000||0|||||||");
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), IS);

    type("1.5\r");
    EXPECT_EQ(g.text(2, RL), "99.735");
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), Left);
    EXPECT_EQ(g.text(3, Chn), "00-000");

    // A change point: F.S. first, then B.S. on the same line.
    type("p");
    EXPECT_EQ(g.text(3, Chn), "CP");
    EXPECT_EQ(g.col(), FS);
    type("0.800\r");
    EXPECT_EQ(g.col(), BS);
    type("1.600\r");
    EXPECT_EQ(g.text(3, RL), "100.435");
    EXPECT_EQ(g.text(3, HI), "102.035");
    EXPECT_FLOAT_EQ(st.CurHI, 102.035f);
    // The next line takes the chainage of the nearest line that is not a change point.
    EXPECT_EQ(g.text(4, Chn), "00-000");
}

TEST_F(Entry, EmptyIntermediateSightTakesTheOneAbove) {
    useBook({{"00-000", "", "0", "", "", "1.2", "", "101", ""}, {"00-000", "2", "", "", "", "", "", "", ""}});
    st.CurSide = u'L';
    at(2, IS);
    type("\r");
    EXPECT_EQ(g.text(2, IS), "1.2");
    EXPECT_EQ(g.text(2, RL), "");
}

TEST_F(Entry, DumpyLevelCheckAndReadingPoints) {
    struct Case {
        int column;
        const char* typed;
        bool autoDecimal;
        const char* result;
        bool warned;
    };
    const Case cases[] = {
        {BS, "1.235", false, "1.235", false},
        {IS, "0.540", false, "0.540", false},
        {BS, "1.234", false, "1.234", true},
        {IS, "1.2355", false, "1.2355", true},
        {IS, "12", false, "12", true},      // above 9 without the automatic point
        {IS, "1235", true, "1.235", false},
        {IS, "1.5", true, "1.5", false},
        {IS, "9", true, "9", false},
        {IS, "05", true, "0.5", false},
        {IS, "05", false, "0.5", false},
        {IS, "1.", true, "1.", false},
        {FS, "0.503", false, "0.503", true},
    };
    for (const Case& c : cases) {
        useBook({{"00-000", "", "0", "", "1", "", "", "101", "100"}, {"00-000", "", "0"}});
        set.chkAutoDecimal = c.autoDecimal;
        st.CurSide = u'C';
        at(2, c.column);
        type(c.typed);
        type("\r");
        EXPECT_EQ(g.text(2, c.column), c.result) << c.typed;
        EXPECT_EQ(g.backColour(2, c.column) == levelbook::colour::Warning, c.warned) << c.typed;
    }
    // Moving onto a warned I.S. keeps the colour while it is 10 or more, and clears it below.
    at(2, IS);
    g.setText("12");
    g.setBackColour(2, IS, levelbook::colour::Warning);
    engine.selChange();
    EXPECT_EQ(g.backColour(2, IS), levelbook::colour::Warning);
    g.setText("1.2");
    engine.selChange();
    EXPECT_EQ(g.backColour(2, IS), g.gridBackColour());
}

TEST_F(Entry, SideSwitchAtAnOffsetNoFartherOut) {
    useBook({{"00-000", "", "0", "", "", "1.1", "", "", "", ""}, {"00-000", "7.5", "", "", "", "1.2"}, {"00-000", "3"}});
    st.CurSide = u'L';
    at(3, Left);
    type("\r");
    EXPECT_EQ(line(g, 3), "00-000|||3||||||");
    EXPECT_EQ(st.CurSide, u'R');
    EXPECT_EQ(g.col(), IS);
    EXPECT_EQ(dialogs().beeps(), 1);

    // 0 with fixed offsets: the first right offset is offered and the cursor stays on it.
    fixedOffsets({"L01.50", "R02.00"});
    st.CurSide = u'L';
    g.setText(3, Right, QString());
    g.setText(3, Left, "0");
    at(3, Left);
    type("\r");
    EXPECT_EQ(g.text(3, Right), "2");
    EXPECT_EQ(g.col(), Right);

    // Starting on the right: a right offset no farther out goes to the left side.
    set.cboSide = 1;
    set.chkOft = false;
    useBook({{"00-000", "", "0"}, {"00-000", "", "", "4"}, {"00-000", "", "", "2"}});
    st.CurSide = u'R';
    at(3, Right);
    type("\r");
    EXPECT_EQ(g.text(3, Left), "2");
    EXPECT_EQ(g.text(3, Right), "");
    EXPECT_EQ(st.CurSide, u'L');
    EXPECT_EQ(g.col(), IS);

    // Starting on the left: a right offset no farther out starts the next chainage.
    set.cboSide = 0;
    set.cboIncr = "20";
    useBook({{"00-100", "", "0"}, {"00-100", "", "", "4"}, {"00-100", "", "", "2"}});
    st.CurSide = u'R';
    at(3, Right);
    type("\r");
    EXPECT_EQ(line(g, 3), "00-120||0|||||||");
    EXPECT_EQ(st.CurSide, u'C');
    EXPECT_EQ(g.col(), IS);
}

TEST_F(Entry, FixedOffsetsWithTheFinalListLeadAcrossTheSection) {
    fixedOffsets({"L01.50", "L03.00", "R01.50"});
    set.chkFinal = true;
    set.cboIncr = "10";
    type("00-000");
    at(1, RL);
    type("100\r1.5\r");   // bench mark: HI 101.5; row 2 is the centre
    type("1.000\r");      // centre
    type("1.100\r");      // left 1.5
    type("1.200\r");      // left 3
    type("1.300\r");      // right 1.5; the list is used up
    EXPECT_EQ(line(g, 2), "00-000||0|||1.000|||100.5|");
    EXPECT_EQ(line(g, 3), "00-000|1.5||||1.100|||100.4|");
    EXPECT_EQ(line(g, 4), "00-000|3||||1.200|||100.3|");
    EXPECT_EQ(line(g, 5), "00-000|||1.5||1.300|||100.2|");
    // The next chainage opens on the line after, at its centre.
    EXPECT_EQ(line(g, 6), "00-010||0|||||||");
    EXPECT_EQ(g.row(), 6);
    EXPECT_EQ(g.col(), IS);
    type("1.400\r");
    EXPECT_EQ(g.text(6, RL), "100.1");
    EXPECT_EQ(line(g, 7), "00-010|1.5||||||||");
    EXPECT_EQ(g.col(), IS);
}

TEST_F(Entry, ComputedOffsetCode) {
    struct Case {
        const char* here;
        const char* above;
        const char* offset;
    };
    // 3.75 + 2 x (1.830 - 1.300) = 4.81 when the point lies lower; 3.75 + 0.53 = 4.28 otherwise.
    const Case cases[] = {{"1.830", "1.300", "4.8"}, {"1.300", "1.830", "4.3"}};
    for (const Case& c : cases) {
        useBook({{"00-000", "", "0", "", "1", "", "", "101.5", "100.5"},
                 {"00-000", "", "", "", "", c.above},
                 {"00-000", "99.99", "", "", "", c.here}});
        st.CurSide = u'L';
        at(3, IS);
        type("\r");
        EXPECT_EQ(g.text(3, Left), c.offset) << c.here;
        EXPECT_EQ(st.CurSide, u'R') << c.here;
        EXPECT_EQ(g.row(), 4);
        EXPECT_EQ(g.col(), Right);
    }
    // On the right side with fixed offsets and the final list the code ends the chainage.
    fixedOffsets({"R01.50", "R09.00"});
    set.chkFinal = true;
    useBook({{"00-000", "", "0", "", "1", "", "", "101.5", "100.5"},
             {"00-000", "", "", "1.5", "", "1.300"},
             {"00-000", "", "", "99.99", "", "1.830"}});
    st.CurSide = u'R';
    at(3, IS);
    type("\r");
    EXPECT_EQ(g.text(3, Right), "4.8");
    EXPECT_EQ(line(g, 4), "00-010||0|||||||");
}

TEST_F(Entry, DecimalCompletionEndsTheEntry) {
    set.chkDecPtOft = true;
    st.DecOft = 3;
    useBook({{"00-000", "", "0"}, {"00-000"}});
    st.CurSide = u'L';
    at(2, Left);
    engine.keyPress('1');
    engine.keyPress('0');
    EXPECT_EQ(engine.keyPress('5'), 13);
    EXPECT_EQ(g.text(2, Left), "1.05");
    EXPECT_EQ(g.col(), IS);

    // A point typed: no completion.
    at(2, Right);
    type("1.5");
    EXPECT_EQ(g.text(2, Right), "1.5");
    EXPECT_EQ(g.col(), Right);

    set.chkAutoDecimal = true;
    st.DecIS = 4;
    g.setText(1, HI, "101");
    at(2, IS);
    type("123");
    EXPECT_EQ(g.col(), IS);
    EXPECT_EQ(engine.keyPress('5'), 13);
    EXPECT_EQ(g.text(2, IS), "1.235");
    EXPECT_EQ(g.text(2, RL), "99.765");
}

TEST_F(Entry, EnterOnAMiddleLineKeepsTheChainageOfTheLastLine) {
    useBook({{"00-000", "", "0", "", "1", "", "", "101", "100"},
             {"00-000", "", "0", "", "", "1.2"},
             {"00-010", "", "0"}});
    st.CurSide = u'L';
    at(2, IS);
    type("\r");
    EXPECT_EQ(g.text(2, RL), "99.8");
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.text(3, Chn), "00-010");
}

TEST_F(Entry, InLineReductionAfterALoadTakesTheHeightAbove) {
    // A book as loaded: the window's height of instrument is still 0.
    useBook({{"00-000", "", "0", "", "1.5", "", "", "101.500", "100.000"},
             {"00-000", "", "0", "", "", "2.000", "", "", "99.500"},
             {"CP", "", "", "", "0.8", "", "1.2", "101.100", "100.300"},
             {"00-010", "", "0", "", "", "1.100"}});
    st.CurHI = 0;
    st.CurSide = u'C';
    at(4, IS);
    type("\r");
    EXPECT_EQ(g.text(4, RL), "100");
    EXPECT_FLOAT_EQ(st.CurHI, 101.1f);
}

TEST_F(Entry, NextChainageLooksPastChangePoints) {
    set.cboIncr = "10";
    useBook({{"02-540", "", "0"}, {"CP", "", "", "", "0.5", "", "1.2"}, {"CP"}, {"", "3", "", "2"}});
    at(4, Left);
    type("c");
    EXPECT_EQ(line(g, 4), "02-550||0|||||||");
    EXPECT_EQ(g.col(), IS);
    EXPECT_EQ(st.CurSide, u'C');

    // Nothing but change points above: the cursor goes to B.S. where the search stopped.
    useBook({{"CP"}, {"CP"}, {""}});
    at(3, Left);
    type("*");
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), BS);
    EXPECT_EQ(g.text(3, Center), "0");
}

TEST_F(Entry, LetterCommands) {
    useBook({{"00-000", "", "", "", "", "1.1", "", "", "", "x"}, {"00-000", "", "", "2.5", "0.3", "1.2", "", "", "", "r"}, {"00-000", "", "", "", "", "1.3"}});
    at(2, Right);
    type("l");
    EXPECT_EQ(line(g, 2), "00-000|2.5|||0.3|1.2||||r");
    EXPECT_EQ(st.CurSide, u'L');
    EXPECT_EQ(g.col(), Left);
    type("r");
    EXPECT_EQ(g.text(2, Right), "2.5");
    EXPECT_EQ(st.CurSide, u'R');
    at(2, IS);
    type("s");
    EXPECT_EQ(g.text(2, IS), "1.1");
    type("v");
    EXPECT_EQ(g.text(2, IS), "1.3");
    type("p");
    EXPECT_EQ(line(g, 2), "CP||||0.3|||||r");
    EXPECT_EQ(g.col(), FS);
    // "s" on row 1 and "v" on the last row fall through and write nothing.
    at(1, IS);
    type("s");
    at(3, IS);
    type("v");
    EXPECT_EQ(g.text(1, IS), "1.1");
    EXPECT_EQ(g.text(3, IS), "1.3");
}

TEST_F(Entry, SelectionCheckOfChainages) {
    at(1, Chn);
    g.setText("2.540");
    dialogs().expectMessage("Chainage must be 2-540 format i.e. '-' is used between Km and Meter");
    engine.selChange();
    EXPECT_EQ(g.text(1, Chn), "2-540");

    g.setText("2540");
    dialogs().expectMessage("Chainage must be 2540 format i.e. '-' is used between Km and Meter");
    engine.selChange();
    EXPECT_EQ(g.text(1, Chn), "2540");

    for (const char* quiet : {"cp", "CP", "", "02-540"}) {
        g.setText(quiet);
        engine.selChange();
    }
    at(1, IS);
    g.setText(".5");
    engine.selChange();
    EXPECT_EQ(g.text(1, IS), "0.5");
}

TEST_F(Entry, PeriodicRefreshMovesDownBeforeTheKey) {
    g.setRows(60);
    at(50, IS);
    st.EntCnt = 26;
    type("5");
    EXPECT_EQ(g.text(51, IS), "5");
    EXPECT_EQ(g.text(50, IS), "");
    EXPECT_EQ(st.EntCnt, 0);
    // Esc passes before the refresh.
    at(50, IS);
    st.EntCnt = 26;
    engine.keyPress(27);
    EXPECT_EQ(g.row(), 50);
    EXPECT_EQ(st.EntCnt, 26);
}
