#pragma once
// The left and right drain files LGut.txt and RGut.txt of a project folder:
// one drain point a line, four comma-separated values: chainage, distance,
// grade and formation level. When a project is connected, an empty drain
// table (LDrn, RDrn) is filled from its file.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>

namespace shell {

struct DrainPoint {
    QString chn;
    double dist = 0;
    double g1 = 0;
    double frl = 0;
};

// How much a drain file may hold: a road of 100 km with a drain point every
// metre; no line of four values comes near 64K characters.
struct DrainFileLimits {
    qsizetype maxPoints = 100'000;
    qsizetype maxLineLength = 65'536;
};

// The points of a drain file; blank lines are passed over, empty values read
// as 0, quotes around a value are taken off (a quoted value may hold commas,
// "" in it being one quote). The whole file is read first: a line with
// another number of values than four or a quote that does not close its
// value, a value that is not a finite number ("abc", "NaN", "Inf", "1e999",
// "5,100"), a formation level beyond the levels of a road (core::kLevel), a
// chainage with control characters or longer than `chainageSize`, a line
// beyond the limits, refuses the file (vb::Error 13 naming the file and the
// line).
QList<DrainPoint> readDrainFile(const QString& path, int chainageSize = 50, const DrainFileLimits& limits = {});
// When the table is empty and the file exists, adds one row per point (SNo 1,
// 2, 3 ..., chn, Dist, g1, FRL) in one transaction on `project`, so a file
// that is refused or fails on the way leaves the table empty; returns the
// rows added.
int fillDrainTable(db::Database& project, db::Recordset& rs, const QString& table, const QString& path);

} // namespace shell
