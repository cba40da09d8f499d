#pragma once
// A project file of the oldest version the program still opens and upgrades:
// no table Cen, and the shared tables without the fields later versions added
// (the berm, lock, remark and layer fields of LSect; the computed flag and
// remarks of CSect; the serial number, width and remark text of the road
// details; the widths of the apexes; the speed and last tangent of the
// curves; the colours and remark of the layer rows). It holds three sections
// (00-000, 00-020, 00-040) with a centre reading and one reading each side,
// a road detail, two apexes, a curve and a layer row.
//
// Every module's store functions are run on it as it is, before any upgrade:
// a field the file lacks reads as Null and is passed over when written.
#include <QString>
#include <QStringList>

namespace testsupport {

// Makes the file (58 when it exists).
void makeOldestProject(const QString& road);
// The fields the file lacks, as "Table.field".
QStringList oldestProjectLacks();

} // namespace testsupport
