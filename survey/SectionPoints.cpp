/*
 * Builds each station's section points from Mid and the offset entries. levelSectionPoints then
 * fills the zero levels from the surveyed ground, and needsLevels tells whether any zero level is
 * left.
 */
#include "survey/SectionPoints.h"

#include "survey/CentreLine.h"

#include <cmath>

namespace survey {

std::vector<OffsetRow> sectionPoints(const std::vector<MidRow>& mid, const std::vector<OffsetEntry>& offsets) {
    std::vector<OffsetRow> out;
    out.reserve(mid.size() * (offsets.size() + 1));
    for (const MidRow& m : mid) {
        const double b = m.ang;
        out.push_back({m.x, m.y, m.Z, b, m.dSt, QStringLiteral("C"), 0});
        // The bearing is in degrees: with b = 0, a left point at d = 5 lies at (X - 5, Y) and a
        // right one at (X + 5, Y). Any side letter but 'L' is placed right.
        const double theta = b * kPi / 180;
        const double cs = std::cos(theta), sn = std::sin(theta);
        for (const OffsetEntry& e : offsets) {
            const double d = e.offset;
            if (e.side == u'L')
                out.push_back({m.x - d * cs, m.y + d * sn, 0, b, m.dSt, QStringLiteral("L"), d});
            else
                out.push_back({m.x + d * cs, m.y - d * sn, 0, b, m.dSt, QStringLiteral("R"), d});
        }
    }
    return out;
}

void levelSectionPoints(std::vector<OffsetRow>& points, const SurveyLevels& levels) {
    for (OffsetRow& p : points)
        if (p.Z == 0) p.Z = levels.level(p.x, p.y);
}

bool needsLevels(const std::vector<OffsetRow>& points) {
    for (const OffsetRow& p : points)
        if (p.Z == 0) return true;
    return false;
}

} // namespace survey
