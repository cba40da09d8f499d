#pragma once
// The entry rules of the apex grid in edit mode: what a typed character does to
// a cell, what Enter computes in each column (chainage from the previous apex
// and distance, distance from two chainages, back bearing and angles from two
// fore bearings, the fixed half width), and inserting and deleting rows. The
// window's key handlers call them and move the current cell.
#include "platform/ui/GridModel.h"

#include <QString>

namespace plan {

// Edit on a grid of a single data row: it becomes apex "1" at the zero chainage.
void startFirstApex(ui::GridModel& g, int kmDigits);

// A typed character appended to `cell` in column `col`: "." once per cell in
// every column; in "Apex" the characters "/" to "|" (digits, letters and the
// signs between them); in "Chainage" "-" and digits; elsewhere "/" and digits.
// False when the character is refused.
bool typeIntoApexCell(int col, QChar ch, QString& cell);

// Enter in "Chainage" of row r > 1: with a distance in the previous row's
// "Dist", the chainage becomes the previous chainage plus it (2 decimals);
// without one, the previous row's "Dist" becomes the distance between the two
// chainages in whole metres.
void chainageRule(ui::GridModel& g, int r, int kmDigits);
// Enter in "Dist" of row r with an empty "Chainage": the previous row's
// chainage (0 on row 1) plus this distance.
void distanceRule(ui::GridModel& g, int r, int kmDigits);
// Enter in "F.B." of row r: on row 1 "B.B." becomes "--"; later, "B.B." the
// reverse of the previous fore bearing and "Included" and "Deflect." the
// angles between them, as plain numbers.
void bearingRule(ui::GridModel& g, int r);
// The fixed half width for a "Deflect." or "Included" cell: half the road
// width in "#0.00#", or the cell's own text when the width reads 0.
QString widthFill(const QString& roadWidthText, const QString& cell);

// Insert: an empty row at r, the rows below moved down in columns 1 to 8 (the
// row numbers stay; the new last row has none). Delete: the rows below r move
// up in columns 1 to 5 and the last row goes; the only row is emptied instead.
void insertApexRow(ui::GridModel& g, int r);
void deleteApexRow(ui::GridModel& g, int r);

} // namespace plan
