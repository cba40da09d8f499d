/*
 * Places surveyed readings as 3D points along the plan alignment. apexLegs turns the apex grid
 * into chainage and fore-bearing pairs. groundPoints walks the readings in order, moving one
 * station along the legs, turning at each apex it passes, and offsetting each reading across the
 * leg. drawGroundPoints checks its inputs, adds one model-space point per reading and turns a
 * raised vb::Error into the outcome's message. Points added before such an error stay in the
 * drawing and are counted.
 */
#include "plan/GroundPoints.h"

#include "core/clsOrvaneG2.h"
#include "plan/ApexGrid.h"
#include "platform/cad/Block.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <cmath>

namespace plan {

namespace {
constexpr double Rad = 3.14159265358979 / 180;
}

std::vector<ApexLeg> apexLegs(const ui::GridModel& g) {
    std::vector<ApexLeg> out;
    // Row 0 is the head, so n is the count of apexes; a lone apex keeps bearing 0.
    const int n = g.rows() - 1;
    for (int k = 1; k <= n; ++k) {
        ApexLeg a;
        a.C = float(G2().StoF(g.text(k, ac::Chainage)));
        if (k < n) a.B = float(vb::Val(g.text(k, ac::FB)));
        else if (k > 1) a.B = out.back().B;
        out.push_back(a);
    }
    return out;
}

void groundPoints(const std::vector<ApexLeg>& apexes, const std::vector<store::CSectRow>& readings,
                  const std::function<void(const cad::Point3&)>& add) {
    if (readings.empty() || apexes.empty()) return;
    const size_t n = apexes.size();
    // The bearing of the leg that ends at apex k (1-based); before the first
    // apex, the first leg's.
    auto bearing = [&](size_t k) { return double(apexes[k >= 2 ? k - 2 : 0].B); };
    size_t k = 1;
    double X = -apexes[0].C * std::sin(apexes[0].B * Rad);
    double Y = -apexes[0].C * std::cos(apexes[0].B * Rad);
    double last = G2().StoF(readings.front().chn);
    QString lastText;
    for (const store::CSectRow& r : readings) {
        // A section starts whenever the chainage text changes, and always at the first reading;
        // readings sharing the text share the station.
        if (r.chn != lastText || &r == &readings.front()) {
            const double ch = G2().StoF(r.chn);
            // Past every apex up to this chainage, turning at each.
            while (k <= n && float(ch) > float(apexes[k - 1].C)) {
                const double at = apexes[k - 1].C;
                // Apexes behind the current station only advance k and move nothing.
                if (at > last) {
                    X += (at - last) * std::cos(bearing(k) * Rad);
                    Y += (at - last) * std::sin(bearing(k) * Rad);
                    last = at;
                }
                ++k;
            }
            // Once every apex is passed, k = n + 1 and bearing(n + 1) is the last row's copied
            // bearing, so the last leg continues.
            const double b = bearing(std::min(k, n + 1));
            X += (ch - last) * std::cos(b * Rad);
            Y += (ch - last) * std::sin(b * Rad);
            last = ch;
            lastText = r.chn;
        }
        // The offset is a key: it is never empty.
        if (!r.Grl) vb::raise(94);
        const double b = bearing(std::min(k, n + 1));
        // Left offsets are negated, so at bearing b a right offset points along b - 90 and a left
        // one the opposite way.
        const double o = r.Side == QStringLiteral("L") ? -double(r.oft) : double(r.oft);
        add({X + o * std::cos((b - 90) * Rad), Y + o * std::sin((b - 90) * Rad), *r.Grl});
    }
}

GroundPointsOutcome drawGroundPoints(cad::Document& doc, const ui::GridModel& apexGrid,
                                     const std::vector<store::CSectRow>& readings) {
    GroundPointsOutcome out;
    if (readings.empty()) {
        out.message = QStringLiteral("There is no records...");
        return out;
    }
    if (apexGrid.rows() < 3) {
        out.message = QStringLiteral("Enter PLAN chainages and fore-bearing 1st then DRAW the PLAN");
        return out;
    }
    cad::ModelSpace& ms = doc.ModelSpace();
    try {
        groundPoints(apexLegs(apexGrid), readings, [&](const cad::Point3& p) {
            ms.AddPoint(p);
            ++out.points;
        });
    } catch (const vb::Error& e) {
        out.message = e.description();
    }
    return out;
}

} // namespace plan
