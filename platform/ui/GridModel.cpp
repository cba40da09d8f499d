/*
 * Keeps a grid's cells in one flat row-major vector of 16-byte Cells. A text of up to 12 Latin-1
 * characters is stored inside the cell; a longer or wider one goes to a slot in overflow_, and
 * freed slots are reused through freeOverflow_. Styles are kept once each in styles_ and cells
 * hold a 16-bit index into that table. Each mutator ends in notifyCells, notifyLayout or
 * notifyCurrent. While the grid is hidden, cell and layout notices are folded into pendingLayout_,
 * which setVisible(true) turns into a single layoutChanged. Setters raise vb errors outside the
 * grid, and getters return neutral values there.
 */
#include "platform/ui/GridModel.h"

#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QStringList>
#include <cstring>

namespace ui {

namespace {
// Error numbers passed to vb::raise: the first comes from check() for cell access, the other two
// from row and column arguments.
constexpr int SubscriptOutOfRange = 381;
constexpr int InvalidRowValue = 30009;
constexpr int InvalidColValue = 30010;
} // namespace

GridModel::GridModel(int rows, int cols, int fixedRows, int fixedCols) {
    // Cells start with style index 0, so the default style must be in the table before any cell
    // exists.
    styles_.push_back(CellStyle{});
    fixedRows_ = std::max(0, fixedRows);
    fixedCols_ = std::max(0, fixedCols);
    // The grid is never smaller than its fixed part. For example, GridModel(2, 2, 1, 1) gives a
    // 2x2 grid with the current cell at (1, 1).
    resize(std::max(rows, fixedRows_), std::max(cols, fixedCols_));
    row_ = rowSel_ = std::min(fixedRows_, rows_ - 1);
    col_ = colSel_ = std::min(fixedCols_, cols_ - 1);
    // Covers a grid with no rows or columns, where rows_ - 1 is -1 and the current cell is pulled
    // back to 0.
    clampCurrent();
}

// The members start from their defaults, so listeners_ is empty and the copy starts with no
// listeners.
GridModel::GridModel(const GridModel& o) { *this = o; }

GridModel& GridModel::operator=(const GridModel& o) {
    if (this == &o) return *this;
    // Listeners belong to this object and are not taken from `o`. The copy's own listeners get one
    // layoutChanged even if this grid is hidden, because pendingLayout_ is reset.
    auto keep = listeners_;
    rows_ = o.rows_; cols_ = o.cols_; fixedRows_ = o.fixedRows_; fixedCols_ = o.fixedCols_;
    row_ = o.row_; col_ = o.col_; rowSel_ = o.rowSel_; colSel_ = o.colSel_;
    cells_ = o.cells_; overflow_ = o.overflow_; freeOverflow_ = o.freeOverflow_;
    styles_ = o.styles_; colWidths_ = o.colWidths_; colAlign_ = o.colAlign_;
    mergeRows_ = o.mergeRows_; mergeCols_ = o.mergeCols_; merge_ = o.merge_;
    back_ = o.back_; fore_ = o.fore_; fixedBack_ = o.fixedBack_; fontSize_ = o.fontSize_;
    visible_ = o.visible_; pendingLayout_ = false;
    listeners_ = keep;
    notifyLayout();
    return *this;
}

GridModel::~GridModel() {
    // The list is copied and cleared before the calls, so a listener that calls removeListener
    // from modelDestroyed does not change the vector being walked.
    const auto listeners = listeners_;
    listeners_.clear();
    for (GridListener* l : listeners) l->modelDestroyed(*this);
}

void GridModel::check(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) vb::raise(SubscriptOutOfRange);
}

// --- size ---------------------------------------------------------------

void GridModel::resize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    // A new column count changes the flat index r * cols + c of every row, so the kept cells are
    // moved into a new vector. Swapping moves inline bytes or an overflow index without copying
    // text. The cells left behind are released so their overflow slots return to the free list.
    // For example, 3x4 -> 3x2 moves columns 0-1 of each row and releases columns 2-3.
    if (cols != cols_) {
        std::vector<Cell> next(size_t(rows) * size_t(cols));
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c) std::swap(next[size_t(r) * cols + c], at(r, c));
        // at() still uses the old cols_ here, which is why rows_ and cols_ are updated only at the
        // end.
        for (int r = 0; r < rows_; ++r)
            for (int c = cols; c < cols_; ++c) releaseText(at(r, c));
        for (int r = rows; r < rows_; ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c) releaseText(at(r, c));
        cells_.swap(next);
    } else {
        for (int r = rows; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) releaseText(at(r, c));
        cells_.resize(size_t(rows) * size_t(cols));
    }
    rows_ = rows;
    cols_ = cols;
    // New columns get the default width (-1) and General alignment, and new rows and columns get
    // no merging.
    colWidths_.resize(size_t(cols), -1);
    colAlign_.resize(size_t(cols), Align::General);
    mergeCols_.resize(size_t(cols), false);
    mergeRows_.resize(size_t(rows), false);
}

