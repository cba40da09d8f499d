#pragma once
// The data of an editable grid, with no widget in it: rows and columns of text
// cells with fixed header rows and columns, per-cell colours and font flags,
// column widths in twips, merging, a current cell and a selection. The section
// computations work on a GridModel alone; GridView shows one on screen.
//
// Cells are stored compactly (16 bytes each, short texts inline, styles shared
// through a table), so a grid holds millions of cells without an object per cell.
#include <QString>
#include <cstdint>
#include <algorithm>
#include <vector>

namespace ui {

enum class Align : uint8_t { General, Left, Centre, Right };
// Vertical placement of a cell's text.
enum class VAlign : uint8_t { Centre, Top, Bottom };

// One cell's look. Colours are 0x00BBGGRR numbers; Default means "the grid's".
struct CellStyle {
    static constexpr uint32_t Default = 0xFFFFFFFFu;
    uint32_t back = Default;
    uint32_t fore = Default;
    float fontSize = 0;        // 0: the grid's font size
    Align align = Align::General;
    bool bold = false;
    bool strike = false;
    VAlign valign = VAlign::Centre;
    bool operator==(const CellStyle&) const = default;
};

// What changed, for a view.
class GridListener {
public:
    virtual ~GridListener() = default;
    virtual void cellsChanged(int row0, int col0, int row1, int col1) = 0; // inclusive range
    virtual void layoutChanged() = 0;   // rows, columns, widths, merging or many cells
    virtual void currentChanged() = 0;  // current cell or selection
    virtual void visibilityChanged(bool visible) = 0;
    // The model is being destroyed; a listener that outlives it lets go of it.
    virtual void modelDestroyed(class GridModel& model) { (void)model; }
};

class GridModel {
public:
    enum class Merge : uint8_t { Never, Free, RestrictRows, RestrictColumns, RestrictAll };

    GridModel(int rows = 2, int cols = 2, int fixedRows = 1, int fixedCols = 1);
    GridModel(const GridModel&);
    GridModel& operator=(const GridModel&);
    ~GridModel();

    // --- size -----------------------------------------------------------
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setRows(int n);              // new rows are empty; at least fixedRows
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);
    void reserveRows(int n);

    // --- text -----------------------------------------------------------
    QString text(int row, int col) const;  // "" outside the grid
    // The cell's text read as vb::Val reads it, without making the text (0
    // outside the grid).
    double number(int row, int col) const;
    void setText(int row, int col, const QString& text);  // outside: raises vb::Error 381
    bool isEmpty(int row, int col) const;
    // Without making the text: whether it is empty or spaces only (as
    // vb::Trim leaves it empty), and its first character (none when empty);
    // outside the grid, blank and none.
    bool isBlank(int row, int col) const;
    QChar firstChar(int row, int col) const;
    // The current cell's text.
    QString text() const { return text(row_, col_); }
    void setText(const QString& t) { setText(row_, col_, t); }
    // Empties every cell (texts and styles) of the non-fixed rows; sizes stay.
    void clearCells();

    // --- rows -----------------------------------------------------------
    void insertRow(int at);           // empty row before `at` (at == rows() appends)
    void removeRow(int at);
    // Adds a row whose cells take the tab-separated texts; at < 0 appends.
    void addItem(const QString& tabSeparated, int at = -1);
    void swapRows(int a, int b);
    // Copies texts and styles of row `from` onto row `to`.
    void copyRow(int from, int to);

