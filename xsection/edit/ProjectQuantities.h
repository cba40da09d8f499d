#pragma once
// Fill and cut quantities of a chainage range by average end areas from the
// section areas stored in LSect.
#include "platform/db/Database.h"

#include <QString>

namespace edit {

struct Quantities {
    double fill = 0;   // m³
    double cut = 0;    // m³
    int intervals = 0;
};

// Walks LSect (a recordset of its own) in chainage order from the first
// chainage at or after `from` and counts each interval whose far chainage does
// not sort after `to`. An interval's length is the far row's distance override
// Rem2 when it holds a text, else the chainage difference. Summed in double,
// as the earthwork statement sums its quantities. A project without
// sections has none (`intervals` is -1).
Quantities projectQuantities(db::Database& db, const QString& from, const QString& to);

} // namespace edit
