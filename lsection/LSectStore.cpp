#include "lsection/LSectStore.h"

#include "core/ProjectFields.h"
#include "core/RowAccess.h"
#include "core/SectionStore.h"
#include "core/StoredRow.h"
#include "levels/LevelsStore.h"

namespace lsection {

namespace ls = fld::LSect;

namespace {

// A level as stored: none for a Null.
std::optional<double> level(const store::Row& r, const fld::Field& f) {
    const QVariant v = r.stored(f);
    return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

} // namespace

std::vector<LSectRow> readRange(db::Database& db, const QString& from, const QString& to) {
    std::vector<LSectRow> out;
    for (const store::Row& r : store::readBetween(db, ls::chn, from, to))
        out.push_back({r.text(ls::chn), level(r, ls::Grl), level(r, ls::FRL), r.number(ls::LCamW), r.number(ls::RCamW)});
    return out;
}

std::vector<CSectRow> readReadings(db::Database& db, const QString& chn) {
    namespace cs = fld::CSect;
    std::vector<CSectRow> out;
    for (const store::Row& r : store::readReadings(db, chn))
        out.push_back({r.text(cs::Side), float(r.number(cs::oft)), r.number(cs::Grl), r.number(cs::FRL),
                       r.text(cs::Rmk)});
    return out;
}

SheetData readSheetData(db::Database& db) {
    SheetData data;
    data.vcur = levels::readCurves(db);
    data.ldrn = levels::readDrain(db, levels::DrainSide::Left);
    data.rdrn = levels::readDrain(db, levels::DrainSide::Right);
    for (const store::Row& r : store::readAll(db, ls::def, {ls::chn}))
        data.sections.push_back({r.text(ls::chn), level(r, ls::FRL)});
    return data;
}

QString readNameOfWork(db::Database& db) {
    const std::vector<store::Row> rows = store::readAll(db, fld::Dddd::def);
    return rows.empty() ? QString() : rows.front().text(fld::Dddd::dddd);
}

void storeNameOfWork(db::Database& db, const QString& name) {
    db::Transaction tx(db);
    db::Recordset rs = db.OpenTable(fld::Dddd::def.text());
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
