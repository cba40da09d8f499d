#pragma once
// The on-screen grid over a GridModel, with the behaviour of the legacy flex
// grid: fixed rows and columns stay in place and are drawn as headers, cells
// show their colours, font flags and alignment, merged cells are drawn as one,
// columns of 2 twips or less take no room but can still be entered, and the
// current cell and selection are the model's, both ways.
//
// The view never edits a cell. Keys go to the owning window's handlers in the
// legacy sense: onKeyDown(keyCode, shift) with the virtual key code and shift
// mask (KeyCodes.h), then onKeyPress(keyAscii) for keys that type a character.
// A KeyDown handler that sets the code to 0 keeps the grid from acting on the
// key itself (arrows, Home, End, Page Up/Down move the current cell). Only the
// visible part is drawn, so a grid of a million rows costs no more than a small one.
//
// Handlers run inside Qt's event handling: an error escaping a handler is shown
// in a message box (its description) instead of reaching the event loop.
#include "platform/ui/GridModel.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <functional>
#include <memory>

namespace ui {

class GridView : public QAbstractScrollArea, private GridListener {
    Q_OBJECT
public:
    // A view with a model of its own (2 rows, 2 columns, one fixed row and column).
    explicit GridView(QWidget* parent = nullptr);
    // A view over a model owned elsewhere; the model must outlive the view.
    explicit GridView(GridModel& model, QWidget* parent = nullptr);
    ~GridView() override;

    GridModel& model() { return *model_; }
    const GridModel& model() const { return *model_; }

    // --- events in the legacy sense -------------------------------------------------
    std::function<void(int& keyCode, int shift)> onKeyDown;
    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void(int& keyCode, int shift)> onKeyUp;
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    // button: 1 left, 2 right, 4 middle; x and y in twips from the grid's corner.
    std::function<void(int button, int shift, float x, float y)> onMouseDown;
    std::function<void(int button, int shift, float x, float y)> onMouseUp;
    std::function<void(int button, int shift, float x, float y)> onMouseMove;
    // The current cell changed, by code or by the user: onLeaveCell gets the cell
    // left, then onRowColChange and onEnterCell run with the new cell current;
    // onSelChange runs whenever the current cell or the selection changed.
    std::function<void(int row, int col)> onLeaveCell;
    std::function<void()> onRowColChange;
    std::function<void()> onEnterCell;
    std::function<void()> onSelChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    // Asked while the grid has the focus, before a key that is also a
    // window's shortcut (Esc of a Cancel button) fires that shortcut: true
    // keeps the key for the grid's own handlers.
    std::function<bool(int keyCode, int shift)> wantsKey;
    // Asked for each Esc typed in the grid: true sends it on to the window (its
    // Cancel button, or closing it) without reaching the grid's handlers, for a
    // grid that has no value to put back. Unset, the grid keeps every key.
    std::function<bool()> passesEscape;

    // --- keys from code ---------------------------------------------------------------
    // Runs a key through the same path as a typed key (KeyDown, the grid's own
    // movement, KeyPress), now.
    void sendKey(int keyCode, int shift = 0);
    // The same, queued: it runs after the event being handled has finished.
    void postKey(int keyCode, int shift = 0);
    // Types each character as a key stroke ("12.5\r").
    void typeText(const QString& text);

    // --- scrolling and geometry ----------------------------------------------------------
    // First non-fixed row shown at the top, first non-fixed column shown at the left.
    int topRow() const;
    void setTopRow(int row);
    int leftCol() const;
    void setLeftCol(int col);
    // Scrolls so that the cell is in view.
    void ensureVisible(int row, int col);
    // Columns widened to fill the view, each by its share of the columns'
    // width (columns that take no room stay so); off, the columns have their
    // model widths and the room beyond them is background. Off by default.
    void setStretchColumns(bool on);
    bool stretchColumns() const { return stretchColumns_; }
    // Number of non-fixed rows that fit wholly in the view (at least 1).
    int visibleRows() const;
    int rowHeightPixels() const { return rowHeight_; }
    int colWidthPixels(int col) const;
    // Cell under a point of the viewport (row, col); -1 where there is none.
    std::pair<int, int> cellAt(const QPoint& viewportPos) const;
    // Rectangle of a cell in viewport coordinates (empty when the column takes no room).
    QRect cellRect(int row, int col) const;
    // The cell under the mouse at the last mouse event (the legacy MouseRow and MouseCol).
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }

    // Font family of the grid; the size comes from the model.
    void setFontFamily(const QString& family);
    // Colour of the area outside the cells (grey unless set).
    void setBackgroundColour(const QColor& colour);
    QFont gridFont() const { return font_; }

    QSize sizeHint() const override;

    // Pixels of a column width in twips: 15 twips a pixel; 2 twips or less is 0.
    static int twipsToColumnPixels(int twips);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* e) override;

private:
    // GridListener
    void cellsChanged(int row0, int col0, int row1, int col1) override;
    void layoutChanged() override;
    void currentChanged() override;
    void visibilityChanged(bool visible) override;
    void modelDestroyed(GridModel& model) override;

    void init();
    void relayout();
    // Column edges from the model's widths (stretched when asked) and the view's width.
    void placeColumns();
    void updateScrollBars();
    void handleKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
    void moveByKey(int keyCode, int shift);
    int colX(int col) const;   // viewport x of a column's left edge
    int rowY(int row) const;   // viewport y of a row's top edge
    QRect spanRect(const GridModel::Span& s) const;
    void paintRegion(QPainter& p, const QRect& clip, int row0, int row1, int col0, int col1);
    void paintCell(QPainter& p, const QRect& r, int row, int col);
    QFont cellFont(const CellStyle& s) const;
    void mouseArgs(QMouseEvent* e, int& button, int& shift, float& x, float& y) const;
    template <class F> void guarded(F&& f);

    std::unique_ptr<GridModel> owned_;
    GridModel* model_ = nullptr;
    QFont font_;
    QColor background_{128, 128, 128};
    std::vector<int> colX_;   // left edge of each column in content pixels, cols + 1 entries
    int naturalWidth_ = 0;    // the columns' width from the model, unstretched
    bool stretchColumns_ = false;
    int rowHeight_ = 16;
    int lastRow_ = -1, lastCol_ = -1, lastRowSel_ = -1, lastColSel_ = -1;
    int mouseRow_ = -1, mouseCol_ = -1;
    bool dragging_ = false;
    bool afterDoubleClick_ = false;
    bool hiddenByModel_ = false;
};

} // namespace ui
