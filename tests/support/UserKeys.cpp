#include "tests/support/UserKeys.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testsupport {

bool activate(QWidget* window) {
    if (!window) return false;
    QWidget* top = window->window();
    if (!top->isVisible()) top->show();
    top->raise();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    return QTest::qWaitForWindowActive(top, 1000);
}

UserKeys::UserKeys(QWidget* window) : window_(window) { activate(window_); }

QWidget* UserKeys::focusOn(QWidget* control) {
    if (!control) return QApplication::focusWidget();
    QWidget* top = control->window();
    if (QApplication::activeWindow() != top) activate(top);
    control->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    return control;
}

void UserKeys::press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = focusOn(control);
    if (!target) target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
}

void UserKeys::press(QWidget* control, const QKeySequence& keys) {
    QWidget* target = focusOn(control);
    if (!target) target = QApplication::activeWindow();
    QTest::keySequence(target, keys);
    QCoreApplication::processEvents();
}

void UserKeys::type(QWidget* control, const QString& text) {
    QWidget* target = focusOn(control);
    QTest::keyClicks(target, text);
    QCoreApplication::processEvents();
}

QWidget* UserKeys::focus() { return QApplication::focusWidget(); }

QWidget* UserKeys::activeWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

} // namespace testsupport
