// The stratum-wise entry grids: set-up, tabs, keys, rows and calv.
#include "ViewsFixture.h"
#include "platform/ui/KeyCodes.h"
#include "views/StrataGrids.h"

namespace viewstest {
namespace {

using namespace views;

TEST(StrataTabs, BoxesGovernTheTabAfterThem) {
    std::array<bool, 8> ticks{};
    ticks.fill(true);
    ticks[1] = false;                        // "SM - Soft Murum": tab 2 "Soil"
    StrataTabs t = strataTabs(ticks);
    EXPECT_FALSE(t.available[2]);
    EXPECT_TRUE(t.available[3]);
    ticks.fill(false);
    ticks[7] = true;                         // box 7 counts for nothing
    t = strataTabs(ticks);
    EXPECT_TRUE(t.ticks[0]);                 // the last one unticked comes back
    EXPECT_TRUE(t.available[1]);
    for (int k : {0, 8, 9}) EXPECT_TRUE(t.available[size_t(k)]);
    for (int k = 2; k <= 7; ++k) EXPECT_FALSE(t.available[size_t(k)]);
}

class StrataTest : public testsupport::ScriptedDialogsFixture {
protected:
    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        initStrataGrid(g, 0);
        state = initialStrataState("0.005");
    }
    // Readings from row 2 on: offset, level, side.
    void readings(std::initializer_list<std::tuple<const char*, const char*, const char*>> rows) {
        g.setRows(2 + int(rows.size()));
        int r = 2;
        for (const auto& [oft, level, side] : rows) {
            g.setText(r, 0, side);
            g.setText(r, 1, oft);
            g.setText(r++, 2, level);
        }
    }
    void at(int r, int c) {
        g.setCurrent(r, c);
        keys.selChanged();
    }
    void type(const char* text) {
        for (const char* k = text; *k; ++k) keys.keyPress(*k);
    }
    ui::GridModel g;
    StrataState state;
    StrataKeys keys{g, state, StrataForm::Tabbed};
};

TEST_F(StrataTest, SetUp) {
    EXPECT_EQ(rowTexts(g, 0), (QStringList{"Side", "Offset", "G.R.L.", "F.R.L.", "Filing", "Cuting", "Area"}));
    EXPECT_EQ(g.text(1, 0), "Center");
    ui::GridModel s;
    initStrataGrid(s, 4);
    EXPECT_EQ(rowTexts(s, 0), (QStringList{"Side", "Offset", "Top RL", "Bot. RL", "F.R.L.", "Depth", "Mean", "Area"}));
    EXPECT_EQ(state.rndStp, 0.005f);
    EXPECT_EQ(state.curSd, u'L');
}

TEST_F(StrataTest, NumberKeys) {
    readings({{"2", "12.3", "Left"}, {"4", "", "Left"}, {"6", "100", "Left"}});
    at(2, 2);
    dialogs().expectInput("Enter Number to Add:", QStringLiteral("0.0061"));
    type("+");
    EXPECT_EQ(g.text(2, 2), "12.305");       // to the nearest 0.005
    EXPECT_EQ(g.row(), 3);                   // and one row down
    dialogs().expectInput("Enter Number to Add:", std::nullopt);
    type("+");
    EXPECT_EQ(g.text(3, 2), "0");
    dialogs().expectInput("Enter Number to Subtract:", QStringLiteral("1e300"));
    type("-");                               // far beyond any level: no overflow
    EXPECT_EQ(g.text(4, 2), "-1E+300");
    EXPECT_EQ(g.row(), 4);                   // the last row stays

    g.setText(4, 2, "100");
    g.setText(1, 2, "99.5");
    dialogs().expectInput("Enter + or - Number to change all G.R.L's :", QStringLiteral("0.5"));
    g.setText(3, 2, "");
    at(3, 1);
    type("a");
    EXPECT_EQ(rowTexts(g, 0, 2, 2), QStringList{"G.R.L."});
    EXPECT_EQ(g.text(1, 2), "100");
    EXPECT_EQ(g.text(2, 2), "12.805");
    EXPECT_EQ(g.text(3, 2), "");             // empty stays empty
    EXPECT_EQ(g.text(4, 2), "100.5");
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), 2);
}

TEST_F(StrataTest, Extrapolation) {
    readings({{"2", "100", "Left"}, {"4", "101", "Left"}, {"6", "", "Left"}});
    at(4, 1);
    type("z");
    EXPECT_EQ(g.text(4, 2), "102");
    // Equal offsets above, or no offset here: nothing.
    g.setText(4, 2, "");
    g.setText(3, 1, "2");
    type("z");
    EXPECT_EQ(g.text(4, 2), "");
    g.setText(3, 1, "4");
    g.setText(4, 1, "");
    type("z");
    EXPECT_EQ(g.text(4, 2), "");
    at(3, 1);
    type("z");                               // row 3: too near the top
    EXPECT_EQ(g.text(3, 2), "101");
}

