/*
 * Exercises GridModel on its own, with no view. It covers cell texts and numbers, storage reuse
 * for long texts, and row and column changes that carry styles along. It also covers hidden
 * columns, merged spans, notices held back while hidden, the current cell with its selection, and
 * colours and font flags. Failures are checked through the runtime error number that errorOf
 * returns: 381 for a bad cell, and 30009 or 30010 for a bad row or column. CountingListener stands
 * in for a view and only counts the calls it receives.
 */
#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

using ui::Align;
using ui::GridModel;
using testsupport::errorOf;

namespace {

// Counts what a view would be told.
struct CountingListener : ui::GridListener {
    int cells = 0, layouts = 0, currents = 0;
    // Holds each visibilityChanged value in order, so a test can see both the hide and the show.
    std::vector<bool> visibility;
    void cellsChanged(int, int, int, int) override { ++cells; }
    void layoutChanged() override { ++layouts; }
    void currentChanged() override { ++currents; }
    void visibilityChanged(bool v) override { visibility.push_back(v); }
};

} // namespace

TEST(GridModel, TextsOfEveryLengthAndScriptRoundTrip) {
    GridModel g(3, 3);
    // Empty text, lengths on each side of the inline limit, 1000 characters, accented, Devanagari
    // and CJK text, a tab and a leading NUL are each written and then read back.
    const QString cases[] = {
        QString(),
        QStringLiteral("101.250"),
        QStringLiteral("123456789012"),   // longest kept inline
        QStringLiteral("1234567890123"),  // first one kept apart
        QString(1000, QLatin1Char('x')),
        QString::fromUtf8("G.R.L. \u00e9\u00fc"),      // Latin-1 beyond ASCII
        QString::fromUtf8("\u0905\u0928\u0941\u092d\u093e\u0917"),  // Devanagari
        QString::fromUtf8("\u6c34\u6e96"),             // short but not Latin-1
        QStringLiteral("a\tb"),
        QString(QChar(0)) + QStringLiteral("z"),
    };
    for (const QString& t : cases) {
        g.setText(1, 1, t);
        EXPECT_EQ(g.text(1, 1), t) << t.left(20).toStdString();
        EXPECT_EQ(g.isEmpty(1, 1), t.isEmpty());
        // number must agree with vb::Val on the same text, however the text is stored, and
        // firstChar is null for an empty cell.
        EXPECT_EQ(g.number(1, 1), vb::Val(t)) << t.left(20).toStdString();
        EXPECT_EQ(g.firstChar(1, 1), t.isEmpty() ? QChar() : t.at(0));
        EXPECT_EQ(g.isBlank(1, 1), vb::Trim(t).isEmpty());
    }
    // Blank means empty after vb::Trim, so all-space texts long enough to be stored apart still
    // count as blank, while a trailing x does not.
    for (const QString& t : {QStringLiteral("   "), QString(20, u' '), QString(20, u' ') + u'x', QStringLiteral(" \t ")}) {
        g.setText(1, 1, t);
        EXPECT_EQ(g.isBlank(1, 1), vb::Trim(t).isEmpty()) << t.size();
    }
    // Row 7 lies outside the 3x3 grid, yet isBlank, firstChar, number and text read it as empty
    // instead of raising; only setText raises.
    EXPECT_TRUE(g.isBlank(7, 0));
    EXPECT_EQ(g.firstChar(7, 0), QChar());
    g.setText(1, 2, QStringLiteral(" 99.5 m"));
    EXPECT_EQ(g.number(1, 2), 99.5);
    g.setText(1, 2, QStringLiteral("2.5") + QString(20, u' ') + QStringLiteral("1"));   // kept apart: blanks skipped
    // Once the spaces are dropped, the digits of 2.5 and 1 join, so the text reads as 2.51.
    EXPECT_EQ(g.number(1, 2), 2.51);
    EXPECT_EQ(g.number(7, 0), 0);
    EXPECT_EQ(g.text(5, 5), QString());
    // Rows run from 0 to 2 and columns start at 0, so row 3 and column -1 both raise error 381.
    EXPECT_EQ(errorOf([&] { g.setText(3, 0, QStringLiteral("x")); }), 381);
    EXPECT_EQ(errorOf([&] { g.setText(0, -1, QStringLiteral("x")); }), 381);
}