    // --- current cell and selection --------------------------------------
    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int r);               // raises vb::Error 30009 outside the grid
    void setCol(int c);
    void setCurrent(int r, int c);
    int rowSel() const { return rowSel_; }
    int colSel() const { return colSel_; }
    void setRowSel(int r);
    void setColSel(int c);
    // Top and left of the current selection rectangle, inclusive.
    int selTop() const { return std::min(row_, rowSel_); }
    int selBottom() const { return std::max(row_, rowSel_); }
    int selLeft() const { return std::min(col_, colSel_); }
    int selRight() const { return std::max(col_, colSel_); }

    // --- styles ---------------------------------------------------------
    CellStyle style(int row, int col) const;
    void setStyle(int row, int col, const CellStyle& s);
    // Effective colours (defaults resolved: fixed cells take the fixed colours).
    uint32_t backColour(int row, int col) const;
    uint32_t foreColour(int row, int col) const;
    void setBackColour(int row, int col, uint32_t colour);
    void setForeColour(int row, int col, uint32_t colour);
    void setBold(int row, int col, bool on);
    void setStrike(int row, int col, bool on);
    void setCellFontSize(int row, int col, float size);
    void setAlignment(int row, int col, Align a);
    void setVAlignment(int row, int col, VAlign v);
    // Current-cell forms.
    uint32_t cellBackColour() const { return backColour(row_, col_); }
    void setCellBackColour(uint32_t c) { setBackColour(row_, col_, c); }
    void setCellForeColour(uint32_t c) { setForeColour(row_, col_, c); }
    // Colours of the whole grid.
    uint32_t gridBackColour() const { return back_; }
    uint32_t gridForeColour() const { return fore_; }
    uint32_t fixedBackColour() const { return fixedBack_; }
    void setGridBackColour(uint32_t c);
    void setGridForeColour(uint32_t c);     // resets no cell's own colour
    void setFixedBackColour(uint32_t c);
    // Sets the fore colour of every non-fixed cell (cells' own fore colours too).
    void setAllForeColour(uint32_t c);
    float fontSize() const { return fontSize_; }
    void setFontSize(float points);
    Align colAlignment(int col) const;
    void setColAlignment(int col, Align a);

    // --- columns --------------------------------------------------------
    // Width in twips; -1 means the default width. A width of 2 or less hides the
    // column on screen but it can still be entered from code and the keyboard.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    bool isColumnHidden(int col) const { return colWidth(col) >= 0 && colWidth(col) <= 2; }
    static constexpr int DefaultColWidth = 960;

    // --- merging --------------------------------------------------------
    Merge mergeCells() const { return merge_; }
    void setMergeCells(Merge m);
    bool mergeRow(int row) const;
    bool mergeCol(int col) const;
    void setMergeRow(int row, bool on);
    void setMergeCol(int col, bool on);
    // The merged span holding a cell: adjacent cells of equal text in a merged
    // row or column (as the merge mode allows). Returns (row0, col0, row1, col1).
    struct Span { int row0, col0, row1, col1; };
    Span spanAt(int row, int col) const;

    // --- visibility (a procedure that rewrites many cells hides the grid) --
    bool isVisible() const { return visible_; }
    void setVisible(bool v);

    // --- listeners ------------------------------------------------------
    void addListener(GridListener* l);
    void removeListener(GridListener* l);

    // Memory held by the cells (for the benchmark).
    size_t cellBytes() const;

private:
    struct Cell {
        union {
            char bytes[12];
            uint32_t overflow;  // index into overflow_ when len == Overflow
        };
        uint8_t len = 0;
        uint8_t pad = 0;
        uint16_t style = 0;
        Cell() : bytes{} {}
    };
    static_assert(sizeof(Cell) == 16);
    static constexpr uint8_t Overflow = 0xFF;

    Cell& at(int r, int c) { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }
    const Cell& at(int r, int c) const { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }
    void check(int r, int c) const;
    void releaseText(Cell& cell);
    void storeText(Cell& cell, const QString& t);
    QString cellText(const Cell& cell) const;
    uint16_t styleIndex(const CellStyle& s);
    void resize(int rows, int cols);
    void clampCurrent();
    void notifyCells(int r0, int c0, int r1, int c1);
    void notifyLayout();
    void notifyCurrent();

    int rows_ = 0, cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
    int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
    std::vector<Cell> cells_;
    std::vector<QString> overflow_;
    std::vector<uint32_t> freeOverflow_;
    std::vector<CellStyle> styles_;     // styles_[0] is the default style
    std::vector<int> colWidths_;
    std::vector<Align> colAlign_;
    std::vector<bool> mergeRows_, mergeCols_;
    Merge merge_ = Merge::Never;
    uint32_t back_ = 16777215u;         // white
    uint32_t fore_ = 0;                 // black
    uint32_t fixedBack_ = 0xC8D0D4u;    // the window face colour
    float fontSize_ = 8.25f;
    bool visible_ = true;
    bool pendingLayout_ = false;
    std::vector<GridListener*> listeners_;
};

// Hides a grid while a procedure rewrites many cells, and shows it again when
// the scope ends, on the normal path and when an error leaves it (the view
// repaints once):
//   try { ui::HiddenGrid hidden(g); ...rewrite cells... } catch (...) { ... }
class HiddenGrid {
public:
    explicit HiddenGrid(GridModel& g) : g_(g) { g_.setVisible(false); }
    ~HiddenGrid() { g_.setVisible(true); }
    HiddenGrid(const HiddenGrid&) = delete;
    HiddenGrid& operator=(const HiddenGrid&) = delete;

private:
    GridModel& g_;
};

} // namespace ui
