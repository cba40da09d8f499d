#pragma once
// What the book's two list windows (the change points and the field book
// review) are built of: a row of buttons at the top right over the list grid.
#include <QString>

#include <initializer_list>

class QPushButton;
class QWidget;

namespace ui {
class GridModel;
class GridView;
}

namespace levelbook {

// Lays the window out: the buttons at the right of a bar above the grid view
// MSFG over `grid` (its headers fitted), which takes the rest of the window.
ui::GridView* layOutListWindow(QWidget& window, ui::GridModel& grid, std::initializer_list<QPushButton*> buttons);

} // namespace levelbook
