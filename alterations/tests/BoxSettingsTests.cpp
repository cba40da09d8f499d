// Box-cutting settings: Apply over a range, the grid and its keys, Update Table.
#include "AlterFixture.h"
#include "alterations/BoxSettings.h"
#include "core/BoxText.h"
#include "platform/ui/KeyCodes.h"
#include "tests/support/ScriptedDialogsFixture.h"

namespace altertest {
namespace {

using namespace boxcol;

// Three sections for the box tests: 00-000 holds full settings (depth 0.3 and length 1.8 a side),
// 00-020 holds a shortened text with only depths of 0.25, and 00-040 holds no box text.
std::vector<Section> boxProject() {
    std::vector<Section> p = project({"00-000", "00-020", "00-040"});
    core::BoxSettings b;
    b.depth[0] = b.depth[1] = 0.3;
    b.length[0] = b.length[1] = 1.8;
    b.hasLengths = true;
    p[0].row.Rem = *core::boxText(b);
    // the older form: the prefix and the two depths
    core::BoxSettings old;
    old.depth[0] = old.depth[1] = 0.25;
    // left(17) keeps only the prefix and the two depth fields, so the grid and the update must
    // read a stored text without lengths; the grid shows that row's lengths as 0.0 and its B.C.S.
    // as No.
    p[1].row.Rem = core::boxText(old)->left(17);
    return p;
}

TEST(BoxApply, FrameSettingsOverTheRange) {
    std::vector<Section> p = boxProject();
    p[1].row.Lok = true;
    BoxChoice none;
    // An empty choice writes all-zero settings over every unlocked section in the range; the
    // locked 00-020 keeps its stored text.
    const Outcome o = applyBox(p, all(), none);
    EXPECT_EQ(o.message, "OK");
    const std::vector<Section> a = after(p, o);
    EXPECT_EQ(a[0].row.Rem, "D,000.000,000.000,000.000,000.000");
    EXPECT_EQ(a[1].row.Rem, p[1].row.Rem);   // locked

    BoxChoice left;
    left.take[0] = true;
    left.bcs[0] = true;
    left.length[0] = QStringLiteral("2.5");   // not used with B.C.S.
    // Only 00-040 is in range; with B.C.S. ticked, the left length of 2.5 never reaches the text,
    // whose length fields stay 000.000.
    EXPECT_EQ(after(p, applyBox(p, range("00-040", "00-040"), left))[2].row.Rem, "D,000.300,000.000,000.000,000.000");

    BoxChoice both;
    both.take[0] = both.take[1] = true;
    both.depth[0] = QStringLiteral("0.45");
    both.depth[1] = QStringLiteral("0.45");
    // Reading back the written text shows the new right depth of 0.45 and a left length of 1.8,
    // although this choice sets no length.
    const std::optional<core::BoxSettings> back =
        core::readBoxText(after(p, applyBox(p, all(), both))[2].row.Rem);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->depth[1], 0.45);
    EXPECT_EQ(back->length[0], 1.8);

    for (const char* bad : {"1000", "-0.5", "999.9996"}) {
        both.depth[0] = QString::fromLatin1(bad);
        const Outcome refused = applyBox(p, all(), both);
        EXPECT_TRUE(refused.refused) << bad;
        EXPECT_TRUE(refused.plan.empty());
    }
    both.depth[0] = QStringLiteral("999.999");
    EXPECT_FALSE(applyBox(p, all(), both).refused);
}

class BoxGridTest : public testsupport::ScriptedDialogsFixture {
protected:
    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        p = boxProject();
        layoutBoxGrid(g);
        fillBoxGrid(g, p);
    }
    QStringList row(int r) const {
        QStringList out;
        for (int c = 0; c < RLen + 1; ++c) out << g.text(r, c);
        return out;
    }
    void type(const char* keys) {
        for (const char* k = keys; *k; ++k) keysOf.keyPress(*k);
    }
    // g must be declared before keysOf, because members are built in declaration order and
    // keysOf{g} binds to g when it is built.
    ui::GridModel g;
    BoxGridKeys keysOf{g};
    std::vector<Section> p;
};

// Four rows: the header row and one row for each of the three sections.
TEST_F(BoxGridTest, FilledFromTheStoredStrings) {
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(row(0), (QStringList{"Chn", "LBox", "LDep", "LBCS", "LLen", "RBox", "RDep", "RBCS", "RLen"}));
    EXPECT_EQ(row(1), (QStringList{"00-000", "Yes", "0.3", "Yes", "1.8", "Yes", "0.3", "Yes", "1.8"}));
    EXPECT_EQ(row(2), (QStringList{"00-020", "Yes", "0.25", "No", "0.0", "Yes", "0.25", "No", "0.0"}));
    EXPECT_EQ(row(3), (QStringList{"00-040", "No", "0.0", "No", "0.0", "No", "0.0", "No", "0.0"}));
    EXPECT_EQ(g.colWidth(Rem), 1);
    EXPECT_EQ(g.fontSize(), 9.75f);
}

