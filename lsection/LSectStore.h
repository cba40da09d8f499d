#pragma once
// What the L-section window reads of the project and the one thing it writes:
// the sections of a chainage range with their readings, what the sheet reads
// besides the table (vertical curves, drain lines, every section's formation
// level), and the name of work given at "Draw L-Section". Every function opens
// its own statements on the database, so no shared recordset moves.
#include "lsection/LSectSheet.h"
#include "lsection/LSectTable.h"
#include "platform/db/Database.h"

#include <QString>
#include <vector>

namespace lsection {

// The sections whose chainage text lies from `from` to `to` (compared as the
// chainage index compares texts), in that order; the texts are bound, never
// part of the statement.
std::vector<store::LSectRow> readRange(db::Database& db, const QString& from, const QString& to);
// The readings of a chainage from its centre reading on, in index order.
std::vector<store::CSectRow> readReadings(db::Database& db, const QString& chn);
// Tables VCur, LDrn and RDrn and the formation level of every section.
SheetData readSheetData(db::Database& db);
// The first row's name of work (table Dddd); empty when it has no row.
QString readNameOfWork(db::Database& db);
// Stores the name of work in the first row of Dddd (adding the row when the
// table has none), in one transaction.
void storeNameOfWork(db::Database& db, const QString& name);

} // namespace lsection
