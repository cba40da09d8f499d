// Workbooks made to hurt the reader: numbers out of range, more cells, text or
// bytes than a workbook may expand to, and visitors that throw. Each is refused
// with the file named and what is wrong, and nothing is left half done.
#include "platform/sheet/XlsxReader.h"
#include "platform/vb/VbError.h"
#include "tests/support/ErrorOf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <zip.h>

using namespace sheet;

namespace {

// A workbook file made of the given parts (entry name, content) besides the
// workbook and its relationships, which name one sheet "Sheet1".
void writeWorkbook(const QString& file, std::map<QByteArray, QByteArray> parts) {
    // emplace keeps an entry the caller already gave, so a case could replace the workbook or its
    // relationships.
    parts.emplace("xl/_rels/workbook.xml.rels",
                  "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    parts.emplace("xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Sheet1\" r:id=\"rId1\"/></sheets></workbook>");
    int error = 0;
    // ZIP_TRUNCATE replaces the file left by the previous case, which uses the same name.
    zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, content] : parts) {
        // The source points at content, kept alive by parts until zip_close writes the archive;
        // freep 0 keeps libzip from freeing that memory.
        zip_source_t* src = zip_source_buffer(z, content.constData(), zip_uint64_t(content.size()), 0);
        // On success zip_file_add takes over the source; ZIP_FL_OVERWRITE lets an entry name
        // already added be replaced.
        ASSERT_GE(zip_file_add(z, name.constData(), src, ZIP_FL_OVERWRITE), 0);
    }
    // The archive is written only here; if this fails the case has no usable file to read.
    ASSERT_EQ(zip_close(z), 0);
}

QByteArray sheetXml(const QByteArray& rows) {
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

// One row numbered 1 whose count cells carry no address and hold 0 to count - 1, so numbers(11)
// gives 11 cells.
QByteArray numbers(int count) {
    QByteArray rows = "<row r=\"1\">";
    for (int i = 0; i < count; ++i) rows += "<c><v>" + QByteArray::number(i) + "</v></c>";
    return rows + "</row>";
}

// Each text becomes one shared entry, index 0 onward, inserted without escaping, so callers pass
// plain letters only.
QByteArray sharedStrings(const std::vector<QByteArray>& texts) {
    QByteArray x = "<sst>";
    for (const QByteArray& t : texts) x += "<si><t>" + t + "</t></si>";
    return x + "</sst>";
}

} // namespace

TEST(XlsxReaderLimits, DamagedAndOversizedWorkbooksAreRefusedNamingWhatIsWrong) {
    // Rows reads through forEachRow, Whole through readSheet, which is bound by the lower
    // keptCells limit.
    enum class Read { Rows, Whole };
    struct Case {
        const char* what;
        std::map<QByteArray, QByteArray> parts;
        ReadLimits limits;
        Read read;
        const char* message;
    };
    // Limits low enough for tiny files to pass them: 11 cells exceed cells, 6 exceed keptCells,
    // 101 characters exceed textChars, and three texts of 20 (60 together) exceed sharedTextChars
    // while each stays under 100.
    ReadLimits small;
    small.cells = 10;
    small.keptCells = 5;
    small.textChars = 100;
    small.sharedTextChars = 50;
    small.partBytes = 2000;
    small.styles = 3;
    // Four cell formats, one more than small.styles allows.
    const QByteArray styles = "<styleSheet><cellXfs><xf/><xf/><xf/><xf/></cellXfs></styleSheet>";
    // Cases with {} limits use the defaults, so only the number itself is refused: the least int,
    // one past 1048576, beyond an int, or 1e999, which overflows a double; cases with sheetXml("")
    // hold no cells, so their refusal comes from the shared texts or styles themselves.
    const Case cases[] = {
        {"row at the least int", {{"xl/worksheets/sheet1.xml", sheetXml("<row r=\"-2147483648\"><c><v>1</v></c></row>")}},
         {}, Read::Rows, "the row number \"-2147483648\" is out of range (sheet \"Sheet1\")"},
        {"row beyond an int", {{"xl/worksheets/sheet1.xml", sheetXml("<row r=\"99999999999\"><c><v>1</v></c></row>")}},
         {}, Read::Whole, "the row number \"99999999999\" is out of range"},
        {"row beyond the sheet", {{"xl/worksheets/sheet1.xml", sheetXml("<row r=\"1048577\"><c><v>1</v></c></row>")}},
         {}, Read::Rows, "the row number \"1048577\" is out of range"},
        {"cell beyond the sheet", {{"xl/worksheets/sheet1.xml", sheetXml("<row><c r=\"A99999999999\"><v>1</v></c></row>")}},
         {}, Read::Rows, "the cell reference \"A99999999999\" is out of range"},
        {"number too large", {{"xl/worksheets/sheet1.xml", sheetXml("<row r=\"2\"><c r=\"B2\"><v>1e999</v></c></row>")}},
         {}, Read::Whole, "the cell B2 holds the number \"1e999\", which is out of range (sheet \"Sheet1\")"},
        {"more cells than a sheet may hold", {{"xl/worksheets/sheet1.xml", sheetXml(numbers(11))}}, small, Read::Rows,
         "it holds more than 10 cells"},
        {"more cells than are kept", {{"xl/worksheets/sheet1.xml", sheetXml(numbers(6))}}, small, Read::Whole,
         "it holds more than 5 cells"},
        {"one long shared text",
         {{"xl/worksheets/sheet1.xml", sheetXml("")}, {"xl/sharedStrings.xml", sharedStrings({QByteArray(101, 'a')})}},
         small, Read::Rows, "a text holds more than 100 characters"},
        {"one long inline text",
         {{"xl/worksheets/sheet1.xml", sheetXml("<row><c t=\"inlineStr\"><is><t>" + QByteArray(500, 'a') + "</t></is></c></row>")}},
         small, Read::Rows, "a cell holds more than 100 characters"},
        {"shared texts together too long",
         {{"xl/worksheets/sheet1.xml", sheetXml("")},
          {"xl/sharedStrings.xml", sharedStrings({QByteArray(20, 'a'), QByteArray(20, 'b'), QByteArray(20, 'c')})}},
         small, Read::Rows, "its shared texts are more than a workbook may hold"},
        {"a part expanding too far", {{"xl/worksheets/sheet1.xml", sheetXml(QByteArray(3000, ' '))}}, small, Read::Rows,
         "its part xl/worksheets/sheet1.xml expands to more than 2000 bytes"},
        {"too many formats", {{"xl/worksheets/sheet1.xml", sheetXml("")}, {"xl/styles.xml", styles}}, small, Read::Rows,
         "it holds more than 3 formats"},
    };
    // Every case reuses Levels.xlsx in one directory, so each expected description starts with
    // that name.
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = QDir(dir.path()).filePath("Levels.xlsx");
        writeWorkbook(file, c.parts);
        // The reader is built inside the try because the constructor may already refuse the
        // workbook.
        try {
            XlsxReader reader(file, c.limits);
            // The visitor accepts every row, so the whole sheet is read unless a limit stops it.
            if (c.read == Read::Rows) reader.forEachRow("Sheet1", [](int, const std::vector<CellValue>&) { return true; });
            else reader.readSheet("Sheet1");
            // Reached only when nothing was refused.
            ADD_FAILURE() << "read";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 1004);
            // The description begins with the quoted file name; the case's message is then checked
            // as a substring.
            EXPECT_TRUE(e.description().startsWith("'Levels.xlsx' cannot be read: ")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.message))) << e.description().toStdString();
        }
    }
}

