#pragma once
// Small pieces the windows of these tools share: the hidden Ctrl+Enter action
// of a button (the character 10 of its KeyPress), a label made with its
// caption and font, a row of buttons shown or hidden together, fitted
// headings and the files of the program folder.
#include <QString>
#include <functional>
#include <initializer_list>

namespace ui {
class GridView;
}

class QLabel;
class QPushButton;
class QWidget;

namespace levels {

// Runs `action` when Ctrl+Enter is pressed while the widget has the focus;
// other keys go on as usual.
void onCtrlEnter(QWidget* w, std::function<void()> action);
QLabel* makeLabel(const QString& caption, QWidget* parent, bool bold = false, int points = 0);
// A bar of buttons in a row without margins (they become its children), to
// show or hide as one.
QWidget* buttonBar(QWidget* parent, std::initializer_list<QPushButton*> buttons);
// Widens the shown columns whose heading (row 0, bold) would not be read
// whole; hidden columns stay hidden.
void fitHeadings(ui::GridView& grid);
// A file of the program folder, its name compared without regard to case;
// empty when there is none.
QString programFileNamed(const QString& name);

} // namespace levels
