#pragma once
// The calculation of an imported path: every point projected to UTM in the
// zone (and hemisphere) of the first point, so that a path across a zone edge
// stays one plane; the straight distance from point to point; the running
// chainage from the start chainage; each point's chainage text in whole metres;
// the bearing of the leg that leaves each point. Then the stored copies: table
// LLNED (the points) and table Plan (one apex per distinct chainage).
#include "plan/ApexGrid.h"
#include "plan/PathGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <functional>
#include <vector>

namespace plan {

// Whole-circle bearing of a leg from north, clockwise, 0 to below 360, by
// atan2: due east 90, due west 270; 0 only for coincident points.
double pathBearing(double dE, double dN);

// The refusal of one point ("" when it is good): a longitude or latitude
// missing or not a number (digits 0-9), a longitude outside ±180, a latitude
// outside UTM's 80° S to 84° N, a height (when given) that is not a level of
// the range rule. `where` names the point ("Row 3", "Point 3 of road.kml").
QString pathPointRefusal(const QString& where, const QString& lon, const QString& lat, const QString& height);

// The UTM coordinates of the grid's points, or the refusal of the first bad
// point (pathPointRefusal) or one that cannot be projected, named by its row.
struct PathProjection {
    std::vector<double> east, north;
    int zone = 0;
    bool south = false;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
PathProjection projectPath(const ui::GridModel& g);

// Columns 4 to 10 from the projected points: the easting and northing as
// plain number text, the height copied, "Dist" ("#0.00000", none on row 1),
// "Cum." ("0" on row 1, then the start chainage plus the distances, "#0.00"),
// the chainage text (the start chainage as typed on row 1, then the running
// chainage rounded to whole metres, halves to even) and on each row but the
// last the bearing of the leg leaving it ("#0.00000").
void measurePath(ui::GridModel& g, const std::vector<double>& east, const std::vector<double>& north,
                 const QString& startChainage, int kmDigits);

// Calculate on the grid: the start chainage checked (a chainage of the box
// "Starting Chn:"), projection, then measurement, whose last chainage must
// stay within 9999-999.999; nothing changes when any is refused. Returns the
// refusal, or an empty text.
QString calculatePath(ui::GridModel& g, const QString& startChainage, int kmDigits);
QString calculatedMessage();

// LLNED replaced by the grid's rows in one transaction (a failure raises
// vb::Error and leaves the table as it was). `progress` hears of every row
// written.
void writePathPoints(db::Database& project, const ui::GridModel& g, const std::function<void(int row)>& progress = {});
// LLNED in point order ("SNo").
std::vector<PathRow> readPathPoints(db::Database& project);

// Update: Plan replaced, in one transaction, by the first point of every run
// of points sharing a chainage text (Apx its serial number, chn, FB its
// bearing). Refused before anything is deleted when the grid has a single
// point ("There is no Data..") or a point without a chainage (not calculated).
// A chainage that repeats further on is passed over and its rows listed (to be
// marked yellow).
struct PlanUpdate {
    bool updated = false;
    QString message;
    std::vector<int> duplicateRows;
};
PlanUpdate updatePlanFromPath(db::Database& project, const ui::GridModel& g);

// The two coordinate lists of the hidden export, written into the project
// folder: "tt1.csv" (easting,northing) and "tt2.txt" ("@" distance "<"
// bearing). Returns the completion message.
QString writePathLists(const ui::GridModel& g, const QString& projectFolder);

} // namespace plan
