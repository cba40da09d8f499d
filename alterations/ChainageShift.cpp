/*
 * Shifts the chainages of a range by a typed number of metres, locked sections included. Each new
 * text is checked against the largest chainage first, and the renames are then checked against the
 * whole project with firstCollision.
 */
#include "alterations/ChainageShift.h"

#include "alterations/ChainageRenames.h"
#include "alterations/EnteredNumber.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"

#include <algorithm>

namespace alter {

QString shiftedChainage(const QString& chn, double metres, int kmDigits) {
    return withRepeatMarks(G2().FtoS(G2().StoF(chn) + metres, kmDigits), chn);
}

Outcome shiftChainages(const std::vector<Section>& sections, const RangeChoice& range, const QString& answer,
                       int kmDigits) {
    QString refusal;
    const std::optional<double> typed = typedValue(answer, core::kChainageShift, kChainagesBox, core::NoNumber::ReadsZero, refusal);
    // A zero or unreadable answer refuses with the refusal text typedValue set.
    if (!typed || *typed == 0) return Outcome::refuse(refusal);
    const double d = *typed;
    const WorkSet work = alterationRangeWithLocked(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    // A chainage the shift would carry beyond the widest chainage text.
    for (int i : work.rows) {
        const QString& chn = sections[size_t(i)].row.chn;
        if (!chn.isEmpty() && G2().StoF(chn) + d > core::kMaxChainage)
            return Outcome::refuse(core::outOfRangeMessage(QStringLiteral("\"%1\"").arg(kChainagesBox), answer,
                                                           core::kChainageShift)
                                       .chopped(1) +
                                   QStringLiteral(" for the chainage ") + chn + QStringLiteral(", nothing is changed."));
    }
    std::vector<int> rows = work.rows;
    // With rows in chainage order, a positive shift renames the highest first: shifting 0-100 and
    // 0-200 by +100 moves 0-200 to 0-300 before 0-100 takes 0-200, so firstCollision passes.
    if (d > 0) std::reverse(rows.begin(), rows.end());
    Outcome out;
    for (int i : rows) {
        const QString& chn = sections[size_t(i)].row.chn;
        // Empty texts are left out, as in the check above.
        if (chn.isEmpty()) continue;
        const QString to = shiftedChainage(chn, d, kmDigits);
        // A text the shift leaves unchanged gets no rename.
        if (to != chn) out.plan.renames.push_back({chn, to});
    }
    if (const auto clash = firstCollision(chainagesOf(sections), out.plan.renames))
        return Outcome::refuse(collisionMessage(*clash));
    out.message = QStringLiteral("Chainage Changes Successfully");
    return out;
}

} // namespace alter
