/*
 * Forwards a help-page request to frmHelp2, narrowing the page number to a 16-bit integer.
 */
#include "shell/Help.h"

#include "shell/frmHelp2.h"

namespace shell {

void showHelpPage(int page, QWidget* parent) { frmHelp2::showPage(int16_t(page), parent); }

} // namespace shell
