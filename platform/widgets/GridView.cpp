/*
 * Shows a GridModel in a scroll area and turns the user's keys, mouse and focus into the model's
 * current cell and selection and into legacy-coded callbacks. A model change reaches the view as a
 * listener call: layout changes run relayout, which measures the row height, then placeColumns,
 * which builds the column edges in colX_, then updateScrollBars. paintEvent draws four clipped
 * regions from colX_, rowHeight_ and the two scroll bar values, so fixed rows and columns stay put
 * while the rest scrolls. Each callback runs inside guarded, and since a callback may destroy the
 * view, a QPointer is checked after it before the view touches itself again.
 */
#include "platform/widgets/GridView.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <algorithm>
#include <exception>

namespace ui {

namespace {

// A key sent from code and queued for later.
class PostedKey : public QEvent {
public:
    // registerEventType gives a process-wide unused type number; the static keeps one number for
    // every PostedKey, so event() can recognise these.
    static QEvent::Type type() {
        static const auto t = QEvent::Type(QEvent::registerEventType());
        return t;
    }
    // code and shift are a legacy key code and shift mask, replayed through sendKey when the event
    // is delivered.
    PostedKey(int code, int shift) : QEvent(type()), code(code), shift(shift) {}
    int code;
    int shift;
};

// Light grey lines part body cells, darker grey lines part fixed cells; paintCell chooses by
// whether the cell is fixed.
const QColor bodyLineColour(192, 192, 192);
const QColor fixedLineColour(128, 128, 128);

// paintCell right-aligns a General cell when this is true: " 12.5" parses after trimming, "12a"
// does not.
bool looksNumeric(const QString& t) {
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

// For a press or release, the one button that changed, as a legacy number: left 1, right 2, middle
// 4, any other 0.
int legacyButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// For a move, every held button as bits of the same numbers: left and right held gives 3.
int legacyButtons(Qt::MouseButtons b) {
    int n = 0;
    if (b & Qt::LeftButton) n |= 1;
    if (b & Qt::RightButton) n |= 2;
    if (b & Qt::MiddleButton) n |= 4;
    return n;
}

} // namespace

// --- construction --------------------------------------------------------------------

GridView::GridView(QWidget* parent) : QAbstractScrollArea(parent) {
    // The view makes and owns its model here; owned_ keeps it alive, while every other method
    // reads only model_.
    owned_ = std::make_unique<GridModel>();
    model_ = owned_.get();
    init();
}

// Here the caller owns the model and owned_ stays empty.
GridView::GridView(GridModel& model, QWidget* parent) : QAbstractScrollArea(parent), model_(&model) { init(); }

// Stops the model from notifying a view that is going away.
GridView::~GridView() { model_->removeListener(this); }

// Only the model being shown matters. Swapping in an owned empty model keeps model_ from dangling,
// and layoutChanged measures again for zero rows and columns.
void GridView::modelDestroyed(GridModel& model) {
    if (&model != model_) return;
    // The window that owned the model went first: show an empty grid of our own.
    owned_ = std::make_unique<GridModel>();
    model_ = owned_.get();
    model_->addListener(this);
    layoutChanged();
}

void GridView::init() {
    // Mouse tracking makes mouseMoveEvent fire with no button held, and the opaque flag is
    // possible because paintEvent fills the whole viewport.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    font_ = QApplication::font();
    model_->addListener(this);
    // Starting the last* fields from the model means the first currentChanged fires callbacks only
    // for a real move.
    lastRow_ = model_->row();
    lastCol_ = model_->col();
    lastRowSel_ = model_->rowSel();
    lastColSel_ = model_->colSel();
    relayout();
    // A model hidden before the view was made hides the view at once.
    if (!model_->isVisible()) visibilityChanged(false);
}

void GridView::setFontFamily(const QString& family) {
    // The row height depends on the font, so the layout is measured again.
    font_.setFamily(family);
    relayout();
}

void GridView::setBackgroundColour(const QColor& colour) {
    background_ = colour;
    viewport()->update();
}

// Shows a callback's vb::Error or std::exception in a message box, so neither leaves a Qt event
// handler; other thrown types pass through.
template <class F>
void GridView::guarded(F&& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        MsgBox(e.description());
    } catch (const std::exception& e) {
        MsgBox(QString::fromLocal8Bit(e.what()));
    }
}

// --- layout ----------------------------------------------------------------------------

int GridView::twipsToColumnPixels(int twips) {
    // A negative width means the model's default width. Two twips or fewer is a hidden column of 0
    // pixels; any other width rounds to the nearest pixel but never below 1.
    if (twips < 0) twips = GridModel::DefaultColWidth;
    if (twips <= 2) return 0;
    return std::max(1, int(twips / double(vb::TwipsPerPixel) + 0.5));
}

int GridView::colWidthPixels(int col) const {
    // colX_ holds cols + 1 left edges, so a width is the difference of two neighbours; a column
    // out of range reads as 0, like a hidden one.
    if (col < 0 || col + 1 >= int(colX_.size())) return 0;
    return colX_[size_t(col) + 1] - colX_[size_t(col)];
}

void GridView::relayout() {
    font_.setPointSizeF(model_->fontSize());
    const QFontMetrics fm(font_);
    // A row is at least 240 twips tall, or the font height plus 3 pixels when that is more.
    rowHeight_ = std::max(vb::twipsToPixels(240), fm.height() + 3);
    placeColumns();
    updateGeometry();
}

void GridView::setStretchColumns(bool on) {
    // Setting the same value again skips the relayout.
    if (stretchColumns_ == on) return;
    stretchColumns_ = on;
    placeColumns();
}

void GridView::placeColumns() {
    const int cols = model_->cols();
    std::vector<int> widths(size_t(cols), 0);
    // naturalWidth_ is the unstretched total width, which sizeHint asks for.
    naturalWidth_ = 0;
    for (int c = 0; c < cols; ++c) {
        widths[size_t(c)] = twipsToColumnPixels(model_->colWidth(c));
        naturalWidth_ += widths[size_t(c)];
    }
    // The room left of the view goes to the shown columns by their widths;
    // the last shown column takes what rounding leaves.
    const int extra = viewport()->width() - naturalWidth_;
    // Hidden columns get nothing, so they stay hidden. Example: widths 100 and 200 in a 400-pixel
    // viewport leave extra 100; the columns get 33 and 66, given is 99, so the last gets 1 more
    // and is 267.
    if (stretchColumns_ && naturalWidth_ > 0 && extra > 0) {
        int given = 0, last = -1;
        for (int c = 0; c < cols; ++c) {
            const int w = widths[size_t(c)];
            if (w == 0) continue;
            const int add = int(qint64(extra) * w / naturalWidth_);
            widths[size_t(c)] += add;
            given += add;
            last = c;
        }
        widths[size_t(last)] += extra - given;
    }
    // colX_[c] is column c's left edge in content pixels, and colX_[cols] the total width.
    colX_.assign(size_t(cols) + 1, 0);
    for (int c = 0; c < cols; ++c) colX_[size_t(c) + 1] = colX_[size_t(c)] + widths[size_t(c)];
    updateScrollBars();
    viewport()->update();
}

void GridView::updateScrollBars() {
    const int fr = model_->fixedRows(), fc = model_->fixedCols();
    const int fixedH = fr * rowHeight_;
    const int full = visibleRows();
    const int scrollRows = std::max(0, model_->rows() - fr);
    // The vertical bar counts rows, not pixels: its value is how many scrolling rows lie above the
    // top. Example: 50 rows, 3 fixed, 10 visible gives range 0 to 37, so the last row can reach
    // the bottom.
    verticalScrollBar()->setRange(0, std::max(0, scrollRows - full));
    verticalScrollBar()->setPageStep(full);
    verticalScrollBar()->setSingleStep(1);
    // The horizontal bar counts pixels of the scrolling columns only; the fixed columns never
    // scroll.
    const int fixedW = colX_[size_t(fc)];
    const int scrollW = colX_.back() - fixedW;
    const int availW = std::max(0, viewport()->width() - fixedW);
    horizontalScrollBar()->setRange(0, std::max(0, scrollW - availW));
    horizontalScrollBar()->setPageStep(std::max(1, availW));
    horizontalScrollBar()->setSingleStep(20);
    (void)fixedH;
}

int GridView::visibleRows() const {
    const int avail = viewport()->height() - model_->fixedRows() * rowHeight_;
    // At least 1, so paging and ensureVisible still move on a viewport too short for a whole row.
    return std::max(1, avail / rowHeight_);
}

// The bar's value is added after the fixed rows, as updateScrollBars defines it.
int GridView::topRow() const { return model_->fixedRows() + verticalScrollBar()->value(); }

void GridView::setTopRow(int row) { verticalScrollBar()->setValue(row - model_->fixedRows()); }

int GridView::leftCol() const {
    const int fc = model_->fixedCols();
    const int x = colX_[size_t(fc)] + horizontalScrollBar()->value();
    // The first scrolling column still partly in view, its right edge past the scroll offset.
    for (int c = fc; c < model_->cols(); ++c)
        if (colX_[size_t(c) + 1] > x) return c;
    return fc;
}

void GridView::setLeftCol(int col) {
    const int fc = model_->fixedCols();
    // A fixed or missing column is ignored.
    if (col < fc || col >= model_->cols()) return;
    horizontalScrollBar()->setValue(colX_[size_t(col)] - colX_[size_t(fc)]);
}

void GridView::ensureVisible(int row, int col) {
    const int fr = model_->fixedRows(), fc = model_->fixedCols();
    // Fixed rows and columns are always in view, so only scrolling ones move the view, and by the
    // least amount: a row above goes to the top, one below to the bottom.
    if (row >= fr && row < model_->rows()) {
        const int top = topRow(), n = visibleRows();
        if (row < top) setTopRow(row);
        else if (row >= top + n) setTopRow(row - n + 1);
    }
    if (col >= fc && col < model_->cols()) {
        const int fixedW = colX_[size_t(fc)];
        const int x0 = colX_[size_t(col)] - fixedW, x1 = colX_[size_t(col) + 1] - fixedW;
        const int hoff = horizontalScrollBar()->value();
        const int availW = std::max(0, viewport()->width() - fixedW);
        if (x0 < hoff) horizontalScrollBar()->setValue(x0);
        else if (x1 > hoff + availW) horizontalScrollBar()->setValue(std::min(x0, x1 - availW));
    }
}

int GridView::colX(int col) const {
    // Fixed columns sit at their content position; the others are shifted left by the scroll
    // offset.
    if (col < model_->fixedCols()) return colX_[size_t(col)];
    return colX_[size_t(col)] - horizontalScrollBar()->value();
}

int GridView::rowY(int row) const {
    const int fr = model_->fixedRows();
    // Fixed rows stack from the top; the others follow them, counted from topRow.
    if (row < fr) return row * rowHeight_;
    return fr * rowHeight_ + (row - topRow()) * rowHeight_;
}

QRect GridView::cellRect(int row, int col) const {
    // Empty for a cell out of range or in a hidden column.
    if (row < 0 || row >= model_->rows() || col < 0 || col >= model_->cols()) return {};
    const int w = colWidthPixels(col);
    if (w == 0) return {};
    return QRect(colX(col), rowY(row), w, rowHeight_);
}

QRect GridView::spanRect(const GridModel::Span& s) const {
    const int x0 = colX(s.col0);
    const int x1 = colX(s.col1) + colWidthPixels(s.col1);
    const int y0 = rowY(s.row0);
    const int y1 = rowY(s.row1) + rowHeight_;
    // QRect from two corners includes both, hence the -1 on the far corner.
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

std::pair<int, int> GridView::cellAt(const QPoint& pos) const {
    const int fr = model_->fixedRows(), fc = model_->fixedCols();
    // (-1, -1) left of or above the viewport; a row past the last is -1.
    if (pos.x() < 0 || pos.y() < 0) return {-1, -1};
    int row;
    const int fixedH = fr * rowHeight_;
    if (pos.y() < fixedH) row = pos.y() / rowHeight_;
    else row = topRow() + (pos.y() - fixedH) / rowHeight_;
    if (row >= model_->rows()) row = -1;
    int x = pos.x();
    const int fixedW = colX_[size_t(fc)];
    // The scroll offset applies only right of the fixed columns.
    if (x >= fixedW) x += horizontalScrollBar()->value();
    // The column whose [left, right) holds x; zero-width columns never do.
    auto it = std::upper_bound(colX_.begin(), colX_.end(), x);
    int col = int(it - colX_.begin()) - 1;
    if (col < 0 || col >= model_->cols()) col = -1;
    else if (pos.x() >= fixedW && col < fc) col = -1;
    return {row, col};
}

QSize GridView::sizeHint() const {
    const int frame = 2 * frameWidth();
    // Asks for every column at its natural width plus the frame and a vertical scroll bar, and for
    // at most 12 rows of height.
    const int w = naturalWidth_ + frame + verticalScrollBar()->sizeHint().width();
    const int h = std::min(model_->rows(), 12) * rowHeight_ + frame + horizontalScrollBar()->sizeHint().height();
    return {w, h};
}

// --- painting ---------------------------------------------------------------------------

QFont GridView::cellFont(const CellStyle& s) const {
    // The view's font with the cell's own size, bold and strike-out; a size of 0 keeps the model's
    // size set by relayout.
    QFont f = font_;
    if (s.fontSize > 0) f.setPointSizeF(s.fontSize);
    f.setBold(s.bold);
    f.setStrikeOut(s.strike);
    return f;
}

void GridView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QRect vr = viewport()->rect();
    p.fillRect(vr, background_);
    const GridModel& m = *model_;
    const int rows = m.rows(), cols = m.cols(), fr = m.fixedRows(), fc = m.fixedCols();
    if (rows == 0 || cols == 0) return;
    const int fixedW = colX_[size_t(fc)], fixedH = fr * rowHeight_;

    const int r0 = topRow();
    // One row more than fits whole, so a cut-off bottom row is drawn too, but never past the last
    // row.
    const int r1 = std::min(rows - 1, r0 + (vr.height() - fixedH) / rowHeight_ + 1);
    const int hoff = horizontalScrollBar()->value();
    int c0 = fc;
    while (c0 < cols && colX_[size_t(c0) + 1] - hoff <= fixedW) ++c0;
    int c1 = c0;
    while (c1 + 1 < cols && colX_[size_t(c1) + 1] - hoff < vr.width()) ++c1;
    // False when every column is fixed or scrolled past, leaving only the fixed regions to draw.
    const bool scrollCols = c0 < cols;

    // Each region has its own clip, so scrolled cells never draw over fixed ones; the fixed corner
    // is drawn last.
    if (scrollCols && r0 <= r1) paintRegion(p, QRect(fixedW, fixedH, vr.width() - fixedW, vr.height() - fixedH), r0, r1, c0, c1);
    if (scrollCols && fr > 0) paintRegion(p, QRect(fixedW, 0, vr.width() - fixedW, fixedH), 0, fr - 1, c0, c1);
    if (fc > 0 && r0 <= r1) paintRegion(p, QRect(0, fixedH, fixedW, vr.height() - fixedH), r0, r1, 0, fc - 1);
    if (fc > 0 && fr > 0) paintRegion(p, QRect(0, 0, fixedW, fixedH), 0, fr - 1, 0, fc - 1);
}

void GridView::paintRegion(QPainter& p, const QRect& clip, int row0, int row1, int col0, int col1) {
    if (clip.isEmpty()) return;
    p.save();
    p.setClipRect(clip);
    const GridModel& m = *model_;
    // A merged span is drawn once, whole, from its top-left cell; later cells of the same span are
    // skipped.
    const bool merging = m.mergeCells() != GridModel::Merge::Never;
    QSet<qint64> spansDrawn;
    for (int r = row0; r <= row1; ++r) {
        for (int c = col0; c <= col1; ++c) {
            const int w = colWidthPixels(c);
            if (w == 0) continue;
            if (merging) {
                const GridModel::Span s = m.spanAt(r, c);
                if (s.row0 != s.row1 || s.col0 != s.col1) {
                    // A key unique to each top-left cell, in 64 bits so a large grid cannot
                    // overflow it.
                    const qint64 key = qint64(s.row0) * m.cols() + s.col0;
                    if (spansDrawn.contains(key)) continue;
                    spansDrawn.insert(key);
                    paintCell(p, spanRect(s), s.row0, s.col0);
                    continue;
                }
            }
            paintCell(p, QRect(colX(c), rowY(r), w, rowHeight_), r, c);
        }
    }
    p.restore();
}

void GridView::paintCell(QPainter& p, const QRect& rect, int row, int col) {
    const GridModel& m = *model_;
    const CellStyle st = m.style(row, col);
    const bool fixed = row < m.fixedRows() || col < m.fixedCols();
    QColor back = vb::toQColor(m.backColour(row, col));
    QColor fore = vb::toQColor(m.foreColour(row, col));
    const bool current = row == m.row() && col == m.col();
    // The highlight is shown only for a selection of more than one cell, and never on fixed cells
    // or the current cell, which gets the focus frame instead.
    const bool multi = m.selTop() != m.selBottom() || m.selLeft() != m.selRight();
    if (!fixed && multi && !current && row >= m.selTop() && row <= m.selBottom() && col >= m.selLeft() &&
        col <= m.selRight()) {
        back = palette().color(QPalette::Highlight);
        fore = palette().color(QPalette::HighlightedText);
    }
    p.fillRect(rect, back);
    p.setPen(fixed ? fixedLineColour : bodyLineColour);
    // Only the right and bottom lines are drawn; the neighbours' lines close the left and top.
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());

