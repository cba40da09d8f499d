#include "platform/widgets/WidgetEvents.h"

#include "platform/ui/KeyCodes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ui {

WidgetEvents* WidgetEvents::on(QWidget* w) {
    auto* e = new WidgetEvents(w);
    w->installEventFilter(e);
    return e;
}

int WidgetEvents::type(int keyAscii) {
    if (keyPress) keyPress(keyAscii);
    return keyAscii;
}

bool WidgetEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab move the focus before the control sees a key, so
        // a key filter cannot keep the focus in its box.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            break;
        if (keyDown) {
            int code = ui::legacyKeyCode(k->key(), k->modifiers());
            if (code != 0) {
                keyDown(code, ui::legacyShift(k->modifiers()));
                if (code == 0) return true;
            }
        }
        if (keyPress) {
            int ascii = ui::legacyKeyAscii(k->key(), k->modifiers(), k->text());
            if (ascii != 0) {
                keyPress(ascii);
                if (ascii == 0) return true;
            }
        }
        break;
    }
    case QEvent::FocusOut:
        // The focus moving to another control. A window that is deactivated
        // (another window made active, or this one closing and being torn
        // down) takes the focus with it: that is no LostFocus, as with the
        // legacy runtime, and the window's handlers may be gone by then.
        if (lostFocus && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) lostFocus();
        break;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        const int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2
                           : m->button() == Qt::MiddleButton ? 4 : 0;
        if (mouseUp) mouseUp(button);
        if (click && button == 1 && static_cast<QWidget*>(watched)->rect().contains(m->position().toPoint())) click();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
