// Workbooks as the export commands write them, read back by our reader and by
// python3 with openpyxl.
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScriptedDialogsFixture.h"
#include "tests/support/PeerReaders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sheet;
using testsupport::errorOf;

namespace {


// Tests that workbooks written through Workbook and Worksheet come back intact through XlsxReader
// and, where python3 with openpyxl is present, through openpyxl as well. WorkbookTest gives each
// test its own temporary folder and the scripted dialogs of its base fixture, so any question
// about replacing a file must be queued with expectMessage before saveAs asks it. writeStatement
// builds one fixed statement sheet with typed values, formulas with their results, merges,
// formats, print titles and a footer, and several tests check that sheet cell by cell. Other tests
// cover address and number parsing, refused or failing saves, the reader's errors, the file guard
// and handing a saved file to the desktop.
class WorkbookTest : public testsupport::ScriptedDialogsFixture {
protected:
    // The base fixture's SetUp runs first so its dialogs are in place; if the temporary folder
    // could not be made, the failed ASSERT stops the test here.
    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }
    // Every file a test writes goes through this, so the folder listing at the end of a test shows
    // exactly what a save left behind.
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // A small earthwork statement in the statement's layout.
    void writeStatement(const QString& file) {
        Workbook book;
        book.setTitle("Earthwork statement");
        book.setSubject("Road project");
        Worksheet& ws = book.addWorksheet();
        CellFormat bold;
        bold.bold = true;
        CellFormat across;
        across.align = HAlign::CenterAcross;
        // A leading "=" written through writeText is still text, and the reader test expects A1
        // back as text with no formula.
        ws.writeText("A1", "=Name of work, taken as typed");
        ws.writeText("A2", "EARTH-WORK STATEMENT", bold);
        ws.writeText("A3", "Chn.", across);
        ws.writeText("B3", "Dist.", across);
        ws.writeText("C4", "Area");
        ws.writeText("D4", "Mean");
        ws.writeText("E4", "Qty");
        // writeValue takes typed text; where typedNumber reads a number it is stored as one, so
        // C5's "12.500" comes back as the number 12.5.
        ws.writeValue("A5", "0.000000");
        ws.writeValue("C5", "12.500");
        ws.writeValue("A6", "0.020");
        // The last argument is the result kept with the formula: (0.020 - 0.000) * 1000 = 20,
        // which our reader returns as B6's number.
        ws.writeFormula("B6", "=(A6-A5)*1000", 20);
        ws.writeValue("C6", "7.500");
        // (7.5 + 12.5) / 2 = 10, then E6 = 20 * 10 = 200, and E7 sums E5:E6 to 200 because E5 is
        // empty.
        ws.writeFormula("D6", "=(C6+C5)/2", 10);
        ws.writeFormula("E6", "=$B6*D6", 200);
        ws.writeText("A7", "Total", bold);
        CellFormat boldBlue = bold;
        // Read as 0x00BBGGRR this is blue 0xFA with green and red 0, which openpyxl reports as the
        // ARGB text "FF0000FA".
        boldBlue.colour = 0xFA0000; // RGB(0, 0, 250)
        ws.writeFormula("E7", "=Sum(E5:E6)", 200, boldBlue);
        ws.autofit("B:O");
        ws.setPrintTitleRows("3:4");
        CellFormat kilometres;
        kilometres.numberFormat = "##0.000#";
        // A column format reaches cells without one of their own: A6 reads back as "##0.000#",
        // while C6 in another column stays "General".
        ws.setColumnFormat("A", kilometres);
        ws.setFooter({}, "&P/&N", {});
        ws.setCenterHorizontally();
        ws.setPrintGridlines();
        CellFormat wrapAcross = across;
        wrapAcross.wrap = true;
        // Only a merge's first cell keeps the caption: C3 reads back "Cutting" and D3 comes back
        // empty.
        ws.merge("C3:E3", "Cutting", across);
        ws.merge("A1:E1", "=Name of work, taken as typed", wrapAcross);
        ASSERT_TRUE(book.saveAs(file));
    }

    // Removed with its contents when the fixture is destroyed, so no two tests share files.
    QTemporaryDir dir_;
};

} // namespace

