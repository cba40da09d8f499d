/*
 * Turns 3D cross lines into rows of the sections grid. A station index keyed on Mid's x, y and z
 * to four decimals finds the one vertex of a line that sits on a station. The centre line's
 * direction there then splits the other vertices into left and right readings, which are appended
 * below the grid's last filled row. appendCrossLine builds the index for a single line.
 * pickCrossLines builds it once, checks the vertex count of every picked 3D polyline before any
 * row is written, then feeds each line in pick order and counts what happened for
 * CrossLineReport::message.
 */
#include "survey/CrossLines.h"

#include "survey/CentreLinePick.h"
#include "survey/SurveyGrids.h"
#include "core/clsOrvaneG2.h"
#include "platform/cad/Document.h"
#include "platform/vb/Vb.h"
#include "platform/cad/PickService.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace survey {
namespace {

QString fourDecimals(double v) { return vb::Format(v, u"#0.0000"); }

// A vertex matches a station only when x, y and z all show the same to four decimals.
QString stationKey(double x, double y, double z) {
    return fourDecimals(x) + u'|' + fourDecimals(y) + u'|' + fourDecimals(z);
}

struct Vec {
    double x = 0, y = 0;
};

// A zero-length leg gives the zero vector, so it adds nothing to directionAt's sum.
Vec unit(double dx, double dy) {
    const double l = std::hypot(dx, dy);
    return l > 0 ? Vec{dx / l, dy / l} : Vec{};
}

// The centre line's direction at station i: the mean of the directions of the
// legs in and out of it (stations at the same place are stepped over).
Vec directionAt(const std::vector<MidRow>& mid, size_t i) {
    const MidRow& s = mid[i];
    Vec in, out;
    for (size_t j = i; j-- > 0;)
        if (mid[j].x != s.x || mid[j].y != s.y) {
            in = unit(s.x - mid[j].x, s.y - mid[j].y);
            break;
        }
    for (size_t j = i + 1; j < mid.size(); ++j)
        if (mid[j].x != s.x || mid[j].y != s.y) {
            out = unit(mid[j].x - s.x, mid[j].y - s.y);
            break;
        }
    // The sum is not scaled back to unit length, because only the sign of the cross product is
    // read from it. When the in and out legs cancel (the line turns straight back), the out leg is
    // used, else the in leg; a station with no distinct neighbour at all keeps a zero direction.
    Vec d{in.x + out.x, in.y + out.y};
    if (d.x == 0 && d.y == 0) d = out.x != 0 || out.y != 0 ? out : in;
    return d;
}

struct Reading {
    double offset;
    size_t vertex;
};

// The stations by their coordinates to four decimals; of two at the same
// place the first stored.
using StationIndex = QHash<QString, size_t>;

StationIndex stationIndex(const std::vector<MidRow>& mid) {
    StationIndex stations;
    // Walked from the last station to the first, so the first station's index is inserted last and
    // overwrites any later station with the same key.
    for (size_t i = mid.size(); i-- > 0;) stations.insert(stationKey(mid[i].x, mid[i].y, mid[i].Z), i);
    return stations;
}

bool appendReadings(ui::GridModel& grid, const std::vector<MidRow>& mid, const StationIndex& stations,
                    const std::vector<double>& xyz) {
    const size_t n = xyz.size() / 3;
    size_t c = n, si = 0;
    // Only the first vertex that matches a station becomes the centre vertex, since the loop stops
    // once c is set; coordinates beyond a multiple of three are ignored.
    for (size_t m = 0; m < n && c == n; ++m) {
        auto it = stations.constFind(stationKey(xyz[3 * m], xyz[3 * m + 1], xyz[3 * m + 2]));
        if (it != stations.constEnd()) {
            c = m;
            si = *it;
        }
    }
    if (c == n) return false;
    const MidRow& st = mid[si];
    const Vec dir = directionAt(mid, si);
    std::vector<Reading> left, right;
    for (size_t m = 0; m < n; ++m) {
        if (m == c) continue;
        // Plan offset of the vertex from the station: with the direction (1, 0), a vertex at (0,
        // 2) from it gives cross = 1*2 - 0*0 = 2, a left reading 2 m out.
        const double vx = xyz[3 * m] - st.x, vy = xyz[3 * m + 1] - st.y;
        const double cross = dir.x * vy - dir.y * vx; // above 0: left of the direction
        const bool isLeft = cross != 0 ? cross > 0 : m < c;
        (isLeft ? left : right).push_back({std::hypot(vx, vy), m});
    }
    auto nearestFirst = [](const Reading& a, const Reading& b) { return a.offset < b.offset; };
    // Stable sorts keep vertices at equal distance in their order along the line.
    std::stable_sort(left.begin(), left.end(), nearestFirst);
    std::stable_sort(right.begin(), right.end(), nearestFirst);

    grid.setVisible(false);
    if (grid.rows() < 2) grid.setRows(2); // the grid ends with a blank row to write into
    // Each row is written into the grid's last row and a blank row is then inserted after it, so
    // the grid keeps ending with a blank row.
    auto append = [&](int sideColumn, const QString& offset, const QString& level, size_t m) {
        const int r = grid.rows() - 1;
        grid.setText(r, sc::Chainage, st.chn);
        grid.setText(r, sideColumn, offset);
        grid.setText(r, sc::GRL, level);
        grid.setText(r, sc::Lat, fourDecimals(xyz[3 * m]));
        grid.setText(r, sc::Lng, fourDecimals(xyz[3 * m + 1]));
        grid.insertRow(grid.rows());
    };
    // The centre row carries the station's chainage and stored level but the centre vertex's own x
    // and y.
    append(sc::Center, QStringLiteral("0"), vb::CStr(st.Z), c);
    for (const Reading& rd : left) append(sc::Left, G2().Fm2(float(rd.offset)), vb::CStr(xyz[3 * rd.vertex + 2]), rd.vertex);
    for (const Reading& rd : right) append(sc::Right, G2().Fm2(float(rd.offset)), vb::CStr(xyz[3 * rd.vertex + 2]), rd.vertex);
    grid.setVisible(true);
    return true;
}

} // namespace

