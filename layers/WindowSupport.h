#pragma once
// What the layer windows share on screen: a framed bar of buttons.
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

} // namespace layers