// Cells are {row, column}, both counted from 0, and "$" signs are ignored: "$AB$12" is row 11 and
// column 27 (A=0, Z=25, AA=26, AB=27).
TEST(SheetAddresses, CellsRangesAndColumns) {
    EXPECT_EQ(parseCell("A1"), (Cell{0, 0}));
    EXPECT_EQ(parseCell("$AB$12"), (Cell{11, 27}));
    EXPECT_EQ(parseCell("xfd1048576"), (Cell{1048575, 16383}));
    EXPECT_EQ(columnLetters(0), "A");
    EXPECT_EQ(columnLetters(25), "Z");
    EXPECT_EQ(columnLetters(26), "AA");
    EXPECT_EQ(columnLetters(16383), "XFD");
    EXPECT_EQ(cellName(3, 7), "H4");
    // A whole-column range such as "B:O" covers columns 1 to 14, and a whole-row range such as
    // "3:4" covers rows 2 and 3.
    const Range cols = parseRange("B:O");
    EXPECT_EQ(cols.first.col, 1);
    EXPECT_EQ(cols.last.col, 14);
    const Range rows = parseRange("3:4");
    EXPECT_EQ(rows.first.row, 2);
    EXPECT_EQ(rows.last.row, 3);
    // Corners given out of order come back ordered, first top-left: "C5:A1" gives {0,0} to {4,2}.
    const Range r = parseRange("C5:A1");
    EXPECT_EQ(r.first, (Cell{0, 0}));
    EXPECT_EQ(r.last, (Cell{4, 2}));
    // Each of these raises error 1004: an empty text, a column or a row alone, row 0, one past
    // column XFD, one past row 1048576, three corners, or digits before the letters.
    for (const char* bad : {"", "A", "1", "A0", "XFE1", "A1048577", "A1:B2:C3", "1A"})
        EXPECT_EQ(errorOf([&] { parseRange(bad); }), 1004) << bad;
}

TEST(SheetValues, TypedTextBecomesANumberOnlyWhenItReadsAsOne) {
    struct Case { const char* text; std::optional<double> value; };
    // Surrounding blanks, a sign, thousands commas in groups of three, a percent (12% is 0.12), an
    // exponent and leading zeros still read as numbers; a chainage such as "00-000", a formula,
    // "1,23", units or a lone dot stay text.
    const Case cases[] = {{"0.000", 0.0}, {" 12.500 ", 12.5}, {"-3", -3.0}, {"1,234.5", 1234.5}, {"12%", 0.12},
                          {"1.5E3", 1500.0}, {".5", 0.5}, {"007", 7.0}, {"00-000", std::nullopt},
                          {"=1+2", std::nullopt}, {"1,23", std::nullopt}, {"--", std::nullopt}, {"", std::nullopt},
                          {"12 m", std::nullopt}, {".", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = typedNumber(c.text);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value);
        }
    }
}

TEST_F(WorkbookTest, OurReaderGetsValuesFormulasMergesFormatsAndTitlesBack) {
    writeStatement(path("EarthWork00-000TO00-020.xlsx"));
    XlsxReader reader(path("EarthWork00-000TO00-020.xlsx"));
    EXPECT_EQ(reader.sheetNames(), QStringList{"Sheet1"});
    EXPECT_EQ(reader.title(), "Earthwork statement");
    EXPECT_EQ(reader.subject(), "Road project");
    EXPECT_EQ(reader.printTitleRows("Sheet1"), "3:4");
    // The sheet is asked for as "sheet1" although it was saved as "Sheet1", and the lookup still
    // finds it.
    const SheetCells s = reader.readSheet("sheet1");
    // User text stays text, a leading "=" included.
    EXPECT_EQ(s.at("A1").type, CellValue::Type::Text);
    EXPECT_EQ(s.at("A1").text, "=Name of work, taken as typed");
    EXPECT_TRUE(s.at("A1").formula.isEmpty());
    EXPECT_TRUE(s.at("A2").bold);
    EXPECT_EQ(s.at("C5").type, CellValue::Type::Number);
    EXPECT_DOUBLE_EQ(s.at("C5").number, 12.5);
    // B6 keeps both its formula text and the result that was handed to writeFormula.
    EXPECT_EQ(s.at("B6").formula, "=(A6-A5)*1000");
    EXPECT_DOUBLE_EQ(s.at("B6").number, 20);
    EXPECT_EQ(s.at("E7").formula, "=Sum(E5:E6)");
    EXPECT_DOUBLE_EQ(s.at("E7").number, 200);
    EXPECT_TRUE(s.at("E7").bold);
    EXPECT_EQ(s.at("A6").numberFormat, "##0.000#");
    EXPECT_EQ(s.at("C6").numberFormat, "General");
    EXPECT_EQ(s.at("C3").text, "Cutting");
    EXPECT_TRUE(s.at("D3").isEmpty());
    // Merges come back in the order they were made, so C3:E3 comes before A1:E1.
    EXPECT_EQ(s.merges, (QStringList{"C3:E3", "A1:E1"}));
    // The used area ends at row 7 and column E; a cell outside it, such as Z99, reads as empty and
    // raises no error.
    EXPECT_EQ(s.rowCount, 7);
    EXPECT_EQ(s.columnCount, 5);
    EXPECT_TRUE(s.at("Z99").isEmpty());
    // Streaming stops when asked.
    int seen = 0;
    // The callback returns false on its third call, when ++seen reaches 3, and no further cell is
    // passed to it, so seen stays 3.
    reader.forEachCell("Sheet1", [&](int, int, const CellValue&) { return ++seen < 3; });
    EXPECT_EQ(seen, 3);
}