TEST(GridModel, LongTextsReuseTheirStorage) {
    GridModel g(10, 2);
    const QString longText(200, QLatin1Char('L'));
    g.setText(1, 1, longText);
    // This is the byte count with one long text in place. The 500 swaps below must not grow it by
    // more than 64 bytes, which shows that freed long-text slots are reused instead of piling up.
    const size_t after = g.cellBytes();
    for (int i = 0; i < 500; ++i) {
        g.setText(1, 1, longText + QString::number(i % 7));
        g.setText(1, 1, QStringLiteral("short"));
    }
    g.setText(1, 1, longText);
    EXPECT_LE(g.cellBytes(), after + 64);
    // Removing the row frees the text; a text placed after that takes its slot.
    g.removeRow(1);
    // After removeRow(1), a new long text placed in row 2 should take the slot the removed text
    // freed.
    g.setText(2, 1, longText);
    EXPECT_EQ(g.text(2, 1), longText);
    EXPECT_LE(g.cellBytes(), after + 64);
}

TEST(GridModel, RowInsertAndRemoveCarryStylesWithTheRows) {
    GridModel g(5, 3);
    for (int r = 1; r < 5; ++r) g.setText(r, 1, QString::number(r));
    g.setBackColour(2, 1, 13158650);
    g.setBold(3, 2, true);
    // insertRow(2) pushes rows 2 to 4 down by one. The new row 2 has empty text and the default
    // back colour 16777215, and the coloured cell moves to row 3.
    g.insertRow(2);
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(g.text(2, 1), QString());
    EXPECT_EQ(g.backColour(2, 1), 16777215u);
    EXPECT_EQ(g.text(3, 1), QStringLiteral("2"));
    EXPECT_EQ(g.backColour(3, 1), 13158650u);
    EXPECT_TRUE(g.style(4, 2).bold);

    // Removing row 3, which holds the coloured cell, brings the bold cell up from row 4 to row 3,
    // and row 3 shows the default back colour again.
    g.removeRow(3);
    EXPECT_EQ(g.text(3, 1), QStringLiteral("3"));
    EXPECT_TRUE(g.style(3, 2).bold);
    EXPECT_EQ(g.backColour(3, 1), 16777215u);

    // addItem with a row index inserts a row there and fills columns 0, 1 and 2 from the
    // tab-separated fields, pushing the row holding "1" down to row 2.
    g.addItem(QStringLiteral("Left\t2.5\t100.25"), 1);
    EXPECT_EQ(g.text(1, 0), QStringLiteral("Left"));
    EXPECT_EQ(g.text(1, 2), QStringLiteral("100.25"));
    EXPECT_EQ(g.text(2, 1), QStringLiteral("1"));

    // Afterwards rows 4 and 1 match in both text and style.
    g.copyRow(4, 1);
    EXPECT_EQ(g.text(1, 1), g.text(4, 1));
    EXPECT_EQ(g.style(1, 2), g.style(4, 2));
}

TEST(GridModel, ColumnCountChangeKeepsCellsThatRemain) {
    GridModel g(3, 4);
    g.setText(2, 1, QString(30, QLatin1Char('y')));
    g.setText(2, 3, QString(30, QLatin1Char('z')));
    g.setForeColour(2, 1, 255);
    // Shrinking to 2 columns drops column 3, so growing back to 5 returns it empty, while column 1
    // keeps its long text and fore colour.
    g.setCols(2);
    g.setCols(5);
    EXPECT_EQ(g.text(2, 1), QString(30, QLatin1Char('y')));
    EXPECT_EQ(g.foreColour(2, 1), 255u);
    EXPECT_EQ(g.text(2, 3), QString());
    // Cutting the grid to one row leaves only row 0, so the current row, 1 by default, moves to 0.
    g.setRows(1);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.row(), 0);
}

