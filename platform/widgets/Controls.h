#pragma once
// Controls the record windows build alike: the From and To boxes of a
// chainage range and the progress bar shown while a grid is filled.
class QComboBox;
class QProgressBar;
class QWidget;

namespace ui {

// An editable box of chainage texts, ten characters wide; a typed text is not
// added to its list. `name` (when given) becomes its control name.
QComboBox* makeChainageBox(QWidget* parent, const char* name = nullptr);

// A bar from 0 to 100, hidden until a command shows it. `name` (when given)
// becomes its control name.
QProgressBar* makeProgressBar(QWidget* parent, const char* name = nullptr);

} // namespace ui
