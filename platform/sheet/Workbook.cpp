/*
 * Writes an xlsx workbook through libxlsxwriter into a temporary folder and copies the finished
 * file to its target on save. Workbook owns the library handle, the sheets and a cache of library
 * formats keyed by CellFormat::key(). Worksheet turns A1 addresses and values into Pending cells
 * that all pass through put(). In constant-memory mode the library takes rows only in increasing
 * order, so put() buffers cells by row and flushBelow() sends rows once they fall kWindow rows
 * behind, each row's merges ahead of its cells. saveAs() flushes every sheet, closes the library
 * workbook and copies the file; after that nothing more can be added or saved.
 */
#include "platform/sheet/Workbook.h"

#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <cmath>
#include <functional>
#include <xlsxwriter.h>

namespace sheet {

namespace {

// Rows kept back in constant-memory mode, so that writes out of row order
// within a few rows (headers written column group by column group) still land.
constexpr int kWindow = 64;
// Longest text a cell takes; utf8() cuts longer texts to it, counting QString units.
constexpr qsizetype kMaxText = 32767;

[[noreturn]] void failed(const QString& what) { throw vb::Error(1004, what); }

// The low and high bytes swap places: 0x0000FF becomes 0xFF0000, and the middle byte stays.
uint32_t rgbOf(uint32_t bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); }

QByteArray utf8(const QString& text) {
    // The text is cut before encoding, so the limit counts QString units, not UTF-8 bytes.
    return (text.size() > kMaxText ? text.left(kMaxText) : text).toUtf8();
}

// A text with line breaks is shown on its lines only when the cell wraps.
CellFormat wrapping(const QString& text, const CellFormat& format) {
    // Only a text with a line break under a non-wrapping format gets a changed copy.
    if (format.wrap || !text.contains(QLatin1Char('\n'))) return format;
    CellFormat f = format;
    f.wrap = true;
    return f;
}

// Columns as "B:O" or a single "B"; rows as "3:4" or a single "3".
Range span(const QString& address) {
    // A single "B" becomes "B:B", which parseRange reads as a whole column; alone it would fail as
    // a cell without a row. "3" becomes "3:3", one whole row.
    return parseRange(address.contains(QLatin1Char(':')) ? address : address + QLatin1Char(':') + address);
}

} // namespace

QString CellFormat::key() const {
    // Each text with its length before it, so that no text can pass for
    // another field.
    auto field = [](QString& k, const QString& text) {
        k += QString::number(text.size());
        k += QLatin1Char(':');
        k += text;
        k += QLatin1Char('|');
    };
    QString k;
    field(k, QString::number(int(bold)));
    field(k, QString::number(int(italic)));
    // -1 stands for no colour, so a format with no colour and one with a colour get different
    // keys.
    field(k, QString::number(colour ? qint64(*colour) : -1));
    field(k, QString::number(fill ? qint64(*fill) : -1));
    field(k, QString::number(int(align)));
    field(k, QString::number(int(valign)));
    field(k, QString::number(int(wrap)));
    field(k, numberFormat);
    // 17 significant digits keep two different sizes from giving the same text.
    field(k, QString::number(fontSize, 'g', 17));
    field(k, fontName);
    field(k, QString::number(int(border)));
    return k;
}

// Reads a number as typed in a cell: an optional sign, digits with or without thousands commas in
// groups of three, a decimal part, an exponent and a trailing percent. "1,234.5%" gives 1234.5 /
// 100 = 12.345. "1,23" does not match, because comma groups need three digits. "-" and "." alone
// give no number.
std::optional<double> typedNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    static const QRegularExpression number(
        QStringLiteral("^([+-]?)(\\d{1,3}(,\\d{3})+|\\d*)(\\.\\d*)?([eE][+-]?\\d+)?(%?)$"));
    const auto m = number.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const QString digits = m.captured(2) + m.captured(4);
    if (digits.isEmpty() || digits == QLatin1String(".")) return std::nullopt;
    QString plain = m.captured(1) + QString(m.captured(2)).remove(QLatin1Char(',')) + m.captured(4) + m.captured(5);
    bool ok = false;
    double v = plain.toDouble(&ok);
    // Values out of the double range, such as "1e999", are not taken as numbers.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    if (!m.captured(6).isEmpty()) v /= 100;
    return v;
}

