#pragma once
// The one place where the main window meets the modules: its menu items and
// buttons are connected to the windows that answer them, and the section
// editor's hooks to the windows of other modules. A menu item or button is made
// disabled and is enabled here when something answers it.
class frmMain;

namespace shell {

// Connects the main window's menu items, buttons and signals, its section
// editor's hooks and the modules' hooks. frmMain's constructor calls it once,
// after building. When the window goes, the modules' hooks are reset
// (resetModuleHooks), unless a newer main window has been wired meanwhile.
void wireMainWindow(frmMain& window);

// Empties every module's hooks (each module's hooks(): statements, level book,
// levels, L-section, plan, survey, alterations); the windows then offer none
// of what the hooks gave them.
void resetModuleHooks();

} // namespace shell
