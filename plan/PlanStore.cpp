/*
 * Reads and writes the plan's project tables through the store: Plan as the apex grid's rows, and
 * LSect, CSect and Othr only read. A failed read of Plan is caught and kept as text. savePlan
 * refuses to write when the caller reports the load as incomplete. writePlan deletes the Plan rows
 * and inserts the new ones inside one transaction whose commit comes last.
 */
#include "plan/PlanStore.h"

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
        // An empty field list reads every field; on a throw the rows stay empty and only the error
        // is set.
        out.rows = store::readAll<store::PlanRow>(project, {}, {pl::chn});
    } catch (const vb::Error& e) {
        out.error = e.description();
    }
    return out;
}

PlanRead loadApexGrid(db::Database& project, ui::GridModel& grid) {
    PlanRead read = readPlan(project);
    // An empty or failed read leaves the grid untouched; the caller tells the two apart by
    // complete().
    if (!read.rows.empty()) {
        fillApexGrid(grid, read.rows);
        CalMsfg(grid);
    }
    return read;
}

void writePlan(db::Database& project, const std::vector<store::PlanRow>& rows, bool withWidths) {
    db::Transaction tx(project);
    store::deleteAll(project, pl::def);
    if (withWidths) store::insertRows(project, std::span(rows));
    else store::insertRows(project, std::span(rows), {pl::Apx, pl::chn, pl::FB});
    // Commit is the last step, so a throw from the delete or an insert leaves before anything is
    // committed.
    tx.Commit();
}

QString partialLoadMessage() {
    return QStringLiteral("The apex table could not be read completely, so it is not saved: "
                          "close the plan window and open it again...");
}

SaveOutcome savePlan(db::Database& project, ui::GridModel& grid, bool fixWidth, const QString& roadWidthText,
                     bool loadComplete) {
    SaveOutcome out;
    // Clears the marks of an earlier Save first, so they are gone even when this save is refused.
    markDuplicates(grid, ac::Chainage, {});
    if (!loadComplete) {
        out.message = partialLoadMessage();
        return out;
    }
    const SaveRows rows = planRowsFromGrid(grid, fixWidth, roadWidthText);
    if (!rows.ok()) {
        markDuplicates(grid, ac::Chainage, rows.duplicateGridRows);
        // Every repeated chainage is marked, but only the first of them is named in the message.
        out.message = duplicateMessage(grid.text(rows.duplicateGridRows.front(), ac::Chainage));
        return out;
    }
    try {
        // withWidths keeps its default of true here, so the width fields are written too.
        writePlan(project, rows.rows);
    } catch (const vb::Error& e) {
        out.message = e.description();
        return out;
    }
    out.saved = true;
    return out;
}

std::vector<store::LSectRow> readCentreLevels(db::Database& project) {
    namespace ls = fld::LSect;
    return store::readAll<store::LSectRow>(project, {ls::chn, ls::Grl}, {ls::chn});
}

std::vector<store::CSectRow> readReadings(db::Database& project) {
    namespace cs = fld::CSect;
    return store::readAll<store::CSectRow>(project, {cs::chn, cs::Side, cs::oft, cs::Grl}, {cs::chn, cs::Side, cs::oft});
}

std::vector<RoadDetail> readRoadDetails(db::Database& project) {
    namespace ot = fld::Othr;
    std::vector<RoadDetail> out;
    for (store::OthrRow& r : store::readAll<store::OthrRow>(project, {}, {ot::chn})) {
        // Rows with Tno 0 or 1 are not road details and are skipped.
        if (r.Tno < 2) continue;
        const double km = G2().StoF(r.chn) / 1000;
        out.push_back({std::move(r), km});
    }
    // stable_sort keeps the read order, by the chainage text's index, among details with equal
    // kilometre values.
    std::stable_sort(out.begin(), out.end(),
                     [](const RoadDetail& a, const RoadDetail& b) { return a.chnKm < b.chnKm; });
    return out;
}

} // namespace plan
