#pragma once
// The program's help pages, for the wiring to hand to the windows that offer
// help: page 1 is the data-entry help, 2 the formation-level help, 3 the level
// book help; any other page shows "Under Development".
class QWidget;

namespace shell {

// Shows a help page modally over `parent`.
void showHelpPage(int page, QWidget* parent);

} // namespace shell