void GridModel::setRows(int n) {
    // A grid never has fewer rows than fixed rows. clampCurrent pulls the current cell and
    // selection back in when rows are removed.
    n = std::max(n, fixedRows_);
    if (n == rows_) return;
    resize(n, cols_);
    clampCurrent();
    notifyLayout();
}

void GridModel::setCols(int n) {
    n = std::max(n, fixedCols_);
    if (n == cols_) return;
    resize(rows_, n);
    clampCurrent();
    notifyLayout();
}

void GridModel::setFixedRows(int n) {
    // The fixed rows must leave at least one row unfixed. With 5 rows, 0 to 4 are accepted; with 0
    // rows, only 0.
    if (n < 0 || n >= std::max(rows_, 1)) vb::raise(InvalidRowValue);
    fixedRows_ = n;
    clampCurrent();
    notifyLayout();
}

void GridModel::setFixedCols(int n) {
    if (n < 0 || n >= std::max(cols_, 1)) vb::raise(InvalidColValue);
    fixedCols_ = n;
    clampCurrent();
    notifyLayout();
}

// Capacity is reserved for the current column count only; a later column change builds a new
// vector anyway.
void GridModel::reserveRows(int n) { cells_.reserve(size_t(std::max(n, 0)) * size_t(cols_)); }

// --- text ---------------------------------------------------------------

void GridModel::releaseText(Cell& cell) {
    if (cell.len == Overflow) {
        overflow_[cell.overflow].clear();
        freeOverflow_.push_back(cell.overflow);
    }
    cell.len = 0;
}

void GridModel::storeText(Cell& cell, const QString& t) {
    releaseText(cell);
    if (t.isEmpty()) return;
    // Most cells hold short Latin-1 texts (numbers); keep those inline.
    if (t.size() <= 12) {
        bool latin = true;
        for (QChar ch : t)
            if (ch.unicode() > 0xFF || ch.unicode() == 0) { latin = false; break; }
        if (latin) {
            for (int i = 0; i < t.size(); ++i) cell.bytes[i] = char(t[i].unicode());
            cell.len = uint8_t(t.size());
            return;
        }
    }
    uint32_t idx;
    // Freed slots are reused last-freed first before overflow_ grows.
    if (!freeOverflow_.empty()) {
        idx = freeOverflow_.back();
        freeOverflow_.pop_back();
        overflow_[idx] = t;
    } else {
        idx = uint32_t(overflow_.size());
        overflow_.push_back(t);
    }
    cell.overflow = idx;
    cell.len = Overflow;
}

QString GridModel::cellText(const Cell& cell) const {
    if (cell.len == Overflow) return overflow_[cell.overflow];
    return QString::fromLatin1(cell.bytes, cell.len);
}

// Outside the grid this returns an empty string instead of raising, unlike setText.
QString GridModel::text(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
    return cellText(at(row, col));
}

double GridModel::number(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return 0;
    const Cell& cell = at(row, col);
    if (cell.len == Overflow) return vb::Val(overflow_[cell.overflow]);
    // Inline text is parsed from a Latin-1 view of the bytes, so no QString is built.
    return vb::Val(QLatin1StringView(cell.bytes, cell.len));
}

bool GridModel::isEmpty(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return true;
    // A text of spaces counts as not empty here; isBlank treats it as blank.
    return at(row, col).len == 0;
}

bool GridModel::isBlank(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return true;
    const Cell& cell = at(row, col);
    if (cell.len == Overflow) {
        for (QChar c : overflow_[cell.overflow])
            if (c != u' ') return false;
        return true;
    }
    for (int i = 0; i < cell.len; ++i)
        if (cell.bytes[i] != ' ') return false;
    return true;
}

QChar GridModel::firstChar(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
    const Cell& cell = at(row, col);
    if (cell.len == 0) return {};
    // An overflow text is never empty, because storeText returns before storing an empty text.
    if (cell.len == Overflow) return overflow_[cell.overflow].at(0);
    return QLatin1Char(cell.bytes[0]);
}

void GridModel::setText(int row, int col, const QString& t) {
    check(row, col);
    storeText(at(row, col), t);
    notifyCells(row, col, row, col);
}

