#pragma once
// The one place where the main window meets the modules: its menu items and
// buttons are connected to the windows that answer them, and the section
// editor's hooks to the windows of other modules. A menu item or button is made
// disabled and is enabled here when something answers it. The main window is
// seen only through its description (MainMenus), the modules only through
// their faces.

namespace shell {

struct MainMenus;

// Connects the main window's menu items, buttons and signals, its section
// editor's hooks and the modules' hooks, from the window's description.
// frmMain's constructor calls it once, after building, with a description of
// itself; what the wiring connects holds only the window's parts, not the
// description. When the window (its owner) goes, the modules' hooks are reset
// (resetModuleHooks), unless a newer main window has been wired meanwhile.
void wireMainWindow(const MainMenus& window);

// Empties every module's hooks (each module's hooks(): statements, level book,
// levels, L-section, plan, survey, alterations); the windows then offer none
// of what the hooks gave them.
void resetModuleHooks();

} // namespace shell
