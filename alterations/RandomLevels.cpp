/*
 * Draws random level changes. SeededRandom turns the Mersenne twister's output into floats in [0,
 * 1). randomChange places one draw on the least-count grid between Min and Max. randomLevels
 * checks the typed limits and plans one change for each reading that qualifies.
 */
#include "alterations/RandomLevels.h"

#include "platform/vb/Vb.h"

#include <QTime>

namespace alter {

// The seed is the milliseconds since midnight, so two clicks in the same millisecond draw the same
// sequence.
uint32_t SeededRandom::clockSeed() { return uint32_t(QTime::currentTime().msecsSinceStartOfDay()); }

float SeededRandom::next() {
    // The top 24 bits: exactly representable, so never 1.
    return float(uint32_t(gen_()) >> 8) * (1.0f / 16777216.0f);
}

double randomChange(double min, double max, double leastCount, float u) {
    const double perUnit = 1.0 / leastCount;
    // Example: min -0.05, max 0.05, lc 0.01 and u 0.37 give 0.1 × 0.37 × 100 = 3.7. Int gives 3,
    // so d = -0.05 + 0.03 = -0.02.
    const double k = vb::Int((max - min) * double(u) * perUnit);
    return min + k / perUnit;
}

Outcome randomLevels(const std::vector<Section>& sections, const RangeChoice& range, const RandomChoice& choice,
                     RandomSource& random) {
    const double min = vb::Val(choice.minText), max = vb::Val(choice.maxText);
    // Equal limits are refused too, because they leave no value to draw.
    if (!(max > min)) return Outcome::refuse(QStringLiteral("Please check min max change value (type -ve for min)"));
    const double lc = vb::Val(choice.leastCountText);
    if (!(lc > 0)) return Outcome::refuse(QStringLiteral("Least Count must be more than 0"));
    const WorkSet work = alterationRange(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    Outcome out;
    for (int i : work.rows) {
        for (const store::CSectRow& r : sections[size_t(i)].fromCentre()) {
            const std::optional<double>& level = choice.ground ? r.Grl : r.FRL;
            // A ground level of 0 still changes, while a formation level of 0 counts as none.
            if (!level || (!choice.ground && *level == 0)) continue;
            const double d = randomChange(min, max, lc, random.next());
            out.plan.readings.push_back({keyOf(r), {{choice.ground ? fld::CSect::Grl : fld::CSect::FRL, *level + d}}});
        }
    }
    out.message = QStringLiteral("Task Completed");
    return out;
}

} // namespace alter
