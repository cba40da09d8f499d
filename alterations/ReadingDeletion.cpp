/*
 * Plans the deletion of readings beyond a limit, and the clearing of formation levels.
 * deleteReadings uses either a typed offset for both sides, or each section's own left and right
 * formation or carriageway widths. It deletes readings from the centre on whose offset is beyond
 * their side's limit. clearFormationLevels either deletes the computed readings or sets every FRL
 * to 0.
 */
#include "alterations/ReadingDeletion.h"

#include "core/ValueRange.h"

namespace alter {
namespace {

// A section's limits; nothing when a width has no value.
std::optional<std::pair<double, double>> limitsOf(const store::LSectRow& row, DeletionLimit limit, double offset) {
    switch (limit) {
    // One typed offset serves as both the left and the right limit.
    case DeletionLimit::Offset: return std::pair{offset, offset};
    case DeletionLimit::FormationWidth:
        // A section missing either width gives nothing and is named in the notes.
        if (!row.LRW || !row.RRW) return std::nullopt;
        return std::pair{*row.LRW, *row.RRW};
    case DeletionLimit::CarriagewayWidth:
        if (!row.LCamW || !row.RCamW) return std::nullopt;
        return std::pair{*row.LCamW, *row.RCamW};
    }
    // Reached only for a value outside the enum.
    return std::nullopt;
}

} // namespace

Outcome deleteReadings(const std::vector<Section>& sections, const RangeChoice& range, DeletionLimit limit,
                       const QString& offsetText) {
    double offset = 0;
    if (limit == DeletionLimit::Offset) {
        // A decimal comma would cut the limit short and delete readings the
        // user meant to keep ("1,5" read as 1).
        const core::LeadingNumber typed = core::leadingNumber(offsetText);
        if (typed.decimalComma()) return Outcome::refuse(core::decimalCommaMessage(QStringLiteral("Offset"), offsetText));
        // A text without a number, or a negative offset, is refused. An offset of 0 keeps only
        // readings at offset 0 or less.
        if (!typed.number() || *typed.number() < 0)
            return Outcome::refuse(QStringLiteral("Offset is not valid"));
        offset = *typed.value;
    }
    const WorkSet work = alterationRange(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    Outcome out;
    for (int i : work.rows) {
        const Section& s = sections[size_t(i)];
        // Sections without a centre reading are passed over without a note.
        if (!s.hasCentre()) continue;
        const auto limits = limitsOf(s.row, limit, offset);
        if (!limits) {
            out.notes << s.row.chn;
            continue;
        }
        // Offsets are stored as Single: a limit typed as 3.7 holds the offset 3.7.
        const float left = float(limits->first), right = float(limits->second);
        for (const store::CSectRow& r : s.fromCentre()) {
            // Any Side other than "L" is held against the right limit.
            const bool isLeft = r.Side == QLatin1String("L");
            // Strictly greater: a reading exactly at the limit is kept.
            if (r.oft > (isLeft ? left : right)) out.plan.deletions.push_back(keyOf(r));
        }
    }
    out.message = QStringLiteral("Deletion Completed");
    // Notes come only from the two width limits, so the label here always names one of those two.
    if (!out.notes.isEmpty()) {
        const QString width = limit == DeletionLimit::FormationWidth ? QStringLiteral("Formation Width")
                                                                     : QStringLiteral("CarriageWay Width");
        out.message += QStringLiteral("\n\nPassed over, no %1 given: %2").arg(width, out.notes.join(QStringLiteral(", ")));
    }
    return out;
}

Outcome clearFormationLevels(const std::vector<Section>& sections, const RangeChoice& range, bool computedOnly) {
    const WorkSet work = alterationRange(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    Outcome out;
    for (int i : work.rows) {
        for (const store::CSectRow& r : sections[size_t(i)].fromCentre()) {
            if (computedOnly) {
                // Only readings with Calc set are deleted; the other readings are left untouched.
                if (r.Calc) out.plan.deletions.push_back(keyOf(r));
            } else {
                // Every reading from the centre on gets FRL 0, including readings whose FRL is
                // already 0 or empty.
                out.plan.readings.push_back({keyOf(r), {{fld::CSect::FRL, 0.0}}});
            }
        }
    }
    out.message = QStringLiteral("Frl Clear Completed");
    return out;
}

} // namespace alter
