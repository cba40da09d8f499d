#pragma once
// The row of buttons at the foot of a window, pushed to its right-hand end.
#include <initializer_list>

class QAbstractButton;
class QBoxLayout;

namespace shell {

// Adds a row holding buttons, in their order, after a stretch to box.
void addButtonRow(QBoxLayout* box, std::initializer_list<QAbstractButton*> buttons);

} // namespace shell
