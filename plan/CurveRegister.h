#pragma once
// The curve register HCur kept in line with the apex table: every apex but the
// first and the last has a curve row, found by its chainage text or added.
#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"

#include <QString>

namespace plan {

// The number a new curve gets: the highest curve number + 1, 1 for an empty
// register (a count + 1 would repeat a number typed over another).
double nextCurveNumber(db::Database& project);

// For every intermediate apex row of the apex grid: the curve whose Apex is
// that chainage text, else a new row with the next curve number, the design
// speed and the radius; then Apex, FB, bB and Delt from the row's "Chainage",
// "F.B.", "B.B." and "Deflect.". One transaction; returns the curves added.
int syncCurveRegister(db::Database& project, const ui::GridModel& apexGrid, const QString& speedText,
                      const QString& radiusText);

} // namespace plan