// ------------------------------------------------------------------ worksheet

Worksheet::Worksheet(Workbook& book, lxw_worksheet* sheet, const QString& name, bool constantMemory)
    : book_(book), sheet_(sheet), name_(name), constantMemory_(constantMemory) {}

Worksheet::~Worksheet() = default;

void Worksheet::checkError(int e) const {
    if (e != LXW_NO_ERROR) failed(QString::fromUtf8(lxw_strerror(lxw_error(e))));
}

void Worksheet::note(int col, int chars, bool bold) {
    // Bold text counts 10% wider: 20 bold characters count as 22. Each column keeps only its
    // widest value.
    double w = chars * (bold ? 1.1 : 1.0);
    double& widest = widest_[col];
    widest = std::max(widest, w);
}

// For each column this keeps the largest magnitude, whether any value was negative or bold, and
// the last non-empty number format. widest() can then show a single value to estimate the width.
void Worksheet::noteNumber(int col, double value, const CellFormat& format) {
    Numbers& n = numbers_[col];
    n.largest = std::max(n.largest, std::fabs(value));
    n.negative = n.negative || value < 0;
    n.bold = n.bold || format.bold;
    if (!format.numberFormat.isEmpty()) n.numberFormat = format.numberFormat;
}

// Gives the width estimate in characters: the larger of the widest text and the largest number as
// shown. If that shown text has 7 characters and a negative value was seen, the result is 8, or
// 8.8 when bold. A format that vb::Format rejects falls back to CStr.
double Worksheet::widest(int col) const {
    double w = 0;
    if (auto t = widest_.find(col); t != widest_.end()) w = t->second;
    if (auto it = numbers_.find(col); it != numbers_.end()) {
        const Numbers& n = it->second;
        QString shown;
        try {
            shown = n.numberFormat.isEmpty() ? vb::CStr(n.largest) : vb::Format(n.largest, n.numberFormat);
        } catch (const vb::Error&) {
            shown = vb::CStr(n.largest);
        }
        w = std::max(w, (shown.size() + (n.negative ? 1 : 0)) * (n.bold ? 1.1 : 1.0));
    }
    return w;
}

void Worksheet::send(int row, const Pending& c) {
    const lxw_row_t r = lxw_row_t(row);
    const lxw_col_t col = lxw_col_t(c.col);
    switch (c.kind) {
    case Kind::Number: checkError(worksheet_write_number(sheet_, r, col, c.number, c.format)); break;
    case Kind::Text: checkError(worksheet_write_string(sheet_, r, col, c.text.constData(), c.format)); break;
    case Kind::Blank: checkError(worksheet_write_blank(sheet_, r, col, c.format)); break;
    case Kind::Formula:
        // A null result marks a numeric formula, which goes out with its number. Otherwise the
        // text result goes out.
        if (c.result.isNull())
            checkError(worksheet_write_formula_num(sheet_, r, col, c.text.constData(), c.format, c.number));
        else
            checkError(worksheet_write_formula_str(sheet_, r, col, c.text.constData(), c.format, c.result.constData()));
        break;
    }
}

void Worksheet::sendMerge(const PendingMerge& m) {
    checkError(worksheet_merge_range(sheet_, lxw_row_t(m.range.first.row), lxw_col_t(m.range.first.col),
                                     lxw_row_t(m.range.last.row), lxw_col_t(m.range.last.col), m.text.constData(),
                                     constantMemory_ ? nullptr : m.format));
}

void Worksheet::checkNotWritten(int row) const {
    // flushedBelow_ never decreases, so any write to a row already sent fails here, and the
    // message gives the 1-based row.
    if (row < flushedBelow_) failed(QStringLiteral("Row %1 was already written (constant-memory sheet)").arg(row + 1));
}

