/*
 * Computes the new drain invert level of each section from a drain grid. One index k walks the
 * section list once: it skips sections before the first change point, then each stretch takes the
 * sections up to its end chainage. The sections must therefore be in the same ascending order that
 * db::textLess gives, or sections are skipped.
 */
#include "levels/DrainAttach.h"

#include "core/clsOrvaneG2.h"
#include "levels/DrainGrid.h"
#include "platform/db/TextCompare.h"
#include "platform/vb/Vb.h"

namespace levels {

// The heading row plus at most one data row.
bool drainLineIsSingleRow(const ui::GridModel& g) { return g.rows() <= 2; }

QString drainRemovalQuestion(DrainSide side) {
    return side == DrainSide::Left
               ? QStringLiteral("There is no Data for Left Drain. Are you want to remove LEFT Drain Inverted Level...")
               : QStringLiteral("There is no Data for Right Drain. Are you want to remove RIGHT Drain Inverted Level...");
}

DrainAttachOutcome attachDrain(const ui::GridModel& g, const QStringList& sections, bool removeWhenSingle) {
    using namespace draincol;
    DrainAttachOutcome out;
    const int n = g.rows() - 1;
    qsizetype k = 0;
    const QString first = g.text(1, Chn);
    while (k < sections.size() && db::textLess(sections[k], first)) ++k;
    if (n <= 1) {
        if (removeWhenSingle)
            for (; k < sections.size(); ++k) out.changes.push_back({sections[k], std::nullopt});
        return out;
    }
    // The row Enter opens at the end has no chainage yet: it is no change point.
    QStringList chns;
    for (int r = 1; r <= n; ++r)
        if (!g.text(r, Chn).isEmpty()) chns << g.text(r, Chn);
    out.report.backward = backwardSteps(chns);
    for (int i = 1; i < n && k < sections.size(); ++i) {
        const QString a = g.text(i, Chn), b = g.text(i + 1, Chn);
        const double level = vb::Val(g.text(i, Irl));
        const double slope = vb::Val(g.text(i + 1, Slope));
        const double start = G2().StoF(a);
        // The end chainage is inclusive, so a section exactly on a change point belongs to the
        // stretch ending there and not to the next.
        for (; k < sections.size() && !db::textLess(b, sections[k]); ++k) {
            const double d = G2().StoF(sections[k]) - start;
            // Level 100, slope 200, 50 m along: 100 + 50/200 = 100.25. A slope of 0 or blank keeps
            // the stretch flat at the first point's level.
            out.changes.push_back({sections[k], slope != 0 ? level + d / slope : level});
        }
    }
    out.report.nothingAttached = out.changes.empty();
    return out;
}

} // namespace levels