    const QString t = m.text(row, col);
    if (!t.isEmpty()) {
        // The cell's alignment wins, then the column's, then a guess from whether the text looks
        // numeric.
        Align a = st.align;
        if (a == Align::General) a = m.colAlignment(col);
        if (a == Align::General) a = looksNumeric(t) ? Align::Right : Align::Left;
        int flags = Qt::TextSingleLine;
        flags |= a == Align::Left ? Qt::AlignLeft : a == Align::Centre ? Qt::AlignHCenter : Qt::AlignRight;
        flags |= st.valign == VAlign::Top ? Qt::AlignTop : st.valign == VAlign::Bottom ? Qt::AlignBottom : Qt::AlignVCenter;
        p.setFont(cellFont(st));
        p.setPen(fore);
        // The text sits inside the grid lines and is clipped to the cell, so long text is cut
        // rather than spilling over.
        const QRect textRect = rect.adjusted(2, 1, -3, -2);
        p.save();
        p.setClipRect(rect, Qt::IntersectClip);
        p.drawText(textRect, flags, t);
        p.restore();
    }
    if (current && !fixed) {
        // A dotted frame in the text colour while focused, a solid grey one without focus.
        QPen pen(hasFocus() ? fore : bodyLineColour.darker(130));
        pen.setStyle(hasFocus() ? Qt::DotLine : Qt::SolidLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(1, 1, -2, -2));
    }
}

