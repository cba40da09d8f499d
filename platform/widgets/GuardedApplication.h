#pragma once
// The program's application object. A handler that lets an error escape
// (vb::Error or a standard exception) does not end the program: the event loop
// catches it as a last resort, shows its description in a message box, and
// the program goes on. Handlers that touch the database, files or drawings
// still catch their own errors first and tell them with their own tags.
#include <QApplication>

namespace ui {

class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
