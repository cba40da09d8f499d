#pragma once
// A window whose controls lie on ui::scrolledBody, on the test platform's
// screen (smaller at a large text scale); a grid's texts whole in its columns.
#include <QStringList>
#include <QWidget>

class QScrollArea;
namespace ui {
class GridView;
}

namespace testsupport {

// Checks, for a shown window (`body` is the scroll area of its controls; by
// default the window's first), that the window lies within the screen, that
// its controls keep the size they need, and that a scroll bar shows exactly
// when the screen is smaller than the controls. Returns whether it is.
bool expectWithinTheScreen(QWidget* window, QScrollArea* body = nullptr);

// The cells of a grid whose texts do not fit their columns' widths in the
// font the grid paints them in ("row 2 column 3 "591.27" (33 of 45 px)");
// hidden columns, empty cells and texts over several columns are passed over.
QStringList cutCells(const ui::GridView& view);

} // namespace testsupport
