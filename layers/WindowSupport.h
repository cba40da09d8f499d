#pragma once
// What the layer windows share on screen: a framed bar of buttons, grid
// columns widened until their texts show whole, and a first size that fits
// the screen.
#include <initializer_list>

class QGroupBox;
class QPushButton;
class QWidget;

namespace ui {
class GridView;
}

namespace layers {

// A frame holding the buttons in a row (they become its children).
QGroupBox* buttonBar(QWidget* parent, std::initializer_list<QPushButton*> buttons);

// Widens every shown column whose heading (row 0, bold) or, with `allRows`,
// any of whose texts the grid's font does not fit; narrower never.
void fitColumns(ui::GridView& view, bool allRows = false);

// The window's first size: width × height pixels, or less on a smaller screen.
void sizeToScreen(QWidget& window, int width, int height);

} // namespace layers