// --- model notifications ----------------------------------------------------------------------

void GridView::cellsChanged(int, int, int, int) { viewport()->update(); }

void GridView::layoutChanged() { relayout(); }

void GridView::currentChanged() {
    const GridModel& m = *model_;
    const int r = m.row(), c = m.col(), rs = m.rowSel(), cs = m.colSel();
    // The comparison is with what the view last saw, and the last* fields are stored before any
    // callback, so a change made inside a callback is compared with the new values.
    const bool cellMoved = r != lastRow_ || c != lastCol_;
    const bool selMoved = cellMoved || rs != lastRowSel_ || cs != lastColSel_;
    const int oldRow = lastRow_, oldCol = lastCol_;
    lastRow_ = r;
    lastCol_ = c;
    lastRowSel_ = rs;
    lastColSel_ = cs;
    viewport()->update();
    QPointer<GridView> self(this);
    if (cellMoved) {
        // Order: LeaveCell for the old cell, RowColChange, EnterCell, then SelChange; each self
        // check stops the rest once a callback has destroyed the view.
        if (onLeaveCell && oldRow >= 0) guarded([&] { onLeaveCell(oldRow, oldCol); });
        if (!self) return;
        if (onRowColChange) guarded([&] { onRowColChange(); });
        if (!self) return;
        if (onEnterCell) guarded([&] { onEnterCell(); });
        if (!self) return;
    }
    if (selMoved && onSelChange) guarded([&] { onSelChange(); });
}