TEST_F(WorkbookTest, OpenpyxlReadsTheSameWorkbook) {
    // Skipped, with the reason shown, where python3 or openpyxl cannot be found.
    if (!testsupport::havePeer("openpyxl")) GTEST_SKIP() << testsupport::missingPeer("openpyxl");
    writeStatement(path("stmt.xlsx"));
    // The script prints one JSON object holding each non-empty cell as [value, data type, number
    // format, bold], the merges sorted, and the print settings and workbook properties.
    const char* script = R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Sheet1"]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = [c.value, c.data_type, c.number_format, bool(c.font.b)]
print(json.dumps({"cells": cells, "merges": sorted(str(r) for r in ws.merged_cells.ranges),
                  "titles": ws.print_title_rows, "footer": ws.oddFooter.center.text,
                  "centred": ws.print_options.horizontalCentered, "grid": ws.print_options.gridLines,
                  "title": wb.properties.title, "subject": wb.properties.subject,
                  "colour": ws["E7"].font.color.rgb if ws["E7"].font.color else None}))
)PY";
    const QJsonObject r = testsupport::peerJson(QString::fromLatin1(script), {path("stmt.xlsx")});
    // Stops the test when no JSON object came back from the script.
    ASSERT_FALSE(r.isEmpty());
    const QJsonObject cells = r["cells"].toObject();
    EXPECT_EQ(cells["A1"].toArray()[0].toString(), "=Name of work, taken as typed");
    EXPECT_EQ(cells["A1"].toArray()[1].toString(), "s"); // text, not a formula
    EXPECT_EQ(cells["B6"].toArray()[0].toString(), "=(A6-A5)*1000");
    // In openpyxl "f" marks a formula cell, where A1's "s" marks text.
    EXPECT_EQ(cells["B6"].toArray()[1].toString(), "f");
    EXPECT_EQ(cells["E7"].toArray()[0].toString(), "=Sum(E5:E6)");
    EXPECT_TRUE(cells["E7"].toArray()[3].toBool());
    EXPECT_DOUBLE_EQ(cells["C5"].toArray()[0].toDouble(), 12.5);
    EXPECT_EQ(cells["C5"].toArray()[1].toString(), "n");
    EXPECT_EQ(cells["A6"].toArray()[2].toString(), "##0.000#");
    EXPECT_TRUE(cells["A2"].toArray()[3].toBool());
    // The script sorts the merges, so A1:E1 comes first here although it was merged second.
    EXPECT_EQ(r["merges"].toArray(), (QJsonArray{"A1:E1", "C3:E3"}));
    // openpyxl gives print title rows in absolute form: "3:4" becomes "$3:$4".
    EXPECT_EQ(r["titles"].toString(), "$3:$4");
    EXPECT_EQ(r["footer"].toString(), "&P/&N");
    EXPECT_TRUE(r["centred"].toBool());
    EXPECT_TRUE(r["grid"].toBool());
    EXPECT_EQ(r["title"].toString(), "Earthwork statement");
    EXPECT_EQ(r["subject"].toString(), "Road project");
    // Full alpha FF, then red 00, green 00 and blue FA, all from the 0xFA0000 given in
    // writeStatement.
    EXPECT_EQ(r["colour"].toString(), "FF0000FA");
}