TEST_F(BoxGridTest, Keys) {
    g.setCurrent(1, LDep);
    type("s");                         // row 1: nothing, no mark
    EXPECT_FALSE(g.style(1, Chn).bold);
    keysOf.keyDown(ui::key::Delete);   // empties, no mark
    type("0.5.");                      // the second "." does nothing
    EXPECT_EQ(g.text(1, LDep), "0.5");
    // An edited cell turns bold and so does its chainage cell, which marks the row for Update
    // Table.
    EXPECT_TRUE(g.style(1, LDep).bold);
    EXPECT_TRUE(g.style(1, Chn).bold);

    g.setCurrent(2, LDep);
    type("s");
    EXPECT_EQ(g.text(2, LDep), "0.5");
    dialogs().expectInput("Enter Value to add:", QStringLiteral("0.125"));
    type("+");
    // "+" asks for a value and adds it: 0.5 + 0.125 = 0.625.
    EXPECT_EQ(g.text(2, LDep), "0.625");
    dialogs().expectInput("Enter Value to substract:", std::nullopt);
    type("-");                         // Cancel: rewritten in the number format
    EXPECT_EQ(g.text(2, LDep), "0.625");

    g.setCurrent(2, LBox);             // the flag columns only show
    type("y");
    keysOf.keyDown(ui::key::Delete);
    EXPECT_EQ(g.text(2, LBox), "Yes");
    EXPECT_FALSE(g.style(2, LBox).bold);

    g.setCurrent(1, RLen);             // Enter moves down, never into the last row
    keysOf.keyPress(ui::key::Return);
    EXPECT_EQ(g.row(), 2);
    EXPECT_TRUE(g.style(2, RLen).bold);
    EXPECT_FALSE(g.style(1, RLen).bold);
    keysOf.keyPress(ui::key::Return);
    EXPECT_EQ(g.row(), 2);

    // F12 steps the font size from 9.75 to 12, then to 8.25, then back to 9.75.
    for (float size : {12.0f, 8.25f, 9.75f}) {
        keysOf.keyDown(ui::key::F12);
        EXPECT_EQ(g.fontSize(), size);
    }
}

TEST_F(BoxGridTest, UpdateWritesTheMarkedValues) {
    p[0].row.Lok = true;                // the lock is not looked at
    g.setCurrent(1, RDep);
    keysOf.keyDown(ui::key::Delete);
    type("0.5");
    // setText goes past the key handler, so the cell is not marked and Update Table ignores it.
    g.setText(1, LDep, "9");            // not marked: the stored value stays
    const Outcome o = updateBoxTable(g, p);
    EXPECT_EQ(o.message, "Data updated..");
    ASSERT_EQ(o.plan.sections.size(), 1u);
    const std::vector<Section> a = after(p, o);
    // The fields are left depth, right depth, left length and right length: the unmarked left
    // depth keeps its stored 0.3, the marked right depth becomes 0.5 and the lengths come from the
    // stored text.
    EXPECT_EQ(a[0].row.Rem, "D,000.300,000.500,001.800,001.800");
    EXPECT_EQ(a[0].row.Mir, "0");
    EXPECT_EQ(a[1].row, p[1].row);

    // A row of the older form is written with its lengths.
    g.setCurrent(2, LDep);
    // Typed keys are appended to the cell text: 0.25 followed by "5" gives 0.255.
    type("5");
    const std::vector<Section> b = after(p, updateBoxTable(g, p));
    EXPECT_EQ(b[1].row.Rem, "D,000.255,000.250,000.000,000.000");
    EXPECT_EQ(b[1].row.Mir, "0");
}

TEST_F(BoxGridTest, UpdateRefusals) {
    g.setCurrent(3, LLen);
    dialogs().expectInput("Enter Value to substract:", QStringLiteral("1"));
    type("-");
    EXPECT_EQ(g.text(3, LLen), "-1.0");
    // Subtracting 1 from 0.0 gives -1.0, and the update refuses with the range message followed by
    // the chainage of the offending row.
    EXPECT_EQ(updateBoxTable(g, p).message, core::boxRangeMessage() + "\n00-040");
    p.pop_back();
    // Once the last section is removed, grid row 3 has no stored section to match, and the whole
    // update is refused.
    const Outcome gone = updateBoxTable(g, p);
    EXPECT_TRUE(gone.refused);
    EXPECT_EQ(gone.message, "There is no Data Entry...");
    EXPECT_TRUE(gone.plan.empty());
}

} // namespace
} // namespace altertest
