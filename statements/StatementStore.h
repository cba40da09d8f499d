#pragma once
// What the statement windows read and write of the project: the stored
// sections of a chainage range, the chainages their range boxes offer, and the
// distance override of a chainage. Each call opens its own statements on the
// database (no shared recordset moves); the range texts are bound as
// parameters, never joined into the SQL text.
#include "core/StatementRange.h"
#include "platform/db/Database.h"
#include "platform/vb/VbError.h"
#include "statements/DistanceOverride.h"
#include "statements/StoredSection.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace stmt {

// The LSect rows whose chainage text lies from From to To (both included, as
// the texts compare), in chainage order, each with its CSect readings in index
// order (side, then offset). Repeated chainages ("X") are rows of their own.
// Empty areas and widths read 0, empty centre levels stay empty. Database
// failures raise vb::Error.
std::vector<StoredSection> readSections(db::Database& db, const core::ChainageRange& range);
// The same sections one at a time, each read when it is reached: a range of
// millions of readings is walked without holding them. The source reads the
// database it was made on; its failures raise vb::Error.
SectionSource walkSections(db::Database& db, const core::ChainageRange& range);

// The entries of a pair of range boxes: the chainages of LSect in order, one
// per run of repeats (its last member), empty texts left out. From starts on
// the first entry and To on the last.
QStringList rangeChoices(db::Database& db);
// The message of a statement run or read that failed: "There is no Data
// Entry..." for a missing current record, else the error's description.
QString failureMessage(const vb::Error& e);

// Stores an override in the chainage's Rem2 (Null when it is removed), in one
// transaction. False when no section row has that chainage (only the grid
// cell changed).
bool storeDistanceOverride(db::Database& db, const DistanceOverride& o);

} // namespace stmt