void Worksheet::put(int row, Pending cell) {
    // The range check comes first in both modes. Without constant memory the cell goes straight to
    // the library.
    if (row < 0 || row >= kMaxRows || cell.col < 0 || cell.col >= kMaxCols) failed(QStringLiteral("Cell out of range"));
    if (!constantMemory_) {
        send(row, cell);
        return;
    }
    checkNotWritten(row);
    auto& cells = pending_[row];
    // A later write to the same cell replaces the earlier one.
    for (Pending& p : cells)
        if (p.col == cell.col) {
            // A replaced cell returns without flushing, because the buffer did not grow.
            p = std::move(cell);
            return;
        }
    cells.push_back(std::move(cell));
    // Each new cell releases the rows more than kWindow below it: writing row 100 sends rows up to
    // 35.
    flushBelow(row - kWindow);
}

// Sends the buffered rows below `row` in row order. A merge goes out with its
// first row, before that row's cells: the library registers the range and
// writes only its first cell unformatted (blanks without a format are not
// written), and the range's own cells, buffered with their rows by merge(),
// follow in order with their format.
void Worksheet::flushBelow(int row) {
    // Rows go out lowest first, and the loop stops at the first buffered row at or above the
    // limit.
    while (!pending_.empty() && pending_.begin()->first < row) {
        auto node = pending_.extract(pending_.begin());
        const int r = node.key();
        if (auto m = pendingMerges_.find(r); m != pendingMerges_.end()) {
            for (const PendingMerge& pm : m->second) sendMerge(pm);
            pendingMerges_.erase(m);
        }
        // Cells within a row go out in column order, whatever order they were written in.
        std::sort(node.mapped().begin(), node.mapped().end(), [](const Pending& a, const Pending& b) { return a.col < b.col; });
        for (const Pending& c : node.mapped()) send(r, c);
    }
    // The limit is recorded even where nothing was buffered. After it, checkNotWritten() also
    // refuses rows that were never written but now lie behind the window.
    flushedBelow_ = std::max(flushedBelow_, row);
}

void Worksheet::flushAll() {
    // kMaxRows is above every valid row, so every buffered row and merge goes out.
    if (constantMemory_) flushBelow(kMaxRows);
}

void Worksheet::writeNumber(const QString& cell, double value, const CellFormat& format) {
    const Cell c = parseCell(cell);
    writeNumber(c.row, c.col, value, format);
}

void Worksheet::writeNumber(int row, int col, double value, const CellFormat& format) {
    // Infinity and NaN raise an overflow error and never reach the sheet.
    if (!std::isfinite(value)) vb::raise(vb::err::Overflow);
    put(row, {col, Kind::Number, value, {}, {}, book_.format(format)});
    noteNumber(col, value, format);
}

void Worksheet::writeText(const QString& cell, const QString& text, const CellFormat& format) {
    const Cell c = parseCell(cell);
    writeText(c.row, c.col, text, format);
}

void Worksheet::writeText(int row, int col, const QString& text, const CellFormat& format) {
    // An empty text becomes a blank cell that carries only its format and adds nothing to the
    // column width.
    if (text.isEmpty()) {
        put(row, {col, Kind::Blank, 0, {}, {}, book_.format(format)});
        return;
    }
    put(row, {col, Kind::Text, 0, utf8(text), {}, book_.format(wrapping(text, format))});
    int longest = 0;
    // The width counts the longest line, so "ab\ncdef" counts as 4.
    for (const QString& line : text.split(QLatin1Char('\n'))) longest = std::max<int>(longest, int(line.size()));
    note(col, longest, format.bold);
}

void Worksheet::writeValue(const QString& cell, const QString& text, const CellFormat& format) {
    const Cell c = parseCell(cell);
    writeValue(c.row, c.col, text, format);
}

void Worksheet::writeValue(int row, int col, const QString& text, const CellFormat& format) {
    // A leading apostrophe forces text and is dropped: "'007" is stored as the text "007".
    if (text.startsWith(QLatin1Char('\''))) {
        writeText(row, col, text.mid(1), format);
        return;
    }
    // Text that reads as a number is stored as one: "12%" becomes 0.12. typedNumber() only returns
    // finite values.
    if (const auto n = typedNumber(text)) {
        put(row, {col, Kind::Number, *n, {}, {}, book_.format(format)});
        noteNumber(col, *n, format);
        return;
    }
    writeText(row, col, text, format);
}

