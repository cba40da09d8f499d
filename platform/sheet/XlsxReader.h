#pragma once
// Reads .xlsx workbooks (zip and XML), streaming a chosen sheet's cells: the
// imports that took "the current sheet of a running spreadsheet" take a
// workbook file and a sheet instead.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace sheet {

struct CellValue {
    enum class Type { Empty, Number, Text, Boolean, Error };
    Type type = Type::Empty;
    double number = 0;     // numbers, and 1 or 0 for booleans
    QString text;          // texts, and the code of an error ("#DIV/0!")
    QString formula;       // with its leading "=", empty when the cell holds a value
    QString numberFormat;  // "General" when none was given
    bool bold = false;

    bool isEmpty() const { return type == Type::Empty; }
    // The value as text: a text as it stands, a number as plain number text
    // ("101.5"), a boolean "TRUE"/"FALSE", an error its code, empty "".
    QString toString() const;
};

struct SheetCells {
    std::map<std::pair<int, int>, CellValue> cells; // (row, column), 0-based
    QStringList merges;                             // "A1:H1"
    int rowCount = 0;                               // one past the last row holding a cell
    int columnCount = 0;
    const CellValue& at(int row, int col) const;
    const CellValue& at(const QString& address) const;
};

// What one workbook may expand to, from the largest workbook the program
// reads (a level book of 800,000 lines); a workbook beyond them is refused with
// vb::Error 1004 naming the file and the limit.
struct ReadLimits {
    qint64 partBytes = qint64(1) << 30;        // a sheet or the shared texts, uncompressed
    qint64 smallPartBytes = qint64(64) << 20;  // the workbook, styles, relationships, properties
    int cells = 16'000'000;                    // cells of one sheet: 800,000 lines of 20 columns
    int keptCells = 1'000'000;                 // cells (and merges) of a sheet read whole by readSheet
    int textChars = 32767;                     // one text: the spreadsheet's own limit for a cell
    qint64 sharedTextChars = 128'000'000;      // all shared texts together
    int styles = 65536;                        // cell formats, fonts and number formats, each
};

class XlsxReader {
public:
    // Read once the file guard (files::setFileGuard) let its path pass. A
    // missing file raises vb::Error 53; a file that is not a workbook, that
    // is damaged, or that holds more than the limits above 1004.
    explicit XlsxReader(const QString& path, const ReadLimits& limits = {});
    ~XlsxReader();
    XlsxReader(const XlsxReader&) = delete;
    XlsxReader& operator=(const XlsxReader&) = delete;

    QStringList sheetNames() const;
    QString title() const;
    QString subject() const;
    // The rows printed on every page ("3:4"); empty when none.
    QString printTitleRows(const QString& sheet) const;

    // Streams the cells of a sheet in file order (rows top to bottom); the
    // visitor returns false to stop. A sheet name the workbook does not hold
    // raises vb::Error 9.
    using Visitor = std::function<bool(int row, int col, const CellValue& value)>;
    void forEachCell(const QString& sheet, const Visitor& visit) const;
    // Streams the sheet row by row, for callers that read rows in order (an
    // import): the row and its cells by column, empty cells included up to
    // the last one holding a value. Rows without cells are not visited.
    using RowVisitor = std::function<bool(int row, const std::vector<CellValue>& cells)>;
    void forEachRow(const QString& sheet, const RowVisitor& visit) const;
    // The whole sheet by address, with its merged ranges (at most
    // limits::kKeptCells cells: statements, not level books).
    SheetCells readSheet(const QString& sheet) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace sheet