void GridModel::clearCells() {
    // Fixed rows keep their texts and styles. Columns start at 0, so the fixed columns of data
    // rows are cleared too. The style table itself is not shrunk.
    for (int r = fixedRows_; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            Cell& cell = at(r, c);
            releaseText(cell);
            cell.style = 0;
        }
    notifyLayout();
}

// --- rows ---------------------------------------------------------------

void GridModel::insertRow(int at_) {
    if (at_ < 0 || at_ > rows_) vb::raise(InvalidRowValue);
    // Inserting cols_ empty cells at row at_ * cols_ shifts every later row down one; at_ == rows_
    // appends.
    cells_.insert(cells_.begin() + ptrdiff_t(size_t(at_) * size_t(cols_)), size_t(cols_), Cell{});
    mergeRows_.insert(mergeRows_.begin() + at_, false);
    ++rows_;
    notifyLayout();
}

void GridModel::removeRow(int at_) {
    if (at_ < 0 || at_ >= rows_ || rows_ <= fixedRows_ + 0) vb::raise(InvalidRowValue);
    // Texts are released before the erase so the row's overflow slots return to the free list.
    for (int c = 0; c < cols_; ++c) releaseText(at(at_, c));
    auto first = cells_.begin() + ptrdiff_t(size_t(at_) * size_t(cols_));
    cells_.erase(first, first + cols_);
    mergeRows_.erase(mergeRows_.begin() + at_);
    --rows_;
    clampCurrent();
    notifyLayout();
}

void GridModel::addItem(const QString& tabSeparated, int at_) {
    if (at_ < 0) at_ = rows_;
    if (at_ > rows_) vb::raise(InvalidRowValue);
    // One notification for the whole row.
    cells_.insert(cells_.begin() + ptrdiff_t(size_t(at_) * size_t(cols_)), size_t(cols_), Cell{});
    mergeRows_.insert(mergeRows_.begin() + at_, false);
    ++rows_;
    // Parts beyond cols_ are ignored and missing ones leave cells empty: "a\tb" in three columns
    // gives "a", "b" and an empty cell.
    const QStringList parts = tabSeparated.split('\t');
    for (int c = 0; c < cols_ && c < parts.size(); ++c) storeText(at(at_, c), parts[c]);
    notifyLayout();
}

void GridModel::swapRows(int a, int b) {
    // Checking column 0 validates the row index alone; it raises 381 when the row is outside the
    // grid.
    check(a, 0);
    check(b, 0);
    if (a == b) return;
    // Whole Cells are swapped, moving text (inline or overflow index) and style without copying
    // strings.
    for (int c = 0; c < cols_; ++c) std::swap(at(a, c), at(b, c));
    notifyCells(std::min(a, b), 0, std::max(a, b), cols_ - 1);
}

void GridModel::copyRow(int from, int to) {
    check(from, 0);
    check(to, 0);
    if (from == to) return;
    for (int c = 0; c < cols_; ++c) {
        const Cell& src = at(from, c);
        Cell& dst = at(to, c);
        // The text goes through cellText and storeText, so the target gets its own overflow slot
        // and never shares the source's index.
        storeText(dst, cellText(src));
        dst.style = src.style;
    }
    notifyCells(to, 0, to, cols_ - 1);
}

// --- current cell ---------------------------------------------------------

void GridModel::clampCurrent() {
    // n <= 0 gives 0, because std::clamp requires lo <= hi and n - 1 would be -1.
    auto clampTo = [](int v, int n) { return n <= 0 ? 0 : std::clamp(v, 0, n - 1); };
    row_ = clampTo(row_, rows_);
    rowSel_ = clampTo(rowSel_, rows_);
    col_ = clampTo(col_, cols_);
    colSel_ = clampTo(colSel_, cols_);
}

void GridModel::setRow(int r) {
    if (r < 0 || r >= rows_) vb::raise(InvalidRowValue);
    // Setting both ends collapses the selection to the current row.
    row_ = rowSel_ = r;
    notifyCurrent();
}

void GridModel::setCol(int c) {
    if (c < 0 || c >= cols_) vb::raise(InvalidColValue);
    col_ = colSel_ = c;
    notifyCurrent();
}

void GridModel::setCurrent(int r, int c) {
    if (r < 0 || r >= rows_) vb::raise(InvalidRowValue);
    if (c < 0 || c >= cols_) vb::raise(InvalidColValue);
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
    notifyCurrent();
}

void GridModel::setRowSel(int r) {
    if (r < 0 || r >= rows_) vb::raise(InvalidRowValue);
    // Moves only the far end of the selection; selTop and selBottom are taken from row_ and
    // rowSel_.
    rowSel_ = r;
    notifyCurrent();
}

