#pragma once
// Legacy key and focus events on ordinary widgets: KeyPress with the character
// code (a handler that sets it to 0 cancels the key), KeyDown with the key code
// and shift mask, and LostFocus (when the focus moves to another control, not
// when the window loses it). Ctrl+Enter types character 10, as the legacy
// runtime gave it; Tab and Shift+Tab move the focus and reach neither handler.
#include <QObject>
#include <functional>

class QWidget;

namespace ui {

class WidgetEvents : public QObject {
    Q_OBJECT
public:
    // Installs itself on the widget (owned by it).
    static WidgetEvents* on(QWidget* w);

    std::function<void(int& keyAscii)> keyPress;
    std::function<void(int& keyCode, int shift)> keyDown;
    std::function<void()> lostFocus;
    std::function<void(int button)> mouseUp;
    std::function<void()> click;   // a label clicked

    // Runs a typed character through keyPress as the widget would get it;
    // returns the code that passes (0 when cancelled).
    int type(int keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WidgetEvents(QObject* parent) : QObject(parent) {}
};

} // namespace ui
