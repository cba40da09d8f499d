#pragma once
// What the list grids of the layer and road-detail windows share: numbered
// rows (Insert-Row, Del-Row, a row added by Enter)
// and the reading of number texts typed into cells.
#include "platform/ui/GridModel.h"

#include <QString>
#include <optional>

namespace layers {

// Insert-Row at the current row r: a row is added at the bottom, the texts of
// columns 1 to the last move down one row from r on, the new last row gets its
// number in column 0, row r is emptied and column 1 of it becomes current.
void insertNumberedRow(ui::GridModel& g);
// Del-Row at the current row r: with one data row its columns 1 to the last
// are emptied; otherwise the rows below r move up one and the last row goes.
// The numbers in column 0 stay with the rows.
void deleteNumberedRow(ui::GridModel& g);
// Enter in the last column: on the last row a row numbered one more is added;
// then column 1 of the next row becomes current.
void enterPastLastColumn(ui::GridModel& g);

// A cell text the database would take as a number: the whole text, blanks
// around it dropped, is one number ("3", " -7.5 ", "1e2"); std::nullopt for
// anything else ("", "abc", "3m").
std::optional<double> numberText(const QString& text);

} // namespace layers
