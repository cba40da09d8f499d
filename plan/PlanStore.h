#pragma once
// The project rows the plan reads and writes, each function on its own
// recordset or query of the given database: the apex table Plan, the centre
// ground levels of LSect, the readings of CSect and the road details of Othr.
// A rewrite of Plan runs in one transaction: it is stored whole or not at all.
#include "plan/ApexGrid.h"
#include "core/ProjectFields.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace plan {

// Plan in the order of its index "Chn". A failure keeps its description: a
// table that could not be read must not be saved back over the stored rows.
struct PlanRead {
    std::vector<PlanRow> rows;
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
void writePlan(db::Database& project, const std::vector<PlanRow>& rows, bool withWidths = true);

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

// LSect's chainage text and centre ground level, in the order of index "Chn".
struct CentreLevel {
    QString chn;
    double Grl = 0;
};
std::vector<CentreLevel> readCentreLevels(db::Database& project);

// One reading of CSect, in the order of index "CSO" (chainage, side, offset).
// Empty numbers stay empty.
struct Reading {
    QString chn;
    QString Side;
    std::optional<double> oft;
    std::optional<double> Grl;
};
std::vector<Reading> readReadings(db::Database& project);

// One registered structure or roadside feature (Othr rows of Tno 2 or more).
struct RoadDetail {
    int Tno = 0;
    double SNo = 0;
    double chnKm = 0;   // the chainage in kilometres
    int Code = 0;
    QString Remk;
    double RemNum = 0;
    QString RemTx;
    double Widt = 0;
};
// The details in the order of their chainage values (equal values in the
// order of their texts), so that texts with different numbers of kilometre
// digits ("2-100" beside "02-540") still come in road order.
std::vector<RoadDetail> readRoadDetails(db::Database& project);

} // namespace plan
