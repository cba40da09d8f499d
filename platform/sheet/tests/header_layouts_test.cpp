// The header layouts of the statements, written by the ordinary and by the
// constant-memory writer and read back by our reader and by openpyxl: merges
// across and down, bold captions, cells beside a merge, data rows or none.
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"
#include "tests/support/ScriptedDialogsFixture.h"
#include "tests/support/PeerReaders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace sheet;

namespace {


// One header layout: write builds it on a worksheet, texts maps addresses to the captions expected
// back, and merges lists the ranges expected, in any order since the test sorts both lists before
// comparing.
struct Layout {
    const char* name;
    std::function<void(Worksheet&)> write;
    std::map<QString, QString> texts; // cell -> text expected
    QStringList merges;
};

// The caption format used by most layouts: bold, centred and bordered; the bold flag is what the
// test checks on A3 after reading.
CellFormat boldCentred() {
    CellFormat f;
    f.bold = true;
    f.align = HAlign::Center;
    f.border = true;
    return f;
}

// Fills count rows from row from, columns 0 to 4, with row * 10 + column, so dataRows(ws, 1, 5)
// writes 10 to 14 on row 1 up to 50 to 54 on row 5; these numbers are never among the expected
// texts.
void dataRows(Worksheet& ws, int from, int count) {
    for (int r = from; r < from + count; ++r)
        for (int c = 0; c < 5; ++c) ws.writeNumber(r, c, r * 10 + c);
}

// Built once and shared by both writer runs; the order of entries fixes the file numbers,
// layout0.xlsx onward.
const std::vector<Layout>& layouts() {
    static const std::vector<Layout> all = {
        {"across with data", [](Worksheet& ws) { ws.merge("A1:E1", "Name of work", boldCentred()); dataRows(ws, 1, 5); },
         {{"A1", "Name of work"}}, {"A1:E1"}},
        {"down alone on its row", [](Worksheet& ws) { ws.merge("A3:A5", "Chn.", boldCentred()); },
         {{"A3", "Chn."}}, {"A3:A5"}},
        {"down alone on its row with data",
         [](Worksheet& ws) { ws.merge("A3:A5", "Chn.", boldCentred()); dataRows(ws, 5, 3); }, {{"A3", "Chn."}}, {"A3:A5"}},
        {"down with a cell beside",
         [](Worksheet& ws) {
             ws.merge("A3:A4", "Chn.", boldCentred());
             ws.writeText("B3", "Dist.", boldCentred());
             ws.writeText("B4", "m");
             dataRows(ws, 4, 3);
         },
         {{"A3", "Chn."}, {"B3", "Dist."}, {"B4", "m"}}, {"A3:A4"}},
        {"statement header",
         [](Worksheet& ws) {
             ws.merge("A1:E1", "EARTH-WORK STATEMENT", boldCentred());
             ws.merge("A3:A4", "Chn.", boldCentred());
             ws.merge("B3:B4", "Dist.", boldCentred());
             ws.merge("C3:E3", "Cutting", boldCentred());
             ws.writeText("C4", "Area", boldCentred());
             ws.writeText("D4", "Mean", boldCentred());
             ws.writeText("E4", "Qty", boldCentred());
             dataRows(ws, 4, 10);
         },
         {{"A1", "EARTH-WORK STATEMENT"}, {"A3", "Chn."}, {"B3", "Dist."}, {"C3", "Cutting"}, {"C4", "Area"}, {"E4", "Qty"}},
         {"A1:E1", "A3:A4", "B3:B4", "C3:E3"}},
        {"cells of later rows first",
         [](Worksheet& ws) {
             // Cells of row 4 are written before the merges on row 3, so the writer is given rows
             // out of order.
             ws.writeText("C4", "Area");
             ws.writeText("D4", "Mean");
             ws.merge("C3:D3", "Cutting", boldCentred());
             ws.merge("A3:A4", "Chn.", boldCentred());
         },
         {{"C3", "Cutting"}, {"C4", "Area"}, {"D4", "Mean"}, {"A3", "Chn."}}, {"C3:D3", "A3:A4"}},
        {"merge over values written before",
         [](Worksheet& ws) {
             // A3 and A4 are filled before the merge covers them: only the caption must remain in
             // A3 and A4 must read empty afterwards, while B4, outside the range, keeps its text.
             ws.writeText("A3", "old");
             ws.writeText("A4", "old too");
             ws.writeText("B4", "kept");
             ws.merge("A3:A5", "Chn.", boldCentred());
         },
         {{"A3", "Chn."}, {"B4", "kept"}}, {"A3:A5"}},
        {"two merges on a row and a blank caption",
         [](Worksheet& ws) {
             // The empty {} leaves the caption unformatted; D2:E3 has an empty caption and so no
             // expected text, only its range is checked.
             ws.merge("A2:B2", "Left", {});
             ws.merge("D2:E3", "", boldCentred());
             ws.writeText("C2", "mid");
         },
         {{"A2", "Left"}, {"C2", "mid"}}, {"A2:B2", "D2:E3"}},
        {"a tall merge with data beside",
         [](Worksheet& ws) {
             // Writes the numbers 1 to 199 in column 1, beside the merge and far below its end.
             ws.merge("A2:A60", "Long", boldCentred());
             for (int r = 1; r < 200; ++r) ws.writeNumber(r, 1, r);
         },
         {{"A2", "Long"}}, {"A2:A60"}},
        {"caption with a line break",
         [](Worksheet& ws) {
             // Texts holding a line break, in a merge and in a plain cell; the openpyxl check
             // expects wrapping on both.
             ws.merge("A1:C2", "Name of work\nRoad", {});
             ws.writeText("D1", "two\nlines");
         },
         {{"A1", "Name of work\nRoad"}, {"D1", "two\nlines"}}, {"A1:C2"}},
        {"no merges", [](Worksheet& ws) { dataRows(ws, 0, 3); }, {}, {}},
    };
    return all;
}

// The parameter chooses the constant-memory writer when true; each test gets its own temporary
// directory for the files it writes.
class HeaderLayouts : public testsupport::ScriptedDialogsFixture, public ::testing::WithParamInterface<bool> {
protected:
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QTemporaryDir dir_;
};

} // namespace

