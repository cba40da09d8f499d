#include "plan/GridFont.h"

namespace plan {

float nextFontSize(float points) {
    if (points == 8.25f) return 9.75f;
    if (points == 9.75f) return 12.0f;
    if (points == 12.0f) return 8.25f;
    return points;
}

void stepFontSize(ui::GridModel& g) {
    // Setting the size it already has repaints the grid.
    g.setFontSize(nextFontSize(g.fontSize()));
}

} // namespace plan
