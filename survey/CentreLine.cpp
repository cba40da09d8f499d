/*
 * Turns survey points or the centre-line grid into centre-line rows, measures each leg, and places
 * stations along the line. Rows come either from remarkPoints then centreFromPoints, or from
 * centreFromGrid. measureLegs must run before placeStations, because placeStations reads each
 * row's dSt and ang as the length and bearing of the leg ending there. fillCentreGridFromPoints
 * writes remark-point rows back to the grid.
 */
#include "survey/CentreLine.h"

#include "survey/SurveyGrids.h"
#include "platform/vb/Vb.h"

#include <algorithm>
#include <cmath>

namespace survey {

double legBearing(double dx, double dy, double previous) {
    if (dx == 0 && dy == 0) return previous;
    // Passing dx before dy makes the angle run clockwise from +y: (1, 0) gives 90, (0, -1) gives
    // 180, and (-1, 0) gives -90, which the next line turns into 270.
    double b = std::atan2(dx, dy) * 180 / kPi;
    if (b < 0) b += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which this folds back to 0.
    if (b >= 360) b -= 360;
    return b;
}

double legLength(double dx, double dy, double dz, bool withZ) {
    return withZ ? std::sqrt(dx * dx + dy * dy + dz * dz) : std::sqrt(dx * dx + dy * dy);
}

std::vector<OrgnRow> remarkPoints(std::span<const OrgnRow> points, const QString& remark) {
    std::vector<OrgnRow> out;
    for (const OrgnRow& p : points)
        if (p.rm.compare(remark, Qt::CaseInsensitive) == 0) out.push_back(p);
    // The order is by Srno as stored. The stable sort keeps the file order of equal numbers.
    std::stable_sort(out.begin(), out.end(), [](const OrgnRow& a, const OrgnRow& b) { return a.Srno < b.Srno; });
    return out;
}

std::vector<CenRow> centreFromPoints(const std::vector<OrgnRow>& points) {
    std::vector<CenRow> out;
    out.reserve(points.size());
    // dSt and ang stay 0 until measureLegs fills them.
    for (const OrgnRow& p : points) out.push_back({p.Srno, p.x, p.y, p.Z, p.rm, 0, 0});
    return out;
}

std::vector<CenRow> centreFromGrid(const ui::GridModel& grid) {
    std::vector<CenRow> out;
    // Row 0 is the header. Srno takes the grid row number, so skipped blank rows leave gaps in the
    // numbering.
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.text(r, cc::Noerthing).trimmed().isEmpty() && grid.text(r, cc::Easting).trimmed().isEmpty() &&
            grid.text(r, cc::Z).trimmed().isEmpty())
            continue;
        out.push_back({double(r), vb::Val(grid.text(r, cc::Noerthing)), vb::Val(grid.text(r, cc::Easting)),
                       vb::Val(grid.text(r, cc::Z)), grid.text(r, cc::Dist), 0, 0});
    }
    return out;
}

void measureLegs(std::vector<CenRow>& cen, bool withZ) {
    double bearing = 0;
    for (size_t i = 0; i < cen.size(); ++i) {
        if (i == 0) {
            cen[i].dSt = 0;
            cen[i].ang = 0;
            continue;
        }
        const double dx = cen[i].x - cen[i - 1].x, dy = cen[i].y - cen[i - 1].y, dz = cen[i].Z - cen[i - 1].Z;
        // Passing the last bearing means a repeated point, a leg of zero plan length, keeps the
        // previous leg's bearing. A zero first leg gets 0.
        bearing = legBearing(dx, dy, bearing);
        cen[i].dSt = legLength(dx, dy, dz, withZ);
        cen[i].ang = bearing;
    }
}

void fillCentreGridFromPoints(ui::GridModel& grid, const std::vector<CenRow>& cen) {
    grid.setVisible(false);
    grid.setRows(1);
    // At least one data row is kept, so an empty list still gives a two-row grid.
    grid.setRows(std::max<int>(2, int(cen.size()) + 1));
    int r = 1;
    for (const CenRow& c : cen) {
        grid.setText(r, cc::Pnt, vb::CStr(c.Srno));
        grid.setText(r, cc::Noerthing, vb::CStr(c.x));
        grid.setText(r, cc::Easting, vb::CStr(c.y));
        grid.setText(r, cc::Z, vb::CStr(c.Z));
        grid.setText(r, cc::Dist, c.sd);
        ++r;
    }
    grid.setVisible(true);
}

std::vector<MidRow> placeStations(const std::vector<CenRow>& cen, double interval, bool includeCentrePoints) {
    std::vector<MidRow> mid;
    // Written as !(interval > 0) so that a NaN interval is refused too.
    if (cen.size() < 2 || !(interval > 0)) return mid;
    // The first station sits on the first point at chainage 0, with the first leg's bearing.
    mid.push_back({cen[0].x, cen[0].y, cen[0].Z, 0, QString(), float(cen[1].ang)});
    double legStart = 0; // chainage of the leg's first point
    double first = interval; // from the leg's first point to its first station
    for (size_t i = 1; i < cen.size(); ++i) {
        const CenRow& p = cen[i - 1];
        const CenRow& q = cen[i];
        const double length = q.dSt;
        const float bearing = float(q.ang);
        // Each station is measured from the leg's start (not stepped from the
        // one before), so that no rounding builds up along a long leg. A
        // station exactly at the leg's end is left to the next leg.
        for (long long k = 0;; ++k) {
            const double along = first + double(k) * interval;
            // Example with interval 10 and legs of 25 and 15: the first leg gets stations at 10
            // and 20, and 30 - 25 leaves 5. The second leg gets one at 5 along (chainage 30), then
            // 15 is not below 15, so 0 is carried and the next leg's first point becomes a
            // station. On a zero-length leg the loop ends at once and the carry is unchanged, so
            // nothing is divided by zero.
            if (!(along < length)) {
                first = along - length;
                break;
            }
            // along is in [0, length), so t is in [0, 1) and the station lies on the leg, never
            // past q.
            const double t = along / length;
            mid.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.Z + t * (q.Z - p.Z), legStart + along,
                           QString(), bearing});
        }
        legStart += length;
        if (includeCentrePoints) {
            // A centre-line point takes the bearing of the leg leaving it. The last point keeps
            // its own leg's bearing.
            const float leaving = i + 1 < cen.size() ? float(cen[i + 1].ang) : bearing;
            mid.push_back({q.x, q.y, q.Z, legStart, QString(), leaving});
        }
    }
    return mid;
}

} // namespace survey
