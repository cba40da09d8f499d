#pragma once
// The bearing statement workbook: the apex grid as shown, under the name of
// work and the title, saved as BearingStmt in the project folder.
#include "platform/ui/GridModel.h"

#include <QString>

namespace plan {

// Writes sheet "Sheet1": A1 the name of work, A2 "Bearing Statement", then the
// grid's rows from row 3 on (its header first), grid column c (from 1, the
// serial numbers left out) in the c-th sheet column. Each cell takes the grid
// cell's text as a typed value would; empty cells stay empty. Returns the path
// written, or an empty text when the user declined to replace an existing file.
QString writeBearingWorkbook(const ui::GridModel& apexGrid, const QString& nameOfWork,
                             const QString& projectFolder);

} // namespace plan
