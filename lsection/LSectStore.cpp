#include "lsection/LSectStore.h"

#include "core/ProjectFields.h"
#include "core/RowAccess.h"
#include "core/SectionStore.h"
#include "core/StoredRow.h"
#include "levels/LevelsStore.h"

namespace lsection {

namespace ls = fld::LSect;

std::vector<LSectRow> readRange(db::Database& db, const QString& from, const QString& to) {
    db::Statement q = db.Prepare(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %1 >= ? AND %1 <= ? "
                                                "ORDER BY %1, rowid")
                                     .arg(ls::chn.text(), ls::Grl.text(), ls::FRL.text(), ls::LCamW.text(),
                                          ls::RCamW.text(), ls::def.text()));
    q.Bind(1, from).Bind(2, to);
    std::vector<LSectRow> out;
    auto level = [&q](int col) { return q.ColumnIsNull(col) ? std::optional<double>() : q.ColumnDouble(col); };
    while (q.Step()) out.push_back({q.ColumnText(0), level(1), level(2), q.ColumnDouble(3), q.ColumnDouble(4)});
    q.Reset();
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
    db::Statement q = db.Prepare(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1, rowid")
                                     .arg(ls::chn.text(), ls::FRL.text(), ls::def.text()));
    while (q.Step())
        data.sections.push_back(
            {q.ColumnText(0), q.ColumnIsNull(1) ? std::optional<double>() : q.ColumnDouble(1)});
    q.Reset();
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
