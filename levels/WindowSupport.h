#pragma once
// Small pieces the windows of these tools share: the hidden Ctrl+Enter action
// of a button (the character 10 of its KeyPress), a window's background
// colour, and a button or label made with its caption and control name.
#include <QString>
#include <cstdint>
#include <functional>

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
// The widget's background in a legacy colour number (0x00BBGGRR).
void setBackground(QWidget* w, uint32_t colour);
QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent);
QLabel* makeLabel(const QString& caption, QWidget* parent, bool bold = false, int points = 0);
// Widens the shown columns whose heading (row 0, bold) would not be read
// whole; hidden columns stay hidden.
void fitHeadings(ui::GridView& grid);
// A file of the program folder, its name compared without regard to case;
// empty when there is none.
QString programFileNamed(const QString& name);

} // namespace levels
