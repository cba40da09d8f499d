/*
 * Turns the point grid's longitudes and latitudes into UTM eastings, northings, distances, running
 * chainages and bearings, and stores the path. calculatePath is the entry. It checks the start
 * chainage and validates and projects every row through projectPath, which uses the first point's
 * zone for all rows. It checks that the whole length stays within the chainage range before
 * measurePath writes anything to the grid. The remaining functions save or load the grid through
 * the LLNED table, pass its distinct chainages to the plan table, or write the grid as two text
 * lists in the project folder.
 */
#include "plan/PathCalc.h"

#include "core/ChainageText.h"
#include "core/RowInserter.h"
#include "core/ValueRange.h"
#include "core/StoredRow.h"
#include "core/clsOrvaneG2.h"
#include "plan/PathGrid.h"
#include "plan/PlanStore.h"
#include "plan/Utm.h"
#include "platform/db/TextCompare.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <map>

namespace plan {

// atan2(dE, dN) measures clockwise from north: (1, 0) gives 90 and (-1, 0) gives -90, which
// becomes 270. A tiny negative such as -1e-15 rounds to 360 after adding 360, and the second test
// turns that into 0.
double pathBearing(double dE, double dN) {
    double b = std::atan2(dE, dN) * 180 / 3.14159265358979;
    if (b < 0) b += 360;
    if (b >= 360) b -= 360;
    // atan2(-0.0, 1) is -0.0, which passes both tests; adding 0.0 turns it into +0.0.
    return b + 0.0;   // no negative zero
}

QString pathPointRefusal(const QString& where, const QString& lonText, const QString& latText,
                         const QString& height) {
    const std::optional<double> lon = core::numberText(lonText), lat = core::numberText(latText);
    // Texts that are not numbers give no value, and either one missing refuses the row.
    if (!lon || !lat)
        return where + QStringLiteral(" has no longitude or latitude: give both or delete the row...");
    if (std::fabs(*lon) > 180 || std::fabs(*lat) > 90)
        return where + QStringLiteral(": the longitude must lie within ±180 and the latitude within ±90 degrees...");
    // This test comes after the ±90 range test, so it only refuses latitudes that are valid but
    // lie outside the band UTM covers.
    if (*lat < -80 || *lat > 84)
        return where + QStringLiteral(": the latitude ") + latText.trimmed() +
               QStringLiteral(" lies beyond UTM's range (80° S to 84° N)...");
    // A blank height is allowed; any other text must be a valid level.
    if (!height.trimmed().isEmpty()) {
        const core::CheckedNumber z = core::checkNumber(height, core::kLevel, where + QStringLiteral(", height"));
        if (!z) return z.message;
    }
    return {};
}

PathProjection projectPath(const ui::GridModel& g) {
    PathProjection out;
    // Row 0 is the head, so n is the count of points. The first refused row stops the loop and
    // leaves later entries at 0.
    const int n = g.rows() - 1;
    out.east.resize(size_t(std::max(0, n)));
    out.north.resize(size_t(std::max(0, n)));
    for (int r = 1; r <= n; ++r) {
        out.error = pathPointRefusal(QStringLiteral("Row %1").arg(r), g.text(r, pc::Longitude),
                                     g.text(r, pc::Latitude), g.text(r, pc::Z));
        if (!out.error.isEmpty()) return out;
        out.east[size_t(r - 1)] = *core::numberText(g.text(r, pc::Longitude));
        out.north[size_t(r - 1)] = *core::numberText(g.text(r, pc::Latitude));
    }
    // This test comes after the loop, which does not run when there are no points.
    if (n < 1) {
        out.error = QStringLiteral("There is no Data..");
        return out;
    }
    // The zone and hemisphere of the first point are used for every row, so a path crossing a zone
    // edge is projected in the first point's zone.
    out.zone = utmZone(out.east[0]);
    out.south = out.north[0] < 0;
    const UtmProjection projection(out.zone, out.south);
    // forward converts the vectors in place and returns the index of the first point it cannot
    // convert, or a negative value; index 2 is reported as "Row 3".
    const long long bad = projection.forward(out.east, out.north);
    if (bad >= 0) {
        out.error = QStringLiteral("Row %1 cannot be converted to UTM zone %2: nothing is calculated...")
                        .arg(bad + 1)
                        .arg(out.zone);
        // Both vectors are emptied, so a caller cannot use a partly converted path.
        out.east.clear();
        out.north.clear();
    }
    return out;
}

void measurePath(ui::GridModel& g, const std::vector<double>& east, const std::vector<double>& north,
                 const QString& startChainage, int kmDigits) {
    const bool shown = g.isVisible();
    g.setVisible(false);
    const int n = int(std::min(east.size(), north.size()));
    // running starts at the start chainage in metres and adds each leg's length.
    double running = G2().StoF(startChainage);
    for (int i = 0; i < n; ++i) {
        const int r = i + 1;
        g.setText(r, pc::Easting, vb::CStr(east[size_t(i)]));
        g.setText(r, pc::Northing, vb::CStr(north[size_t(i)]));
        g.setText(r, pc::Z2, g.text(r, pc::Z));
        // The first row gets Cum 0 and the start chainage exactly as typed, and no distance.
        if (i == 0) {
            g.setText(r, pc::Cum, QStringLiteral("0"));
            g.setText(r, pc::Chainage, startChainage);
            continue;
        }
        const double dE = east[size_t(i)] - east[size_t(i - 1)], dN = north[size_t(i)] - north[size_t(i - 1)];
        const double d = std::sqrt(dE * dE + dN * dN);
        g.setText(r, pc::Dist, vb::Format(d, u"#0.00000"));
        running += d;
        g.setText(r, pc::Cum, vb::Format(running, u"#0.00"));
        // The chainage comes from the running length rounded to whole metres: 1234.6 gives 1235,
        // then FtoS formats it with kmDigits.
        g.setText(r, pc::Chainage, G2().FtoS(vb::Round(running, 0), kmDigits));
        // A bearing belongs to the leg leaving a point, so it goes on row r - 1 and the last row
        // gets none.
        g.setText(r - 1, pc::Bearing, vb::Format(pathBearing(dE, dN), u"#0.00000"));
    }
    g.setVisible(shown);
}

QString calculatePath(ui::GridModel& g, const QString& startChainage, int kmDigits) {
    const core::CheckedChainage start = core::checkChainage(startChainage, kmDigits, QStringLiteral("\"Starting Chn:\""));
    if (!start.chainage) return start.message;
    const PathProjection p = projectPath(g);
    if (!p.ok()) return p.error;
    double length = G2().StoF(*start.chainage);
    // The length is summed as measurePath will sum it, and checked before the grid is changed, so
    // a refused path leaves the grid untouched.
    for (size_t i = 1; i < p.east.size(); ++i) length += std::hypot(p.east[i] - p.east[i - 1], p.north[i] - p.north[i - 1]);
    if (!core::inRange(length, core::kChainage))
        return QStringLiteral("The path from ") + *start.chainage +
               QStringLiteral(" would run beyond the chainage 9999-999.999: nothing is calculated...");
    measurePath(g, p.east, p.north, *start.chainage, kmDigits);
    return {};
}

QString calculatedMessage() { return QStringLiteral("Bearings Calculates Succesfully..."); }

void writePathPoints(db::Database& project, const ui::GridModel& g, const std::function<void(int)>& progress) {
    namespace ll = fld::LLNED;
    db::Transaction tx(project);
    // The old rows are deleted and the new ones inserted within the same transaction, so the table
    // is replaced as a whole when it commits.
    store::deleteAll(project, ll::def);
    // Sizes and types are checked as a recordset checks them: a chainage too
    // long for its field is refused (3163).
    store::RowInserter add(project, ll::def);
    store::Row r(ll::def);
    int row = 0;
    for (const PathRow& p : pathRowsFromGrid(g)) {
        r.set(ll::SNo, p.SNo);
        r.set(ll::Longt, p.Longt);
        r.set(ll::Latt, p.Latt);
        r.set(ll::ZZ, p.ZZ);
        r.set(ll::North, p.North);
        r.set(ll::East, p.East);
        r.set(ll::Dist, p.Dist);
        r.set(ll::cUm, p.cUm);
        r.set(ll::chn, p.chn);
        r.set(ll::FB, p.FB);
        add.insert(r);
        // progress receives the count of rows inserted so far, starting at 1.
        if (progress) progress(++row);
    }
    tx.Commit();
}

std::vector<PathRow> readPathPoints(db::Database& project) {
    namespace ll = fld::LLNED;
    std::vector<PathRow> out;
    // Rows come back ordered by SNo.
    for (const store::Row& r : store::readAll(project, ll::def, {ll::SNo})) {
        PathRow p;
        p.SNo = r.number(ll::SNo);
        p.Longt = r.number(ll::Longt);
        p.Latt = r.number(ll::Latt);
        p.ZZ = r.number(ll::ZZ);
        p.North = r.number(ll::North);
        p.East = r.number(ll::East);
        p.Dist = r.number(ll::Dist);
        p.cUm = r.number(ll::cUm);
        p.chn = r.text(ll::chn);
        p.FB = r.number(ll::FB);
        out.push_back(p);
    }
    return out;
}

PlanUpdate updatePlanFromPath(db::Database& project, const ui::GridModel& g) {
    PlanUpdate out;
    // Two rows or fewer mean at most one point and no leg.
    if (g.rows() <= 2) {
        out.message = QStringLiteral("There is no Data..");
        return out;
    }
    // Every point must carry a chainage, which only a calculated path has.
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, pc::Chainage).isEmpty()) {
            out.message = QStringLiteral("Calculate the path 1st: row %1 has no chainage...").arg(r);
            return out;
        }
    // Keys are ordered by db::textLess, so chainages the database compares as equal count as
    // duplicates here too.
    struct KeyLess {
        bool operator()(const QString& a, const QString& b) const { return db::textLess(a, b); }
    };
    std::map<QString, int, KeyLess> taken;
    std::vector<store::PlanRow> rows;
    QString previous;
    for (int r = 1; r < g.rows(); ++r) {
        const QString chn = g.text(r, pc::Chainage);
        // A repeat of the chainage just before it is skipped silently, as when two points round to
        // the same metre. A repeat of an earlier, non-adjacent chainage is listed in
        // duplicateRows.
        if (chn == previous) continue;
        previous = chn;
        if (!taken.emplace(chn, r).second) {
            out.duplicateRows.push_back(r);
            continue;
        }
        store::PlanRow p;
        p.Apx = g.text(r, pc::SNo);
        p.chn = chn;
        p.FB = vb::Val(g.text(r, pc::Bearing));
        rows.push_back(p);
    }
    try {
        writePlan(project, rows, false);
    } catch (const vb::Error& e) {
        out.message = e.description();
        return out;
    }
    out.updated = true;
    out.message = QStringLiteral("Data Updates Succesfully...");
    return out;
}

QString writePathLists(const ui::GridModel& g, const QString& projectFolder) {
    QStringList coordinates, legs;
    for (int r = 1; r < g.rows(); ++r) {
        coordinates << g.text(r, pc::Easting) + QStringLiteral(",") + g.text(r, pc::Northing);
        // Each leg is written as "@<distance><<bearing>" from the row's own cells; the first row's
        // distance and the last row's bearing are empty.
        legs << QStringLiteral("@") + g.text(r, pc::Dist) + QStringLiteral("<") + g.text(r, pc::Bearing);
    }
    const QString first = files::join(projectFolder, QStringLiteral("tt1.csv"));
    const QString second = files::join(projectFolder, QStringLiteral("tt2.txt"));
    files::writeLines(first, coordinates);
    files::writeLines(second, legs);
    return first + QStringLiteral(" and ") + second + QStringLiteral(" Files are Created..");
}

} // namespace plan
