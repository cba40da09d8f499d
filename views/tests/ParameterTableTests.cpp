// The section parameter table: Show, the keys, Update and RData.csv.
#include "ViewsFixture.h"
#include "alterations/GridSupport.h"
#include "alterations/CarryOut.h"
#include "core/ProjectKeys.h"
#include "platform/ui/KeyCodes.h"
#include "views/ParameterKeys.h"
#include "views/ParameterTable.h"
#include "tests/project/OldestProject.h"
#include "tests/project/ProjectFixture.h"

namespace viewstest {
namespace {

using namespace views;
using namespace views::pcol;

// Builds one stored section whose Left and Right values are equal in each pair, with gutter Left
// on and Right off and super elevation "N", so each test changes only the fields it is about.
store::LSectRow row(const char* chn, double lcamw, double lrw) {
    store::LSectRow r;
    r.chn = QString::fromLatin1(chn);
    r.LCamW = lcamw;
    r.RCamW = lcamw;
    r.LRW = lrw;
    r.RRW = lrw;
    r.CamPer = 2.5;
    r.Lg = true;
    r.Rg = false;
    r.DrnWid = 0.6;
    r.RGW = 0.6;
    r.DrnDep = 0.45;
    r.RGD = 0.45;
    r.DrnTWid = 1;
    r.RGIS = 1;
    r.LGOS = 1.5;
    r.RGOS = 1.5;
    r.FSlp = 2;
    r.RFSlp = 2;
    r.CSlp = 1;
    r.RCSlp = 1;
    r.SElev = QStringLiteral("N");
    return r;
}

// Each test starts from four sections 20 m apart, laid out in the parameter grid, with a key
// handler bound to that grid.
class ParameterTableTest : public testsupport::ScriptedDialogsFixture {
protected:
    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        rows = {row("00-000", 3.5, 5), row("00-020", 3.75, 6), row("00-040", 3.5, 5.5), row("00-060", 3.5, 5)};
        // 00-020 gets a right super elevation, 00-040 is locked and 00-060 has no super elevation
        // mark at all.
        rows[1].SElev = QStringLiteral("R");
        rows[1].RFSlp = 0;             // shows the left slope
        rows[1].RCSlp = 0;
        rows[2].Lok = true;
        rows[3].SElev = std::nullopt;
        layoutParameterGrid(g);
        // The keys are built after the layout because they are bound to the grid g.
        keys.emplace(g);
    }
    // Sends each character of text as one key press, in order.
    void type(const char* text) {
        for (const char* k = text; *k; ++k) keys->keyPress(*k);
    }
    // Moves the current cell and tells the keys, as a click would; without rowColChanged the next
    // typing would not count as a fresh cell.
    void at(int r, int c) {
        g.setCurrent(r, c);
        keys->rowColChanged();
    }
    ui::GridModel g;
    std::optional<ParameterKeys> keys;
    std::vector<store::LSectRow> rows;
};

TEST_F(ParameterTableTest, ShowOverRanges) {
    struct Case {
        const char* name;
        RangeChoice choice;
        QStringList shown;   // column 0 of every data row, "" for the spare row
    };
    // Only a To on the last chainage adds the empty spare row; a From past every chainage still
    // shows the last section before it.
    const Case cases[] = {
        {"to the last chainage: a spare row", range("00-000", "00-060"), {"00-000", "00-020", "00-040", "00-060", ""}},
        {"ending before the last: none", range("00-010", "00-040"), {"00-020", "00-040"}},
        {"To before From: the From row", range("00-040", "00-000"), {"00-040"}},
        {"a From after every chainage leaves the grid", range("01-000", "02-000"), {"00-040"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty message means the grid was filled.
        EXPECT_EQ(showParameters(g, rows, c.choice), "");
        QStringList shown;
        for (int r = FirstData; r < g.rows(); ++r) shown << g.text(r, Chn);
        EXPECT_EQ(shown, c.shown);
    }
    // With no sections the message is returned instead of rows.
    EXPECT_EQ(showParameters(g, {}, range("00-000", "00-060")), "There is no Data Entry...");
}

TEST_F(ParameterTableTest, ShownTexts) {
    showParameters(g, rows, range("00-000", "00-060"));
    // Shoulder is formation less carriage: 6 − 3.75 = 2.25 on each side; "R" shows as "Right", and
    // the zero right slopes show the left ones.
    EXPECT_EQ(rowTexts(g, 3), (QStringList{"00-020", "3.75", "3.75", "2.25", "2.25", "6", "6", "2.5", "2.5", "Right",
                                           "True", "False", "0.6", "0.6", "0.45", "0.45", "1", "1", "1.5", "1.5", "2",
                                           "2", "1", "1", "U"}));
    EXPECT_EQ(g.text(5, SuperElevation), "--");   // no mark
    // Row 4 is the locked 00-040: a red "L", greyed data cells, and a chainage cell left ungreyed.
    EXPECT_EQ(g.text(4, Lock), "L");
    EXPECT_EQ(g.foreColour(4, Lock), vb::vbRed);
    EXPECT_EQ(g.backColour(4, CarriageL), vb::RGB(200, 200, 200));
    EXPECT_NE(g.backColour(4, Chn), vb::RGB(200, 200, 200));
    EXPECT_NE(g.foreColour(3, CarriageL), vb::vbRed);
}

TEST_F(ParameterTableTest, Keys) {
    showParameters(g, rows, range("00-000", "00-060"));
    struct Case {
        const char* name;
        int row, col;
        const char* before;     // nullptr: as shown
        const char* keys;
        const char* after;
        bool marked;
    };
    // A case is marked when the key changed or set the cell, which bolds both that cell and the
    // chainage cell of its row.
    const Case cases[] = {
        {"first digit replaces", 3, FormationL, "7.0", "12.5", "12.5", true},
        {"second '.' refused, unmarked", 3, FormationL, "12.5", ".", "12.5", false},
        {"'s' on the first data row", 2, CamberL, "9", "s", "9", false},
        {"'s' copies the row above", 3, DepthL, nullptr, "s", "0.45", true},
        {"'y' in Gutter Right is 'False'", 3, GutterR, "True", "y", "False", true},
        {"'y' copies the Left of a pair", 3, CamberR, "7", "y", "2.5", true},
        {"super elevation: digits give '--'", 3, SuperElevation, nullptr, "5", "--", true},
        {"super elevation: 'l'", 3, SuperElevation, nullptr, "L", "Left", true},
        {"gutter: 't'", 3, GutterR, nullptr, "t", "True", true},
        {"Backspace", 3, BottomL, "0.65", "\b", "0.6", true},
        {"lock: other keys do nothing", 3, Lock, nullptr, "x5+s\r", "U", false},
        {"lock: 'l'", 3, Lock, nullptr, "l", "L", true},
        {"lock: 'u'", 4, Lock, nullptr, "u", "U", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid is shown afresh before each case, so no case sees the edits or marks of the one
        // before.
        showParameters(g, rows, range("00-000", "00-060"));
        at(c.row, c.col);
        // The before text is set without a key, so it is not marked by itself.
        if (c.before) g.setText(c.row, c.col, QString::fromLatin1(c.before));
        type(c.keys);
        EXPECT_EQ(g.text(c.row, c.col), c.after);
        EXPECT_EQ(g.style(c.row, c.col).bold, c.marked);
        EXPECT_EQ(g.style(c.row, Chn).bold, c.marked);
    }
    // The last case unlocked row 4, so its carriage cell is black again.
    EXPECT_EQ(g.foreColour(4, CarriageL), vb::vbBlack);   // unlocked by 'u'

    showParameters(g, rows, range("00-000", "00-060"));
    at(3, FormationL);
    type("12");
    at(3, FormationR);
    at(3, FormationL);
    // Only the first key after arriving in a cell replaces the value; later keys append to it, as
    // "12" shows.
    type("3");                                  // after coming back the value is replaced
    EXPECT_EQ(g.text(3, FormationL), "3");

    at(2, CarriageL);
    g.setText(2, CarriageL, "7");
    type("/");
    // After '/' both carriage cells of row 2 read 3.5, and the Right one is marked as well.
    EXPECT_EQ(rowTexts(g, 2, CarriageL, CarriageR), (QStringList{"3.5", "3.5"}));
    EXPECT_TRUE(g.style(2, CarriageR).bold);

    at(2, CamberL);
    dialogs().expectInput("Enter Value to add:", std::nullopt);
    type("+");                                  // Cancel rewrites the value
    EXPECT_EQ(g.text(2, CamberL), "2.5");
    // An emptied cell counts as zero, so subtracting 0.125 gives −0.125.
    g.setText(2, BottomL, "");
    at(2, BottomL);
    dialogs().expectInput("Enter Value to substract:", QStringLiteral("0.125"));
    type("-");
    EXPECT_EQ(g.text(2, BottomL), "-0.125");

    at(g.rows() - 2, DepthR);                   // Enter never moves onto the last (spare) row
    keys->keyPress(ui::key::Return);
    EXPECT_EQ(g.row(), g.rows() - 2);
    // Enter on the row above the spare one stays put and marks the cell it is on.
    EXPECT_TRUE(g.style(g.rows() - 2, DepthR).bold);
    at(3, DepthR);
    keys->keyPress(ui::key::Return);
    EXPECT_EQ(g.row(), 4);
    EXPECT_TRUE(g.style(4, DepthR).bold);       // the cell below is the one marked
}

// Each F12 steps the text size through 9.75, 12 and back to 8.25, scaling every column width with
// it.
TEST_F(ParameterTableTest, F12CyclesTextSizeAndGivesTheWidthsBack) {
    std::vector<int> widths;
    for (int c = 0; c < Count; ++c) widths.push_back(g.colWidth(c));
    keys->keyDown(ui::key::F12);
    EXPECT_EQ(g.fontSize(), 9.75f);
    // 812.5 rounds half to even, down to 812, as 1562.5 does at the next step.
    EXPECT_EQ(g.colWidth(CarriageL), 812);      // 812.5: halves to even
    keys->keyDown(ui::key::F12);
    EXPECT_EQ(g.colWidth(Chn), 1562);          // 1000 × 1.5625
    keys->keyDown(ui::key::F12);
    EXPECT_EQ(g.fontSize(), 8.25f);
    // After the full cycle every width is exactly what it was, so rounding does not build up from
    // one step to the next.
    for (int c = 0; c < Count; ++c) EXPECT_EQ(g.colWidth(c), widths[size_t(c)]) << c;
}

// Only cells marked by keys become stored changes, and sections no longer stored are skipped.
TEST_F(ParameterTableTest, UpdateWritesOnlyMarkedCells) {
    showParameters(g, rows, range("00-000", "00-060"));
    g.setText(2, CarriageL, "9");               // typed over without a key: not marked
    at(2, ShoulderL);                            // a shoulder makes the formation
    g.setText(2, ShoulderL, "1.5");
    // Backspace takes the last character of "1.5", and the 5 typed after it then replaces the
    // rest, giving "5".
    type("\b5");
    EXPECT_EQ(g.text(2, ShoulderL), "5");
    at(3, CamberL);
    type("3");
    at(3, CamberR);
    type("4");                                   // the later Camber% wins
    at(3, SuperElevation);
    type("x");
    at(4, Lock);
    type("u");
    at(5, FillingR);
    // The filling and cutting typing on 00-060 lands in no update, because 00-060 is missing from
    // the stored rows passed in.
    type("1.75");
    keys->keyDown(ui::key::Delete);             // emptied, not marked beyond the typing
    at(5, CuttingR);
    keys->keyDown(ui::key::Delete);
    std::vector<store::LSectRow> stored = rows;
    stored.erase(stored.begin() + 3);           // 00-060 deleted meanwhile: passed over

    const alter::Outcome o = updateParameters(g, stored);
    // The formation is worked out from the grid's carriage 9, which was never marked, and the
    // typed shoulder 5, giving 14.0.
    EXPECT_EQ(g.text(2, FormationL), "14.0");   // 9 + 5, and marked
    EXPECT_TRUE(g.style(2, FormationL).bold);
    namespace ls = fld::LSect;
    // 00-020 gets the later Camber% of 4 and "N" from the 'x' typed in super elevation; 00-040
    // gets its lock cleared.
    const std::vector<alter::SectionUpdate> expected = {
        {"00-000", {{ls::LRW, 14.0}}},
        {"00-020", {{ls::CamPer, 4.0}, {ls::SElev, QStringLiteral("N")}}},
        {"00-040", {{ls::Lok, false}}},
    };
    EXPECT_EQ(o.plan.sections, expected);
    EXPECT_TRUE(g.style(2, Chn).bold);          // marks stay
}

// With no statement lines the range is the whole list; one line sets only From, and an empty line
// keeps the list's end for From but leaves To empty.
TEST(ParameterRange, PresetFromTheStatementRange) {
    const QStringList list = {"00-000", "00-020", "00-040"};
    struct Case {
        QStringList lines;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {{}, "00-000", "00-040"},
        {{"00-020", "00-030"}, "00-020", "00-030"},
        {{"", "00-030"}, "00-000", "00-030"},
        {{"00-020"}, "00-020", "00-040"},      // one line: From only
        {{"00-020", ""}, "00-020", ""},
    };
    for (const Case& c : cases) {
        const RangeChoice r = presetParameterRange(list, c.lines);
        EXPECT_EQ(r.from, c.from);
        EXPECT_EQ(r.to, c.to);
    }
}

// The export writes the grid's texts, not the stored rows, so the typed 4 goes out although Update
// never ran.
TEST_F(ParameterTableTest, RDataBytes) {
    rows.resize(2);
    rows[1].RFSlp = 1.5;
    rows[1].RCSlp = 1.5;
    showParameters(g, rows, range("00-000", "00-020"));
    at(2, CarriageL);
    type("4");                                   // edits are exported as they stand
    TempFolder folder;
    EXPECT_EQ(exportParameters(g, folder.path()), folder.path() + "RData.csv File created");
    // Two heading lines, then one line per row, the spare row included as bare commas; every line
    // ends in a comma and CRLF.
    const QByteArray expected =
        "Chn.,Carriage,Carriage,Shoulder,Shoulder,Formation,Formation,Camber%,Camber%,Super,Gutter,Gutter,"
        "Bot.Wid.,Bot.Wid.,Depth,Depth,InnerSdSlp,InnerSdSlp,OutterSdSlp,OutterSdSlp,Filling,Filling,Cutting,"
        "Cutting,Lock,\r\n"
        "Chn.,Left,Right,Left,Right,Left,Right,Left,Right,Elevn,Left,Right,Left,Right,Left,Right,Left,Right,Left,"
        "Right,Left,Right,Left,Right,,\r\n"
        "00-000,4,3.5,1.5,1.5,5,5,2.5,2.5,--,True,False,0.6,0.6,0.45,0.45,1,1,1.5,1.5,2,2,1,1,U,\r\n"
        "00-020,3.75,3.75,2.25,2.25,6,6,2.5,2.5,Right,True,False,0.6,0.6,0.45,0.45,1,1,1.5,1.5,2,1.5,1,1.5,U,\r\n"
        ",,,,,,,,,,,,,,,,,,,,,,,,,\r\n";
    EXPECT_EQ(fileBytes(folder.path() + "RData.csv"), expected);
}

// The oldest project file, as it is: Show reads its sections (the lock it
// lacks shows unlocked) and Update stores a marked cell, passing over a lock
// the file has no field for.
class OldestFileTest : public testsupport::ScriptedDialogsFixture {};

// Shown and stored through a real database made in the oldest file layout, rather than through
// rows built in memory.
TEST_F(OldestFileTest, ShowAndUpdate) {
    testsupport::ProjectFolder folder(-1);
    testsupport::makeOldestProject(folder.road());
    db::Database d = db::Database::Open(folder.road(), ProjectKeys::projectKey());
    const auto rowsOf = [&] {
        const auto sections = alter::readSections(d, false);
        std::vector<store::LSectRow> rows;
        for (const auto& s : sections.value()) rows.push_back(s.row);
        return rows;
    };
    ui::GridModel g;
    layoutParameterGrid(g);
    ParameterKeys keys(g);
    ASSERT_EQ(showParameters(g, rowsOf(), range("00-000", "00-020")), "");
    EXPECT_EQ(rowTexts(g, 3, Chn, FormationR), (QStringList{"00-020", "3.75", "3.75", "2.25", "2.25", "6", "6"}));
    EXPECT_EQ(g.text(3, Lock), "U");

    g.setCurrent(3, CamberL);
    keys.rowColChanged();
    keys.keyPress('3');
    g.setCurrent(3, Lock);
    keys.rowColChanged();
    keys.keyPress('l');
    // carryOut applies the planned changes to the file and must succeed for the stored rows to be
    // read back.
    ASSERT_TRUE(alter::carryOut(d, updateParameters(g, rowsOf()), nullptr, false));
    const std::vector<store::LSectRow> stored = rowsOf();
    ASSERT_EQ(stored.size(), 3u);
    // Only the marked section 00-020 gets the new Camber%, and its lock stays off because the file
    // has no lock field.
    EXPECT_EQ(stored[1].CamPer, 3);
    EXPECT_EQ(stored[0].CamPer, 0);
    EXPECT_FALSE(stored[1].locked());
    d.Close();
}

} // namespace
} // namespace viewstest
