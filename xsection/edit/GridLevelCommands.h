#pragma once
// The level computations of the reading grid's one-key commands, on the grid
// alone: add to a cell or to all levels, the straight-line extension, the level
// at an angle, the meet point of ground and formation, a level from a filling
// or cutting height, and the exchange of the two sides. Each computes first and
// writes afterwards, so one that fails (a division by zero: equal offsets,
// equal heights; a row that is not there) raises vb::Error with the grid as it
// was.
#include "platform/ui/GridModel.h"

#include <QString>

namespace design {
class TemplatePanel;
}

namespace edit::gridlevels {

// "+" and "-": the current cell becomes Rond(value + n, step), the sum in
// single precision; then the cursor moves one row down unless on the last row.
void addToCell(ui::GridModel& g, float n, float step);

// "a": every G.R.L. that is not empty and every F.R.L. that is not 0 of rows 1
// to the last get n added, rounded to 3 decimals. The cursor ends on the last
// row, F.R.L. column.
void addToAllLevels(ui::GridModel& g, float n);
// "g": every G.R.L. that is not empty gets n added (3 decimals); the cursor ends
// on the last row, G.R.L. column.
void addToAllGroundLevels(ui::GridModel& g, float n);
// The default answer of "g": the centre row's filling, else minus its cutting.
QString groundShiftDefault(const ui::GridModel& g);
// "f": every F.R.L. that is not 0 gets n added (3 decimals).
void addToAllFormationLevels(ui::GridModel& g, float n);

// "z": the level of row r in column c (G.R.L. or F.R.L.) on the straight line
// through rows r-2 and r-1, rounded to step. Equal offsets raise error 11.
void extendStraight(ui::GridModel& g, int r, int c, float step);

// "n": the G.R.L. of row r at `degrees` from the reading above (positive rises
// outward). Angles beyond +-88 degrees are refused: false, nothing written.
bool levelAtAngle(ui::GridModel& g, int r, float degrees, float step);

// "e": row r becomes the point between rows r-1 and r+1 where ground and
// formation meet: offset "#0.0#", G.R.L. and F.R.L. to 0.005 "#0.000". The
// cursor ends on row r, F.R.L. column. Equal heights or offsets raise error 11,
// a missing row r+1 error 381.
void meetPoint(ui::GridModel& g, int r);

// "*" (ground = true) and "/": in column 4 (filling) or 5 (cutting) of row r,
// the G.R.L. from the F.R.L. (or the F.R.L. from the G.R.L.) and a height in
// millimetres, written "#0.00#". Returns the message when the level it works
// from is empty ("" when written). Heights of 0 or less change nothing.
QString levelFromHeight(ui::GridModel& g, int r, int col, bool ground, float millimetres);

// "x": the left readings become right readings and the right ones left, each
// side keeping its order; every rewritten row takes the back colour its G.R.L.
// cell had. The template's side inputs follow: a single gutter tick, the
// superelevation side and the two formation widths change sides.
void swapSides(ui::GridModel& g, design::TemplatePanel& tpl);

} // namespace edit::gridlevels
