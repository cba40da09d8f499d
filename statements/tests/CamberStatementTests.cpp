// The camber-correction statement and its workbook.
#include "StatementFixture.h"
#include "platform/files/TextFile.h"
#include "platform/sheet/XlsxReader.h"
#include "statements/CamberStatement.h"
#include "statements/DistanceOverride.h"
#include "statements/StatementRanges.h"
#include "statements/StatementGrid.h"

#include <QJsonArray>

using namespace stmt;
using namespace stmttest;

namespace {

// A section whose left side has camber-correction area `area`: formation
// a / 2 above the ground over a 2 m carriageway.
StoredSection flat(const QString& chn, double area) {
    // Ground 100 and formation 100 + area / 2. For area 2 the height is 1 at both readings, and
    // the 2 m strip gives 2 × (1 + 1) / 2 = 2.
    StoredSection s = section(chn, 100, 100 + area / 2);
    // Only the left width is set, so the right area is 0 and the row's total equals area.
    s.row.LExCrW = 2;
    s.readings = {reading("C", 0, 100, 100 + area / 2), reading("L", 2, 100, 100 + area / 2)};
    return s;
}

// Each test starts from a fresh folder and a grid laid out as the window lays it out.
struct CamberTest : FolderFixture {
    ui::GridModel g;
    void SetUp() override {
        FolderFixture::SetUp();
        layCamberGrid(g);
    }
    CamberOutcome show(const std::vector<StoredSection>& rows, const QString& digits = "2") {
        // The range is always 00-000 to 00-050; the rows passed in decide what the grid shows,
        // even chainages outside that range.
        return showCamberStatement(g, {"00-000", "00-050"}, rows, digits, folder());
    }

