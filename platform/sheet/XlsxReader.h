#pragma once
// Reads .xlsx workbooks (zip and XML), streaming a chosen sheet's cells: the
// imports that took "the current sheet of a running spreadsheet" take a
// workbook file and a sheet instead.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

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

class XlsxReader {
public:
    // A missing file raises vb::Error 53; a file that is not a workbook 1004.
    explicit XlsxReader(const QString& path);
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
    // The whole sheet by address, with its merged ranges.
    SheetCells readSheet(const QString& sheet) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace sheet
