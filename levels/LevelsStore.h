#pragma once
// The stored rows of the grade-line, vertical-curve and drain windows: tables
// FRL, VCur, LDrn and RDrn, the cross-drainage rows of Othr, and the levels
// they attach to the sections (LSect and the centre readings of CSect). Every
// function takes the database and opens its own statements, so no shared
// recordset moves. Each function that changes rows is one command: it runs in
// one transaction and commits all of its work or, raising the database's
// vb::Error, leaves every table as it was.
#include "levels/CrossDrainage.h"
#include "levels/DrainAttach.h"
#include "levels/LevelList.h"
#include "levels/LevelRows.h"
#include "platform/db/Database.h"

#include <QStringList>
#include <vector>

namespace levels {

// The first chainage of LSect in index order: where a pick starts when the
// drawing tells nothing. Empty when there is none or it cannot be read.
QString firstStoredChainage(db::Database& db);

// ---- grade line (FRL) ------------------------------------------------------------------------
// The change points in stored order (the grid's order at the last save).
std::vector<FrlRow> readGradeLine(db::Database& db);
// Save: the table's rows replaced by `rows`, in order.
void saveGradeLine(db::Database& db, const std::vector<FrlRow>& rows);
// Attach: each section's LSect.FRL and the FRL of its centre reading.
void writeFormationLevels(db::Database& db, const std::vector<LevelChange>& changes);

// ---- vertical curves (VCur) ------------------------------------------------------------------
// The stored points in SNo order.
std::vector<VcurRow> readCurves(db::Database& db);
// "Save && Attach": the table's rows replaced by `rows` (Crust is not
// written) and the sections' new formation levels, together.
void saveCurves(db::Database& db, const std::vector<VcurRow>& rows, const std::vector<LevelChange>& changes);

// ---- drain lines (LDrn, RDrn) ----------------------------------------------------------------
// A drain line in the order of its chainage index.
std::vector<DrainRow> readDrain(db::Database& db, DrainSide side);
// Save: both tables' rows replaced (chn, Dist, g1 and FRL written).
void saveDrains(db::Database& db, const std::vector<DrainRow>& left, const std::vector<DrainRow>& right);
// Attach: LSect.RNum1 from the left changes, RNum2 from the right ones.
void writeInvertLevels(db::Database& db, const std::vector<InvertChange>& left,
                       const std::vector<InvertChange>& right);

// ---- cross-drainage works (Othr) -------------------------------------------------------------
// Every row of Othr in stored order, each with its rowid.
std::vector<store::OthrRow> readRoadDetails(db::Database& db);
// "OK" of the cross-drainage frame: the plan's updates, deletes and adds.
void applyCrossDrainage(db::Database& db, const CrossDrainagePlan& plan);

// ---- the level list ------------------------------------------------------------------------
// The readings of a chainage from its centre reading on, in index order.
std::vector<ListReading> listReadings(db::Database& db, const QString& chn);

} // namespace levels