TEST(GridModel, HiddenColumnStillTakesTheCursorAndText) {
    GridModel g(2, 10);
    // A width of 2 or 0 hides a column, while a width of 3 or the default does not; a hidden
    // column can still take the current cell and receive text through setText.
    for (int c = 7; c <= 9; ++c) g.setColWidth(c, 2);
    EXPECT_TRUE(g.isColumnHidden(7));
    EXPECT_FALSE(g.isColumnHidden(6));      // default width
    g.setColWidth(6, 3);
    EXPECT_FALSE(g.isColumnHidden(6));
    g.setColWidth(5, 0);
    EXPECT_TRUE(g.isColumnHidden(5));
    g.setCurrent(1, 7);
    g.setText(QStringLiteral("4"));
    EXPECT_EQ(g.text(1, 7), QStringLiteral("4"));
    g.setColWidth(7, 300);
    EXPECT_FALSE(g.isColumnHidden(7));
}

TEST(GridModel, MergedSpans) {
    GridModel g(4, 5, 2, 1);
    // In Free mode, with row 0 and column 0 allowed to merge, equal neighbouring texts join into
    // one span.
    g.setMergeCells(GridModel::Merge::Free);
    g.setMergeRow(0, true);
    g.setMergeCol(0, true);
    g.setText(0, 0, QStringLiteral("Chn."));
    g.setText(1, 0, QStringLiteral("Chn."));
    g.setText(0, 1, QStringLiteral("Carriage"));
    g.setText(0, 2, QStringLiteral("Carriage"));
    g.setText(0, 3, QStringLiteral("Shoulder"));
    g.setText(1, 1, QStringLiteral("L"));
    g.setText(1, 2, QStringLiteral("L"));  // row 1 does not merge

    auto span = [&](int r, int c) {
        const auto s = g.spanAt(r, c);
        return std::array<int, 4>{s.row0, s.col0, s.row1, s.col1};
    };
    // Each span reads row0, col0, row1, col1. The two "Carriage" cells of row 0 join across
    // columns 1 and 2, "Shoulder" stays alone, and the two "Chn." cells join down rows 0 and 1.
    EXPECT_EQ(span(0, 2), (std::array<int, 4>{0, 1, 0, 2}));
    EXPECT_EQ(span(0, 3), (std::array<int, 4>{0, 3, 0, 3}));
    EXPECT_EQ(span(1, 0), (std::array<int, 4>{0, 0, 1, 0}));
    EXPECT_EQ(span(1, 1), (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(span(3, 4), (std::array<int, 4>{3, 4, 3, 4}));  // empty cells stay single

    // Restricted columns merge down only where the cells to the left agree.
    GridModel h(4, 3, 1, 0);
    h.setMergeCells(GridModel::Merge::RestrictColumns);
    h.setMergeCol(1, true);
    for (int r = 1; r < 4; ++r) h.setText(r, 1, QStringLiteral("same"));
    h.setText(1, 0, QStringLiteral("a"));
    h.setText(2, 0, QStringLiteral("a"));
    h.setText(3, 0, QStringLiteral("b"));
    // Rows 1 and 2 merge because column 0 holds "a" in both. Row 3 has "b" to its left, so the
    // span stops at row 2 even though row 3 holds the same text.
    const auto s = h.spanAt(1, 1);
    EXPECT_EQ(s.row0, 1);
    EXPECT_EQ(s.row1, 2);

    // With merging turned off, every cell is its own span even where the texts agree.
    g.setMergeCells(GridModel::Merge::Never);
    EXPECT_EQ(span(0, 2), (std::array<int, 4>{0, 2, 0, 2}));
}

TEST(GridModel, HiddenGridTellsItsListenersOnceWhenShownAgain) {
    GridModel g(2, 10);
    CountingListener l;
    g.addListener(&l);
    g.setText(1, 1, QStringLiteral("1"));
    EXPECT_EQ(l.cells, 1);

    // Assigning a fresh CountingListener resets the counts in place, so the listener stays
    // registered at the same address.
    l = CountingListener{};
    // While the grid is hidden, 200 addItem calls, 200 colour changes and a removeRow must send no
    // notices at all.
    g.setVisible(false);
    for (int r = 0; r < 200; ++r) g.addItem(QStringLiteral("Left\t") + QString::number(r));
    for (int r = 2; r < 202; ++r) g.setBackColour(r, 1, 13158650);
    g.removeRow(5);
    EXPECT_EQ(l.cells + l.layouts, 0);
    // Showing the grid again sends a single layoutChanged for everything that was missed and no
    // cellsChanged, and visibilityChanged reports false and then true.
    g.setVisible(true);
    EXPECT_EQ(l.layouts, 1);
    EXPECT_EQ(l.cells, 0);
    EXPECT_EQ(l.visibility, (std::vector<bool>{false, true}));

    // Hiding and showing with nothing changed in between repaints nothing.
    l = CountingListener{};
    g.addItem(QStringLiteral("Right\t3"));
    EXPECT_EQ(l.layouts, 1);
    // Hiding and then showing with no change in between must not add a second layoutChanged.
    g.setVisible(false);
    g.setVisible(true);
    EXPECT_EQ(l.layouts, 1);
    g.removeListener(&l);
}

TEST(GridModel, AddItemAtABadRowLeavesTheGridShownAndUnchanged) {
    GridModel g(3, 2);
    CountingListener l;
    g.addListener(&l);
    // Row 9 is beyond the 3 rows, so the call raises 30009. The grid must still be shown and
    // unchanged, and a later setText must still notify the listener once.
    EXPECT_EQ(errorOf([&] { g.addItem(QStringLiteral("x"), 9); }), 30009);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.rows(), 3);
    g.setText(1, 1, QStringLiteral("seen"));
    EXPECT_EQ(l.cells, 1);
    g.removeListener(&l);
}

TEST(GridModel, CurrentCellAndSelection) {
    GridModel g(6, 4);
    // A new grid starts with the current cell at row 1, column 1.
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 1);
    g.setCurrent(4, 3);
    // With the anchor at row 2, column 1 and the current cell at row 4, column 3, selTop,
    // selBottom, selLeft and selRight give the bounds in order.
    g.setRowSel(2);
    g.setColSel(1);
    EXPECT_EQ(g.selTop(), 2);
    EXPECT_EQ(g.selBottom(), 4);
    EXPECT_EQ(g.selLeft(), 1);
    EXPECT_EQ(g.selRight(), 3);
    g.setRow(3);  // collapses the selection
    EXPECT_EQ(g.rowSel(), 3);
    // Row 6 is one past the last of the 6 rows and raises 30009; column -1 raises 30010.
    EXPECT_EQ(errorOf([&] { g.setRow(6); }), 30009);
    EXPECT_EQ(errorOf([&] { g.setCol(-1); }), 30010);
    g.setCurrent(5, 2);
    // Removing the last row while it is current moves the current row up to 4.
    g.removeRow(5);
    EXPECT_EQ(g.row(), 4);
}

