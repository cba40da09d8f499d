#pragma once
// The reading grid of the section editor as the design procedures see it:
// column numbers, the colour of computed rows, and the number rules shared by
// the check, the area calculation and their helpers.
//
// Row 0 holds the headers, row 1 the centre reading, rows 2 on the readings:
// the left ones, then the right ones, each side by increasing offset.
#include "platform/ui/GridModel.h"

#include <QChar>
#include <QString>
#include <cstdint>

namespace design {

namespace gc {
constexpr int Side = 0;
constexpr int Offset = 1;
constexpr int Grl = 2;
constexpr int Frl = 3;
constexpr int Filing = 4;
constexpr int Cuting = 5;
constexpr int Area = 6;
constexpr int Rem = 7;
constexpr int Insrt = 8;
constexpr int Spare = 9;   // hidden tenth column
constexpr int Count = 10;
} // namespace gc

// Back colour of a row the check or the area calculation put in (columns 1 on).
constexpr uint32_t ComputedBack = 13158650u;
constexpr uint32_t PlainBack = 16777215u;

// First character of a row's Side text ('\0' for an empty text).
QChar sideOf(const ui::GridModel& g, int row);
// A cell read the lenient way (an empty or non-numeric text reads 0).
double num(const ui::GridModel& g, int row, int col);
// A row is computed when its Offset cell has the computed colour.
bool isComputed(const ui::GridModel& g, int row);

// A reading row (row 2 on) with no offset and no levels: a row the grid added
// at Enter or Add Row that was never filled. It is no reading.
bool isEmptyRow(const ui::GridModel& g, int row);
// Takes the empty rows off the end of the grid (never the centre row).
void dropEmptyTrailingRows(ui::GridModel& g);

// Conversion of a double to a Single variable: a value out of the Single range
// (or not a number) raises run-time error 6, as the runtime did.
float sng(double value);
// A division as the runtime did it: x / 0 raises error 11, 0 / 0 error 6.
double divide(double numerator, double denominator);
// A Single result that must stay finite; otherwise error 6.
float finite(float value);

// Lays the reading grid out afresh: 10 columns, the header row, the centre row
// ("Center", "0"); columns 7 to 9 are 2 twips wide (hidden).
void initReadingGrid(ui::GridModel& g);

} // namespace design