void Worksheet::writeFormula(const QString& cell, const QString& formula, double result, const CellFormat& format) {
    const Cell c = parseCell(cell);
    if (!formula.startsWith(QLatin1Char('='))) failed(QStringLiteral("A formula starts with \"=\""));
    // A non-finite result is stored as 0 and left out of the width estimate. The
    // default-constructed QByteArray is null, which send() takes as a numeric result.
    put(c.row, {c.col, Kind::Formula, std::isfinite(result) ? result : 0, utf8(formula), QByteArray(), book_.format(format)});
    if (std::isfinite(result)) noteNumber(c.col, result, format);
}

void Worksheet::writeFormula(const QString& cell, const QString& formula, const QString& result,
                             const CellFormat& format) {
    const Cell c = parseCell(cell);
    if (!formula.startsWith(QLatin1Char('='))) failed(QStringLiteral("A formula starts with \"=\""));
    QByteArray r = utf8(result);
    // A null array would make send() treat the formula as numeric, so an empty text result becomes
    // a non-null empty array.
    if (r.isNull()) r = QByteArray("");
    put(c.row, {c.col, Kind::Formula, 0, utf8(formula), r, book_.format(format)});
    // The width counts the whole result length, line breaks included.
    note(c.col, int(result.size()), format.bold);
}

void Worksheet::writeBlank(const QString& cell, const CellFormat& format) {
    const Cell c = parseCell(cell);
    put(c.row, {c.col, Kind::Blank, 0, {}, {}, book_.format(format)});
}

void Worksheet::merge(const QString& range, const QString& text, const CellFormat& format) {
    const Range r = parseRange(range);
    if (r.first == r.last) return; // a single cell is not merged
    if (r.last.row >= kMaxRows || r.last.col >= kMaxCols) failed(QStringLiteral("Cell out of range"));
    merged_.push_back(r);
    QByteArray t = utf8(text);
    // Same null-to-empty step as for formula results, so the library always gets a string.
    if (t.isNull()) t = QByteArray("");
    const CellFormat f = wrapping(text, format);
    lxw_format* x = book_.format(f);
    if (!constantMemory_) {
        sendMerge({r, t, x});
        return;
    }
    // Only the first row is checked. The range's other rows lie above it, so they cannot be behind
    // the window either.
    checkNotWritten(r.first.row);
    // The range's cells are buffered with their rows: the caption in the
    // first, formatted blanks in the others, replacing values buffered there.
    pendingMerges_[r.first.row].push_back({r, t, x});
    // A range taller than kWindow rows starts flushing its own first rows, merge first, while its
    // later rows are still being buffered.
    for (int row = r.first.row; row <= r.last.row; ++row)
        for (int col = r.first.col; col <= r.last.col; ++col) {
            const bool first = row == r.first.row && col == r.first.col;
            // The first cell carries the caption only when there is one. Otherwise it is a
            // formatted blank like the rest.
            if (first && !t.isEmpty()) put(row, {col, Kind::Text, 0, t, {}, x});
            else put(row, {col, Kind::Blank, 0, {}, {}, x});
        }
}

void Worksheet::setColumnWidth(const QString& columns, double width) {
    const Range r = span(columns);
    // One width goes to the whole span, with no column format.
    checkError(worksheet_set_column(sheet_, lxw_col_t(r.first.col), lxw_col_t(r.last.col), width, nullptr));
}

void Worksheet::setColumnFormat(const QString& columns, const CellFormat& format) {
    const Range r = span(columns);
    for (int c = r.first.col; c <= r.last.col; ++c) {
        const double w = widest(c);
        // A column with no estimate gets the library default width. Otherwise the width is the
        // estimate plus 1.5, never below 8.43: an estimate of 10 gives 11.5, and one of 5 gives
        // 8.43.
        const double width = w > 0 ? std::max(8.43, w + 1.5) : LXW_DEF_COL_WIDTH;
        checkError(worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c), width, book_.format(format)));
    }
}

void Worksheet::autofit(const QString& columns) {
    const Range r = span(columns);
    for (int c = r.first.col; c <= r.last.col; ++c) {
        const double w = widest(c);
        // Columns with nothing noted keep their width, and widths are capped at 255.
        if (w <= 0) continue;
        checkError(worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c), std::min(255.0, w + 1.5), nullptr));
    }
}

