// The earthwork statement workbook, read back by our reader and by openpyxl.
#include "StatementFixture.h"
#include "core/clsOrvaneG2.h"
#include "platform/sheet/XlsxReader.h"
#include "statements/EarthworkStatement.h"
#include "statements/ExportSupport.h"
#include "statements/StatementGrid.h"
#include "statements/StatementWorkbook.h"

#include <QJsonArray>

using namespace stmt;
using namespace stmttest;

namespace {

struct WorkbookTest : FolderFixture {
    // The statement is filled once in SetUp, and every test writes its grid MSFGS, so tests differ
    // only in the export options and the file name.
    EarthworkStatement s;
    // Each test may set fields of these export options before calling write; `x = {}` puts them
    // back to their defaults.
    StatementExportOptions x;

    // Three chainages; the second has a distance override of 25 m.
    //          cut  fill  gutter (L + R)
    // 00-000   10   --    0.5 + 0.5
    // 00-020   20   2     0.5 + 0.5   distance 25: cut 25 × 15, fill 25 × 1, gutter 25 × 1
    // 00-050   --   4     1 + 0       distance 30: cut 30 × 10, fill 30 × 3, gutter 30 × 1
    void SetUp() override {
        FolderFixture::SetUp();
        std::vector<StoredSection> rows = {section("00-000", 100, 99, 10), section("00-020", 100, 99, 20, 2),
                                           section("00-050", 100, 99, 0, 4)};
        rows[0].row.LgA = rows[0].row.RgA = rows[1].row.LgA = rows[1].row.RgA = 0.5;
        rows[2].row.LgA = 1;
        // Rem2 carries the distance override. Cut quantity: 25 × (10 + 20) / 2 = 375, plus 30 ×
        // (20 + 0) / 2 = 300, which gives the 675 checked below.
        rows[1].row.Rem2 = "25";
        // ASSERT ends the test here if the run is not Done, so no test ever writes a half-built
        // statement.
        ASSERT_EQ(s.show({"00-000", "00-050"}, rows, {}, QString()).result, StatementOutcome::Result::Done);
        ASSERT_EQ(s.total(sc::CtQty), "675.00");
    }

