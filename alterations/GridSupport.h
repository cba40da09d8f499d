#pragma once
// What the grids of the alteration and table windows share: the changed-cell
// mark and the F12 text size step.
#include "platform/ui/GridModel.h"

namespace alter {

// A cell edited in the window is bold, and so is its row's chainage cell
// (column 0); an update writes only marked cells of marked rows.
inline bool marked(const ui::GridModel& g, int row, int col) { return g.style(row, col).bold; }
inline void markCell(ui::GridModel& g, int row, int col) {
    g.setBold(row, col, true);
    g.setBold(row, 0, true);
}

// F12: 8.25 -> 9.75 -> 12 -> 8.25 points; any other size stays.
inline float nextFontSize(float points) {
    if (points == 8.25f) return 9.75f;
    if (points == 9.75f) return 12.0f;
    if (points == 12.0f) return 8.25f;
    return points;
}

} // namespace alter