void GridModel::setColSel(int c) {
    if (c < 0 || c >= cols_) vb::raise(InvalidColValue);
    colSel_ = c;
    notifyCurrent();
}

// --- styles ---------------------------------------------------------------

uint16_t GridModel::styleIndex(const CellStyle& s) {
    // Equal styles share one entry, found by a linear search. Entries are never removed, and the
    // 16-bit index caps the table, hence the Overflow error at 0xFFFF entries.
    for (size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i] == s) return uint16_t(i);
    if (styles_.size() >= 0xFFFF) vb::raise(vb::err::Overflow);
    styles_.push_back(s);
    return uint16_t(styles_.size() - 1);
}

CellStyle GridModel::style(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
    return styles_[at(row, col).style];
}

void GridModel::setStyle(int row, int col, const CellStyle& s) {
    check(row, col);
    at(row, col).style = styleIndex(s);
    notifyCells(row, col, row, col);
}

uint32_t GridModel::backColour(int row, int col) const {
    CellStyle s = style(row, col);
    if (s.back != CellStyle::Default) return s.back;
    // With one fixed row, cell (0, 3) of default style takes fixedBack_, and cell (1, 3) takes
    // back_.
    return (row < fixedRows_ || col < fixedCols_) ? fixedBack_ : back_;
}

uint32_t GridModel::foreColour(int row, int col) const {
    CellStyle s = style(row, col);
    return s.fore != CellStyle::Default ? s.fore : fore_;
}

namespace {
// Sets one member of a cell's style.
template <class T>
void setStyleMember(GridModel& grid, int row, int col, T CellStyle::*member, T value) {
    // Out of range, style() returns the default style, and setStyle then raises through check.
    CellStyle s = grid.style(row, col);
    s.*member = value;
    grid.setStyle(row, col, s);
}
} // namespace

void GridModel::setBackColour(int row, int col, uint32_t colour) { setStyleMember(*this, row, col, &CellStyle::back, colour); }
void GridModel::setForeColour(int row, int col, uint32_t colour) { setStyleMember(*this, row, col, &CellStyle::fore, colour); }
void GridModel::setBold(int row, int col, bool on) { setStyleMember(*this, row, col, &CellStyle::bold, on); }
void GridModel::setStrike(int row, int col, bool on) { setStyleMember(*this, row, col, &CellStyle::strike, on); }
void GridModel::setCellFontSize(int row, int col, float size) { setStyleMember(*this, row, col, &CellStyle::fontSize, size); }
void GridModel::setAlignment(int row, int col, Align a) { setStyleMember(*this, row, col, &CellStyle::align, a); }
void GridModel::setVAlignment(int row, int col, VAlign v) { setStyleMember(*this, row, col, &CellStyle::valign, v); }

// Cells whose style back or fore is Default follow these colours.
void GridModel::setGridBackColour(uint32_t c) { back_ = c; notifyLayout(); }
void GridModel::setGridForeColour(uint32_t c) { fore_ = c; notifyLayout(); }
void GridModel::setFixedBackColour(uint32_t c) { fixedBack_ = c; notifyLayout(); }

void GridModel::setAllForeColour(uint32_t c) {
    fore_ = c;
    // Cells on style 0 already follow fore_. Any other data cell gets a copy of its style with
    // fore set back to Default, shared through styleIndex. Fixed rows and columns keep their own
    // colours.
    for (int r = fixedRows_; r < rows_; ++r)
        for (int col = fixedCols_; col < cols_; ++col) {
            Cell& cell = at(r, col);
            if (cell.style == 0) continue;
            CellStyle s = styles_[cell.style];
            s.fore = CellStyle::Default;
            cell.style = styleIndex(s);
        }
    notifyLayout();
}

void GridModel::setFontSize(float points) {
    // Zero or a negative size raises InvalidCall. A cell's fontSize of 0 means this grid size.
    if (points <= 0) vb::raise(vb::err::InvalidCall);
    fontSize_ = points;
    notifyLayout();
}

Align GridModel::colAlignment(int col) const {
    return (col >= 0 && col < cols_) ? colAlign_[size_t(col)] : Align::General;
}

void GridModel::setColAlignment(int col, Align a) {
    if (col < 0 || col >= cols_) vb::raise(InvalidColValue);
    colAlign_[size_t(col)] = a;
    notifyLayout();
}

// --- columns ----------------------------------------------------------------

int GridModel::colWidth(int col) const {
    return (col >= 0 && col < cols_) ? colWidths_[size_t(col)] : -1;
}

