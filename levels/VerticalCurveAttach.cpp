/*
 * Turns the design grid back into VCur rows and works out the level each longitudinal section
 * takes from them. curveRowsOf reads each data row's numbers and recovers the point kind from the
 * background colour of its C.No cell. attachCurves then builds a LineLevels over each point's
 * chainage and final level. For each section inside that span it takes the interpolated level
 * rounded to the step, otherwise the level of a point saved under the same chainage text, and
 * otherwise lists the section as unattached.
 */
#include "levels/VerticalCurveAttach.h"

#include "core/clsOrvaneG2.h"
#include "levels/VerticalCurveDesign.h"
#include "platform/db/TextCompare.h"
#include "platform/vb/Vb.h"

namespace levels {

std::vector<VcurRow> curveRowsOf(const ui::GridModel& design) {
    std::vector<VcurRow> rows;
    for (int r = 1; r < design.rows(); ++r) {
        VcurRow v;
        auto num = [&](int c) { return vb::Val(design.text(r, c)); };
        v.SNo = r;
        v.chn = design.text(r, vccol::Chn);
        v.Dist = num(vccol::Dist);
        v.Xn = num(vccol::Xn);
        v.FRL = num(vccol::Frl);
        v.g1 = num(vccol::G1);
        v.g2 = num(vccol::G2);
        v.LVc = num(vccol::Lvc);
        v.Yn = num(vccol::Yn);
        v.FFrl = num(vccol::Final);
        v.CurN = long(num(vccol::CNo));
        v.Grl = num(vccol::Grl);
        const uint32_t colour = design.backColour(r, vccol::CNo);
        // A point with a curve number is C unless its colour marks it A, S or E.
        if (num(vccol::CNo) > 0) {
            v.Remk = QStringLiteral("C");
            if (colour == pointColour(PointType::Apex)) v.Remk = QStringLiteral("A");
            else if (colour == pointColour(PointType::Start)) v.Remk = QStringLiteral("S");
            else if (colour == pointColour(PointType::End)) v.Remk = QStringLiteral("E");
        }
        // The grade colour gives G whatever the C.No cell holds.
        if (colour == pointColour(PointType::Grade)) v.Remk = QStringLiteral("G");
        rows.push_back(std::move(v));
    }
    return rows;
}

CurveAttachOutcome attachCurves(const ui::GridModel& design, const QStringList& sections, float step) {
    CurveAttachOutcome out;
    // A grid with a heading and at most one data row leaves rows and changes empty.
    if (design.rows() <= 2) return out;
    out.rows = curveRowsOf(design);
    std::vector<LinePoint> pts;
    pts.reserve(out.rows.size());
    for (const VcurRow& v : out.rows) pts.push_back({v.chn, float(G2().StoF(v.chn)), float(v.FFrl)});
    const LineLevels line(std::move(pts));
    out.report.backward = line.backwardSteps();
    for (const QString& chn : sections) {
        const float at = float(G2().StoF(chn));
        // Sections before the first point or after the last are skipped silently and are not
        // reported as unattached.
        if (at < line.lowest() || at > line.highest()) continue;
        if (const auto level = line.levelAt(at, Twin::Later)) {
            out.changes.push_back({chn, vb::singleValue(G2().Rond(*level, step))});
            continue;
        }
        // A point stored under the section's own chainage text sets it as saved.
        const VcurRow* onPoint = nullptr;
        // There is no break, so when several points share the text, the last one in grid order
        // wins.
        for (const VcurRow& v : out.rows)
            if (db::textEqual(v.chn, chn)) onPoint = &v;
        if (onPoint) out.changes.push_back({chn, onPoint->FFrl});
        else out.report.unattached << chn;
    }
    out.report.nothingAttached = out.changes.empty();
    return out;
}

} // namespace levels
