#pragma once
// The change-point list: the skeleton of the book in front, its first line,
// every change point and every remarked line, with the book line it stands for
// in an eleventh column. Its chainage is that of the line above (for a change
// point, the reading before the change). The list is a copy: edits stay in it;
// its outputs are the bench-mark list file and the jump back into the book.
#include "levelbook/BookExports.h"

#include "platform/ui/GridModel.h"

#include <optional>

namespace levelbook {

namespace cpcol {
constexpr int Line = 10;    // the book line of a listed row
constexpr int Count = 11;
} // namespace cpcol

// The list's layout: the book's ten headers and widths and the line column
// (no header, 1000 twips); one empty row.
void setupChangePointList(ui::GridModel& list);
// Builds the list of a book.
ui::GridModel buildChangePointList(const ui::GridModel& book);

// The book line the list's current row stands for; none on the first row and
// on rows without a line number (rows added by pasting), or when the number
// is no line of a book of `bookRows` grid rows.
std::optional<int> jumpTarget(const ui::GridModel& list, int bookRows);

// The list's character keys: the book's entry rules for the keys they share
// (Backspace, copy, paste, select all, "t", "+", digits, "-", ".", the remark
// as free text, "p"); the line column is not edited by keys.
void changePointKeyPress(ui::GridModel& list, int keyAscii);
// KeyDown: Delete empties the cell (not the line column), F12 the font cycle.
void changePointKeyDown(ui::GridModel& list, int keyCode);

// TBMList.csv: the name of work, "TBM. List", "SNo.,Chn,RL,Rem", then each
// remarked row numbered from 1. A list of its first row only writes the three
// heading lines and says "There is no data to export....".
ExportOutcome exportTbmList(const ui::GridModel& list, const QString& projectFolder, const QString& nameOfWork);

} // namespace levelbook
