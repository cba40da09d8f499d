#pragma once
// What the grids of the alteration and table windows share: the changed-cell
// mark.
#include "platform/ui/GridModel.h"

namespace alter {

// A cell edited in the window is bold, and so is its row's chainage cell
// (column 0); an update writes only marked cells of marked rows.
inline bool marked(const ui::GridModel& g, int row, int col) { return g.style(row, col).bold; }
inline void markCell(ui::GridModel& g, int row, int col) {
    g.setBold(row, col, true);
    g.setBold(row, 0, true);
}

} // namespace alter
