#pragma once
// The pavement-layer rows of NLay and the road-detail rows of Othr as the
// layer windows read and write them, on a database of their own statements
// (no shared recordset moves). Writes open no transaction: the command that
// calls them wraps its writes in one.
#include "core/StatementRange.h"
#include "layers/LayerRecord.h"
#include "layers/RoadDetail.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace layers {

// ---- NLay ---------------------------------------------------------------------------------

// The layer row of a chainage (the first, should there be several).
std::optional<store::NLayRow> readLayerRow(db::Database& db, const QString& chn);
// The layer rows whose chn lies from From to To (text order, both ends
// included), in chn order.
std::vector<store::NLayRow> layerRowsBetween(db::Database& db, const core::ChainageRange& range);
// Stores each row under its chn: the row of that chainage takes the fields the
// row holds (a Null field is not written), or a row is added; all in one
// transaction.
void writeLayerRows(db::Database& db, const std::vector<store::NLayRow>& rows);

// ---- Othr ---------------------------------------------------------------------------------

// Every row of Othr in the order of storage.
std::vector<store::OthrRow> readOthr(db::Database& db);
// Replaces the rows of the given categories by `rows` (appended in order);
// rows of every other category stay as they are; in one transaction.
void replaceOthr(db::Database& db, std::initializer_list<int> categories, const std::vector<store::OthrRow>& rows);

} // namespace layers
