#include "plan/PlanStore.h"

#include "core/RowInserter.h"
#include "core/StoredRow.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace plan {

namespace {

namespace pl = fld::Plan;

} // namespace

PlanRead readPlan(db::Database& project) {
    PlanRead out;
    try {
        for (const store::Row& r : store::readAll(project, pl::def, {pl::chn}))
            out.rows.push_back({r.text(pl::Apx), r.text(pl::chn), r.number(pl::FB), r.number(pl::LW), r.number(pl::RW)});
    } catch (const vb::Error& e) {
        out.error = e.description();
    }
    return out;
}

PlanRead loadApexGrid(db::Database& project, ui::GridModel& grid) {
    PlanRead read = readPlan(project);
    if (!read.rows.empty()) {
        fillApexGrid(grid, read.rows);
        CalMsfg(grid);
    }
    return read;
}

void writePlan(db::Database& project, const std::vector<PlanRow>& rows, bool withWidths) {
    db::Transaction tx(project);
    store::deleteAll(project, pl::def);
    store::RowInserter add(project, pl::def);
    store::Row r(pl::def);
    for (const PlanRow& p : rows) {
        r.set(pl::Apx, p.Apx);
        r.set(pl::chn, p.chn);
        r.set(pl::FB, p.FB);
        if (withWidths) {
            r.set(pl::LW, p.LW);
            r.set(pl::RW, p.RW);
        }
        add.insert(r);
    }
    tx.Commit();
}

QString partialLoadMessage() {
    return QStringLiteral("The apex table could not be read completely, so it is not saved: "
                          "close the plan window and open it again...");
}

SaveOutcome savePlan(db::Database& project, ui::GridModel& grid, bool fixWidth, const QString& roadWidthText,
                     bool loadComplete) {
    SaveOutcome out;
    markDuplicates(grid, ac::Chainage, {});
    if (!loadComplete) {
        out.message = partialLoadMessage();
        return out;
    }
    const SaveRows rows = planRowsFromGrid(grid, fixWidth, roadWidthText);
    if (!rows.ok()) {
        markDuplicates(grid, ac::Chainage, rows.duplicateGridRows);
        out.message = duplicateMessage(grid.text(rows.duplicateGridRows.front(), ac::Chainage));
        return out;
    }
    try {
        writePlan(project, rows.rows);
    } catch (const vb::Error& e) {
        out.message = e.description();
        return out;
    }
    out.saved = true;
    return out;
}

std::vector<CentreLevel> readCentreLevels(db::Database& project) {
    std::vector<CentreLevel> out;
    for (const store::Row& r : store::readAll(project, fld::LSect::def, {fld::LSect::chn}))
        out.push_back({r.text(fld::LSect::chn), r.number(fld::LSect::Grl)});
    return out;
}

std::vector<Reading> readReadings(db::Database& project) {
    namespace cs = fld::CSect;
    std::vector<Reading> out;
    const auto optional = [](const store::Row& r, const fld::Field& f) -> std::optional<double> {
        const QVariant v = r.stored(f);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return v.toDouble();
    };
    for (const store::Row& r : store::readAll(project, cs::def, {cs::chn, cs::Side, cs::oft}))
        out.push_back({r.text(cs::chn), r.text(cs::Side), optional(r, cs::oft), optional(r, cs::Grl)});
    return out;
}

std::vector<RoadDetail> readRoadDetails(db::Database& project) {
    namespace ot = fld::Othr;
    std::vector<RoadDetail> out;
    for (const store::Row& r : store::readAll(project, ot::def, {ot::chn})) {
        RoadDetail d;
        d.Tno = int(r.number(ot::Tno));
        if (d.Tno < 2) continue;
        d.SNo = r.number(ot::SNo);
        d.chnKm = G2().StoF(r.text(ot::chn)) / 1000;
        d.Code = int(r.number(ot::Code));
        d.Remk = r.text(ot::Remk);
        d.RemNum = r.number(ot::RemNum);
        d.RemTx = r.text(ot::RemTx);
        d.Widt = r.number(ot::Widt);
        out.push_back(d);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const RoadDetail& a, const RoadDetail& b) { return a.chnKm < b.chnKm; });
    return out;
}

} // namespace plan
