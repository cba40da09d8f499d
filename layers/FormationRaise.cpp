/*
 * Plans the laying chart's formation raise without touching the database. Sections come in index
 * order and are filtered by the text range, a centre reading and the lock. A section whose least
 * FRL − Grl depth is below the minimum gets the shortfall added to each reading that has a
 * formation level. The caller asks raiseQuestion, stores the plan and shows message().
 */
#include "layers/FormationRaise.h"

#include "platform/db/TextCompare.h"
#include "platform/vb/Vb.h"

#include <algorithm>

namespace layers {
namespace {

bool hasCentreReading(const ChartSection& s) {
    // A centre reading is side C (either case) at offset 0; a section without one is passed over
    // and not even listed as locked.
    return std::any_of(s.readings.begin(), s.readings.end(), [](const ChartReading& r) {
        return r.oft == 0 && (r.Side == u"C" || r.Side == u"c");
    });
}

} // namespace

QString raiseQuestion(const core::ChainageRange& range, const QString& txtHtm) {
    return QStringLiteral("Formation Levels of every Chainage from %1 to %2 whose least layer depth is below %3 "
                          "will be raised to it (locked Chainages are left alone). Continue?")
        .arg(range.from, range.to, txtHtm);
}

QString FormationRaise::message() const {
    QString m = QStringLiteral("Formation Levels of %1 Chainages are raised.").arg(raised.size());
    if (!locked.isEmpty()) m += QStringLiteral("\n%1 locked Chainages are left as they were.").arg(locked.size());
    if (!raised.empty()) m += QStringLiteral("\nAreas of the raised Chainages need recalculating (AutoCal).");
    return m;
}

FormationRaise planFormationRaise(const core::ChainageRange& range, const std::vector<ChartSection>& sections,
                                  const QString& txtHtm) {
    FormationRaise out;
    const float minimum = float(vb::Val(txtHtm));
    for (const ChartSection& s : sections) {
        if (db::textLess(s.chn, range.from)) continue;
        // Sections come in index order, so once one is above To, every later one is too, and the
        // loop can stop.
        if (db::textLess(range.to, s.chn)) break;
        if (!hasCentreReading(s)) continue;
        if (s.Lok) {
            out.locked << s.chn;
            continue;
        }
        // 1000 marks that no depth was found; with no usable reading the minimum is not above it,
        // so the section is left alone.
        float least = 1000;
        for (const ChartReading& rd : s.readings) {
            // A reading without both levels tells no depth.
            if (!rd.Grl || !rd.FRL || *rd.Grl == 0 || *rd.FRL == 0) continue;
            const float d = float(*rd.FRL - *rd.Grl);
            if (least > d) least = d;
        }
        if (!(minimum > least)) continue;
        // Example: minimum 0.5 and least depth 0.3 give a lift of 0.2; readings with an empty or
        // zero FRL get no new level.
        RaisedSection raised{s.chn, minimum - least, {}};
        for (const ChartReading& rd : s.readings)
            if (rd.FRL && *rd.FRL != 0) raised.readings.push_back({rd.Side, rd.oft, *rd.FRL + double(raised.lift)});
        out.raised.push_back(std::move(raised));
    }
    return out;
}

} // namespace layers
