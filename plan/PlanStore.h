#pragma once
// The project rows the plan reads and writes, as the store's records, each
// function with statements of its own on the given database: the apex table
// Plan, the centre ground levels of LSect, the readings of CSect and the road
// details of Othr. A rewrite of Plan runs in one transaction: it is stored
// whole or not at all.
#include "plan/ApexGrid.h"
#include "core/ProjectFields.h"
#include "core/Records.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace plan {

// Plan in the order of its index "Chn". A failure keeps its description: a
// table that could not be read must not be saved back over the stored rows.
struct PlanRead {
    std::vector<store::PlanRow> rows;
    QString error;
    bool complete() const { return error.isEmpty(); }
};
PlanRead readPlan(db::Database& project);

// The plan window's load of the apex grid: when Plan has rows, the grid filled
// with them (FrshData) and its derived columns computed (CalMsfg).
PlanRead loadApexGrid(db::Database& project, ui::GridModel& grid);

// Replaces every row of Plan by `rows` in one transaction; LW and RW are
// written only with `withWidths`. A failure raises vb::Error and leaves Plan
// as it was.
void writePlan(db::Database& project, const std::vector<store::PlanRow>& rows, bool withWidths = true);

// Save of the apex grid: yellow marks of an earlier Save turned white; refused
// while the table was read only in part; every repeated chainage marked yellow
// and refused with the message for the first of them; otherwise Plan rewritten
// in one transaction. A refusal or failure leaves Plan unchanged.
struct SaveOutcome {
    bool saved = false;
    QString message;
};
SaveOutcome savePlan(db::Database& project, ui::GridModel& grid, bool fixWidth, const QString& roadWidthText,
                     bool loadComplete);
QString partialLoadMessage();

// LSect's chainage texts and centre ground levels (the other members left
// blank), in the order of index "Chn". An empty ground level reads as 0 where
// the plan uses it.
std::vector<store::LSectRow> readCentreLevels(db::Database& project);

// The chainage, side, offset and ground level of every reading of CSect, in
// the order of index "CSO" (chainage, side, offset).
std::vector<store::CSectRow> readReadings(db::Database& project);

// One registered structure or roadside feature (Othr rows of Tno 2 or more).
// Empty numbers and texts of the row read as 0 and "" where the plan uses them.
struct RoadDetail {
    store::OthrRow row;
    double chnKm = 0;   // the chainage in kilometres
};
// The details in the order of their chainage values (equal values in the
// order of their texts), so that texts with different numbers of kilometre
// digits ("2-100" beside "02-540") still come in road order.
std::vector<RoadDetail> readRoadDetails(db::Database& project);

} // namespace plan
