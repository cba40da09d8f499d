#include "tests/support/UserKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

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

namespace {

// The name a failure gives a control: the one the window's code knows it by,
// else its caption.
QString nameOf(const QWidget* control) {
    if (!control->objectName().isEmpty()) return control->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text().remove(u'&');
    return QString::fromLatin1(control->metaObject()->className());
}

} // namespace

QWidget* UserKeys::focusOn(QWidget* control) {
    if (!control) return QApplication::focusWidget();
    QWidget* top = control->window();
    if (QApplication::activeWindow() != top) activate(top);
    // A key sent to a hidden control would still work it, which no user can do.
    const char* unreachable = !control->isVisible() ? "hidden" : !control->isEnabled() ? "disabled" : nullptr;
    if (unreachable) {
        ADD_FAILURE() << '"' << nameOf(control).toStdString() << "\" is " << unreachable
                      << ": a user cannot press a key on it";
        return nullptr;
    }
    control->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    return control;
}

namespace {

// A button's mnemonic (Alt and its underlined letter) presses it with an
// animated click that ends a moment later: wait for it, as the user does.
void waitForAnimatedClick() {
    QCoreApplication::processEvents();
    QWidget* window = QApplication::activeWindow();
    if (!window) return;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isDown()) continue;
        QPointer<QAbstractButton> button(b);
        QTest::qWaitFor([&] { return !button || !button->isDown(); }, 1000);
        return;
    }
}

} // namespace

void UserKeys::press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = focusOn(control);
    if (!target && control) return;
    if (!target) target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
    waitForAnimatedClick();
}

void UserKeys::press(QWidget* control, const QKeySequence& keys) {
    QWidget* target = focusOn(control);
    if (!target && control) return;
    if (!target) target = QApplication::activeWindow();
    QTest::keySequence(target, keys);
    waitForAnimatedClick();
}

void UserKeys::type(QWidget* control, const QString& text) {
    QWidget* target = focusOn(control);
    if (!target && control) return;
    QTest::keyClicks(target, text);
    QCoreApplication::processEvents();
}

void UserKeys::retype(QWidget* control, const QString& text) {
    press(control, QKeySequence::SelectAll);
    type(control, text);
}

QWidget* UserKeys::focus() { return QApplication::focusWidget(); }

QWidget* UserKeys::activeWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

} // namespace testsupport
