#pragma once
// The window kit: the controls the windows build alike. Buttons, boxes,
// labels and option buttons made with their control names, a background
// colour, the From and To boxes of a chainage range and its "Chainages"
// frame, the progress bar and its scope, and grid columns wide enough to read.
#include "platform/ui/BatchProgress.h"
#include "platform/ui/DialogService.h"

#include <QAnyStringView>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {

class GridView;

// Every control of the kit is made the same way:
//
//     ui::makeXxx(parent, name, text, {.widthTwips = 1200, .tip = "..."})
//
// `name` is the control's objectName, as the window's code knows it
// ("txtChn"; empty: none), `text` its text or caption, and the look (all
// optional, designated fields) what differs from the plain control.
struct Look {
    // How `widthTwips` binds the control's width.
    enum class Width { AtLeast, AtMost, Exactly };
    int widthTwips = 0;   // 0: its natural width
    Width width = Width::AtLeast;
    QString tip;   // tool tip
    bool bold = false;
    double points = 0;   // font size; 0: the window's
    Qt::Alignment align = {};   // text alignment; none: the control's own
    bool framed = false;   // labels: a plain box round the text
    bool checked = false;   // check and option buttons: set at the start
    bool editable = false;   // combo boxes: a text may be typed
    QStringList items;   // combo boxes: the list (the text, when given, is shown over it)
    int chars = 0;   // combo boxes: room for at least this many characters
    bool hidden = false;   // made hidden
};

// A button that is never the default one (Enter does not press it).
QPushButton* makeButton(QWidget* parent, QAnyStringView name, const QString& caption, const Look& look = {});
QLineEdit* makeLineEdit(QWidget* parent, QAnyStringView name, const QString& text, const Look& look = {});
QCheckBox* makeCheckBox(QWidget* parent, QAnyStringView name, const QString& caption, const Look& look = {});
QRadioButton* makeOption(QWidget* parent, QAnyStringView name, const QString& caption, const Look& look = {});
QComboBox* makeComboBox(QWidget* parent, QAnyStringView name, const QString& text, const Look& look = {});
QLabel* makeLabel(QWidget* parent, QAnyStringView name, const QString& text, const Look& look = {});

// A bar holding the buttons in a row (they become its children), to show or
// hide as one: without margins, or with `.framed` in a frame.
QWidget* makeButtonBar(QWidget* parent, std::initializer_list<QPushButton*> buttons, const Look& look = {});

// The widget's background in a legacy colour number (0x00BBGGRR).
void setBackground(QWidget* w, uint32_t colour);

// An editable box of chainage texts, ten characters wide (with `.chars`, that
// many and an icon's room); a typed text is not added to its list. `name`
// (when given) becomes its control name.
QComboBox* makeChainageBox(QWidget* parent, const char* name = nullptr, const Look& look = {});

// Both boxes list the chainages, From showing the first and To the last (with
// no chainages both are left empty).
void fillChainageBoxes(QComboBox* from, QComboBox* to, const QStringList& chainages);

// Every text of the box's list, in list order.
QStringList listedTexts(const QComboBox* box);

// Shows a range's texts in its From and To boxes (a typed end once read, in
// the form it was read in); a box already showing its text is left alone.
void showRange(QComboBox* from, QComboBox* to, const QString& fromText, const QString& toText);

// What reading a From and To box gave (`checked.range` and, when it is empty,
// `checked.message`): the refusal shown in a message box, or the range shown
// in the boxes as it was read. Gives the range, or nothing.
template <class Checked>
auto takeRange(QComboBox* from, QComboBox* to, const Checked& checked) -> decltype(checked.range) {
    if (!checked.range) MsgBox(checked.message);
    else showRange(from, to, checked.range->from, checked.range->to);
    return checked.range;
}

// The wait cursor for as long as it lives, for work that keeps the window
// from answering for a moment.
//
// Given the window the work starts from, the wait cursor and that window are
// put on the screen at once: the box whose answer starts the work has just
// closed over the window, and until the work ends nothing else draws the
// area it uncovered, so the closed box would stay on the screen meanwhile.
// The window system's waiting events are handled first (key and mouse input
// waits for the work to end), then the window's image is shown again whole.
class WaitCursor {
public:
    WaitCursor();
    explicit WaitCursor(QWidget* window);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Sizes a window to at least `least` (pixels) and wide enough to show its
// grids whole (a grid asks for its whole width), as far as the screen allows.
// Call once the grids are laid out.
void sizeToGrid(QWidget& window, QSize least);

// The widget to lay a window's controls out on, inside a frameless scroll
// area that fills the window: the window asks for the room its controls need,
// as without one, but never more than the screen has; what does not fit on a
// small screen (a large text scale) is reached by scrolling. The window's own
// background shows through. `frame` is the room left on the screen for the
// window's title bar and borders (and anything around the body).
QWidget* scrolledBody(QWidget* window, QSize frame = QSize(40, 60));
// `size`, made smaller where the window's screen has not the room for it and
// `frame` (a window's usual size within the screen).
QSize withinScreen(const QWidget* window, QSize size, QSize frame = QSize(40, 60));
// Moves a shown window that has grown beyond an edge of the screen back within
// it, as far as its size allows.
void moveWithinScreen(QWidget* window);

// The "Chainages" frame: "Take All Chainages" above the From and To labels
// and boxes (cboFrChn and cboToChn), each box with its tip.
struct RangeFrame {
    QGroupBox* frame;
    QCheckBox* takeAll;
    QLabel* lblFrom;
    QLabel* lblTo;
    QComboBox* from;
    QComboBox* to;
};
RangeFrame makeRangeFrame(QWidget* parent);

// Fills the boxes again with `chainages`, each keeping a chosen text that is
// still listed (else From the first, To the last); none leaves them as they were.
void renewChainageBoxes(QComboBox* from, QComboBox* to, const QStringList& chainages);

// A bar from 0 to 100, hidden until a command shows it. `name` (when given)
// becomes its control name.
QProgressBar* makeProgressBar(QWidget* parent, const char* name = nullptr);

// Moves the bar to each percent it is given, repainting it at once; the same
// percent again does nothing.
Progress barProgress(QProgressBar* bar);

// Shows a window's progress bar at 0 for as long as it lives, the widgets
// named hidden meanwhile; when the scope ends (also when an error leaves it),
// or at end(), the bar is hidden and the widgets shown as they were.
//   { ui::ProgressScope shown(pbr1); work(shown.progress()); }   // hidden here
class ProgressScope {
public:
    explicit ProgressScope(QProgressBar* bar, std::initializer_list<QWidget*> hide = {});
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    // barProgress of the bar. Valid while the scope lives.
    Progress progress() const;
    // Hides the bar and restores the widgets now; the end of the scope then does nothing.
    void end();

private:
    QProgressBar* bar_;
    std::vector<std::pair<QWidget*, bool>> hidden_;
    bool ended_ = false;
};

// Which texts of a grid its columns are widened to show. The headings
// (measured bold) are row 0, or every fixed row; other rows' cells are
// measured in their own style.
struct ColumnFit {
    enum class Rows { Heading, Fixed, All };
    Rows rows = Rows::Heading;
    bool mergedCells = true;   // a text merged over several columns counts for each of them
    bool emptyCells = false;   // an empty text still asks for the padding either side
};

// Widens each shown column of the view whose measured texts (in the grid's
// font at the model's size) would be cut; hidden columns stay hidden and wider
// columns keep their widths. Call again after the font size or the texts change.
void fitColumns(GridView& view, const ColumnFit& fit = {});

} // namespace ui
