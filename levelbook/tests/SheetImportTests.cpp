#include "levelbook/SheetImport.h"

#include "BookFixture.h"

#include "platform/sheet/Workbook.h"

#include "platform/vb/VbError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace booktest;
using namespace levelbook;

namespace {

// A workbook made with the program's writer and read back with its reader, as
// the import reads the sheet the user chose. Cells are given as typed: a text
// that reads as a number becomes a number cell.
class SheetTest : public testsupport::ScriptedDialogsFixture {
protected:
    QTemporaryDir dir;
    SheetImportChoices choices;
    int made_ = 0;

    sheet::SheetCells sheetOf(std::initializer_list<std::initializer_list<const char*>> rows) {
        sheet::Workbook wb;
        sheet::Worksheet& ws = wb.addWorksheet("Book");
        int r = 0;
        for (auto row : rows) {
            int c = 0;
            for (const char* v : row) {
                if (*v) ws.writeValue(r, c, QString::fromUtf8(v));
                ++c;
            }
            ++r;
        }
        const QString path = dir.filePath(QStringLiteral("book%1.xlsx").arg(++made_));
        wb.saveAs(path);
        return sheet::XlsxReader(path).readSheet("Book");
    }
};

} // namespace

TEST(SheetCells, ChainagesAndNumbers) {
    struct Case {
        const char* in;
        QString out;   // a text, so that a failure prints it
    };
    // "none": the cell is no chainage.
    const Case chainages[] = {{"0", "00-000"},        {"5", "00-005"},          {"45", "00-045"},
                              {"540", "00-540"},      {"1540", "01-540"},       {"12540", "12-540"},
                              {"540.5", "00-540.5"},  {"2-540", "2-540"},       {"1/540", "1-540"},
                              {"cp", "CP"},           {"", ""},                 {"540 m", "00-540"},
                              {"9999999", "9999-999"}, {"TBM", "none"},         {"1e20abc", "none"},
                              {"10000000", "none"},   {"1e999x", "none"},       {"12345678901.5", "none"},
                              {"1,540", "none"},
                              // Metres read by their number only when at most a unit of metres follows.
                              {"540m", "00-540"},     {"540 M", "00-540"},      {"540.5 m", "00-540.5"},
                              {"02-540.5", "02-540.5"}, {"0+540", "none"},      {"1+020", "none"},
                              {"0x10", "none"},       {"0 TBM", "none"},        {"540 mm", "none"},
                              {"540 m2", "none"},
                              // Blanks, tabs and line ends around a chainage are whitespace; text after
                              // the number stays no chainage.
                              {"540\t", "00-540"},     {"540 ", "00-540"},       {"540\t ", "00-540"},
                              {"\t540\r\n", "00-540"}, {"540\tm", "00-540"},     {"540.5\t", "00-540.5"},
                              {"540.\t5", "00-540.5"}, {"02-540\t", "02-540"},   {"\t02/540 ", "02-540"},
                              {"cp\t", "CP"},          {"\t", ""},              {"540\tTBM", "none"},
                              {"0+540\t", "none"},     {"540\tmm", "none"},     {"540\u00a0m", "00-540"}};
    for (const Case& c : chainages) EXPECT_EQ(sheetChainage(c.in).value_or("none"), c.out) << c.in;
    const Case numbers[] = {{"1,425", "1.425"}, {"1,234.5", "1234.5"}, {"1.2.5", "1.25"}, {" -2.5 ", "-2.5"},
                            {"12a3", "123"},     {"", ""},               {"1.-5", "1.5"}};
    for (const Case& c : numbers) EXPECT_EQ(nMrc(c.in), c.out) << c.in;
    EXPECT_EQ(columnChoices().size(), 55);
    EXPECT_EQ(columnChoices().last(), "BC");
}

// Number cells are read as their numbers, exponents included, whether the
// cell holds a number or a text.
TEST_F(SheetTest, NumberCellsAreReadAsTheirNumbers) {
    sheet::Workbook wb;
    sheet::Worksheet& ws = wb.addWorksheet("Book");
    ws.writeText(0, 0, "Chn");
    ws.writeNumber(1, 0, 540);
    ws.writeNumber(1, 2, 0);
    ws.writeNumber(1, 5, 0.00001);      // an I.S. of 0.00001
    ws.writeText(1, 8, "1.5e2");        // R.L. typed as a text with an exponent
    ws.writeText(2, 0, "00-560");
    ws.writeNumber(2, 2, 0);
    ws.writeNumber(2, 8, 1234.5678);
    const QString path = dir.filePath("numbers.xlsx");
    wb.saveAs(path);
    ui::GridModel g = book({});
    importSheet(g, sheet::XlsxReader(path).readSheet("Book"), choices);
    EXPECT_EQ(line(g, 1), "00-540||0.|||0.|||150.000|");
    EXPECT_EQ(line(g, 2), "00-560||0.||||||1234.568|");
}

