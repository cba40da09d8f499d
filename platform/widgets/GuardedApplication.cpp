#include "platform/widgets/GuardedApplication.h"

#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"

#include <exception>

namespace ui {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    QString escaped;
    try {
        return QApplication::notify(receiver, event);
    } catch (const vb::Error& e) {
        escaped = e.description();
    } catch (const std::exception& e) {
        escaped = QString::fromLocal8Bit(e.what());
    }
    // Shown outside the handler that failed; the event counts as not handled.
    try {
        MsgBox(escaped, Buttons::OK, {}, Icon::Critical);
    } catch (...) {
    }
    return false;
}

} // namespace ui
