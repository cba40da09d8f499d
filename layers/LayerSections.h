#pragma once
// The sections (LSect rows and CSect readings) as the layer windows read and
// change them, on a database of their own statements (no shared recordset
// moves). Writes open no transaction: the command that calls them wraps its
// writes in one.
#include "core/StatementRange.h"
#include "layers/CrustCases.h"
#include "layers/FormationRaise.h"
#include "layers/LayerSave.h"
#include "layers/LayingChart.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace layers {

// LRW, RRW and LExCrW of a chainage's section row (an empty field stays
// empty); std::nullopt when the chainage has no section.
std::optional<SectionWidths> sectionWidths(db::Database& db, const QString& chn);

// Every section in chainage order with its ground level, its lock and its
// centre reading, for the crust-case Attach.
std::vector<CrustSection> crustSections(db::Database& db);
// Writes what Attach planned, in one transaction: LSect FRL and lyr, and the
// centre reading's FRL.
void writeCrustAttach(db::Database& db, const CrustAttach& attach);

// The sections of LSect from the first whose chainage is not below From, in
// index order, up to the last not above To (the first always), each with its
// readings in index order from the centre reading on.
std::vector<ChartSection> chartSections(db::Database& db, const core::ChainageRange& range);
// Writes the readings' new formation levels of a raise, in one transaction.
void writeFormationRaise(db::Database& db, const FormationRaise& raise);

} // namespace layers