// A value no book line can hold refuses the import naming its cell, and the
// book on show stays as it was (also when the sheet breaks off midway).
TEST_F(SheetTest, AValueOutOfRangeRefusesTheImportAndLeavesTheBook) {
    const struct {
        int row, col;
        double number;
        const char* text;
        const char* message;
    } cases[] = {
        {2, 8, 1e20, nullptr, "The cell I3: \"1E+20\" is out of range (-9999.999 to 9999.999)."},
        {2, 0, 1e20, nullptr, "The cell A3: \"1E+20\" is out of range (0.000 to 9999999.999)."},
        {2, 0, 1e308, nullptr, "The cell A3: \"1E+308\" is out of range (0.000 to 9999999.999)."},
        {2, 2, 0, "1e999", "The cell C3: \"1e999\" is out of range (-9999.999 to 9999.999)."},
        {2, 0, 0, "1e999", "The cell A3: \"1e999\" is out of range (0.000 to 9999999.999)."},
        {2, 5, 1234567890123456.0, nullptr, "The cell F3: \"1.23456789012346E+15\" is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        sheet::Workbook wb;
        sheet::Worksheet& ws = wb.addWorksheet("Book");
        ws.writeText(0, 0, "Chn");
        ws.writeText(1, 0, "00-540");
        ws.writeNumber(1, 2, 0);
        ws.writeNumber(1, 8, 100);
        ws.writeText(2, 0, "00-560");
        ws.writeNumber(2, 2, 0);
        if (c.text) ws.writeText(c.row, c.col, c.text);
        else ws.writeNumber(c.row, c.col, c.number);
        const QString path = dir.filePath("range.xlsx");
        QFile::remove(path);
        wb.saveAs(path);
        ui::GridModel g = book({{"00-000", "", "0", "", "1.5", "", "", "", "100.000", "kept"}});
        const QString before = line(g, 1);
        try {
            importSheet(g, sheet::XlsxReader(path).readSheet("Book"), choices);
            ADD_FAILURE() << "read";
        } catch (const vb::Error& e) {
            EXPECT_TRUE(e.description().startsWith(QString::fromUtf8(c.message))) << e.description().toStdString();
        }
        EXPECT_EQ(g.rows(), 2);
        EXPECT_EQ(line(g, 1), before);
    }
    // A reader that fails after some rows leaves the book too.
    ui::GridModel g = book({{"00-000", "", "0", "", "", "", "", "", "100.000", "kept"}});
    const SheetRows broken = [](const sheet::XlsxReader::RowVisitor& visit) {
        std::vector<sheet::CellValue> row(9);
        row[0].type = sheet::CellValue::Type::Text;
        row[0].text = "00-540";
        visit(1, row);
        visit(2, row);
        throw vb::Error(1004, "'book.xlsx' cannot be read: row 50 ...");
    };
    EXPECT_THROW(importSheet(g, broken, choices), vb::Error);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(line(g, 1), "00-000||0||||||100.000|kept");
}

TEST_F(SheetTest, ThreeOffsetColumns) {
    ui::GridModel g = book({{"old", "9", "", "", "", "", "", "", "", "remark"}});
    const sheet::SheetCells s = sheetOf({
        {"Chn", "L", "C", "R", "BS", "IS", "FS", "HI", "RL"},
        {"540", "", "0", "", "1.5", "", "", "101.5", "100"},
        {"1/540", "2.5", "", "", "", "1,25", "", "", "99.25"},
        {"cp", "", "", "", "0.8", "", "1.2", "", ""},
        {"01-560", "", "", "3", "abc", "1.1", "", "", ""},
        {"", "7", "", "", "", "", "", "", ""},   // only a left offset: the import ends here
        {"01-580", "", "0", "", "", "1", "", "", ""},
    });
    const SheetImportOutcome out = importSheet(g, s, choices);
    EXPECT_EQ(out.lines, 4);
    EXPECT_EQ(out.unreadable, QStringList({"E5"}));
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(line(g, 1), "00-540||0.||1.5|||101.500|100.000|");   // the old first line is gone, remark too
    EXPECT_EQ(line(g, 2), "1-540|2.5||||1.25|||99.250|");
    EXPECT_EQ(line(g, 3), "CP||||0.8||1.2|||");
    EXPECT_EQ(line(g, 4), "01-560|||3.||1.1||||");
    EXPECT_EQ(line(g, 5), "|7.||||||||");
    EXPECT_EQ(unreadableMessage(out), "These cells could not be read and were taken as empty: E5");
}

// A chainage cell that is no chainage is left out and counted: its line keeps
// its sights without a chainage, and a row holding nothing else does not end
// the import.
TEST_F(SheetTest, AChainageCellThatIsNoChainageIsLeftOut) {
    ui::GridModel g = book({});
    const sheet::SheetCells s = sheetOf({
        {"Chn", "L", "C", "R", "BS", "IS", "FS", "HI", "RL"},
        {"TBM", "", "", "", "1.5", "", "", "", "100"},
        {"1e20abc"},
        {"20", "", "0", "", "", "1.3", "", "", ""},
    });
    const SheetImportOutcome out = importSheet(g, s, choices);
    EXPECT_EQ(out.lines, 3);
    EXPECT_EQ(out.noChainage, QStringList({"A2", "A3"}));
    EXPECT_TRUE(out.unreadable.isEmpty());
    EXPECT_EQ(line(g, 1), "||||1.5||||100.000|");
    EXPECT_EQ(line(g, 2), "|||||||||");
    EXPECT_EQ(line(g, 3), "00-020||0.|||1.3||||");
    EXPECT_EQ(unreadableMessage(out),
              "Chainage cells that are not a chainage (a chainage is written like 02-540 or 540) were left out, 2 in all: A2, A3. Their lines "
              "were read without a chainage, so they go into no section.");
}

TEST_F(SheetTest, OneSignedOffsetColumnAndFixedOffset) {
    choices.chkNgv = true;
    choices.setOneColumnLayout();
    ui::GridModel g = book({});
    const sheet::SheetCells s = sheetOf({
        {"Chn", "Oft", "BS", "IS", "FS", "HI", "RL"},
        {"100", "-2.5", "", "1.1", "", "", "99"},
        {"100", "0", "", "1.2", "", "", "98"},
        {"100", "", "", "1.3", "", "", "97"},   // no offset: no line
        {"100", "3", "", "1.4", "", "", "96"},
    });
    SheetImportOutcome out = importSheet(g, s, choices);
    EXPECT_EQ(out.lines, 3);
    EXPECT_EQ(column(g, Left), QStringList({"2.5", "", "", ""}));
    EXPECT_EQ(column(g, Center), QStringList({"", "0.", "", ""}));
    EXPECT_EQ(column(g, Right), QStringList({"", "", "3.", ""}));
    EXPECT_EQ(column(g, IS), QStringList({"1.1", "1.2", "1.4", ""}));

    choices.chkFix = true;
    choices.txtFix = "-1.5";
    importSheet(g, s, choices);
    // The row that ends the import takes the fixed offset too.
    EXPECT_EQ(column(g, Left), QStringList({"1.5", "1.5", "1.5", "1.5", "1.5"}));
    choices.txtFix = "";
    out = importSheet(g, s, choices);
    EXPECT_EQ(out.lines, 0);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(line(g, 1), "|||||||||");
}

TEST_F(SheetTest, AppendWithoutSightsAndAnEmptySheet) {
    ui::GridModel g = book({{"00-000", "", "0"}, {"00-010", "", "0"}});
    choices.chkAppend = true;
    choices.chkBIF = false;
    const sheet::SheetCells s = sheetOf({{"h"}, {"20", "", "0", "", "1.5", "1.6", "1.7", "1.8", "100"}});
    importSheet(g, s, choices);
    EXPECT_EQ(column(g, Chn), QStringList({"00-000", "00-010", "00-020", ""}));
    EXPECT_EQ(line(g, 3), "00-020||0.||||||100.000|");

    // Without "Append", an empty row 2 leaves empty lines: two with three offset
    // columns, one with a single offset column.
    choices = SheetImportChoices{};
    const sheet::SheetCells empty = sheetOf({{"h"}});
    importSheet(g, empty, choices);
    EXPECT_EQ(g.rows(), 3);
    choices.chkNgv = true;
    importSheet(g, empty, choices);
    EXPECT_EQ(g.rows(), 2);
}

// A book longer than what a sheet read whole may keep streams through row by
// row; a row the file does not hold ends the import as an empty row does.
TEST_F(SheetTest, LongSheetsStreamRowByRow) {
    sheet::Workbook wb(sheet::Workbook::Options{.constantMemory = true});
    sheet::Worksheet& ws = wb.addWorksheet("Book");
    ws.writeValue(0, 0, QStringLiteral("Chn"));
    const int lines = 300;
    for (int r = 1; r <= lines; ++r) {
        ws.writeValue(r, 0, QString::number(r * 10));
        ws.writeValue(r, 2, QStringLiteral("0"));
        ws.writeValue(r, 8, QString::number(100 + r / 100.0));
    }
    ws.writeValue(lines + 2, 0, QStringLiteral("9999"));   // after a row the file lacks
    const QString path = dir.filePath(QStringLiteral("long.xlsx"));
    wb.saveAs(path);

    sheet::ReadLimits small;
    small.keptCells = 100;
    const sheet::XlsxReader reader(path, small);
    EXPECT_EQ(testsupport::errorOf([&] { reader.readSheet("Book"); }), 1004);   // too long to keep whole
    ui::GridModel g = book({});
    const SheetImportOutcome out = importSheet(g, reader, "Book", choices);
    EXPECT_EQ(out.lines, lines);
    EXPECT_EQ(g.text(1, Chn), "00-010");
    EXPECT_EQ(g.text(lines, Chn), "03-000");
    EXPECT_EQ(g.text(lines, RL), "103.000");
    EXPECT_EQ(g.rows(), lines + 2);   // the heading row and an empty last line
}
