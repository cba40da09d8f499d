/*
 * Reads and writes the project database for the L-section window, all through the store helpers.
 * It reads a chainage range of LSect rows with the five columns the table uses, a chainage's
 * readings turned into CSectRow records, and the curves, drain rows and chainage-ordered formation
 * levels the sheet needs. It also reads and writes the name of work held in Dddd.
 */
#include "lsection/LSectStore.h"

#include "core/ProjectFields.h"
#include "core/Records.h"
#include "core/RowAccess.h"
#include "core/SectionStore.h"
#include "core/StoredRow.h"
#include "levels/LevelsStore.h"

namespace lsection {

namespace ls = fld::LSect;

std::vector<store::LSectRow> readRange(db::Database& db, const QString& from, const QString& to) {
    return store::readBetween<store::LSectRow>(db, ls::chn, from, to,
                                               {ls::chn, ls::Grl, ls::FRL, ls::LCamW, ls::RCamW});
}

std::vector<store::CSectRow> readReadings(db::Database& db, const QString& chn) {
    std::vector<store::CSectRow> out;
    // Each stored row is converted to the typed reading record, keeping the order that
    // store::readReadings returns.
    for (const store::Row& r : store::readReadings(db, chn)) out.push_back(store::fromRow<store::CSectRow>(r));
    return out;
}

SheetData readSheetData(db::Database& db) {
    SheetData data;
    data.vcur = levels::readCurves(db);
    data.ldrn = levels::readDrain(db, levels::DrainSide::Left);
    data.rdrn = levels::readDrain(db, levels::DrainSide::Right);
    // Only chn and FRL are read, ordered by chn; an empty FRL arrives as no value, which the
    // formation check treats as a mismatch.
    for (const store::LSectRow& r : store::readAll<store::LSectRow>(db, {ls::chn, ls::FRL}, {ls::chn}))
        data.sections.push_back({r.chn, r.FRL});
    return data;
}

QString readNameOfWork(db::Database& db) {
    const std::vector<store::Row> rows = store::readAll(db, fld::Dddd::def);
    return rows.empty() ? QString() : rows.front().text(fld::Dddd::dddd);
}

void storeNameOfWork(db::Database& db, const QString& name) {
    db::Transaction tx(db);
    db::Recordset rs = db.OpenTable(fld::Dddd::def.text());
    // The first row is edited when the table has one, else a row is added, so repeated calls keep
    // overwriting that first row rather than piling up names.
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        rs.Edit();
    } else {
        rs.AddNew();
    }
    store::set(rs, fld::Dddd::dddd, name);
    rs.Update();
    rs.Close();
    tx.Commit();
}

} // namespace lsection
