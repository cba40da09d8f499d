#pragma once
// The program's way through its windows: splash, login, project chooser, main
// window, and back to the chooser when the project is closed. One window of
// each kind at a time.
class frmSplash;
class frmLogin;
class frmOpen;
class frmMain;

namespace shell {

// Registers the splash window with Main (core), sets the program's title and
// installs the window services: Qt dialogs and picking in the drawing window.
void registerStartup();

void showSplash();
void showLogin();
void showChooser();
// Loads and shows the main window on the project just opened (Tovrik.tmp);
// the tip of the day follows once a run when the user wants tips.
void showMainWindow();
// After the main window closed the project: back to the chooser.
void projectClosed();
// Closes the project database and every window and ends the program.
void exitProgram();

frmSplash* splashWindow();
frmLogin* loginWindow();
frmOpen* chooserWindow();
frmMain* mainWindow();

// Deletes every window of the way (tests).
void resetWindows();

} // namespace shell
