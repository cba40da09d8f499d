/*
 * Builds the program's Qt controls through small factories that share one Look (name, width in
 * twips, tip, font, visibility), applied last by dressed. Pairs of editable "from"/"to" chainage
 * boxes are filled, renewed with their texts kept where possible, and shown inside a grid frame.
 * ProgressScope hides chosen widgets, shows a bar and restores them on end() or destruction, and
 * WaitCursor holds the wait cursor over a work scope. The remaining helpers keep windows within
 * the screen, wrap a window's content in a scroll area that sizes to it, and widen grid columns to
 * their measured texts.
 */
#include "platform/widgets/Controls.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/vb/Vb.h"
#include "platform/widgets/GridView.h"

#include <QBackingStore>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <map>
#include <vector>

namespace ui {

namespace {

// The name, width, tip, font, and visibility every control of the kit takes alike.
template <class W> W* dressed(W* w, QAnyStringView name, const Look& look) {
    // An empty name leaves the object name unset, so such controls cannot be found by name.
    if (!name.isEmpty()) w->setObjectName(name.toString());
    // A width of zero or less leaves the size alone. Twips become pixels at fifteen a pixel, so
    // 1500 twips give 100.
    if (look.widthTwips > 0) {
        const int px = vb::twipsToPixels(look.widthTwips);
        // AtLeast sets only the minimum, AtMost only the maximum, and Exactly fixes both.
        switch (look.width) {
        case Look::Width::AtLeast:
            w->setMinimumWidth(px);
            break;
        case Look::Width::AtMost:
            w->setMaximumWidth(px);
            break;
        case Look::Width::Exactly:
            w->setFixedWidth(px);
            break;
        }
    }
    if (!look.tip.isEmpty()) w->setToolTip(look.tip);
    // The widget's own font is copied, so only bold and size change. A Look that is not bold does
    // not clear bold, and zero points keep the size.
    if (look.bold || look.points > 0) {
        QFont f = w->font();
        if (look.bold) f.setBold(true);
        if (look.points > 0) f.setPointSizeF(look.points);
        w->setFont(f);
    }
    // A false hidden does not show the widget; it keeps whatever visibility it had.
    if (look.hidden) w->setHidden(true);
    return w;
}

} // namespace

QPushButton* makeButton(QWidget* parent, QAnyStringView name, const QString& caption, const Look& look) {
    auto* b = new QPushButton(caption, parent);
    // With autoDefault off, a focused button in a dialog does not become the default that Enter
    // presses.
    b->setAutoDefault(false);
    return dressed(b, name, look);
}

QLineEdit* makeLineEdit(QWidget* parent, QAnyStringView name, const QString& text, const Look& look) {
    auto* t = new QLineEdit(text, parent);
    // An alignment of zero keeps the edit's default alignment.
    if (look.align) t->setAlignment(look.align);
    return dressed(t, name, look);
}

QCheckBox* makeCheckBox(QWidget* parent, QAnyStringView name, const QString& caption, const Look& look) {
    auto* c = new QCheckBox(caption, parent);
    if (look.checked) c->setChecked(true);
    return dressed(c, name, look);
}

QRadioButton* makeOption(QWidget* parent, QAnyStringView name, const QString& caption, const Look& look) {
    auto* o = new QRadioButton(caption, parent);
    if (look.checked) o->setChecked(true);
    return dressed(o, name, look);
}

QComboBox* makeComboBox(QWidget* parent, QAnyStringView name, const QString& text, const Look& look) {
    auto* c = new QComboBox(parent);
    c->setEditable(look.editable);
    // Items go in before the text. On a box that is not editable, setCurrentText only selects a
    // matching item, so it needs the list present.
    c->addItems(look.items);
    if (!text.isEmpty()) c->setCurrentText(text);
    // A character count of zero or less keeps Qt's default width.
    if (look.chars > 0) c->setMinimumContentsLength(look.chars);
    return dressed(c, name, look);
}

QLabel* makeLabel(QWidget* parent, QAnyStringView name, const QString& text, const Look& look) {
    auto* l = new QLabel(text, parent);
    if (look.framed) l->setFrameStyle(QFrame::Box | QFrame::Plain);
    if (look.align) l->setAlignment(look.align);
    return dressed(l, name, look);
}

// The colour is a runtime colour number, red in the low byte. Without auto-fill a plain QWidget
// does not paint its Window colour.
void setBackground(QWidget* w, uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vb::toQColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Editable with NoInsert, so typed text is accepted but never added as an item. The box is at
// least ten characters wide unless the Look gives a count, which then also drives the size policy.
QComboBox* makeChainageBox(QWidget* parent, const char* name, const Look& look) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(10);
    if (look.chars > 0) {
        c->setMinimumContentsLength(look.chars);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    Look rest = look;
    rest.chars = 0;
    return dressed(c, name, rest);
}

// Both boxes get the same list. "from" selects the first item and "to" the last, spanning the
// whole range. An empty list leaves both boxes cleared.
void fillChainageBoxes(QComboBox* from, QComboBox* to, const QStringList& chainages) {
    for (QComboBox* c : {from, to}) {
        c->clear();
        c->addItems(chainages);
    }
    if (chainages.isEmpty()) return;
    from->setCurrentIndex(0);
    to->setCurrentIndex(int(chainages.size()) - 1);
}

// Only the listed items, in order; text typed into an editable box is not included.
QStringList listedTexts(const QComboBox* box) {
    QStringList out;
    out.reserve(box->count());
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Lists and indexes stay as they are; only the edit texts change, and only where they differ. The
// boxes must be editable for setEditText to show anything.
void showRange(QComboBox* from, QComboBox* to, const QString& fromText, const QString& toText) {
    if (from->currentText() != fromText) from->setEditText(fromText);
    if (to->currentText() != toText) to->setEditText(toText);
}

QWidget* makeButtonBar(QWidget* parent, std::initializer_list<QPushButton*> buttons, const Look& look) {
    // Framed bars get a group box border with small margins. Unframed bars have zero margins, so
    // their buttons line up with the controls beside them.
    QWidget* bar = look.framed ? new QGroupBox(parent) : new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    if (look.framed)
        row->setContentsMargins(6, 4, 6, 4);
    else
        row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : buttons) {
        // Each button is moved into the bar, whatever parent it was made with.
        b->setParent(bar);
        row->addWidget(b);
    }
    Look rest = look;
    rest.framed = false;
    return dressed(bar, {}, rest);
}

// Row 0 holds the take-all box across four columns; row 1 holds "From", its box, "To" and its box.
// The boxes' object names let other code find them by name.
RangeFrame makeRangeFrame(QWidget* parent) {
    RangeFrame r{};
    r.frame = new QGroupBox(QStringLiteral("Chainages"), parent);
    r.takeAll = makeCheckBox(r.frame, {}, QStringLiteral("Take All Chainages"));
    r.lblFrom = makeLabel(r.frame, {}, QStringLiteral("From"));
    r.lblTo = makeLabel(r.frame, {}, QStringLiteral("To"));
    r.from = makeChainageBox(r.frame, "cboFrChn");
    r.to = makeChainageBox(r.frame, "cboToChn");
    r.from->setToolTip(QStringLiteral("from Where above Changes are Apply"));
    r.to->setToolTip(QStringLiteral("uoto Where above Changes are Apply"));
    auto* l = new QGridLayout(r.frame);
    l->addWidget(r.takeAll, 0, 0, 1, 4);
    l->addWidget(r.lblFrom, 1, 0);
    l->addWidget(r.from, 1, 1);
    l->addWidget(r.lblTo, 1, 2);
    l->addWidget(r.to, 1, 3);
    return r;
}

// Unlike fillChainageBoxes, an empty list leaves both boxes untouched. The current texts are taken
// before clear() wipes them. A text still in the new list stays selected; otherwise "from" falls
// to the first item and "to" to the last. For example, with five items and "to" no longer listed,
// "to" gets index 4.
void renewChainageBoxes(QComboBox* from, QComboBox* to, const QStringList& chainages) {
    if (chainages.isEmpty()) return;
    const QString keep[2] = {from->currentText(), to->currentText()};
    QComboBox* boxes[2] = {from, to};
    for (int i = 0; i < 2; ++i) {
        boxes[i]->clear();
        boxes[i]->addItems(chainages);
        const int at = boxes[i]->findText(keep[i]);
        boxes[i]->setCurrentIndex(at >= 0 ? at : i == 0 ? 0 : int(chainages.size()) - 1);
    }
}

// The range is a percentage, 0 to 100, and the bar stays hidden until a ProgressScope shows it. A
// null name leaves it unnamed.
QProgressBar* makeProgressBar(QWidget* parent, const char* name) {
    auto* bar = new QProgressBar(parent);
    if (name) bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setVisible(false);
    return bar;
}

// Each widget's earlier visibility is kept, so end() shows again only those that were shown. A
// widget that was hidden beforehand stays hidden. The bar, and every widget listed, must outlive
// the scope.
ProgressScope::ProgressScope(QProgressBar* bar, std::initializer_list<QWidget*> hide) : bar_(bar) {
    for (QWidget* w : hide) {
        hidden_.emplace_back(w, !w->isHidden());
        w->setVisible(false);
    }
    bar_->setVisible(true);
    bar_->setValue(0);
}

ProgressScope::~ProgressScope() { end(); }

// The ended_ flag makes this run once, so an early end() followed by the destructor restores only
// once.
void ProgressScope::end() {
    if (ended_) return;
    ended_ = true;
    bar_->setVisible(false);
    for (auto& [w, shown] : hidden_) w->setVisible(shown);
}

Progress ProgressScope::progress() const { return barProgress(bar_); }

// The callback holds the raw bar pointer and must not outlive the bar. A repeated percent is
// skipped to spare repaints. repaint() paints at once rather than waiting for the event loop,
// which the caller's work may be holding up.
Progress barProgress(QProgressBar* bar) {
    return [bar](int percent) {
        if (bar->value() == percent) return;
        bar->setValue(percent);
        bar->repaint();
    };
}

// Qt's override cursors stack: each WaitCursor pushes one and its destructor pops one, so nested
// scopes balance.
WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

// The delegated constructor sets the cursor first. With a null window only the cursor changes.
WaitCursor::WaitCursor(QWidget* window) : WaitCursor() {
    if (!window) return;
    // A QPointer because processing events below may delete the window.
    const QPointer<QWidget> top(window->window());
    // What the window system sent meanwhile (the box gone, the window's area
    // it uncovered) is handled now; key and mouse input waits for the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The window's image is put on the screen again whole: the area the box
    // uncovered may be reported only after the work has begun.
    if (!top || !top->isVisible() || !top->windowHandle()) return;
    // Flushing needs a visible top-level window with a native window handle, hence the checks
    // above.
    if (QBackingStore* store = top->backingStore()) store->flush(QRegion(top->rect()), top->windowHandle());
}

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

// Width takes the largest of the least size and both hints. Height ignores the grid's full
// sizeHint, so a long grid does not make the window tall. The result is then bounded by the
// screen.
void sizeToGrid(QWidget& window, QSize least) {
    // The grid's own hint is its whole width, so the window's hint shows every column.
    const int width = std::max({least.width(), window.sizeHint().width(), window.minimumSizeHint().width()});
    // Height is the larger of the requested least height and the minimum hint.
    const int height = std::max(least.height(), window.minimumSizeHint().height());
    window.resize(withinScreen(&window, QSize(width, height)));
}

namespace {

// A scroll area as large as its widget wants, within the screen, growing and
// shrinking with it.
class FittedScrollArea : public QScrollArea {
public:
    // frame is taken off the screen's available size before the hints are bounded.
    FittedScrollArea(QWidget* parent, QSize frame) : QScrollArea(parent), frame_(frame) {}

    // The hints follow the body rather than QScrollArea's own, so the window asks for room to show
    // the whole body. A widget must already be set; scrolledBody sets it.
    QSize sizeHint() const override { return fitted(needed(widget()->sizeHint())); }
    QSize minimumSizeHint() const override { return fitted(needed(widget()->minimumSizeHint())); }

protected:
    // The body's layout changes reach here through the event filter that scrolledBody installs.
    // updateGeometry makes the enclosing layouts ask for the hints again, so the window can grow
    // or shrink with its body.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, e);
    }

private:
    // A body whose height follows its width (a text wrapped in lines) needs
    // that height at the width it asks for.
    QSize needed(QSize s) const {
        // For example, a wrapped label whose hint is 300×40 but needs 120 pixels of height at
        // width 300 gives 300×120.
        if (widget()->hasHeightForWidth()) s.setHeight(std::max(s.height(), widget()->heightForWidth(s.width())));
        return s;
    }
    QSize fitted(QSize s) const { return withinScreen(this, s, frame_); }

    QSize frame_;
};

} // namespace

// The window's own screen is used, else the primary screen. With no screen the size comes back
// unchanged. For example, with 1920×1040 available and a frame of 20×40, the size is capped at
// 1900×1000.
QSize withinScreen(const QWidget* window, QSize size, QSize frame) {
    if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - frame);
    return size;
}

