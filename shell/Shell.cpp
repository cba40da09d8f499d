/*
 * Holds the splash, login, chooser and main window, each in a QPointer that becomes null when its
 * widget is deleted, and moves the program from one to the next. registerStartup must run first:
 * it installs the dialog and picking services that the show functions use, and a project-folder
 * provider that reads the current MainState. The tip window opens with the first main window at
 * most, and only when the user wants tips. resetWindows deletes every window at once and rearms
 * the tip, while exitProgram defers deletion and quits.
 */
#include "shell/Shell.h"

#include "core/AcadConct.h"
#include "core/Main.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "platform/cadview/DrawingWindow.h"
#include "platform/cadview/ViewPickService.h"
#include "platform/ui/DialogService.h"
#include "platform/widgets/QtDialogs.h"
#include "shell/AppInfo.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "shell/frmSplash.h"
#include "shell/frmTip.h"

#include <QCoreApplication>
#include <QPointer>

namespace shell {
namespace {

QPointer<frmSplash> splash;
QPointer<frmLogin> login;
QPointer<frmOpen> chooser;
QPointer<frmMain> mainWin;
bool tipsShown = false;

template <class W>
void drop(QPointer<W>& w) {
    if (w) {
        w->hide();
        delete w.data();
    }
    w = nullptr;
}

} // namespace

void registerStartup() {
    ui::setAppTitle(productName());
    ui::setStandardDialogs(std::make_unique<ui::QtDialogs>());
    cad::setWindowPicks(std::make_unique<cad::ViewPickService>());
    startup::setShowSplash([] { showSplash(); });
    // Drawings are made in the open project's folder and shown in the one
    // drawing window of the program.
    auto projectFolder = [] { return mainState() ? mainState()->projectFolder() : QString(); };
    setAcadProjectFolderProvider(projectFolder);
    cad::DrawingWindow::setProjectFolderProvider(projectFolder);
    cad::DrawingWindow::installAsApplicationWindow();
}

void showSplash() {
    if (!splash) splash = new frmSplash;
    ui::dialogs().showModeless(*splash);
}

void showLogin() {
    if (!login) login = new frmLogin;
    ui::dialogs().showModeless(*login);
}

void showChooser() {
    if (!chooser) {
        chooser = new frmOpen;
    } else {
        chooser->refresh();
    }
    ui::dialogs().showModeless(*chooser);
}

void showMainWindow() {
    if (mainWin) {
        mainWin->hide();
        // Deletion waits for the event loop, so the pointer is overwritten at once rather than
        // left to clear itself.
        mainWin->deleteLater();
    }
    mainWin = new frmMain;
    mainWin->Form_Load();
    ui::dialogs().showModeless(*mainWin);
    if (!tipsShown && frmTip::showAtStartup()) {
        tipsShown = true;
        auto* tip = new frmTip(mainWin);
        tip->setAttribute(Qt::WA_DeleteOnClose);
        ui::dialogs().showModeless(*tip);
    }
}

void projectClosed() {
    // The closing main window has already queued its own deletion in closeEvent, so the pointer is
    // only let go here.
    mainWin = nullptr;
    showChooser();
}

void exitProgram() {
    try {
        // A failure to close the database is ignored so that the windows still close and the
        // program quits.
        MdlRoad::ClsPrj();
    } catch (const std::exception&) {
    }
    // The QPointers convert to raw pointers here; windows already deleted give null and are
    // skipped.
    for (QWidget* w : std::initializer_list<QWidget*>{splash, login, chooser, mainWin}) {
        if (!w) continue;
        w->hide();
        w->deleteLater();
    }
    splash = nullptr;
    login = nullptr;
    chooser = nullptr;
    mainWin = nullptr;
    QCoreApplication::quit();
}

frmSplash* splashWindow() { return splash; }
frmLogin* loginWindow() { return login; }
frmOpen* chooserWindow() { return chooser; }
frmMain* mainWindow() { return mainWin; }

void resetWindows() {
    // Form_Unload refuses while a section is being edited, so that state is cleared before it
    // runs.
    if (mainWin && mainWin->isLoaded()) {
        mainWin->setSectionBeingEdited(false);
        mainWin->Form_Unload();
    }
    drop(mainWin);
    drop(chooser);
    drop(login);
    drop(splash);
    tipsShown = false;
}

} // namespace shell
