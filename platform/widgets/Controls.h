#pragma once
// Controls the windows build alike: a button made with its control name, a
// background colour, the From and To boxes of a chainage range (made and
// filled), the progress bar shown while a grid is filled and grid headings
// wide enough to read.
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ui {

class GridView;

// A button that is never the default one (Enter does not press it).
QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent);

// The widget's background in a legacy colour number (0x00BBGGRR).
void setBackground(QWidget* w, uint32_t colour);

// An editable box of chainage texts, ten characters wide; a typed text is not
// added to its list. `name` (when given) becomes its control name.
QComboBox* makeChainageBox(QWidget* parent, const char* name = nullptr);

// Both boxes list the chainages, From showing the first and To the last (with
// no chainages both are left empty).
void fillChainageBoxes(QComboBox* from, QComboBox* to, const QStringList& chainages);

// The wait cursor for as long as it lives, for work that keeps the window
// from answering for a moment.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Sizes a window to at least `least` (pixels) and wide enough to show its
// grids whole (a grid asks for its whole width), as far as the screen allows.
// Call once the grids are laid out.
void sizeToGrid(QWidget& window, QSize least);

// A bar from 0 to 100, hidden until a command shows it. `name` (when given)
// becomes its control name.
QProgressBar* makeProgressBar(QWidget* parent, const char* name = nullptr);

// Widens each shown column of the view whose heading (row 0, in the view's
// font made bold) would be cut; hidden columns stay hidden and wider columns
// keep their widths. Call again after the font size or the headings change.
void fitColumnsToHeadings(GridView& view);

// As fitColumnsToHeadings, and each shown column also as wide as its widest
// text in any row (the heading row and bold cells measured bold); a text merged
// over several columns is left to them. Call again after the values change.
void fitColumnsToContents(GridView& view);

} // namespace ui