// The right and bottom edges are pulled in first, then left and top. A window larger than the room
// therefore ends with its top-left corner inside it. The window is only moved, never resized.
void moveWithinScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    if (frame.right() > room.right()) frame.moveRight(room.right());
    if (frame.bottom() > room.bottom()) frame.moveBottom(room.bottom());
    if (frame.left() < room.left()) frame.moveLeft(room.left());
    if (frame.top() < room.top()) frame.moveTop(room.top());
    if (frame.topLeft() != window->frameGeometry().topLeft()) window->move(frame.topLeft());
}

// The window must not already have a layout. It gets a zero-margin layout holding the scroll area,
// and the caller lays out the returned body. Neither the viewport nor the body fills its
// background, so the window's own background shows through.
QWidget* scrolledBody(QWidget* window, QSize frame) {
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new FittedScrollArea(window, frame);
    scroll->setObjectName(QStringLiteral("scrolledBody"));
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget stretches the body to the viewport, so scroll bars appear only when the
    // body's minimum exceeds it.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    // Without this filter the area would not hear of the body's layout requests, and its hints
    // would stay stale.
    body->installEventFilter(scroll);
    outer->addWidget(scroll);
    return body;
}

// Columns are only ever widened, never narrowed. The rows measured are every row for All, the
// fixed rows for Fixed, and otherwise just the first row.
void fitColumns(GridView& view, const ColumnFit& fit) {
    GridModel& g = view.model();
    const int rows = fit.rows == ColumnFit::Rows::All     ? g.rows()
                     : fit.rows == ColumnFit::Rows::Fixed ? std::min(g.fixedRows(), g.rows())
                                                          : std::min(1, g.rows());
    // With Fixed, every measured row is a heading; otherwise only row 0 is. Headings are measured
    // bold with the default cell style.
    const int headings = fit.rows == ColumnFit::Rows::Fixed ? rows : 1;
    // Texts are measured in the font the view paints them in; one metrics per size and weight.
    std::map<std::pair<double, bool>, QFontMetrics> metrics;
    const auto measure = [&](const QString& text, double size, bool bold) {
        auto it = metrics.find({size, bold});
        if (it == metrics.end()) {
            QFont f = view.gridFont();
            f.setPointSizeF(size);
            f.setBold(bold);
            it = metrics.emplace(std::make_pair(size, bold), QFontMetrics(f)).first;
        }
        return it->second.horizontalAdvance(text);
    };
    // A zero entry means nothing was measured in that column, which then keeps its width.
    std::vector<int> needed(size_t(std::max(0, g.cols())), 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < g.cols(); ++c) {
            if (g.isColumnHidden(c)) continue;
            const QString text = g.text(r, c);
            // An empty text is measured only when fit.emptyCells is set. It then counts as the 8
            // pixels of padding alone.
            if (text.isEmpty() && !fit.emptyCells) continue;
            // Unless fit.mergedCells is set, a text merged across several columns is skipped,
            // since its width belongs to no single column.
            if (!fit.mergedCells && g.mergeCells() != GridModel::Merge::Never) {
                const GridModel::Span span = g.spanAt(r, c);
                if (span.col0 != span.col1) continue;   // a text over several columns
            }
            const CellStyle st = r < headings ? CellStyle{} : g.style(r, c);
            // The cell's own font size wins; zero falls back to the grid's size.
            const double size = st.fontSize > 0 ? st.fontSize : g.fontSize();
            // The padding the view leaves either side of a text, and a pixel to spare.
            const int px = measure(text, size, st.bold || r < headings) + 8;
            needed[size_t(c)] = std::max(needed[size_t(c)], px);
        }
    }
    for (int c = 0; c < g.cols(); ++c) {
        if (needed[size_t(c)] == 0) continue;
        // The comparison is in pixels and the new width is stored in twips; a column needing 100
        // pixels gets 1500 twips.
        if (GridView::twipsToColumnPixels(g.colWidth(c)) < needed[size_t(c)])
            g.setColWidth(c, vb::pixelsToTwips(needed[size_t(c)]));
    }
}

} // namespace ui