void GridModel::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols_) vb::raise(InvalidColValue);
    // Values below -1 are stored as -1 (the default width); 0 to 2 hide the column through
    // isColumnHidden.
    colWidths_[size_t(col)] = twips < -1 ? -1 : twips;
    notifyLayout();
}

// --- merging ----------------------------------------------------------------

void GridModel::setMergeCells(Merge m) { merge_ = m; notifyLayout(); }

bool GridModel::mergeRow(int row) const { return row >= 0 && row < rows_ && mergeRows_[size_t(row)]; }
bool GridModel::mergeCol(int col) const { return col >= 0 && col < cols_ && mergeCols_[size_t(col)]; }

void GridModel::setMergeRow(int row, bool on) {
    if (row < 0 || row >= rows_) vb::raise(InvalidRowValue);
    mergeRows_[size_t(row)] = on;
    notifyLayout();
}

void GridModel::setMergeCol(int col, bool on) {
    if (col < 0 || col >= cols_) vb::raise(InvalidColValue);
    mergeCols_[size_t(col)] = on;
    notifyLayout();
}

GridModel::Span GridModel::spanAt(int row, int col) const {
    Span s{row, col, row, col};
    // A lone cell is returned for Merge::Never, for a cell outside the grid and for an empty text.
    if (merge_ == Merge::Never || row < 0 || row >= rows_ || col < 0 || col >= cols_) return s;
    const QString t = text(row, col);
    if (t.isEmpty()) return s;
    // Along the row: cells of equal text; with RestrictRows the row above must
    // merge the same way, which for a single span means no further restriction.
    if (mergeRows_[size_t(row)]) {
        while (s.col0 > 0 && text(row, s.col0 - 1) == t) --s.col0;
        while (s.col1 + 1 < cols_ && text(row, s.col1 + 1) == t) ++s.col1;
    }
    // Vertical merging is tried only when the row merge left the span one column wide.
    if (s.col0 == s.col1 && mergeCols_[size_t(col)]) {
        auto sameLeft = [&](int r) {
            // RestrictColumns: a cell merges vertically only where the cells to
            // its left merge too.
            if (merge_ != Merge::RestrictColumns && merge_ != Merge::RestrictAll) return true;
            // Under the Restrict modes, a row joins only if each cell to the left of `col` equals
            // the one in the starting row. With column 1 merged, rows holding "p","A" and "q","A"
            // stay apart; under Free they merge.
            for (int c = 0; c < col; ++c)
                if (text(r, c) != text(row, c)) return false;
            return true;
        };
        while (s.row0 > 0 && text(s.row0 - 1, col) == t && sameLeft(s.row0 - 1)) --s.row0;
        while (s.row1 + 1 < rows_ && text(s.row1 + 1, col) == t && sameLeft(s.row1 + 1)) ++s.row1;
    }
    return s;
}

// --- visibility and listeners -----------------------------------------------------

void GridModel::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // Changes made while hidden are replaced by one layoutChanged on showing, sent before
    // visibilityChanged. Hiding sends no layout notice.
    if (v && pendingLayout_) {
        pendingLayout_ = false;
        for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->layoutChanged();
    }
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->visibilityChanged(v);
}

// Listeners are called by index: one that removes itself (its window closed by a
// handler) does not invalidate the loop.
void GridModel::addListener(GridListener* l) {
    // A listener is added at most once, so it gets each notice once. The model holds a raw pointer
    // and does not delete it.
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void GridModel::removeListener(GridListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void GridModel::notifyCells(int r0, int c0, int r1, int c1) {
    if (listeners_.empty()) return;
    // With no listeners nothing is recorded, so showing later sends no layout. While hidden, even
    // a one-cell change becomes a pending full layout.
    if (!visible_) { pendingLayout_ = true; return; }
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->cellsChanged(r0, c0, r1, c1);
}

void GridModel::notifyLayout() {
    if (listeners_.empty()) return;
    if (!visible_) { pendingLayout_ = true; return; }
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->layoutChanged();
}

void GridModel::notifyCurrent() {
    // Current-cell notices are sent even while the grid is hidden.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->currentChanged();
}

size_t GridModel::cellBytes() const {
    // Counts the cell vector's capacity and every overflow slot, freed ones included, at
    // sizeof(QString) plus 2 bytes per UTF-16 unit of capacity. Styles and the column and row
    // vectors are not counted.
    size_t n = cells_.capacity() * sizeof(Cell);
    for (const QString& s : overflow_) n += sizeof(QString) + size_t(s.capacity()) * 2;
    return n;
}

} // namespace ui
