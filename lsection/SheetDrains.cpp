// The drain grade rows of the sheet: for the left and the right drain a tick
// at each change point, a sloped stroke with slope and length between change
// points, and a base line, on the drain's sub-layer.
#include "lsection/SheetParts.h"

#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/vb/Vb.h"

#include <algorithm>
#include <cmath>

namespace lsection::sheet {
namespace {

void drainRow(Sheet& s, const std::vector<levels::DrainRow>& table, double T, const QString& layer) {
    if (table.empty()) return;
    const clsOrvaneG2& g2 = G2();
    std::vector<levels::DrainRow> rows = table;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const levels::DrainRow& a, const levels::DrainRow& b) { return db::textLess(a.chn, b.chn); });
    std::vector<double> chainages;
    for (const levels::DrainRow& r : rows) chainages.push_back(g2.StoF(r.chn));
    const auto [first, last] = rowsDrawn(chainages, g2.StoF(s.boxes.cboFrChn), g2.StoF(s.boxes.cboToChn));

    auto onLayer = [&](cad::Entity* e) { putOn(s, e, layer); };
    double prevX = s.f.x(chainages[first]), prevKm = chainages[first] / 1000, x = prevX;
    for (size_t i = first; i <= last; ++i) {
        const double k = chainages[i] / 1000, g = rows[i].g1;
        x = s.f.x(chainages[i]);
        s.step([&] { onLayer(line(s, x, T, x, T - 0.5)); });
        const double L = k - prevKm;
        s.step([&] { onLayer(g < 0 ? line(s, prevX, T, x, T - 0.5) : line(s, prevX, T - 0.5, x, T)); });
        if (L != 0) {
            const double mid = (prevX + x) / 2;
            s.step([&] { onLayer(centred(s, drainSlopeText(g, s.boxes.chkGrade), mid, T - 0.67)); });
            s.step([&] { onLayer(centred(s, QStringLiteral("L=") + vb::Format(L * 1000, "#0.00#m."), mid, T - 0.94)); });
        }
        prevX = x;
        prevKm = k;
    }
    s.step([&] { onLayer(line(s, 0, T - 0.5, x, T - 0.5)); });
}

} // namespace

// g is a 1-in-N slope: distance over rise, negative when falling; the texts
// carry no sign.
QString drainSlopeText(double g, bool ratio) {
    if (ratio) {
        if (g == 0 || std::fabs(g) >= 2000) return QStringLiteral("G=Flat");
        return QStringLiteral("G=1:") + vb::Format(std::fabs(g), "#0.00#");
    }
    // A level drain has no percentage to divide out: it is 0 %.
    return QStringLiteral("G=") + vb::Format(g == 0 ? 0.0 : std::fabs(100 / g), "#0.00#") + u'%';
}

void drawDrains(Sheet& s) {
    s.cursor -= 0.1f;
    drainRow(s, s.data.ldrn, s.cursor, s.refs.of(Side::PropGut, false));
    s.cursor -= 1.3f;
    drainRow(s, s.data.rdrn, s.cursor, s.refs.of(Side::PropGut, true));
}

} // namespace lsection::sheet