    // The path is passed without an extension; the reader opens name + ".xlsx" and returns Sheet1.
    // EXPECT_TRUE lets a failed write still reach the reads that follow.
    sheet::SheetCells write(const QString& name = "book") {
        EXPECT_TRUE(writeStatementWorkbook(path(name), s.MSFGS, x, "Road from A to B, km 0-1"));
        return sheet::XlsxReader(path(name + ".xlsx")).readSheet("Sheet1");
    }
};

TEST_F(WorkbookTest, FormulasOverTheSheetsOwnCells) {
    const sheet::SheetCells c = write();
    EXPECT_EQ(c.at("A1").text, "Road from A to B, km 0-1");
    EXPECT_TRUE(c.at("A2").bold);
    EXPECT_EQ(c.merges, (QStringList{"A1:M1", "C3:E3", "F3:H3", "I3:M3"}));
    EXPECT_EQ(c.at("C3").text, "Cutting(with Gut.)");
    EXPECT_EQ(c.at("I3").text, "Gutter");
    EXPECT_EQ(c.at("K4").text, "Total");
    // The first chainage: areas and the gutter total only.
    EXPECT_EQ(c.at("A5").number, 0);
    EXPECT_EQ(c.at("A5").numberFormat, "##0.000#");
    EXPECT_TRUE(c.at("B5").isEmpty());
    // The "--" shown for an empty area is stored as a number and not as text, so the sums still
    // count it.
    EXPECT_EQ(c.at("F5").type, sheet::CellValue::Type::Number); // "--" is 0.000
    EXPECT_EQ(c.at("K5").formula, "=(I5+J5)");
    EXPECT_TRUE(c.at("D5").isEmpty());
    // Each triple is a cell, its formula and its computed value. B7 is (0.050 − 0.020) × 1000 =
    // 30. L6 is (1 + 1) / 2. M8 is 25 × 1 + 30 × 1 = 55, and H8 is 25 × 1 + 30 × 3 = 115.
    expectFormulas(c, {{"B7", "=(A7-A6)*1000", 30}, {"D6", "=(C6+C5)/2", 15},   {"E6", "=$B6*D6", 375},
                       {"G7", "=(F7+F6)/2", 3},     {"H7", "=$B7*G7", 90},      {"L6", "=(K6+K5)/2", 1},
                       {"M7", "=$B7*L7", 30},       {"E8", "=Sum(E5:E7)", 675}, {"H8", "=Sum(H5:H7)", 115},
                       {"M8", "=Sum(M5:M7)", 55}});
    // The overridden distance stays a value.
    EXPECT_EQ(c.at("B6").formula, "");
    EXPECT_EQ(c.at("B6").number, 25);
    EXPECT_EQ(c.at("A8").text, "Total");
    EXPECT_TRUE(c.at("A8").bold);
    EXPECT_TRUE(c.at("E8").bold);
    EXPECT_EQ(c.rowCount, 8);
    // The two header rows, 3 and 4, repeat on every printed page.
    EXPECT_EQ(sheet::XlsxReader(path("book.xlsx")).printTitleRows("Sheet1"), "3:4");

    // Only the openpyxl cross-check is skipped; the checks above it have already run.
    if (!haveOpenpyxl()) GTEST_SKIP() << "python3 with openpyxl is not installed";
    const QJsonObject r = openpyxlRead(path("book.xlsx"));
    const QJsonObject cells = r["cells"].toObject();
    EXPECT_EQ(r["sheet"].toString(), "Sheet1");
    EXPECT_EQ(cells["E6"].toArray()[0].toString(), "=$B6*D6");
    // openpyxl marks a cell's data type with "f" for a formula and "s" for a string.
    EXPECT_EQ(cells["E6"].toArray()[1].toString(), "f");
    EXPECT_EQ(cells["A1"].toArray()[1].toString(), "s");
    EXPECT_DOUBLE_EQ(cells["A7"].toArray()[0].toDouble(), 0.05);
    EXPECT_TRUE(cells["M8"].toArray()[2].toBool());
    EXPECT_EQ(r["merges"].toArray(), (QJsonArray{"A1:M1", "C3:E3", "F3:H3", "I3:M3"}));
    EXPECT_EQ(r["titles"].toString(), "$3:$4");
    EXPECT_EQ(r["footer"].toString(), ""); // a one-page statement
}

TEST_F(WorkbookTest, ValuesWithoutFormulas) {
    x.chkWithFormula = false;
    x.chkGFrl = true;
    x.chkCamCor = true;
    const sheet::SheetCells c = write();
    // A, B, levels C and D, cutting E..G, filling H..J, gutter K..O, camber P..R.
    EXPECT_EQ(c.merges, (QStringList{"A1:R1", "E3:G3", "H3:J3", "K3:O3", "P3:R3"}));
    EXPECT_EQ(c.at("C3").text, "O.G.L.");
    EXPECT_EQ(c.at("D5").number, 99);
    EXPECT_EQ(c.at("B7").number, 30);
    EXPECT_EQ(c.at("B7").formula, "");
    EXPECT_EQ(c.at("G6").number, 375);
    EXPECT_EQ(c.at("G6").formula, "");
    // The gutter total stays a formula.
    EXPECT_EQ(c.at("M6").formula, "=(K6+L6)");
    EXPECT_EQ(c.at("R8").formula, "=Sum(R5:R7)");
    // The camber column is summed even though every camber value is 0.
    EXPECT_EQ(c.at("R8").number, 0);
}

TEST_F(WorkbookTest, ColumnsFollowTheOptions) {
    // This is aggregate initialisation of all seven options, with only the sixth set. The sheet
    // keeps just its first two columns, and its Total row has nothing to sum.
    x = {false, false, false, false, false, true, false};
    sheet::SheetCells c = write("none");
    EXPECT_EQ(c.columnCount, 2);
    EXPECT_EQ(c.merges, QStringList{"A1:B1"});
    EXPECT_EQ(c.at("A8").text, "Total");
    EXPECT_TRUE(c.at("B8").isEmpty());

    x = {};
    x.chkCut = false;
    c = write("nocut");
    EXPECT_EQ(c.merges, (QStringList{"A1:J1", "C3:E3", "F3:J3"}));
    EXPECT_EQ(c.at("C3").text, "Filling");
    EXPECT_EQ(c.at("E6").formula, "=$B6*D6");

    x = {};
    x.chkCutArea = true;
    EXPECT_EQ(write("wo").at("C3").text, "Cutting(w/o Gut.)");
}

TEST_F(WorkbookTest, NoSumOverAnEmptyStatementAndFooterOnLongOnes) {
    // Every section null and left out: the grid holds the Total row alone.
    StatementOptions skip;
    skip.chkSkip = true;
    // With chkSkip, sections that have no quantity are left out, so only the Total row follows the
    // header rows.
    ASSERT_EQ(s.show({"00-000", "00-020"}, {section("00-000", 100, 100), section("00-020", 100, 100)}, skip, QString())
                  .result,
              StatementOutcome::Result::Done);
    sheet::SheetCells c = write("empty");
    EXPECT_EQ(c.at("C3").text, "Cutting"); // no gutter quantity
    EXPECT_EQ(c.at("A5").text, "Total");
    EXPECT_EQ(c.rowCount, 5);
    EXPECT_TRUE(c.at("E5").isEmpty());

    if (!haveOpenpyxl()) GTEST_SKIP() << "python3 with openpyxl is not installed";
    // One chainage fewer or more decides the footer: 40 rows add the page/pages code "&P/&N",
    // while 39 fit on one page and add none.
    for (int chainages : {39, 40}) {
        std::vector<StoredSection> rows;
        for (int i = 0; i < chainages; ++i) rows.push_back(section(G2().FtoS(20.0 * i, 2), 100, 99, 1));
        s.show({"00-000", "01-000"}, rows, {}, QString());
        const QString name = QStringLiteral("long%1").arg(chainages);
        write(name);
        EXPECT_EQ(openpyxlRead(path(name + ".xlsx"))["footer"].toString(), chainages == 40 ? "&P/&N" : "");
    }
}

TEST_F(WorkbookTest, ReplacingAskesFirst) {
    // The "../" in the range end does not move the file: it still lands in the fixture folder,
    // named from both ends.
    const QString file = statementWorkbookPath(folder(), {"00-000", "../00-050"});
    EXPECT_EQ(file, path("EarthWork00-000TO00-050.xlsx"));
    ASSERT_TRUE(writeStatementWorkbook(file, s.MSFGS, x, "first"));
    // Answering No to the replace question makes the write fail and keeps the first workbook as it
    // was.
    dialogs().expectMessage("already exists", ui::Answer::No);
    EXPECT_FALSE(writeStatementWorkbook(file, s.MSFGS, x, "second"));
    EXPECT_EQ(sheet::XlsxReader(file).readSheet("Sheet1").at("A1").text, "first");
}

TEST_F(WorkbookTest, NameOfWorkAskedWhenMissing) {
    SimpleMainState main;
    main.name = "Type the name of work";
    // This placeholder name makes settleNameOfWork ask for a name. The name typed is returned and
    // stored once.
    dialogs().expectMessage("This project have no Name you want to give Name of Work", ui::Answer::Yes);
    dialogs().expectInput("Enter Name of Work: ", "Village road");
    EXPECT_EQ(settleNameOfWork(main), "Village road");
    EXPECT_EQ(main.storedNames, 1);
    main.name = "";
    // An empty name is asked about too; answering No returns it empty and stores nothing.
    dialogs().expectMessage("Name of Work", ui::Answer::No);
    EXPECT_EQ(settleNameOfWork(main), "");
    // A name that only starts with "type" in lower case is not taken for the placeholder and is
    // returned as is. storedNames staying at 1 shows that nothing was stored.
    main.name = "type is lower case";
    EXPECT_EQ(settleNameOfWork(main), "type is lower case");
    EXPECT_EQ(main.storedNames, 1);
}

} // namespace
