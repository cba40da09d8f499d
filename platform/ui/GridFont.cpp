/*
 * Steps a grid's font size through 8.25, 9.75 and 12 points in turn; any other size stays
 * unchanged.
 */
#include "platform/ui/GridFont.h"

namespace ui {

float nextFontSize(float points) {
    if (points == 8.25f) return 9.75f;
    if (points == 9.75f) return 12.0f;
    if (points == 12.0f) return 8.25f;
    return points;
}

void stepFontSize(GridModel& g) { g.setFontSize(nextFontSize(g.fontSize())); }

} // namespace ui
