/*
 * Writes the lead statement grid out two ways. The CSV has quoted title lines, then each grid
 * row's chosen columns, encoded as Windows-1252 and written atomically. The workbook puts the name
 * of work, the title, the headers, the data rows up to the Total row and that Total row into
 * Sheet1, one column left of the grid, and then sets print layout and formats.
 */
#include "statements/LeadExport.h"

#include "core/FileNames.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/sheet/Workbook.h"
#include "platform/vb/Vb.h"
#include "statements/ExportSupport.h"

namespace stmt {
namespace {

// A text between double quotes, its own quotes doubled.
QString quoted(QString text) {
    // A job named with quotes, such as a "big" job, becomes "a ""big"" job" when quoted.
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// The Total row is recognised only by the text in its chainage column.
bool isTotalRow(const ui::GridModel& g, int r) { return g.text(r, lc::Chan) == QStringLiteral("Total"); }

} // namespace

QString leadCsvPath(const QString& projectFolder, const core::ChainageRange& range, const LeadSettings& settings) {
    return files::join(projectFolder, QStringLiteral("Lead") + core::chainageFilePart(range.from) +
                                          QStringLiteral("TO") + core::chainageFilePart(range.to) + u'_' +
                                          core::chainageFilePart(vb::Trim(settings.txtSoft)) + u'_' +
                                          core::chainageFilePart(vb::Trim(settings.txtUse)) + QStringLiteral(".csv"));
}

QByteArray leadCsvText(const ui::GridModel& g, const QString& nameOfWork) {
    QString out = quoted(QStringLiteral("Name of Work : ") + nameOfWork) + QStringLiteral("\r\n") +
                  quoted(QStringLiteral("Lead Statement (Haulage)")) + QStringLiteral("\r\n");
    // The last column is the borrow pit.
    const int last = g.cols() - 1;
    for (int r = 0; r < g.rows(); ++r) {
        QString line;
        for (int c = lc::Chan; c <= lc::FlQty; ++c) line += files::csvField(g.text(r, c)) + u',';
        // From the first volume column, every second column is a lead volume. The loop stops
        // before the last column, which is written next.
        for (int c = lc::FirstReq + 1; c < last; c += 2) line += files::csvField(g.text(r, c)) + u',';
        // Every field, including the last, is followed by a comma.
        line += files::csvField(g.text(r, last)) + u',';
        out += line + QStringLiteral("\r\n");
    }
    return files::encode1252(out);
}

QString writeLeadCsv(const QString& path, const ui::GridModel& g, const QString& nameOfWork) {
    files::writeBytesAtomic(path, leadCsvText(g, nameOfWork));
    return QStringLiteral("File ") + path +
           QStringLiteral(" is Generated. You can see this file in Excel by double clicking in window explorer");
}

QString leadWorkbookPath(const QString& projectFolder, const core::ChainageRange& range) {
    return rangeWorkbookPath(projectFolder, QStringLiteral("Lead"), range);
}

bool writeLeadWorkbook(const QString& path, const ui::GridModel& g, const QString& nameOfWork) {
    sheet::Workbook book;
    book.setTitle(QStringLiteral("LEAD STATEMENT (Haulage)"));
    book.setSubject(QStringLiteral("Road earthwork haulage"));
    sheet::Worksheet& ws = book.addWorksheet(QStringLiteral("Sheet1"));
    sheet::CellFormat bold;
    bold.bold = true;
    ws.writeText(QStringLiteral("A1"), nameOfWork);
    ws.writeText(QStringLiteral("A2"), QStringLiteral("LEAD STATEMENT (Haulage)"), bold);
    // Grid column c goes to sheet column c - 1 (column 1 to A); grid row r to
    // sheet row r + 3.
    for (int c = 1; c < g.cols(); ++c) ws.writeText(2, c - 1, g.text(0, c));
    // r stops at the first Total row or at the grid's end. Data goes to zero-based sheet row r +
    // 2, under the header row at index 2.
    int r = 1;
    for (; r < g.rows() && !isTotalRow(g, r); ++r)
        for (int c = 1; c < g.cols(); ++c)
            if (c != lc::Dif && c != lc::FirstReq && !g.isEmpty(r, c)) ws.writeValue(r + 2, c - 1, g.text(r, c));
    // The Total label is written even when the grid has no Total row, on the row after the data.
    ws.writeText(r + 2, 0, QStringLiteral("Total"), bold);
    // Values start at grid column 2, so the label written above is not overwritten.
    if (r < g.rows())
        for (int c = 2; c < g.cols(); ++c)
            if (c != lc::Dif && c != lc::FirstReq && !g.isEmpty(r, c)) ws.writeValue(r + 2, c - 1, g.text(r, c));
    ws.autofit(QStringLiteral("B:O"));
    // Rows 3 and 4 repeat on each printed page; the footer code shows page number over page count.
    ws.setPrintTitleRows(QStringLiteral("3:4"));
    sheet::CellFormat km;
    km.numberFormat = QStringLiteral("##0.000#");
    ws.setColumnFormat(QStringLiteral("A"), km);
    ws.setFooter({}, QStringLiteral("&P/&N"), {});
    ws.setCenterHorizontally();
    ws.setPrintGridlines();
    // The save result becomes the caller's answer.
    return book.saveAs(path);
}

} // namespace stmt
