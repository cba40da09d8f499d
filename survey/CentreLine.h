#pragma once
// The survey's centre line and the stations placed along it. Bearings are in
// degrees clockwise from +y (a line heading towards +y has bearing 0, towards
// +x 90), so a line of bearing b runs in the direction (sin b, cos b) and its
// left side lies towards (-cos b, sin b).
#include "survey/SurveyRows.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <span>
#include <vector>

namespace survey {

// The angle constant the stored bearings were computed with.
constexpr double kPi = 3.1415927;

// Bearing of a leg with the given plan differences, in [0, 360). A leg of no
// plan length has no direction of its own and keeps `previous`.
double legBearing(double dx, double dy, double previous);
// Slope length (withZ) or plan length of a leg.
double legLength(double dx, double dy, double dz, bool withZ);

// The points of one remark (compared without regard to letter case, as the
// database compares texts), in ascending order of point number; points with
// the same number keep their file order.
std::vector<OrgnRow> remarkPoints(std::span<const OrgnRow> points, const QString& remark);

// Centre-line rows of the remark points: Srno, x, y, Z and the remark as sd.
std::vector<CenRow> centreFromPoints(const std::vector<OrgnRow>& points);
// Centre-line rows of the centre-line grid: x, y, Z from columns 1 to 3 by
// their leading number, sd the text of column 4, Srno the row number. A row
// with all three coordinates blank is no point and is passed over.
std::vector<CenRow> centreFromGrid(const ui::GridModel& grid);
// Fills dSt and ang of every row with the length and bearing of the leg that
// ends there (0 and 0 on the first row).
void measureLegs(std::vector<CenRow>& cen, bool withZ);

// The centre-line grid after a run from the remark source: the header and one
// row per point (point number, x, y, Z, remark); nothing else is left in it.
void fillCentreGridFromPoints(ui::GridModel& grid, const std::vector<CenRow>& cen);

// Stations every `interval` along a measured centre line (at least two points,
// interval above 0), starting with chainage 0 on the first point. The part of
// an interval left at the end of a leg is carried into the next one, so a
// station that falls exactly on a centre-line point is written on the next leg.
// With includeCentrePoints every centre-line point after the first is a
// station too. Each station carries the bearing of the leg it lies on: the
// first station the first leg's, a centre-line point the leg that starts there
// (the last point the last leg's).
std::vector<MidRow> placeStations(const std::vector<CenRow>& cen, double interval, bool includeCentrePoints);

} // namespace survey
