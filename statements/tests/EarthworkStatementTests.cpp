// The earthwork statement: rows, carried values, options, totals and labels.
#include "StatementFixture.h"
#include "core/StatementRange.h"
#include "core/clsOrvaneG2.h"
#include "platform/files/TextFile.h"
#include "statements/EarthworkStatement.h"
#include "statements/StatementGrid.h"
#include "tests/support/ErrorOf.h"

using namespace stmt;
using namespace stmttest;

namespace {

// The fixture keeps one statement and one set of options for the whole test. Tests change `o`
// between calls, and each `show` redraws the same grid, so a later call can be checked against
// what an earlier call left behind.
struct StatementTest : FolderFixture {
    EarthworkStatement s;
    StatementOptions o;

    // Every call covers the range "00-000" to "99-999" and passes an empty folder. Tests that
    // check the range file call `s.show` directly with `folder()` instead.
    StatementOutcome show(const std::vector<StoredSection>& rows) {
        return s.show({"00-000", "99-999"}, rows, o, QString());
    }
    const ui::GridModel& g() const { return s.MSFGS; }
    QString at(int r, int c) const { return s.MSFGS.text(r, c); }
};

TEST_F(StatementTest, CuttingByAverageEndAreas) {
    // Cutting areas 10, 20 and 0 at 20 m: quantities 20 × 15 = 300 and
    // 20 × 10 = 200; the first row has no distance.
    const StatementOutcome out = show({section("00-000", 100, 99, 10), section("00-020", 100, 99, 20),
                                       section("00-040", 100, 99, 0)});
    ASSERT_EQ(out.result, StatementOutcome::Result::Done);
    // Five rows: the header in row 0, one row for each of the three sections, and the Total row
    // last.
    ASSERT_EQ(g().rows(), 5);
    EXPECT_EQ(rowTexts(g(), 1, sc::Index, sc::FlQty),
              (QStringList{"1", "00-000", "100", "99", "--", "1.00", "--", "10", "--", "--", "--", "--", "--"}));
    EXPECT_EQ(rowTexts(g(), 2, sc::Dist, sc::CtQty), (QStringList{"20.00", "20", "15", "300"}));
    EXPECT_EQ(rowTexts(g(), 3, sc::Dist, sc::CtQty), (QStringList{"20.00", "--", "10", "200"}));
    // The first row leaves the gutter mean and camber quantity empty.
    EXPECT_EQ(at(1, sc::GMean), "");
    EXPECT_EQ(at(1, sc::CCQty), "");
    EXPECT_EQ(at(1, sc::GutQty), "--");
    EXPECT_EQ(rowTexts(g(), 4, sc::Chn, sc::CCQty),
              (QStringList{"Total", "", "", "", "", "", "", "", "500.00", "", "", "0.00", "", "", "", "", "", "",
                           "0.00", "", "", "0.00"}));
    EXPECT_EQ(at(4, sc::Index), "");
    EXPECT_EQ(out.lblFQ, (std::array<QString, 4>{"0.00", "500.00", "0.00", "500.00"}));
    EXPECT_TRUE(out.chkCut);
    EXPECT_FALSE(out.chkFill);
    EXPECT_FALSE(out.chkGutter);
    EXPECT_TRUE(s.valid());
    EXPECT_EQ(s.total(sc::CtQty), "500.00");
}

// A number in Rem2 replaces the 20 m gap and marks the cell yellow. Blank text keeps the gap. Text
// with no number gives 0.00 and no quantity. Leading spaces and a trailing unit are read past, so
// 12.5 × 15 = 187.5.
TEST_F(StatementTest, DistanceOverridesFromRem2) {
    struct Case {
        const char* rem2;
        const char* dist;
        bool yellow;
        const char* qty;
    };
    // Cutting 10 and 20: mean 15.
    const Case cases[] = {
        {"25", "25.00", true, "375"},
        {"   ", "20.00", false, "300"},
        {"abc", "0.00", true, "--"},
        {" 12.5m", "12.50", true, "187.5"},
    };
    // The same statement and options serve every case, and each `show` builds the grid again from
    // the two sections.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rem2);
        StoredSection second = section("00-020", 100, 99, 20);
        second.row.Rem2 = QString::fromLatin1(c.rem2);
        show({section("00-000", 100, 99, 10), second});
        EXPECT_EQ(at(2, sc::Dist), c.dist);
        EXPECT_EQ(g().backColour(2, sc::Dist) == kYellow, c.yellow);
        EXPECT_EQ(at(2, sc::CtQty), c.qty);
    }
}