    // Three chainages:
    //   00-000  left 2 × (0.2 + 0.2) / 2 = 0.4, right 2 × (0 + 0.2) / 2 = 0.2
    //   00-030  left 1.5 × (0.10 + 0.05) / 2 + 2.0 × (0.05 − 0.05) / 2 = 0.1125 (out to 3.5)
    //   00-050  right 1.5 × (0.3 + 0.3) / 2 + 1.5 × (0.3 + 0.1) / 2 = 0.75 (out to 3.0), distance 25 by override
    // Quantities 30 × (0.1125 + 0.6) / 2 = 10.6875 and 25 × (0.75 + 0.1125) / 2 = 10.78125.
    std::vector<StoredSection> threeChainages() {
        StoredSection a = section("00-000", 100, 100.2);
        a.row.LExCrW = a.row.RExCrW = 2;
        a.readings = {reading("C", 0, 100, 100.2), reading("L", 2, 100, 100.2), reading("R", 2, 100, 100.0)};
        // Ground 100.90 and formation 101.00 at the centre give the height of 0.10 in the first
        // term of the 00-030 left area.
        StoredSection b = section("00-030", 100.90, 101.00);
        b.row.LExCrW = 3.5;
        b.readings = {reading("C", 0, 100.90, 101.00), reading("L", 1.5f, 100.90, 100.95),
                      reading("L", 3.5f, 101.00, 100.95), reading("L", 6.0f, 101.0, 100.0)};
        StoredSection c = section("00-050", 100, 100.3);
        c.row.RExCrW = 3;
        // Rem2 holds the distance override: 25 replaces the 20 m the chainages give, and the cell
        // is painted yellow.
        c.row.Rem2 = "25";
        // The reading at 5.0 lies beyond the 3 m width and is not counted.
        c.readings = {reading("C", 0, 100, 100.3), reading("R", 1.5f, 100, 100.3), reading("R", 3.0f, 100, 100.1),
                      reading("R", 5.0f, 100, 99)};
        return {a, b, c};
    }
};

TEST_F(CamberTest, ThreeChainagesWithAnOverrideAndTheirWorkbook) {
    const CamberOutcome out = show(threeChainages());
    ASSERT_EQ(out.result, CamberOutcome::Result::Done);
    ASSERT_EQ(g.rows(), 5);
    // The first chainage has no distance (--), and no mean area or quantity.
    EXPECT_EQ(rowTexts(g, 1, 0, 7), (QStringList{"1", "00-000", "--", "0.40", "0.20", "0.60", "", ""}));
    // Mean (0.1125 + 0.6) / 2 = 0.35625 is shown as 0.36, and 30 × 0.35625 = 10.6875 as 10.69;
    // both come from the unrounded areas.
    EXPECT_EQ(rowTexts(g, 2, 0, 7), (QStringList{"2", "00-030", "30.00", "0.11", "0.00", "0.11", "0.36", "10.69"}));
    EXPECT_EQ(rowTexts(g, 3, 0, 7), (QStringList{"3", "00-050", "25.00", "0.00", "0.75", "0.75", "0.43", "10.78"}));
    EXPECT_EQ(g.backColour(3, ccol::Dist), kYellow);
    // The total is 10.6875 + 10.78125 = 21.46875, shown as 21.47.
    EXPECT_EQ(rowTexts(g, 4, 0, 7), (QStringList{"", "", "", "", "", "", "", "21.47"}));
    // tmp2.tmp receives the range's two ends, each line ending in CR LF.
    EXPECT_EQ(bytes("tmp2.tmp"), "00-000\r\n00-050\r\n");

    const QString file = camberWorkbookPath(folder(), {"00-000", "00-050"});
    EXPECT_EQ(file, path("CamberCorraction00-000TO00-050.xlsx"));
    ASSERT_TRUE(writeCamberWorkbook(file, g, "Village road"));
    const sheet::SheetCells c = sheet::XlsxReader(file).readSheet("Sheet1");
    EXPECT_EQ(c.at("A1").text, "Village road");
    EXPECT_TRUE(c.at("A2").bold);
    EXPECT_EQ(c.at("G3").text, "Quantity");
    // The first data row's distance is left empty in the sheet rather than holding --.
    EXPECT_TRUE(c.at("B4").isEmpty());
    EXPECT_EQ(c.at("E4").number, 0.6);
    // Formulas over the areas as the grid shows them; the overridden
    // distance as its value.
    expectFormulas(c, {{"B5", "=(A5-A4)*1000", 30}, {"F5", "=(E5+E4)/2", 0.355}, {"G5", "=$B5*F5", 10.65},
                       {"F6", "=(E6+E5)/2", 0.43},   {"G6", "=$B6*F6", 10.75},    {"G7", "=Sum(G5:G6)", 21.4}});
    // Row 6 holds the overridden 25 as a plain number, while B5 derives 30 from the chainages.
    EXPECT_EQ(c.at("B6").formula, "");
    EXPECT_EQ(c.at("B6").number, 25);
    EXPECT_EQ(c.at("A7").text, "Total");
    // The sheet's formulas use the rounded areas, so its total is 10.65 + 10.75 = 21.4, not the
    // grid's 21.47.
    EXPECT_TRUE(c.at("G7").bold);

    // The openpyxl cross-check runs only where python3 with openpyxl is installed; otherwise the
    // test skips after the built-in reader's checks.
    if (!haveOpenpyxl()) GTEST_SKIP() << "python3 with openpyxl is not installed";
    const QJsonObject r = openpyxlRead(file);
    const QJsonObject cells = r["cells"].toObject();
    EXPECT_EQ(cells["G6"].toArray()[0].toString(), "=$B6*F6");
    EXPECT_EQ(cells["B6"].toArray()[1].toString(), "n");
    // Column A holds 00-030 as 0.03, so B5's factor of 1000 yields 30.
    EXPECT_DOUBLE_EQ(cells["A5"].toArray()[0].toDouble(), 0.03);
    EXPECT_TRUE(cells["A7"].toArray()[2].toBool());
    EXPECT_EQ(r["footer"].toString(), "Tovrik");
    // Rows 3 and 4, the headings, are the print titles.
    EXPECT_EQ(r["titles"].toString(), "$3:$4");
}

TEST_F(CamberTest, SideWalks) {
    StoredSection s = threeChainages()[1];
    EXPECT_NEAR(camberSideArea(s, true), 0.1125, 1e-9);
    EXPECT_EQ(camberSideArea(s, false), 0); // no width on the right
    // A width a 32-bit offset cannot hold exactly still ends the walk there.
    s.row.LExCrW = 3.3;
    // The second strip spans 3.3 − 1.5 = 1.8 m with a mean height of zero, so the area stays
    // 0.1125.
    s.readings[2].oft = 3.3f;
    const double to33 = 1.5 * (0.10 + 0.05) / 2 + 1.8 * (0.05 - 0.05) / 2;
    EXPECT_NEAR(camberSideArea(s, true), to33, 1e-9);
    // A width between readings: out to the first reading beyond it. Signed:
    // the strip from 3.5 to 6.0 lies below the ground: 2.5 × (−0.05 − 1.0) / 2.
    s.readings[2].oft = 3.5f;
    s.row.LExCrW = 4;
    // At 3.5 the formation is 0.05 below the ground and at 6.0 it is 1.0 below, so the added strip
    // is negative and the area drops under 0.1125.
    EXPECT_NEAR(camberSideArea(s, true), 0.1125 - 2.5 * 1.05 / 2, 1e-9);
    // Without a centre reading: nothing.
    s.readings.erase(s.readings.begin());
    // The first reading was the centre one, so there is nothing to measure from.
    EXPECT_EQ(camberSideArea(s, true), 0);
}

TEST_F(CamberTest, FormatsDistancesAndRepeats) {
    // Total areas 2, 4 and 6 at distances 10 and 20: 30 and 100, total 130.
    std::vector<StoredSection> rows = {flat("02-530", 2), flat("02-540", 9), flat("02-540X", 4), flat("02-560", 6)};
    // With 0 digits the areas show as whole numbers, while distances and the total keep two places
    // (10.00, 130.00).
    show(rows, "0");
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(rowTexts(g, 1, 0, 7), (QStringList{"1", "02-530", "--", "2.00", "0.00", "2.00", "", ""}));
    EXPECT_EQ(rowTexts(g, 2, 1, 7), (QStringList{"02-540X", "10.00", "4", "0", "4", "3", "30"}));
    EXPECT_EQ(rowTexts(g, 3, 1, 7), (QStringList{"02-560", "20.00", "6", "0", "6", "5", "100"}));
    // The total is 30 + 100 = 130.
    EXPECT_EQ(g.text(4, ccol::Qnty), "130.00");

    struct Case {
        const char* rem2;
        const char* dist;
        bool yellow;
    };
    // A blank override keeps the computed 20.00; text that is not a number gives a distance of
    // 0.00 and is still marked yellow.
    for (const Case& c : {Case{"  ", "20.00", false}, Case{"abc", "0.00", true}}) {
        rows[3].row.Rem2 = QString::fromLatin1(c.rem2);
        show(rows, "2");
        EXPECT_EQ(g.text(3, ccol::Dist), c.dist);
        EXPECT_EQ(g.backColour(3, ccol::Dist) == kYellow, c.yellow);
    }
}

TEST_F(CamberTest, EmptyRangeAndStartRange) {
    show({flat("00-000", 1), flat("00-020", 1)});
    // With the file removed, the later check shows that an empty statement does not write
    // tmp2.tmp.
    QFile::remove(path("tmp2.tmp"));
    EXPECT_EQ(show({}).result, CamberOutcome::Result::NoRows);
    // The four rows match the two-chainage statement shown before: a heading, two chainages and
    // the total.
    EXPECT_EQ(g.rows(), 4);
    EXPECT_FALSE(files::exists(path("tmp2.tmp")));

    const core::ChainageRange all{"00-000", "02-500"};
    // Without sst.zq1 the given range comes back unchanged.
    EXPECT_EQ(restoredRange(folder(), all), all);
    files::writeBytesAtomic(path("sst.zq1"), "00-100\r\n");
    // One line is not enough: the file must hold both ends.
    EXPECT_EQ(restoredRange(folder(), all), all);
    files::writeBytesAtomic(path("sst.zq1"), "00-100\r\n00-200\r\n");
    EXPECT_EQ(restoredRange(folder(), all), (core::ChainageRange{"00-100", "00-200"}));
}

TEST_F(CamberTest, DistanceOverrideKey) {
    show({flat("00-000", 1), flat("00-020", 1), flat("00-050", 1)});
    g.setCurrent(3, ccol::Dist);
    // The prompt names the chainages of the row and of the row above it; a cancelled input leaves
    // the cell at 30.00.
    dialogs().expectInput("Enter New Value for Distance between Chainage 00-020 & 00-050    ", std::nullopt);
    EXPECT_FALSE(askDistanceOverride(g, ccol::Dist));
    EXPECT_EQ(g.text(3, ccol::Dist), "30.00");
    dialogs().expectInput("Chainage 00-020 & 00-050", "12");
    const auto change = askDistanceOverride(g, ccol::Dist);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->rem2(), "12");
    EXPECT_EQ(g.text(3, ccol::Dist), "12.00");
    EXPECT_EQ(g.text(3, ccol::Qnty), "30.00"); // the quantity waits for Show
    // The workbook takes the typed distance at once.
    ASSERT_TRUE(writeCamberWorkbook(path("typed"), g, "x"));
    // G6 = B6 × F6 = 12 × 1 with a mean area of 1, so the workbook shows 12 while the grid's
    // quantity still reads 30.
    EXPECT_EQ(sheet::XlsxReader(path("typed.xlsx")).readSheet("Sheet1").at("G6").number, 12);
    // A statement of one chainage sums nothing.
    show({flat("00-000", 1)});
    // Writing to the same name again asks before overwriting, and the test answers Yes.
    dialogs().expectMessage("already exists", ui::Answer::Yes);
    ASSERT_TRUE(writeCamberWorkbook(path("typed"), g, "x"));
    const sheet::CellValue total = sheet::XlsxReader(path("typed.xlsx")).readSheet("Sheet1").at("G5");
    // With one chainage the Total cell has no Sum formula and holds 0.
    EXPECT_EQ(total.formula, "");
    EXPECT_EQ(total.number, 0);
}

} // namespace
