#pragma once
// What the layer windows share on screen: a framed bar of buttons and grid
// columns widened until their texts show whole.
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

} // namespace layers
