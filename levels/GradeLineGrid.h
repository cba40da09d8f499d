#pragma once
// The grade-line grid of frmFRL5: change points typed row by row (chainage,
// slope in percent, and the level on the first row), each further row's level
// derived from the row above when Enter leaves its last column; loaded from
// and saved to table FRL.
#include "levels/LevelRows.h"
#include "platform/ui/GridModel.h"

#include <QStringList>
#include <vector>

namespace levels {

namespace gradecol {
enum : int { SNo = 0, Chn = 1, Dist = 2, Slope = 3, Frl = 4, Stop = 5, Count = 6 };
}

// Six columns with their headings and widths, one data row numbered 1, the
// current cell at row 1, column 1.
void layoutGradeGrid(ui::GridModel& g);
// One grid row per FRL row in stored order; nothing for an empty table.
void loadGradeGrid(ui::GridModel& g, const std::vector<FrlRow>& rows);

// What a key asks of the window besides the grid.
enum class GradeKey { None, Help };
// KeyDown: F1 asks for help, F12 steps the font size (in either mode);
// Delete empties the current cell in edit mode.
GradeKey gradeKeyDown(ui::GridModel& g, bool editing, int keyCode);
// KeyPress in edit mode: typing into the current cell, Backspace, and Enter,
// which moves right, down, or on the last row derives it from the row above
// and opens a new row.
void gradeKeyPress(ui::GridModel& g, bool editing, int keyAscii);

// Ins Row: a blank row at the current row, the rows below moved down.
void gradeInsertRow(ui::GridModel& g);
// Del Row: the current row removed, or emptied when it is the only one.
void gradeDeleteRow(ui::GridModel& g);

// The rows Save stores, in grid order: rows with a chainage, a row that
// repeats the chainage and level texts of the row stored before it left out.
std::vector<FrlRow> gradeRowsToSave(const ui::GridModel& g);

} // namespace levels
