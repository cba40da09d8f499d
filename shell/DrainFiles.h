#pragma once
// The left and right drain files LGut.txt and RGut.txt of a project folder:
// one drain point a line, four comma-separated values: chainage, distance,
// grade and formation level. When a project is connected, an empty drain
// table (LDrn, RDrn) is filled from its file.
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

// The points of a drain file; blank lines are passed over, missing values
// read as 0, quotes around the chainage are taken off.
QList<DrainPoint> readDrainFile(const QString& path);
// When the table is empty and the file exists, adds one row per point (SNo 1,
// 2, 3 ..., chn, Dist, g1, FRL); returns the rows added.
int fillDrainTable(db::Recordset& rs, const QString& path);

} // namespace shell
