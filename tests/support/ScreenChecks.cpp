/*
 * Checks the wait cursor; Uncovered, an application-wide event filter, posts its own expose event
 * for a watched box's area when the box is destroyed and notes when the window receives it.
 */
#include "tests/support/ScreenChecks.h"

#include <QCoreApplication>
#include <QCursor>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace testsupport {

bool underWaitCursor() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

Uncovered::Uncovered(QWidget* window) : window_(window) { QCoreApplication::instance()->installEventFilter(this); }

Uncovered::~Uncovered() { QCoreApplication::instance()->removeEventFilter(this); }

void Uncovered::watch(QWidget* box) {
    // Computed when watched, while the box still stands, and clipped to the window.
    const QRect area = QRect(window_->mapFromGlobal(box->geometry().topLeft()), box->size()) & window_->rect();
    connect(box, &QObject::destroyed, this, [this, area] {
        sent = true;
        QCoreApplication::postEvent(window_->windowHandle(), new QExposeEvent(QRegion(area)));
    });
}

bool Uncovered::eventFilter(QObject* o, QEvent* e) {
    // Only expose events after ours was posted count; returning false lets every event through.
    if (e->type() == QEvent::Expose && sent && o == window_->windowHandle()) handled = true;
    return false;
}

} // namespace testsupport