TEST_F(StrataTest, TypingEscAndDelete) {
    readings({{"2", "12.50", "Left"}, {"999", "", "Left"}, {"0.12345", "", "Left"}});
    at(2, 2);
    keys.keyDown(ui::key::Delete);
    type("7");
    keys.keyPress(ui::key::Escape);
    EXPECT_EQ(g.text(2, 2), "12.5");
    at(2, 0 + 1);
    g.setText(2, 1, "Left");
    keys.keyDown(ui::key::Delete);
    keys.keyPress(ui::key::Escape);
    EXPECT_EQ(g.text(2, 1), "0");

    at(3, 1);
    type("9..5");                            // 9999.5 is not taken past 1000
    EXPECT_EQ(g.text(3, 1), "9999");
    at(4, 1);
    type("6");
    EXPECT_EQ(g.text(4, 1), "0.123456");
    type("9");                               // 8 characters: nothing more
    EXPECT_EQ(g.text(4, 1), "0.123456");
    at(4, 6);                                // the last cell: Enter would add a row
    g.setText(4, 6, "1000");
    type("\r");
    EXPECT_EQ(g.rows(), 5);
    g.setText(4, 6, "999");
    type("\r");
    EXPECT_EQ(g.rows(), 6);
    at(2, 3);
    type("1.2.5d");
    EXPECT_EQ(g.text(2, 3), "");             // "d" empties columns 0 to 3
}

TEST_F(StrataTest, EnterSidesAndRows) {
    // After set-up a row added at the end is "Left".
    at(1, 3);
    keys.keyPress(ui::key::Return);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(2, 0), "Left");
    EXPECT_EQ(g.row(), 2);
    type("10");
    g.setCurrent(2, 6);
    keys.keyPress(ui::key::Return);          // last cell of the last row: a new row
    EXPECT_EQ(g.rows(), 4);
    type("5");
    keys.keyPress(ui::key::Return);          // offset 5 after 10: the right side
    EXPECT_EQ(g.text(3, 0), "Right");
    EXPECT_EQ(state.curSd, u'R');
    g.setCurrent(3, 6);
    keys.keyPress(ui::key::Return);
    EXPECT_EQ(g.text(4, 0), "Right");
    g.setCurrent(3, 4);
    keys.keyPress(ui::key::Return);          // other cells: Enter moves nothing
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 4);
    type("l");
    EXPECT_EQ(g.text(3, 0), "Left");
    EXPECT_EQ(g.col(), 4);
}

TEST_F(StrataTest, RowInsertionAndDeletion) {
    readings({{"2", "1", "Left"}, {"4", "2", "Left"}, {"2", "3", "Right"}});
    g.setBackColour(3, 1, vb::RGB(250, 200, 200));   // a highlighted row keeps its colour
    at(1, 2);
    keys.addRow();
    keys.deleteRow();
    EXPECT_EQ(g.rows(), 5);                  // the centre row: nothing
    at(3, 2);
    keys.addRow();                           // before a "Left" row: its side
    EXPECT_EQ(rowTexts(g, 3, 0, 2), (QStringList{"Left", "", ""}));
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.backColour(4, 1), vb::RGB(250, 200, 200));
    at(5, 2);
    keys.addRow();                           // before "Right" with "Left" above: "Left"
    EXPECT_EQ(g.text(5, 0), "Left");
    at(2, 2);
    g.setText(2, 0, "Right");
    keys.addRow();                           // first reading row, centre above: "Right"
    EXPECT_EQ(g.text(2, 0), "Right");
    at(g.rows() - 1, 2);
    keys.deleteRow();                        // the last row: the new last row is current
    EXPECT_EQ(g.row(), g.rows() - 1);
    EXPECT_EQ(g.col(), 1);
    at(2, 2);
    keys.deleteRow();
    EXPECT_EQ(g.backColour(4, 1), vb::RGB(250, 200, 200));
}

TEST(StrataWide, CalvAndKeys) {
    testsupport::ScopedDialogs dialogs;
    ui::GridModel g;
    initWideStrataGrid(g);
    EXPECT_EQ(rowTexts(g, 2, 0, 1), (QStringList{"Center", "0"}));
    EXPECT_EQ(g.text(0, 20), "S.R.");
    EXPECT_EQ(g.text(1, 20), "Depth");
    StrataState state = initialStrataState("0.005");
    StrataKeys keys(g, state, StrataForm::Wide);
    g.setRows(4);
    g.setText(3, 0, "Left");
    g.setText(3, 1, "2");
    g.setText(3, 7, "100");
    g.setText(3, 8, "1.5");
    g.setText(3, 13, "77");
    g.setCurrent(3, 8);
    keys.keyPress(ui::key::Return);
    EXPECT_EQ(g.text(3, 10), "98.50");
    EXPECT_EQ(g.text(3, 13), "77");          // no S.M. depth: left alone
    EXPECT_EQ(g.col(), 9);                   // then one column right
    g.setText(3, 11, "2");
    calv(g, 3, 8);
    EXPECT_EQ(g.text(3, 13), "96.50");

    g.setCurrent(3, 1);
    keys.keyPress('+');                      // not a depth column: nothing, no input box
    g.setCurrent(3, 9);
    keys.keyPress('5');                      // an area column takes no typing
    EXPECT_EQ(g.text(3, 9), "");
    g.setCurrent(3, 11);
    (*dialogs).expectInput("Enter Number to Add:", QStringLiteral("0.25"));
    keys.keyPress('+');
    EXPECT_EQ(g.text(3, 11), "2.25");
    g.setCurrent(2, 2);
    keys.keyPress('s');                      // the centre row has no reading above
    EXPECT_EQ(g.text(2, 2), "");

    g.setCurrent(3, 25);
    keys.keyPress(ui::key::Return);          // column 25 of the last row: moves right
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.col(), 26);
    keys.keyPress(ui::key::Return);          // column 26: a new row
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(4, 0), "Left");

    for (float size : {9.75f, 12.0f, 8.25f}) {
        keys.keyDown(ui::key::F12);
        EXPECT_EQ(g.fontSize(), size);
    }
}

} // namespace
} // namespace viewstest