void Worksheet::setRowHeight(int row, double points) {
    checkError(worksheet_set_row(sheet_, lxw_row_t(row), points, nullptr));
}

void Worksheet::setPrintTitleRows(int firstRow, int lastRow) {
    checkError(worksheet_repeat_rows(sheet_, lxw_row_t(firstRow), lxw_row_t(lastRow)));
}

void Worksheet::setPrintTitleRows(const QString& rows) {
    // "3" alone becomes rows 2 to 2 through span().
    const Range r = span(rows);
    setPrintTitleRows(r.first.row, r.last.row);
}

namespace {
// Builds the &L, &C and &R section codes, leaves out empty parts and cuts the result to 255
// characters before encoding. Left "A" and right "B" give "&LA&RB".
QByteArray headerText(const QString& left, const QString& centre, const QString& right) {
    QString s;
    if (!left.isEmpty()) s += QStringLiteral("&L") + left;
    if (!centre.isEmpty()) s += QStringLiteral("&C") + centre;
    if (!right.isEmpty()) s += QStringLiteral("&R") + right;
    return s.left(255).toUtf8();
}
} // namespace

void Worksheet::setHeader(const QString& left, const QString& centre, const QString& right) {
    checkError(worksheet_set_header(sheet_, headerText(left, centre, right).constData()));
}

void Worksheet::setFooter(const QString& left, const QString& centre, const QString& right) {
    checkError(worksheet_set_footer(sheet_, headerText(left, centre, right).constData()));
}

void Worksheet::setCenterHorizontally(bool on) {
    // Passing false makes no call, so it does not undo an earlier true.
    if (on) worksheet_center_horizontally(sheet_);
}

void Worksheet::setCenterVertically(bool on) {
    if (on) worksheet_center_vertically(sheet_);
}

void Worksheet::setPrintGridlines(bool on) {
    // false still shows gridlines on screen; only printed gridlines are turned off.
    worksheet_gridlines(sheet_, on ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);
}

void Worksheet::setLandscape(bool landscape) {
    if (landscape) worksheet_set_landscape(sheet_);
    else worksheet_set_portrait(sheet_);
}

void Worksheet::setPaper(int paper) { worksheet_set_paper(sheet_, uint8_t(paper)); }

void Worksheet::setMargins(double left, double right, double top, double bottom) {
    worksheet_set_margins(sheet_, left, right, top, bottom);
}

void Worksheet::setFitToPages(int wide, int tall) { worksheet_fit_to_pages(sheet_, uint16_t(wide), uint16_t(tall)); }

void Worksheet::activate() { worksheet_activate(sheet_); }

// ------------------------------------------------------------------ workbook

struct Workbook::Impl {
    // The folder holds the library's working files and the first copy of the workbook, and is
    // removed together with Impl.
    QTemporaryDir dir;
    // The encoded names live here so the char pointers given to the library stay valid as long as
    // the workbook.
    QByteArray file;
    QByteArray tmpdir;
    lxw_workbook* book = nullptr;
};

Workbook::Workbook() : Workbook(Options{}) {}

Workbook::Workbook(Options options) : impl_(std::make_unique<Impl>()), constantMemory_(options.constantMemory) {
    if (!impl_->dir.isValid()) throw vb::Error(70, vb::describe(70));
    impl_->file = QFile::encodeName(impl_->dir.filePath(QStringLiteral("book.xlsx")));
    impl_->tmpdir = QFile::encodeName(impl_->dir.path());
    lxw_workbook_options opts{};
    opts.constant_memory = options.constantMemory ? LXW_TRUE : LXW_FALSE;
    opts.tmpdir = impl_->tmpdir.data();
    // Zip64 lets the written file go beyond the plain zip size limits.
    opts.use_zip64 = LXW_TRUE;
    impl_->book = workbook_new_opt(impl_->file.constData(), &opts);
    if (!impl_->book) throw vb::Error(70, vb::describe(70));
}

Workbook::~Workbook() {
    if (!closed_ && impl_->book) {
        // Never saved: the library still frees what it holds.
        workbook_close(impl_->book);
    }
}