TEST(XlsxReaderLimits, AHugeSharedTextIsRefusedLongBeforeItIsRead) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("Bomb.xlsx");
    // One shared text of 8 << 20 = 8,388,608 characters, used by the only cell; the part stays far
    // below the default 1 GiB partBytes, so the refusal comes from the default textChars of 32767.
    writeWorkbook(file, {{"xl/worksheets/sheet1.xml", sheetXml("<row><c t=\"s\"><v>0</v></c></row>")},
                         {"xl/sharedStrings.xml", sharedStrings({QByteArray(8 << 20, 'a')})}});
    // Built outside the try, so opening must succeed; the refusal has to come while the cells are
    // streamed.
    XlsxReader reader(file);
    try {
        reader.forEachCell("Sheet1", [](int, int, const CellValue&) { return true; });
        ADD_FAILURE() << "read";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.description(), "'Bomb.xlsx' cannot be read: a text holds more than 32767 characters.");
    }
}

TEST(XlsxReaderRows, RowsComeInOrderWithTheirCellsByColumn) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("Book.xlsx");
    // Rows 2, 5 and 6 of the file are reported 0-based as 1, 4 and 5; row 2 leaves B2 empty
    // between A2 and C2.
    writeWorkbook(file, {{"xl/worksheets/sheet1.xml",
                          sheetXml("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>00-020</t></is></c><c r=\"C2\"><v>1.5</v></c></row>"
                                   "<row r=\"5\"><c r=\"B5\"><v>1e-400</v></c></row>"
                                   "<row r=\"6\"><c r=\"A6\"><v>7</v></c></row>")}});
    XlsxReader reader(file);
    std::vector<int> rows;
    std::vector<std::vector<CellValue>> seen;
    // Returning row < 4 goes on after row 1 and stops at row 4, so row 5 is never visited.
    reader.forEachRow("Sheet1", [&](int row, const std::vector<CellValue>& cells) {
        rows.push_back(row);
        seen.push_back(cells);
        return row < 4;
    });
    ASSERT_EQ(rows, (std::vector<int>{1, 4}));
    // Three cells: A2's text, the empty B2 filling the gap, and 1.5 from C2.
    ASSERT_EQ(seen[0].size(), 3u);
    EXPECT_EQ(seen[0][0].text, "00-020");
    EXPECT_TRUE(seen[0][1].isEmpty());
    EXPECT_DOUBLE_EQ(seen[0][2].number, 1.5);
    // Two cells: an empty A5 before B5.
    ASSERT_EQ(seen[1].size(), 2u);
    EXPECT_EQ(seen[1][1].type, CellValue::Type::Number);
    EXPECT_DOUBLE_EQ(seen[1][1].number, 0); // too small: 0
    // An error a visitor raises passes through the reader unchanged.
    EXPECT_EQ(testsupport::errorOf([&] {
                  // The -> bool lets the lambda stand as a RowVisitor although vb::raise leaves it
                  // by throwing; errorOf yields the error's number, 13.
                  reader.forEachRow("Sheet1", [](int, const std::vector<CellValue>&) -> bool { vb::raise(13); });
              }),
              13);
}
