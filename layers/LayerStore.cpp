/*
 * Reads NLay rows by chainage and Othr rows by category through the store helpers. writeLayerRows
 * and replaceOthr each run their statements inside one db::Transaction that is committed at the
 * end.
 */
#include "layers/LayerStore.h"

#include "core/ProjectFields.h"

namespace layers {

namespace nl = fld::NLay;
namespace ot = fld::Othr;

std::optional<store::NLayRow> readLayerRow(db::Database& db, const QString& chn) {
    return store::readFirst<store::NLayRow>(db, nl::chn, chn);
}

std::vector<store::NLayRow> layerRowsBetween(db::Database& db, const core::ChainageRange& range) {
    return store::readBetween<store::NLayRow>(db, nl::chn, range.from, range.to);
}

void writeLayerRows(db::Database& db, const std::vector<store::NLayRow>& rows) {
    db::Transaction tx(db);
    for (const store::NLayRow& row : rows) {
        // The update comes first, and a row is inserted only when no row of that chn changed. A
        // chn that appears twice in `rows` is inserted once and then updated.
        if (store::updateGiven(db, row, nl::chn, row.chn) > 0) continue;
        store::insertGiven(db, std::span(&row, 1));
    }
    tx.Commit();
}

std::vector<store::OthrRow> readOthr(db::Database& db) { return store::readAll<store::OthrRow>(db); }

void replaceOthr(db::Database& db, std::initializer_list<int> categories, const std::vector<store::OthrRow>& rows) {
    db::Transaction tx(db);
    // All chosen categories are deleted before anything is inserted, so the new rows are never
    // removed by these deletes.
    for (int t : categories) store::deleteRows(db, ot::Tno, t);
    // A field left without a value takes the table's default.
    store::insertGiven(db, std::span(rows));
    tx.Commit();
}

} // namespace layers
