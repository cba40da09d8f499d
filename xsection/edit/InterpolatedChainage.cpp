/*
 * Builds a section between two stored ones by linear interpolation at fraction t, pairing each
 * side's readings by index; the centre G.R.L. and the F.R.L. are interpolated directly.
 */
#include "xsection/edit/InterpolatedChainage.h"

namespace edit {

std::optional<SectionReadings> interpolateSections(const SectionReadings& lower, const SectionReadings& upper,
                                                   double t, int* side) {
    SectionReadings out;
    out.centreGrl = interpolate(lower.centreGrl, upper.centreGrl, t);
    out.frl = interpolate(lower.frl, upper.frl, t);
    for (int s = 0; s < 2; ++s) {
        const auto& a = lower.side[s];
        const auto& b = upper.side[s];
        // A side with unequal counts voids the whole result; side is written only when the pointer
        // is non-null.
        if (a.size() != b.size()) {
            if (side) *side = s;
            return std::nullopt;
        }
        for (size_t i = 0; i < a.size(); ++i)
            out.side[s].push_back({interpolate(a[i].oft, b[i].oft, t), interpolate(a[i].grl, b[i].grl, t)});
    }
    return out;
}

} // namespace edit
