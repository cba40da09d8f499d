#pragma once
// Keys pressed as a user presses them. The window is shown (offscreen in the
// tests) and made the active window, the control is given the focus, and the key
// goes through the application: the shortcut map, default and auto-default
// buttons, event filters and a grid that claims a key all take part, as they do
// for a key on the keyboard. Calling a handler or a grid's sendKey skips them.
//
//   testsupport::UserKeys keys(&window);
//   keys.press(window.txtFrom, Qt::Key_Return);
//   keys.type(window.txtFrom, "00-040");
//   EXPECT_EQ(keys.focus(), window.txtTo);
#include <QKeySequence>
#include <QString>
#include <Qt>

class QWidget;

namespace testsupport {

class UserKeys {
public:
    // Shows `window` (when it is not shown yet) and makes it the active window.
    explicit UserKeys(QWidget* window);

    // Gives `control` the focus (its window made active first) and presses the key.
    // With `control` null the key goes to the widget that has the focus. A control
    // the user cannot reach (hidden or disabled) fails the test and takes no key.
    void press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void press(QWidget* control, const QKeySequence& keys);
    // Types each character of `text` into `control` as key presses.
    void type(QWidget* control, const QString& text);
    // Selects all that `control` holds (Ctrl+A) and types `text` over it.
    void retype(QWidget* control, const QString& text);

    // The widget that has the focus now (null when none).
    static QWidget* focus();
    // The active modal window, else the active window (the one a key would go to).
    static QWidget* activeWindow();

private:
    QWidget* focusOn(QWidget* control);
    QWidget* window_;
};

// Shows and activates a window so that keys reach it; true when it became active.
bool activate(QWidget* window);

} // namespace testsupport