void GridView::visibilityChanged(bool visible) {
    if (!visible) {
        // A window never shown, or a view someone hid, is left as it is.
        if (isWindow() && !isVisible()) return;
        // A view hidden by an explicit hide() call stays hidden and is not marked.
        if (testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden()) return;
        // Marks the view so that only a view the model hid is shown again when the model becomes
        // visible.
        hiddenByModel_ = true;
        hide();
        return;
    }
    if (hiddenByModel_) {
        hiddenByModel_ = false;
        show();
    }
    viewport()->update();
}

// --- scrolling ---------------------------------------------------------------------------------

void GridView::scrollContentsBy(int, int) { viewport()->update(); }

void GridView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // Stretched widths depend on the viewport width, so they are placed again; otherwise only the
    // scroll ranges change.
    if (stretchColumns_)
        placeColumns();
    else
        updateScrollBars();
}

// --- keys -----------------------------------------------------------------------------------------

void GridView::keyPressEvent(QKeyEvent* e) {
    // An unmodified Escape may be let through to the parent, ignored here, when passesEscape says
    // so.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && passesEscape) {
        bool pass = false;
        guarded([&] { pass = passesEscape(); });
        if (pass) {
            e->ignore();
            return;
        }
    }
    // Every other key is taken, so it does not reach the parent.
    handleKey(e->key(), e->modifiers(), e->text());
    e->accept();
}

