#pragma once
// The survey's rows in the project database: the imported points (Orgn), the
// centre line (Cen), the stations (Mid), the generated section points
// (Offset), and the project's sections and plan that the survey replaces
// (LSect, CSect, Plan). Every function takes the database and opens its own
// statements, with bound parameters; each one that changes rows does all of
// it in one transaction (joining the caller's when there is one), so a
// failure leaves the stored rows as they were. Database failures raise
// vb::Error.
#include "survey/CreateTransfer.h"
#include "survey/SurveyRows.h"
#include "platform/db/Database.h"

#include <QStringList>
#include <vector>

namespace survey {

// Orgn: every stored point replaced by these, in their order.
void replacePoints(db::Database& db, const std::vector<OrgnRow>& points);
// The distinct remarks of the stored points, in the order the database sorts
// them (case ignored, the first stored spelling kept); no empty entry.
QStringList storedRemarks(db::Database& db);
// The stored points of one remark (case ignored), by point number, then in
// stored order.
std::vector<OrgnRow> storedRemarkPoints(db::Database& db, const QString& remark);

// Mid: the stations in stored order.
std::vector<MidRow> readStations(db::Database& db);
// Mid: every station replaced by these (a picked centre line).
void replaceStations(db::Database& db, const std::vector<MidRow>& stations);

// The project's sections, readings and plan apexes: every row of LSect, CSect
// and Plan deleted and these added.
void replaceProjectRows(db::Database& db, const ProjectRows& rows);

// What a finished "Create & Transfer" run stores: Cen, Mid and Offset
// replaced by the run's rows, and the project's rows as replaceProjectRows.
void storeCreateOutcome(db::Database& db, const CreateOutcome& outcome);

} // namespace survey
