#pragma once
// Key commands that the level book's grids and the change-point list share:
// copy and paste of a block through the clipboard, select all, the "+"
// commands, the sign change of a sight and the change-point line. They work on
// the grid's current cell and selection.
#include "platform/ui/GridModel.h"

namespace levelbook {

// Ctrl+C: the block between the current cell and the selection's far corner,
// each cell's text followed by a tab and each row by a carriage return. The
// current cell becomes the block's top-left cell, the selection end its
// bottom-right cell.
void copyBlock(ui::GridModel& g);
// Ctrl+A: row 1, column 0 to the last row and `lastCol`.
void selectAll(ui::GridModel& g, int lastCol);
// Ctrl+V: the clipboard text from the current cell on, appended to what the
// first cell holds: a tab moves one column right up to `lastCol` and empties
// the cell, a carriage return moves to the next row (added when the current
// row is the last) at the starting column and empties it, a line feed is
// skipped. False when the clipboard holds no text.
bool pasteClipboard(ui::GridModel& g, int lastCol);

// "+" on a chainage: the next whole kilometre ("02-540" gives "03-000"),
// "0" under "Center" and the cursor on I.S.
void nextKilometre(ui::GridModel& g);
// "+" on an offset: the offset above plus the one typed ("#0.0##"); cursor on I.S.
void offsetFromPrevious(ui::GridModel& g);
// "+" on an I.S.: asks "Enter Value to Add..." and adds the answer to the
// I.S. of the current row, or of every row from the current row down to the
// selection's end row. False when the answer is 0 (or cancelled).
bool addToIntermediateSights(ui::GridModel& g);
// "-" on a sight: the value negated, or "-" on a cell reading 0.
void negateSight(ui::GridModel& g);
// "p": the line becomes a change point ("CP", offsets and I.S. emptied) and
// the cursor goes to F.S.
void makeChangePoint(ui::GridModel& g);

} // namespace levelbook