void GridView::keyReleaseEvent(QKeyEvent* e) {
    int code = legacyKeyCode(e->key(), e->modifiers());
    // Auto-repeats send no KeyUp, so one physical release gives one call.
    if (code && onKeyUp && !e->isAutoRepeat()) {
        const int shift = legacyShift(e->modifiers());
        guarded([&] { onKeyUp(code, shift); });
    }
    e->accept();
}

void GridView::handleKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    QPointer<GridView> self(this);
    int code = legacyKeyCode(qtKey, modifiers);
    const int shift = legacyShift(modifiers);
    // KeyDown comes first, then the move by the key, then KeyPress with the character the key
    // gives, if any.
    if (code && onKeyDown) guarded([&] { onKeyDown(code, shift); });
    if (!self) return;
    if (code) moveByKey(code, shift);
    int ascii = legacyKeyAscii(qtKey, modifiers, text);
    if (ascii && onKeyPress) guarded([&] { onKeyPress(ascii); });
}

void GridView::moveByKey(int code, int shift) {
    GridModel& m = *model_;
    const int fr = m.fixedRows(), fc = m.fixedCols();
    // No scrolling cell exists to move to.
    if (m.rows() <= fr || m.cols() <= fc) return;
    const bool extend = shift & key::ShiftMask;
    const bool ctrl = shift & key::CtrlMask;
    // Shift moves the far corner of the selection; otherwise the current cell moves.
    int r = extend ? m.rowSel() : m.row();
    int c = extend ? m.colSel() : m.col();
    const int lastRow = m.rows() - 1, lastCol = m.cols() - 1;
    switch (code) {
    case key::Up: r = std::max(fr, r - 1); break;
    case key::Down: r = std::min(lastRow, r + 1); break;
    case key::Left: c = std::max(fc, c - 1); break;
    case key::Right: c = std::min(lastCol, c + 1); break;
    case key::Home:
        c = fc;
        if (ctrl) r = fr;
        break;
    case key::End:
        c = lastCol;
        if (ctrl) r = lastRow;
        break;
    case key::PageUp: r = std::max(fr, r - visibleRows()); break;
    case key::PageDown: r = std::min(lastRow, r + visibleRows()); break;
    default: return;
    }
    // The start taken from the model may lie in a fixed row or column, so it is pulled into the
    // scrolling area.
    r = std::clamp(r, fr, lastRow);
    c = std::clamp(c, fc, lastCol);
    if (extend) {
        if (r != m.rowSel()) m.setRowSel(r);
        if (c != m.colSel()) m.setColSel(c);
    } else if (r != m.row() || c != m.col() || m.rowSel() != r || m.colSel() != c) {
        m.setCurrent(r, c);
    }
    // The grid's own key handling keeps the cell it moved to in view, also when
    // it could not move (Down on the last row).
    ensureVisible(r, c);
}