TEST(GridModel, ColoursAndFontFlags) {
    GridModel g(3, 3);
    // Row 0 takes the fixed back colour, and other rows take the default 16777215.
    EXPECT_EQ(g.backColour(0, 1), g.fixedBackColour());
    EXPECT_EQ(g.backColour(1, 1), 16777215u);
    g.setForeColour(1, 1, 255);
    g.setForeColour(2, 2, 65280);
    // setAllForeColour overrides colours that were set cell by cell, and a second call overrides
    // the first.
    g.setAllForeColour(0);
    EXPECT_EQ(g.foreColour(1, 1), 0u);
    EXPECT_EQ(g.foreColour(2, 2), 0u);
    g.setAllForeColour(255);
    EXPECT_EQ(g.foreColour(2, 2), 255u);
    g.setStrike(1, 2, true);
    g.setCellFontSize(1, 2, 12);
    g.setAlignment(1, 2, Align::Centre);
    g.setVAlignment(1, 2, ui::VAlign::Top);
    const auto s = g.style(1, 2);
    EXPECT_TRUE(s.strike);
    EXPECT_FLOAT_EQ(s.fontSize, 12);
    EXPECT_EQ(s.align, Align::Centre);
    EXPECT_EQ(s.valign, ui::VAlign::Top);
    // A font size of 0 is refused with error 5.
    EXPECT_EQ(errorOf([&] { g.setFontSize(0); }), 5);
}
