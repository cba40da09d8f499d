#pragma once
// Deleting and inserting book lines. A line moves whole: its texts and its
// cells' colours (the transfer's mark on the chainage, a warning on a sight,
// the strike of a cell that could not be stored) go with it. The grid is
// hidden while lines move and always shown again.
#include "platform/ui/GridModel.h"

namespace levelbook {

// "&Del Row": the current line goes; a book of one line keeps it, emptied.
void deleteLine(ui::GridModel& g);
// n lines from the current one down (no more than there are). A book left
// without lines gets one empty line.
void deleteLines(ui::GridModel& g, int n);
// "&Ins Row": n empty lines above the current one; the cursor on the first.
void insertLines(ui::GridModel& g, int n);

// The "..." buttons: ask for the number (rounded, halves to even; below 1 or
// Cancel ends), and before deleting ask "Are you sure to delete n Rows, ...".
void deleteLinesAsked(ui::GridModel& g);
void insertLinesAsked(ui::GridModel& g);

} // namespace levelbook
