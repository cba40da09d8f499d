/*
 * Builds the side-change plan. For each section of the range it queues a reading side swap when
 * the section has a centre reading, and a section update that exchanges the gutter flags, an
 * "L"/"R" super-elevation mark and the formation widths.
 */
#include "alterations/SideSwap.h"

namespace alter {

Outcome swapSides(const std::vector<Section>& sections, const RangeChoice& range) {
    const WorkSet work = alterationRange(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    Outcome out;
    for (int i : work.rows) {
        const Section& s = sections[size_t(i)];
        if (s.hasCentre()) out.plan.sideSwaps << s.row.chn;
        const store::LSectRow& row = s.row;
        SectionUpdate u{row.chn, {}};
        // An absent flag counts as false, so an absent flag and a false one are not exchanged.
        const bool lg = row.Lg.value_or(false), rg = row.Rg.value_or(false);
        if (lg != rg) {
            u.set.emplace_back(fld::LSect::Lg, rg);
            u.set.emplace_back(fld::LSect::Rg, lg);
        }
        if (row.SElev == QStringLiteral("L")) u.set.emplace_back(fld::LSect::SElev, QStringLiteral("R"));
        else if (row.SElev == QStringLiteral("R")) u.set.emplace_back(fld::LSect::SElev, QStringLiteral("L"));
        // If either width is absent, both are left alone.
        if (row.LRW && row.RRW && *row.LRW != *row.RRW) {
            u.set.emplace_back(fld::LSect::LRW, *row.RRW);
            u.set.emplace_back(fld::LSect::RRW, *row.LRW);
        }
        // A section with nothing to exchange adds no update.
        if (!u.set.empty()) out.plan.sections.push_back(std::move(u));
    }
    out.message = QStringLiteral("Completed");
    return out;
}

} // namespace alter