// "00-100" and "00-100X" both read as 100 m, so the later one takes the row and the area of 50
// drops out. The quoted chainage keeps its quote in the grid, and its gap is measured from 100 m.
TEST_F(StatementTest, RepeatedChainageKeepsTheLastEntry) {
    StoredSection quoted = section("00-300\"", 100, 99, 4);
    const StatementOutcome out = show({section("00-000", 100, 99, 2), section("00-100", 100, 99, 50),
                                       section("00-100X", 100, 99, 6), quoted});
    ASSERT_EQ(out.result, StatementOutcome::Result::Done);
    ASSERT_EQ(g().rows(), 5);
    EXPECT_EQ(at(2, sc::Chn), "00-100X");
    EXPECT_EQ(at(2, sc::Dist), "100.00");
    EXPECT_EQ(at(2, sc::CtQty), "400"); // 100 × (6 + 2) / 2
    EXPECT_EQ(at(3, sc::Chn), "00-300\"");
    EXPECT_EQ(at(3, sc::Dist), "200.00");
    EXPECT_EQ(at(3, sc::CtQty), "1000"); // 200 × (4 + 6) / 2
}

// With `chkCutArea` set, the gutter readings LgA and RgA are subtracted from each cutting area
// before the areas are shown and averaged.
TEST_F(StatementTest, CuttingWithoutGutter) {
    o.chkCutArea = true;
    StoredSection a = section("00-000", 100, 99, 1.00);
    a.row.LgA = 1.03;
    StoredSection b = section("00-010", 100, 99, 1.00);
    b.row.LgA = 0.60;
    b.row.RgA = 0.50;
    const StatementOutcome out = show({a, b});
    // 1.00 − 1.03 lies within 0.05 of 0: shown as 0, not marked.
    EXPECT_EQ(at(1, sc::CtArea), "0");
    EXPECT_NE(g().backColour(1, sc::CtArea), kYellow);
    // 1.00 − 1.10 = −0.1 stays, marked, and enters the mean: (−0.1 + 0) / 2.
    EXPECT_EQ(at(2, sc::CtArea), "-0.1");
    EXPECT_EQ(g().backColour(2, sc::CtArea), kYellow);
    EXPECT_EQ(at(2, sc::CtMean), "-0.05");
    EXPECT_EQ(at(2, sc::CtQty), "-0.5");
    // Gutter mean (1.10 + 1.03) / 2 = 1.065, quantity 10.65.
    EXPECT_EQ(at(2, sc::TotGut), "1.1");
    EXPECT_EQ(at(2, sc::GMean), "1.065");
    EXPECT_EQ(at(2, sc::GutQty), "10.65");
    EXPECT_EQ(out.lblFQ[1], "-0.50");  // the cutting already leaves the gutter out
    EXPECT_EQ(out.lblFQ[3], "10.15");  // with it
    // The same two sections are shown again without the subtraction. The gutter now comes off only
    // in the labels.
    o.chkCutArea = false;
    const StatementOutcome full = show({a, b});
    EXPECT_EQ(at(2, sc::CtArea), "1");
    EXPECT_EQ(full.lblFQ[1], "-0.65"); // 10 − 10.65
    EXPECT_EQ(full.lblFQ[3], "10.00");
}

// With `chkSkip`, a section whose formation level is not below ground level drops out. Numbering
// goes on at 2, and the gap runs back to the last kept section: 40 × (10 + 20) / 2 = 600.
TEST_F(StatementTest, NullSectionsSkipped) {
    o.chkSkip = true;
    show({section("00-000", 100, 99, 10), section("00-020", 100, 100), section("00-040", 100, 99, 20)});
    ASSERT_EQ(g().rows(), 4);
    EXPECT_EQ(at(2, sc::Chn), "00-040");
    EXPECT_EQ(at(2, sc::Index), "2");
    EXPECT_EQ(at(2, sc::Dist), "40.00");
    EXPECT_EQ(at(2, sc::CtQty), "600");

    // A range ending with a null section: the Total row holds the totals alone.
    show({section("00-000", 100, 99, 10), section("00-020", 100, 99, 20), section("00-040", 100, 101)});
    ASSERT_EQ(g().rows(), 4);
    // The skipped last section leaves no row of its own. Its place is taken by the Total row, with
    // blank index and chainage cells before the totals.
    EXPECT_EQ(rowTexts(g(), 3, sc::Index, sc::CtArea), (QStringList{"", "Total", "", "", "", "", "", ""}));
    EXPECT_EQ(at(3, sc::CtQty), "300.00");

    // Every section null: the Total row is row 1.
    show({section("00-000", 100, 100), section("00-020", 100, 101)});
    ASSERT_EQ(g().rows(), 2);
    EXPECT_EQ(rowTexts(g(), 1, sc::Index, sc::CtQty),
              (QStringList{"", "Total", "", "", "", "", "", "", "", "0.00"}));
}

