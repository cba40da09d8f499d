#pragma once
// Small pieces the windows of these tools share: the hidden Ctrl+Enter action
// of a button (the character 10 of its KeyPress) and the files of the
// program folder.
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
// A file of the program folder, its name compared without regard to case;
// empty when there is none.
QString programFileNamed(const QString& name);

} // namespace levels