TEST_P(HeaderLayouts, MergesAndCaptionsComeBackInBothReaders) {
    const bool constantMemory = GetParam();
    int n = 0;
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.name);
        // Each layout writes a file of its own, numbered in order.
        const QString file = path(QStringLiteral("layout%1.xlsx").arg(n++));
        {
            // The workbook lives only in this block, so it is destroyed after saving and before
            // the file is read back.
            Workbook book(Workbook::Options{constantMemory});
            layout.write(book.addWorksheet("Stmt"));
            ASSERT_TRUE(book.saveAs(file));
        }
        const SheetCells s = XlsxReader(file).readSheet("Stmt");
        // at(cell) looks the cell up by address; the address is printed beside a failed
        // comparison.
        for (const auto& [cell, text] : layout.texts) EXPECT_EQ(s.at(cell).text, text) << cell.toStdString();
        QStringList merges = s.merges;
        merges.sort();
        QStringList expected = layout.merges;
        expected.sort();
        EXPECT_EQ(merges, expected);
        // Only for layouts merging A3:A5 with a caption in A3: the covered A4 must read empty,
        // which for the layout writing old values first means they were removed, and the caption
        // keeps its bold.
        if (layout.texts.count("A3") && layout.merges.contains("A3:A5")) {
            EXPECT_TRUE(s.at("A4").text.isEmpty());
            EXPECT_TRUE(s.at("A3").bold);
        }
        // The openpyxl comparison runs only where that peer reader is available; otherwise the
        // next layout is tested.
        if (!testsupport::havePeer("openpyxl")) continue;
        // The script prints one JSON object: the sorted merge ranges, the text of each cell
        // holding a string, and whether that cell wraps.
        const char* script = R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["Stmt"]
print(json.dumps({"merges": sorted(str(r) for r in ws.merged_cells.ranges),
                  "values": {c.coordinate: c.value for row in ws.iter_rows() for c in row if isinstance(c.value, str)},
                  "wrap": {c.coordinate: bool(c.alignment.wrap_text) for row in ws.iter_rows() for c in row
                           if isinstance(c.value, str)}}))
)PY";
        // The file path is the script's first argument; an empty object counts as a failed run and
        // ends the test.
        const QJsonObject r = testsupport::peerJson(QString::fromLatin1(script), {file});
        ASSERT_FALSE(r.isEmpty());
        QJsonArray m;
        // expected is already sorted, so it is compared in order against the script's sorted list.
        for (const QString& e : expected) m.append(e);
        EXPECT_EQ(r["merges"].toArray(), m);
        const QJsonObject values = r["values"].toObject();
        for (const auto& [cell, text] : layout.texts) {
            // A cell for which openpyxl reports no string yields an empty string here and so fails
            // against its caption.
            EXPECT_EQ(values[cell].toString(), text) << cell.toStdString();
            // A text on more than one line is shown on its lines.
            EXPECT_EQ(r["wrap"].toObject()[cell].toBool(), text.contains('\n')) << cell.toStdString();
        }
    }
}

// Runs every layout with the ordinary writer (false) and the constant-memory writer (true), naming
// each instance after its writer.
INSTANTIATE_TEST_SUITE_P(Writers, HeaderLayouts, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ConstantMemory" : "Ordinary");
                         });

// Every pair of the six formats, the default one included, must give distinct keys; d and e split
// the letters x and 1 differently between font name and number format.
TEST(CellFormats, KeysTellEveryFormatApart) {
    // A number format or font name holding "%9" or "%10" was substituted again.
    CellFormat a, b, c, d;
    a.numberFormat = "%9";
    b.numberFormat = "0";
    c.fontName = "%11";
    d.fontName = "x|1";
    d.numberFormat = "";
    CellFormat e;
    e.numberFormat = "x";
    e.fontName = "1";
    const std::vector<CellFormat> formats{a, b, c, d, e, CellFormat{}};
    // Each pair is checked once, 15 pairs for six formats, with both indexes printed on failure.
    for (size_t i = 0; i < formats.size(); ++i)
        for (size_t j = i + 1; j < formats.size(); ++j) EXPECT_NE(formats[i].key(), formats[j].key()) << i << " " << j;
}
