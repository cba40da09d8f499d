#pragma once
// The apex grid taken from a polyline picked in the drawing: one row per
// vertex with its chainage (whole metres from the start chainage), the leg
// length on the row where the leg ends, the fore bearing of the leg leaving the
// vertex and the back bearing of the leg arriving at it. x is read as easting
// and y as northing, one drawing unit a metre.
#include "platform/cad/Document.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <vector>

namespace plan {

// The cells of one apex row as the pick writes them ("Dist" and "B.B." empty
// on the first row, "F.B." empty on the last).
struct PickedApex {
    QString Apex, Chainage, Dist, FB, BB;
};

// Leg length rounded to whole metres (halves to even) and whole-circle bearing
// rounded to one decimal (a leg just west of north is 360, not 0).
int legLength(double dE, double dN);
double legBearing(double dE, double dN);

// The rows of a polyline's vertices x0, y0, x1, y1, ...; the start chainage
// stands in row 1 as typed.
std::vector<PickedApex> apexesFromVertices(const std::vector<double>& xy, const QString& startChainage,
                                           int kmDigits);

// The refusal of a pick a road cannot be made of ("" when good): a start
// chainage that is no chainage, a vertex beyond the coordinates a road can
// have, or legs longer together than the widest chainage.
QString pickRefusal(const std::vector<double>& xy, const QString& startChainage, int kmDigits);

// The grid cut back to row 1 (whose "B.B.", angles and "Radius" are kept) and
// filled with the rows.
void fillGridFromPick(ui::GridModel& g, const std::vector<PickedApex>& rows);

// GetPLine: the user selects entities in `doc` (through the pick service, with
// a selection set that is deleted again); every lightweight polyline asks for
// its start chainage (offered: `offeredChainage`, else "00-000") and refills
// the grid; a pick refused by pickRefusal ends the command with its message
// and the grid as it was. An empty answer ends the command with "You Cancel the process...";
// a selection without a polyline says so; otherwise "All Bearings are
// Calculated.". Returns how many polylines went into the grid.
int GetPLine(cad::Document& doc, ui::GridModel& grid, const QString& offeredChainage, int kmDigits);

QString noPolylineMessage();

} // namespace plan
