#pragma once
// F12 in the plan's grids: the font size steps 8.25, 9.75, 12 and back to
// 8.25 points; at any other size the grid is only repainted.
#include "platform/ui/GridModel.h"

namespace plan {

// The size F12 gives after `points`; `points` itself when it is none of the three.
float nextFontSize(float points);
void stepFontSize(ui::GridModel& g);

} // namespace plan