bool appendCrossLine(ui::GridModel& grid, const std::vector<MidRow>& mid, const std::vector<double>& xyz) {
    return appendReadings(grid, mid, stationIndex(mid), xyz);
}

QString CrossLineReport::message() const {
    // Only the pass-over counts that are not zero add a line to the message.
    QString text = kCentreLineDone + QStringLiteral("\r\n%1 cross lines used, %2 readings added.").arg(used).arg(readings);
    if (noStation) text += QStringLiteral("\r\n%1 3D polylines passed over: no vertex on a station.").arg(noStation);
    if (notPolyline) text += QStringLiteral("\r\n%1 entities passed over: not 3D polylines.").arg(notPolyline);
    return text;
}

CrossLineReport pickCrossLines(cad::Document& document, const std::vector<MidRow>& mid, ui::GridModel& sectionsGrid) {
    CrossLineReport report;
    const StationIndex stations = stationIndex(mid);
    const std::vector<cad::Entity*> picked = cad::selectOnScreen(document);
    // A line beyond the limit refuses the pick before any reading is added.
    for (const cad::Entity* e : picked)
        if (is3DPolyline(*e)) cad::checkPickedVertices(size_t(static_cast<const cad::Polyline3D*>(e)->NumberOfVertices()));
    for (const cad::Entity* e : picked) {
        if (!is3DPolyline(*e)) {
            ++report.notPolyline;
            continue;
        }
        // readings grows by the rows this line added, its centre row included.
        const int before = sectionsGrid.rows();
        if (appendReadings(sectionsGrid, mid, stations, e->Coordinates())) {
            ++report.used;
            report.readings += sectionsGrid.rows() - before;
        } else {
            ++report.noStation;
        }
    }
    return report;
}

} // namespace survey