void GridView::sendKey(int keyCode, int shift) {
    // Runs at once, like a real key press, callbacks included.
    const QtKeyStroke s = qtKeyStroke(keyCode, shift);
    handleKey(s.key, s.modifiers, s.text);
}

void GridView::postKey(int keyCode, int shift) {
    // Queued; event() replays it through sendKey later, and the queue owns and deletes the event.
    QCoreApplication::postEvent(this, new PostedKey(keyCode, shift));
}

void GridView::typeText(const QString& text) {
    QPointer<GridView> self(this);
    // Checked on every character, since any callback may destroy the view part-way through the
    // text.
    for (QChar ch : text) {
        if (!self) return;
        const QtKeyStroke s = qtKeyStrokeFor(ch);
        handleKey(s.key, s.modifiers, s.text);
    }
}

bool GridView::event(QEvent* e) {
    // Accepting the override makes Qt deliver the key to the grid as a key press instead of firing
    // a shortcut.
    if (e->type() == QEvent::ShortcutOverride && wantsKey) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = legacyKeyCode(k->key(), k->modifiers());
        bool keep = false;
        if (code) guarded([&] { keep = wantsKey(code, legacyShift(k->modifiers())); });
        if (keep) {
            e->accept();
            return true;
        }
    }
    if (e->type() == PostedKey::type()) {
        auto* k = static_cast<PostedKey*>(e);
        sendKey(k->code, k->shift);
        return true;
    }
    return QAbstractScrollArea::event(e);
}