// The text of the digit box sets how the areas are rounded. The cases expect two places for "2",
// three for "5", and whole numbers for "-1" and an empty box. The mean is taken from the rounded
// areas, for example (1.23 + 2.34) / 2 = 1.785.
TEST_F(StatementTest, AreaDigitsOfTheDigitBox) {
    struct Case {
        const char* digits;
        const char* first;
        const char* second;
        const char* mean; // one decimal more than the areas
    };
    const Case cases[] = {
        {"2", "1.23", "2.34", "1.785"},
        {"5", "1.235", "2.345", "1.79"},
        {"-1", "1", "2", "1.5"},
        {"", "1", "2", "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        o.cboDigit = QString::fromLatin1(c.digits);
        show({section("00-000", 100, 99, 1.23456), section("00-010", 100, 99, 2.3449)});
        EXPECT_EQ(at(1, sc::CtArea), c.first);
        EXPECT_EQ(at(2, sc::CtArea), c.second);
        EXPECT_EQ(at(2, sc::CtMean), c.mean);
    }
}

// A ground level with no value shows as 0, like a zero level. The height columns stay "--" unless
// the two levels differ; 100.5 − 100 gives 0.50.
TEST_F(StatementTest, EmptyLevelsShowNoHeights) {
    StoredSection s1 = section("00-000", 0, 0, 10);
    s1.row.Grl.reset();
    const StatementOutcome out = show({s1, section("00-020", 100, 100.5, 0, 3)});
    ASSERT_EQ(out.result, StatementOutcome::Result::Done);
    EXPECT_EQ(rowTexts(g(), 1, sc::Grl, sc::DtCut), (QStringList{"0", "0", "--", "--"}));
    EXPECT_EQ(rowTexts(g(), 2, sc::Grl, sc::DtCut), (QStringList{"100", "100.5", "0.50", "--"}));
}

// 1000 m at a mean of 20 gives 20000. The cutting-quantity column widens to 950 and the filling
// column keeps 720. The labels add thousands separators.
TEST_F(StatementTest, LargeTotalsWidenTheirColumns) {
    const StatementOutcome out = show({section("00-000", 100, 99, 20), section("01-000", 100, 99, 20)});
    EXPECT_EQ(at(3, sc::CtQty), "20000.00");
    EXPECT_EQ(g().colWidth(sc::CtQty), 950);
    EXPECT_EQ(g().colWidth(sc::FlQty), 720);
    EXPECT_EQ(out.lblFQ[1], "20,000.00");
    EXPECT_EQ(out.lblFQ[3], "20,000.00");
}

// A generated project whose totals are worked out in closed form: n sections
// 20 m apart, cutting i and filling n − 1 − i at section i, a gutter of 0.5
// on each side. Cutting = Σ 20 × (i + i − 1) / 2 = 10 (n − 1)², the same for
// filling, gutter = Σ 20 × 1 = 20 (n − 1).
TEST_F(StatementTest, GeneratedProjectTotals) {
    // With n = 51: cutting 10 × 50² = 25000, gutter 20 × 50 = 1000. The label takes the gutter off
    // the cutting, giving 24,000.
    const int n = 51;
    std::vector<StoredSection> rows;
    for (int i = 0; i < n; ++i) {
        StoredSection s = section(G2().FtoS(20.0 * i, 2), 100, 100, i, n - 1 - i);
        s.row.LgA = s.row.RgA = 0.5;
        rows.push_back(s);
    }
    const StatementOutcome out = show(rows);
    EXPECT_EQ(at(n + 1, sc::CtQty), "25000.00");
    EXPECT_EQ(at(n + 1, sc::FlQty), "25000.00");
    EXPECT_EQ(at(n + 1, sc::GutQty), "1000.00");
    EXPECT_EQ(out.lblFQ[1], "24,000.00");
    EXPECT_TRUE(out.chkGutter);
}

// Over 20,000 rows and 400 km the totals and chainages keep their millimetres.
TEST_F(StatementTest, LongRangesKeepTheirPrecision) {
    std::vector<StoredSection> rows;
    for (int i = 0; i <= 20000; ++i) rows.push_back(section(G2().FtoS(20.0 * i, 3), 100, 99, 1.23));
    rows.push_back(section("999-999.990", 100, 99, 1.23));
    rows.push_back(section("1000-000", 100, 99, 1.23));
    show(rows);
    // `t` is the Total row, and `t - 1` is the last section, 0.01 m after "999-999.990".
    const int t = g().rows() - 1;
    EXPECT_EQ(at(t - 1, sc::Dist), "0.01");
    // 400000 × 1.23 + 599999.99 × 1.23 + 0.01 × 1.23 = 1000000 × 1.23
    EXPECT_EQ(at(t, sc::CtQty), "1230000.00");
}

// A reversed range with no sections gives NoRows and writes nothing. A finished run writes the two
// range ends, as given and with the quote, each ending in CR LF.
TEST_F(StatementTest, RangeFileWrittenOnlyWhenDone) {
    const QString file = path("sst.zq1");
    EXPECT_EQ(s.show({"00-500", "00-100"}, {}, o, folder()).result, StatementOutcome::Result::NoRows);
    EXPECT_FALSE(files::exists(file));
    s.show({"00-000", "00-020\""}, {section("00-000", 100, 99, 1), section("00-020", 100, 99, 1)}, o, folder());
    EXPECT_EQ(bytes("sst.zq1"), QByteArray("00-000\r\n00-020\"\r\n"));
}

// The first show fills the grid. The second fails because the broken section's formation level is
// null. The statement then reports itself invalid and gives empty totals, but the earlier grid
// comes back visible and unchanged, and no range file appears.
TEST_F(StatementTest, FailedRunPutsTheGridBack) {
    show({section("00-000", 100, 99, 10), section("00-020", 100, 99, 20)});
    // The grid is copied by value, so its first 23 columns can be compared row by row after the
    // failed run.
    const ui::GridModel before = g();
    o.chkImagine = true;
    StoredSection broken = section("00-020", 100, 99, 20);
    broken.row.FRL.reset();
    const StatementOutcome out = s.show({"00-000", "00-040"}, {section("00-000", 100, 101, 10), broken}, o, folder());
    EXPECT_EQ(out.result, StatementOutcome::Result::Failed);
    EXPECT_EQ(out.message, "Invalid use of Null");
    EXPECT_FALSE(s.valid());
    EXPECT_EQ(s.total(sc::CtQty), "");
    EXPECT_TRUE(g().isVisible());
    ASSERT_EQ(g().rows(), before.rows());
    for (int r = 0; r < before.rows(); ++r) EXPECT_EQ(rowTexts(g(), r, 0, 22), rowTexts(before, r, 0, 22));
    EXPECT_FALSE(files::exists(path("sst.zq1")));
}

// Sections handed out one at a time: a source that fails (the database) puts
// the grid back and the failure reaches the window as it is; the statement
// before stays valid.
TEST_F(StatementTest, FailedSourcePutsTheGridBackAndRaises) {
    show({section("00-000", 100, 99, 10), section("00-020", 100, 99, 20)});
    const ui::GridModel before = g();
    int handed = 0;
    // The source hands out two sections and raises on its third call. The error leaves `show` as
    // it is, instead of becoming a Failed outcome, and the earlier statement stays valid.
    const SectionSource failing(3, [&](StoredSection& r) {
        if (handed == 2) vb::raise(vb::err::NoCurrentRecord);
        r = section(handed++ == 0 ? "00-000" : "00-020", 100, 101, 5);
        return true;
    });
    EXPECT_EQ(testsupport::errorOf([&] { s.show({"00-000", "00-040"}, failing, o, folder()); }),
              vb::err::NoCurrentRecord);
    EXPECT_TRUE(s.valid());
    EXPECT_TRUE(g().isVisible());
    ASSERT_EQ(g().rows(), before.rows());
    for (int r = 0; r < before.rows(); ++r) EXPECT_EQ(rowTexts(g(), r, 0, 22), rowTexts(before, r, 0, 22));
    EXPECT_FALSE(files::exists(path("sst.zq1")));
}

// `sideLayout` swaps in a 27-column layout ending in "Layer", blanks the totals and leaves the
// statement invalid. The next `show` restores all `sc::Count` columns. With `chkCamberCorr` set,
// the CC.Qnty column appears at width 720.
TEST_F(StatementTest, SideLayoutUntilTheNextShow) {
    show({section("00-000", 100, 99, 10), section("00-020", 100, 99, 20)});
    s.sideLayout();
    EXPECT_EQ(g().cols(), 27);
    EXPECT_EQ(g().text(0, 26), "Layer");
    EXPECT_EQ(at(3, sc::CtQty), "");
    EXPECT_FALSE(s.valid());
    o.chkCamberCorr = true;
    show({section("00-000", 100, 99, 10), section("00-020", 100, 99, 20)});
    EXPECT_EQ(g().cols(), sc::Count);
    EXPECT_EQ(g().text(0, sc::CCQty), "CC.Qnty");
    EXPECT_EQ(g().colWidth(sc::CCQty), 720);
    EXPECT_EQ(at(3, sc::CtQty), "300.00");
}

} // namespace
