#pragma once
// The two drain grids of frmDrain (left and right drain invert lines): layout,
// loading from tables LDrn and RDrn, typing, Enter derivation, Clear Grid and
// the rows Save stores.
#include "levels/LevelRows.h"
#include "platform/ui/GridModel.h"

#include <vector>

namespace levels {

namespace draincol {
enum : int { SNo = 0, Chn = 1, Dist = 2, Slope = 3, Irl = 4, Remark = 5, Count = 6 };
}

void layoutDrainGrid(ui::GridModel& g);
// One grid row per stored change point, in the order given (the chainage
// index); an empty table leaves the grid as laid out.
void loadDrainGrid(ui::GridModel& g, const std::vector<DrainRow>& rows);

// What a key asks of the window besides the grid.
enum class DrainKey { None, FontStep, NewValue };
// KeyDown: F12 asks the window to step the left grid's font (in either mode);
// in edit mode Delete empties the cell and F2 asks for a new value
// ("Enter new Value:", title "New Value", the cell's text as default).
DrainKey drainKeyDown(ui::GridModel& g, bool editing, int keyCode);
// F2's input box: the current cell takes the answer; Cancel empties it.
void askNewValue(ui::GridModel& g);
// KeyPress in edit mode: "c", "b", "p" write "CDWork", "Bridge", "Pipe" into
// the row's remark; number characters are typed into the cell; Backspace;
// Enter moves right, down, or on the last row derives it from the row above.
void drainKeyPress(ui::GridModel& g, bool editing, int keyAscii);

// Clear Grid: one data row, emptied but for its number.
void clearDrainGrid(ui::GridModel& g);

// The rows Save stores: every row with a chainage, in grid order.
std::vector<DrainRow> drainRowsToSave(const ui::GridModel& g);

} // namespace levels
