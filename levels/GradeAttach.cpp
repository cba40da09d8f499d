/*
 * Builds a chainage-and-level line from the stored change points. Every section inside the line's
 * span gets the level read there, and any inside section that yields no level is collected as
 * unattached; an empty table returns before any work.
 */
#include "levels/GradeAttach.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"

namespace levels {

GradeAttachOutcome attachGradeLine(const std::vector<FrlRow>& frl, const QStringList& sections) {
    GradeAttachOutcome out;
    if (frl.empty()) {
        out.noLine = true;
        return out;
    }
    std::vector<LinePoint> pts;
    pts.reserve(frl.size());
    for (const FrlRow& r : frl) pts.push_back({r.chn, float(G2().StoF(r.chn)), float(r.FRL)});
    const LineLevels line(std::move(pts));
    out.report.backward = line.backwardSteps();
    for (const QString& chn : sections) {
        const float at = float(G2().StoF(chn));
        // A section outside the span is neither changed nor reported.
        if (line.empty() || at < line.lowest() || at > line.highest()) continue;
        if (const auto level = line.levelAt(at, Twin::Earlier))
            out.changes.push_back({chn, vb::singleValue(*level)});   // stored as the Single shows
        else
            out.report.unattached << chn;
    }
    out.report.nothingAttached = out.changes.empty();
    return out;
}

} // namespace levels
