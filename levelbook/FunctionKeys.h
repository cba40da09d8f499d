#pragma once
// The function keys of the level book's grids (KeyDown, virtual key codes):
//   Delete  empties the current cell
//   F2      a new value for the cell          F3  a number added to the cell
//   F6      the fore sight that gives a known reduced level
//   F9      up to the nearest line the transfer marked
//   F12     the next font size (8.25, 9.75, 12), column widths scaled with it
#include "platform/ui/GridModel.h"

namespace levelbook {

// Runs the key on the grid's current cell; `changed` (the window's Chgd)
// becomes true by F2 and by an F3 that changed the cell. A failure shows its
// description; permission denied (70) passes silently. Returns true when the
// key was one of these.
bool bookKeyDown(ui::GridModel& g, int keyCode, bool& changed);

// F12: 8.25 to 9.75 to 12 points, widths times 1.25; 12 back to 8.25, widths
// times 0.625 (rounded, halves to even). Any other size is left alone.
void cycleFontSize(ui::GridModel& g);

} // namespace levelbook