TEST_F(WorkbookTest, ReplacingAnExistingFileAsksFirst) {
    writeStatement(path("BearingStmt.xlsx"));
    // The saved bytes are kept so the test can show that a refused replacement leaves the file
    // untouched.
    const QByteArray before = [&] {
        QFile f(path("BearingStmt.xlsx"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        Workbook book;
        book.addWorksheet().writeText("A1", "second");
        // Answering No makes saveAs return false, and the bytes compared below show that nothing
        // was written.
        dialogs().expectMessage("already exists", ui::Answer::No);
        EXPECT_FALSE(book.saveAs(path("BearingStmt"))); // ".xlsx" is added
    }
    QFile f(path("BearingStmt.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    Workbook book;
    book.addWorksheet().writeText("A1", "second");
    // Queued before the save that asks; the text to match includes the quoted name with ".xlsx"
    // added.
    dialogs().expectMessage("'BearingStmt.xlsx' already exists", ui::Answer::Yes);
    EXPECT_TRUE(book.saveAs(path("BearingStmt")));
    EXPECT_EQ(XlsxReader(path("BearingStmt.xlsx")).readSheet("Sheet1").at("A1").text, "second");
    // Only the one workbook remains, so neither save left a second file or a file without the
    // extension.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"BearingStmt.xlsx"});
}

// A workbook that fills the disk leaves the earlier one whole and says which
// file and why.
TEST_F(WorkbookTest, AFullDiskKeepsTheEarlierWorkbookAndSaysSo) {
    writeStatement(path("EarthStmt.xlsx"));
    QFile f(path("EarthStmt.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The body runs under onFullDisk with a limit 1024 bytes above the earlier file's size; the
    // result tells whether the body crashed or raised, with the error's number and text.
    const auto out = testsupport::onFullDisk(before.size() + 1024, [&] {
        // The replacement is agreed to, so the save goes on to write and meets the full disk.
        dialogs().expectMessage("already exists", ui::Answer::Yes);
        Workbook book;
        Worksheet& ws = book.addWorksheet();
        // quint32 arithmetic wraps modulo 2^32, so the first step gives 1 * 1664525 + 1013904223 =
        // 1015568748 and later steps stay defined.
        quint32 x = 1;
        for (int r = 1; r <= 3000; ++r) {
            x = x * 1664525u + 1013904223u;   // texts that do not pack small
            ws.writeText(QStringLiteral("A%1").arg(r), QString::number(x, 36) + QString::number(x * 7919u, 36));
        }
        // The return value is not checked: the test looks for the raised error instead.
        book.saveAs(path("EarthStmt.xlsx"));
    });
    ASSERT_FALSE(out.crashed);
    ASSERT_TRUE(out.raised);
    EXPECT_EQ(out.number, vb::err::DiskFull);
    EXPECT_EQ(out.description, "The file '" + path("EarthStmt.xlsx") + "' could not be written: the disk is full.");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Listing with QDir::Hidden counts every file left beside the workbook, hidden ones too.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"EarthStmt.xlsx"});
}

TEST_F(WorkbookTest, ConstantMemorySheetsTakeRowsNearlyInOrder) {
    // The option true is set on this workbook; with it, as the checks below show, a row far behind
    // the last one written is refused.
    Workbook book(Workbook::Options{true});
    Worksheet& ws = book.addWorksheet("Book");
    // Header cells written group by group, going back a row at a time.
    ws.writeText("A3", "Chn.");
    ws.writeText("C4", "Area");
    ws.writeText("D3", "Cutting");
    ws.merge("C3:E3", "Cutting", {});
    // writeNumber takes row and column from 0, so r = 499 fills A500 with 499.
    for (int r = 4; r < 500; ++r) ws.writeNumber(r, 0, r);
    // Row 5 lies far behind row 500, the last one written, and is refused with error 1004, while
    // B480, 20 rows back, is still accepted.
    EXPECT_EQ(errorOf([&] { ws.writeText("B5", "too late"); }), 1004);
    ws.writeText("B480", "still in the window");
    ASSERT_TRUE(book.saveAs(path("big.xlsx")));
    const SheetCells s = XlsxReader(path("big.xlsx")).readSheet("Book");
    EXPECT_EQ(s.at("C3").text, "Cutting"); // the merge holds the caption
    EXPECT_EQ(s.at("C4").text, "Area");
    EXPECT_DOUBLE_EQ(s.at("A500").number, 499);
    EXPECT_EQ(s.at("B480").text, "still in the window");
    EXPECT_EQ(s.merges, QStringList{"C3:E3"});
}

TEST_F(WorkbookTest, ReaderErrors) {
    // Each failure is checked by its error number: 53 for a path that does not exist, 1004 for a
    // file that is not a zip, 9 for a sheet the workbook lacks and 1004 for a sheet name with
    // brackets.
    EXPECT_EQ(errorOf([&] { XlsxReader r(path("missing.xlsx")); }), 53);
    QFile f(path("plain.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    f.close();
    EXPECT_EQ(errorOf([&] { XlsxReader r(path("plain.xlsx")); }), 1004);
    writeStatement(path("ok.xlsx"));
    XlsxReader r(path("ok.xlsx"));
    EXPECT_EQ(errorOf([&] { r.readSheet("Sheet9"); }), 9);
    Workbook book;
    EXPECT_EQ(errorOf([&] { book.addWorksheet("bad[name]"); }), 1004);
}

// The reader puts the workbook's path to the file guard before it opens it
// (the open project's guard refuses a file of its folder once the folder
// left its place, where another project's workbook may stand now): refused,
// nothing of the file is read. Here the guard is a stand-in that refuses one
// folder; a workbook beside it is read.
TEST_F(WorkbookTest, AWorkbookIsReadOnlyOnceTheFileGuardLetsItsPathPass) {
    // The folder and both workbooks are made before the guard is set, so these writes are not
    // recorded in asked.
    ASSERT_TRUE(QDir().mkpath(path("Guarded")));
    writeStatement(path("Guarded/EarthStmt.xlsx"));
    writeStatement(path("EarthStmt.xlsx"));
    QStringList asked;
    // The guard records each request as its access and bare file name, and throws for any path
    // under Guarded/; the error's text reaches the caller unchanged.
    files::setFileGuard([&](const QString& p, files::Access access) {
        asked << (access == files::Access::Read ? "read " : "write ") + QFileInfo(p).fileName();
        if (p.startsWith(path("Guarded/"))) throw vb::Error(vb::err::PathNotFound, "refused: " + p);
    });
    // Clears the guard when the test ends, even after a failed ASSERT, so later tests read files
    // unguarded.
    struct Unguard {
        ~Unguard() { files::setFileGuard(nullptr); }
    } unguard;
    // Stays "(none)" only if the refused reader never returned any sheet names.
    QStringList sheets{"(none)"};
    EXPECT_EQ(testsupport::errorText([&] { sheets = XlsxReader(path("Guarded/EarthStmt.xlsx")).sheetNames(); }),
              "refused: " + path("Guarded/EarthStmt.xlsx"));
    EXPECT_EQ(sheets, QStringList{"(none)"});
    EXPECT_EQ(XlsxReader(path("EarthStmt.xlsx")).sheetNames(), QStringList{"Sheet1"});
    // Both requests are reads of the same bare name, the refused one first and then the one beside
    // it; no write was asked for.
    EXPECT_EQ(asked, (QStringList{"read EarthStmt.xlsx", "read EarthStmt.xlsx"}));
}

// A saved file handed to the desktop: the user is told where it is while the
// export runs, whatever the opener does, and once only. The opener here is
// the test's: it takes the path and the call it makes when no program can be
// started, at once, later (as an opener that tries program after program
// before it gives up), or never.
TEST_F(WorkbookTest, AFileHandedToTheDesktopIsNamedAtOnceAndOnce) {
    enum class Opener { StillWorking, NotStarted, FailsLater };
    struct Case {
        const char* name;
        Opener opener;
        QString tail;   // after the path
    };
    const Case cases[] = {
        {"an opener still at work", Opener::StillWorking, ""},
        {"no opener started", Opener::NotStarted, "\nNo program on this desktop opens it; open it from there."},
        {"an opener that gives up later", Opener::FailsLater, ""},
    };
    const QString file = path("EarthWork00-000TO00-060.xlsx");
    writeStatement(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scripted dialogs, so messages() counts only that case's messages.
        testsupport::ScopedDialogs scoped;
        QStringList launched;
        std::function<void()> later;
        // The launcher in place before is kept and put back after the call, so later cases and
        // tests do not run this one.
        const DesktopLauncher before =
            setDesktopLauncher([&](const QString& p, std::function<void()> failed) {
                launched << p;
                // NotStarted calls failed at once, inside openWithDesktop, which is why its
                // message carries the tail; FailsLater keeps failed and calls it only after the
                // message has been shown.
                if (c.opener == Opener::NotStarted) failed();
                if (c.opener == Opener::FailsLater) later = failed;
            });
        // The path is shown with the platform's own separators.
        const QString told = "The file is saved as\n" + QDir::toNativeSeparators(file) + c.tail;
        scoped->expectMessage(told);
        openWithDesktop(file);
        setDesktopLauncher(before);
        EXPECT_EQ(launched, QStringList{file});
        EXPECT_EQ(scoped->messages(), QStringList{told});
        if (later) later();   // nothing more is said
        EXPECT_EQ(scoped->messages(), QStringList{told});
    }
}
