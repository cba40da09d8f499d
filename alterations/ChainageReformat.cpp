/*
 * Rewrites every chainage text in the project through renameAll. renameAll plans one rename for
 * each section whose new text differs by db::textEqual, then checks the whole list with
 * firstCollision before returning. reformatChainages parses each text with G2 and formats it with
 * the chosen number of kilometre digits. stripLeadingBreaks drops one leading line break.
 */
#include "alterations/ChainageReformat.h"

#include "alterations/ChainageRenames.h"
#include "alterations/RangeWalk.h"
#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/vb/Vb.h"
#include "platform/ui/Texts.h"

#include <functional>

namespace alter {
namespace {

Outcome renameAll(const std::vector<Section>& sections, const std::function<QString(const QString&)>& newText) {
    // An empty project is refused before any renames are built.
    if (sections.empty()) return Outcome::refuse(ui::text::kNoData);
    Outcome out;
    for (const Section& s : sections) {
        const QString& chn = s.row.chn;
        const QString to = newText(chn);
        // A text that differs only in the case of its "X" marks keeps its key.
        if (!db::textEqual(to, chn)) out.plan.renames.push_back({chn, to});
    }
    // The check covers every chainage of the project, so a rename that would land on another
    // section's text refuses the whole command.
    if (const auto clash = firstCollision(chainagesOf(sections), out.plan.renames))
        return Outcome::refuse(collisionMessage(*clash));
    out.message = QStringLiteral("Completed");
    return out;
}

} // namespace

int reformatDigits(const QString& comboText, bool* comboReset) {
    // "3.7" gives 3; "abc" or "0" gives 0, which becomes 2 with comboReset set.
    const int n = int(vb::Int(vb::Val(comboText)));
    if (comboReset) *comboReset = n < 1;
    return n < 1 ? 2 : n;
}

QString reformattedChainage(const QString& chn, int digits) {
    if (chn.isEmpty()) return chn;
    // The "X" marks at the end of the old text are appended again by withRepeatMarks after the
    // number is reformatted.
    return withRepeatMarks(G2().FtoS(G2().StoF(chn), digits), chn);
}

Outcome reformatChainages(const std::vector<Section>& sections, int digits) {
    return renameAll(sections, [digits](const QString& chn) { return reformattedChainage(chn, digits); });
}

Outcome stripLeadingBreaks(const std::vector<Section>& sections) {
    return renameAll(sections, [](const QString& chn) {
        return chn.startsWith(u'\n') || chn.startsWith(u'\r') ? chn.mid(1) : chn;
    });
}

} // namespace alter
