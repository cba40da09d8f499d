#pragma once
// The one place where the main window meets the modules: its menu items and
// buttons are connected to the windows that answer them, and the section
// editor's hooks to the windows of other modules. A menu item or button is made
// disabled and is enabled here when something answers it.
class frmMain;

namespace shell {

// Connects the main window's menu items, buttons and signals and its section
// editor's hooks. frmMain's constructor calls it once, after building.
void wireMainWindow(frmMain& window);

} // namespace shell