// --- mouse -----------------------------------------------------------------------------------------

void GridView::mouseArgs(QMouseEvent* e, int& button, int& shift, float& x, float& y) const {
    // A move reports every held button, a press or release only the one that changed.
    button = e->type() == QEvent::MouseMove ? legacyButtons(e->buttons()) : legacyButton(e->button());
    shift = legacyShift(e->modifiers());
    // Viewport pixels times vb::TwipsPerPixel, as float twips.
    x = float(e->position().x() * vb::TwipsPerPixel);
    y = float(e->position().y() * vb::TwipsPerPixel);
}

void GridView::mousePressEvent(QMouseEvent* e) {
    QPointer<GridView> self(this);
    const auto [r, c] = cellAt(e->position().toPoint());
    mouseRow_ = r;
    mouseCol_ = c;
    setFocus(Qt::MouseFocusReason);
    int button, shift;
    float x, y;
    mouseArgs(e, button, shift, x, y);
    if (onMouseDown) guarded([&] { onMouseDown(button, shift, x, y); });
    if (!self) return;
    GridModel& m = *model_;
    // Only a left click on a scrolling cell moves the current cell; Shift moves the far corner of
    // the selection instead.
    if (e->button() == Qt::LeftButton && r >= m.fixedRows() && c >= m.fixedCols()) {
        guarded([&] {
            if (shift & key::ShiftMask) {
                m.setRowSel(r);
                m.setColSel(c);
            } else {
                m.setCurrent(r, c);
            }
        });
        if (!self) return;
        // While set, mouse moves with the left button held extend the selection until the release.
        dragging_ = true;
        ensureVisible(r, c);
    }
}

void GridView::mouseMoveEvent(QMouseEvent* e) {
    QPointer<GridView> self(this);
    const auto [r, c] = cellAt(e->position().toPoint());
    mouseRow_ = r;
    mouseCol_ = c;
    GridModel& m = *model_;
    if (dragging_ && (e->buttons() & Qt::LeftButton) && r >= m.fixedRows() && c >= m.fixedCols() &&
        (r != m.rowSel() || c != m.colSel())) {
        guarded([&] {
            m.setRowSel(r);
            m.setColSel(c);
        });
        if (!self) return;
        ensureVisible(r, c);
    }
    if (onMouseMove) {
        int button, shift;
        float x, y;
        mouseArgs(e, button, shift, x, y);
        guarded([&] { onMouseMove(button, shift, x, y); });
    }
}

void GridView::mouseReleaseEvent(QMouseEvent* e) {
    QPointer<GridView> self(this);
    const auto [r, c] = cellAt(e->position().toPoint());
    mouseRow_ = r;
    mouseCol_ = c;
    dragging_ = false;
    int button, shift;
    float x, y;
    mouseArgs(e, button, shift, x, y);
    if (onMouseUp) guarded([&] { onMouseUp(button, shift, x, y); });
    if (!self) return;
    // The release ending a double click fires no Click.
    const bool click = e->button() == Qt::LeftButton && !afterDoubleClick_;
    afterDoubleClick_ = false;
    if (click && onClick) guarded([&] { onClick(); });
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e) {
    const auto [r, c] = cellAt(e->position().toPoint());
    mouseRow_ = r;
    mouseCol_ = c;
    if (e->button() != Qt::LeftButton) return;
    // Read and cleared by the next release, which belongs to this double click.
    afterDoubleClick_ = true;
    if (onDblClick) guarded([&] { onDblClick(); });
}

// --- focus --------------------------------------------------------------------------------------------

void GridView::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
    // Called after the repaint, so the focus frame already shows its focused style.
    if (onGotFocus) guarded([&] { onGotFocus(); });
}

void GridView::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
    if (onLostFocus) guarded([&] { onLostFocus(); });
}

} // namespace ui
