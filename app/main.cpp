// The program: Main fills the shared tables and shows the splash window; the
// shell leads on to the login, the project chooser and the main window.
#include "core/Main.h"
#include "platform/widgets/GuardedApplication.h"
#include "shell/Shell.h"

int main(int argc, char** argv) {
    // An error escaping a handler is shown and the program goes on.
    ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("orvane");
    QApplication::setApplicationDisplayName("Orvane");
    QApplication::setOrganizationName("Orvane");
    QApplication::setApplicationVersion("0.1.0");
    // The last window closed is not the end: the chooser follows the main window.
    QApplication::setQuitOnLastWindowClosed(false);
    shell::registerStartup();
    Main();
    return app.exec();
}