Worksheet& Workbook::addWorksheet(const QString& name) {
    if (closed_) failed(QStringLiteral("The workbook was saved"));
    // An empty name gives Sheet1, Sheet2 and so on, by the number of sheets already added.
    const QString n = name.isEmpty() ? QStringLiteral("Sheet%1").arg(sheets_.size() + 1) : name;
    const QByteArray u = n.toUtf8();
    // Checked first, so a bad or repeated name fails with the name in the message.
    if (workbook_validate_sheet_name(impl_->book, u.constData()) != LXW_NO_ERROR)
        failed(QStringLiteral("The sheet name \"%1\" cannot be used").arg(n));
    lxw_worksheet* ws = workbook_add_worksheet(impl_->book, u.constData());
    if (!ws) failed(QStringLiteral("The sheet name \"%1\" cannot be used").arg(n));
    sheets_.push_back(std::make_unique<Worksheet>(*this, ws, n, constantMemory_));
    return *sheets_.back();
}

Worksheet& Workbook::worksheet(int index) {
    // The index counts from 0; any other index raises error 9.
    if (index < 0 || index >= int(sheets_.size())) vb::raise(9);
    return *sheets_[size_t(index)];
}

lxw_format* Workbook::format(const CellFormat& f) {
    // A default format maps to no library format.
    if (f.isDefault()) return nullptr;
    // A memo of the last format skips building the key when one format is used over and over, as
    // in a column written with a single format.
    if (lastLxwFormat_ && f == lastFormat_) return lastLxwFormat_;
    const QString key = f.key();
    // Equal keys share one library format, so the workbook holds one format for each distinct
    // CellFormat.
    if (lxw_format* existing = formats_.value(key)) {
        lastFormat_ = f;
        lastLxwFormat_ = existing;
        return existing;
    }
    lxw_format* x = workbook_add_format(impl_->book);
    if (f.bold) format_set_bold(x);
    if (f.italic) format_set_italic(x);
    if (f.colour) format_set_font_color(x, lxw_color_t(rgbOf(*f.colour)));
    if (f.fill) {
        format_set_pattern(x, LXW_PATTERN_SOLID);
        format_set_bg_color(x, lxw_color_t(rgbOf(*f.fill)));
    }
    switch (f.align) {
    case HAlign::General: break;
    case HAlign::Left: format_set_align(x, LXW_ALIGN_LEFT); break;
    case HAlign::Center: format_set_align(x, LXW_ALIGN_CENTER); break;
    case HAlign::Right: format_set_align(x, LXW_ALIGN_RIGHT); break;
    case HAlign::Fill: format_set_align(x, LXW_ALIGN_FILL); break;
    case HAlign::Justify: format_set_align(x, LXW_ALIGN_JUSTIFY); break;
    case HAlign::CenterAcross: format_set_align(x, LXW_ALIGN_CENTER_ACROSS); break;
    }
    switch (f.valign) {
    // Bottom is the library default and needs no call.
    case VAlign::Bottom: break;
    case VAlign::Top: format_set_align(x, LXW_ALIGN_VERTICAL_TOP); break;
    case VAlign::Center: format_set_align(x, LXW_ALIGN_VERTICAL_CENTER); break;
    }
    if (f.wrap) format_set_text_wrap(x);
    if (!f.numberFormat.isEmpty()) format_set_num_format(x, f.numberFormat.toUtf8().constData());
    if (f.fontSize > 0) format_set_font_size(x, f.fontSize);
    if (!f.fontName.isEmpty()) format_set_font_name(x, f.fontName.toUtf8().constData());
    if (f.border) format_set_border(x, LXW_BORDER_THIN);
    formats_.insert(key, x);
    lastFormat_ = f;
    lastLxwFormat_ = x;
    return x;
}

