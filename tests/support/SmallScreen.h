#pragma once
// Windows on the test platform's screen: within it, their buttons in reach,
// their controls on ui::scrolledBody scrolling only when the screen is smaller
// than they need (a large text scale), their captions and grid texts whole.
#include <QStringList>
#include <QWidget>

class QScrollArea;
namespace ui {
class GridView;
}

namespace testsupport {

// Checks, for a shown window (`body` is the scroll area of its controls; by
// default its scrolled body), that the window is no larger than the screen,
// that its controls keep the size they need, and that a scroll bar shows when
// the screen is smaller than they need and none shows when they fit it with
// the room of a title bar and borders to spare. Returns whether it scrolls.
bool expectWithinTheScreen(QWidget* window, QScrollArea* body = nullptr);

// Checks, for any shown window, that it lies within the screen (its frame
// too) and that every button it shows can be reached: inside the window and
// each frame around it, or inside its scrolled body, which is checked as above.
// Returns whether the window scrolls.
bool expectFitsTheScreen(QWidget* window);

// The shown captions of buttons, boxes, labels and frames, and the values of
// the shown text boxes, that do not fit their widgets ("caption (has of needs px)").
QStringList cutTexts(QWidget* top);

// The cells of a grid whose texts do not fit their columns' widths in the
// font the grid paints them in ("row 2 column 3 "591.27" (33 of 45 px)");
// hidden columns, empty cells and texts over several columns are passed over.
QStringList cutCells(const ui::GridView& view);

// Whether the test platform has the 1280x800 screen of the screen runs
// (screen-1280x800.json beside this header, given to the offscreen platform
// by CTest), at any text scale.
bool onA1280x800Screen();

} // namespace testsupport
