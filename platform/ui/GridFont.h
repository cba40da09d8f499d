#pragma once
// F12 in the grids: the font size steps 8.25 -> 9.75 -> 12 -> 8.25 points.
#include "platform/ui/GridModel.h"

namespace ui {

// The size F12 gives after `points`; `points` itself when it is none of the three.
float nextFontSize(float points);
// Sets the grid's font to the next size (a grid at another size keeps it and is
// only laid out again).
void stepFontSize(GridModel& g);

} // namespace ui