// Returns false when the user declines to replace an existing file; the errors raised here are
// thrown.
bool Workbook::saveAs(const QString& path) {
    if (closed_) failed(QStringLiteral("The workbook was saved"));
    QString target = path;
    target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "C:\out\report" becomes "C:/out/report.xlsx". A name that already has a suffix keeps it.
    if (QFileInfo(target).suffix().isEmpty()) target += QStringLiteral(".xlsx");
    // Before the question whether to replace a file there: it may be another folder's.
    files::guardWrite(target);
    if (QFileInfo::exists(target)) {
        const ui::Answer a = ui::dialogs().message(
            QStringLiteral("A file named '%1' already exists in this location. Do you want to replace it?")
                .arg(QFileInfo(target).fileName()),
            ui::Buttons::YesNo, ui::Icon::Exclamation, QString());
        if (a != ui::Answer::Yes) return false;
    }
    // A workbook without sheets is saved with one default sheet.
    if (sheets_.empty()) addWorksheet();
    // Constant-memory sheets still hold their last rows, which must go out before the close.
    for (auto& s : sheets_) s->flushAll();
    const QByteArray title = title_.toUtf8(), subject = subject_.toUtf8(), author = author_.toUtf8();
    lxw_doc_properties props{};
    props.title = const_cast<char*>(title.constData());
    props.subject = const_cast<char*>(subject.constData());
    props.author = const_cast<char*>(author.constData());
    workbook_set_properties(impl_->book, &props);
    // closed_ is set and the handle cleared before any error is handled, so neither the destructor
    // nor a later save closes the library workbook again.
    closed_ = true;
    const lxw_error e = workbook_close(impl_->book);
    impl_->book = nullptr;
    if (e != LXW_NO_ERROR) {
        // errno is read right after the close. Disk-full, file-too-large and quota errors go to
        // the file-specific report; any other failure raises error 70 with the library's message.
        const int why = errno;
        if (why == ENOSPC || why == EFBIG || why == EDQUOT) files::raiseWriteFailure(target, why);
        throw vb::Error(70, QStringLiteral("The file '%1' could not be written: %2")
                                .arg(QDir::toNativeSeparators(target), QString::fromUtf8(lxw_strerror(e))));
    }
    // Into place atomically: every write, the flush and the sync are checked
    // before the old file is replaced.
    files::copyFile(QFile::decodeName(impl_->file), target, true);
    savedPath_ = QFileInfo(target).absoluteFilePath();
    return true;
}

QString workbookPath(const QString& projectFolder, const QString& name) {
    QString folder = projectFolder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes become slashes so that QDir joins a Windows-style folder correctly.
    return QDir(folder).filePath(name + QStringLiteral(".xlsx"));
}

namespace {

// xdg-open started detached: nothing waits for it (it may try program after
// program before it gives up) and no child of ours is left behind.
void launchWithXdgOpen(const QString& path, std::function<void()> failed) {
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {path})) failed();
}

DesktopLauncher& launcher() {
    static DesktopLauncher l = [](const QString& path, std::function<void()> failed) {
        // Without a GUI application, or on the offscreen and minimal platforms, nothing is
        // launched and no failure is reported.
        if (!qGuiApp) return;
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
        launchWithXdgOpen(path, std::move(failed));
    };
    return l;
}

} // namespace

DesktopLauncher setDesktopLauncher(DesktopLauncher l) {
    // Returns the launcher that was in place, so a caller can restore it later.
    DesktopLauncher before = std::move(launcher());
    launcher() = std::move(l);
    return before;
}

QString savedAsMessage(const QString& path) {
    return QStringLiteral("The file is saved as\n%1")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

QString notOpenedMessage(const QString& path) {
    return savedAsMessage(path) + QStringLiteral("\nNo program on this desktop opens it; open it from there.");
}

void openWithDesktop(const QString& path) {
    // Whether the launcher said, before it returned, that no opener started.
    struct Heard {
        bool listening = true;
        bool notStarted = false;
    };
    // The shared state keeps a late callback valid after this function returns. Such a callback no
    // longer changes the message, because listening is false by then.
    const auto heard = std::make_shared<Heard>();
    // With an empty launcher nothing is launched, and the plain saved message is shown.
    if (launcher())
        launcher()(path, [heard] {
            if (heard->listening) heard->notStarted = true;
        });
    heard->listening = false;
    ui::MsgBox(heard->notStarted ? notOpenedMessage(path) : savedAsMessage(path));
}

} // namespace sheet
