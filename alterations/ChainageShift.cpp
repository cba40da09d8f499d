#include "alterations/ChainageShift.h"

#include "alterations/ChainageRenames.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"

#include <algorithm>

namespace alter {

QString shiftedChainage(const QString& chn, double metres, int kmDigits) {
    return withRepeatMarks(G2().FtoS(G2().StoF(chn) + metres, kmDigits), chn);
}

Outcome shiftChainages(const std::vector<Section>& sections, const RangeChoice& range, const QString& answer,
                       int kmDigits) {
    const double d = vb::Val(answer);
    if (d == 0) return Outcome::refuse({});
    const WorkSet work = alterationRangeWithLocked(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    std::vector<int> rows = work.rows;
    if (d > 0) std::reverse(rows.begin(), rows.end());
    Outcome out;
    for (int i : rows) {
        const QString& chn = sections[size_t(i)].row.chn;
        if (chn.isEmpty()) continue;
        const QString to = shiftedChainage(chn, d, kmDigits);
        if (to != chn) out.plan.renames.push_back({chn, to});
    }
    if (const auto clash = firstCollision(chainagesOf(sections), out.plan.renames))
        return Outcome::refuse(collisionMessage(*clash));
    out.message = QStringLiteral("Chainage Changes Successfully");
    return out;
}

} // namespace alter
