#include "alterations/ReadingInsertion.h"

#include "platform/db/TextCompare.h"
#include "platform/vb/Vb.h"

namespace alter {
namespace {

const CSectRow* readingAt(const Section& s, const QString& side, float oft) {
    for (const CSectRow& r : s.readings)
        if (db::textEqual(r.Side, side) && r.oft == oft) return &r;
    return nullptr;
}

} // namespace

Outcome insertReadings(const std::vector<Section>& sections, const RangeChoice& range, const InsertChoice& choice) {
    const float oft = float(vb::Val(choice.offsetText));
    if (!(oft > 0)) return Outcome::refuse(QStringLiteral("Offset is not valid or Zero"));
    const WorkSet work = alterationRange(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    QStringList sides;
    if (choice.sides != InsertSides::Right) sides << QStringLiteral("L");
    if (choice.sides != InsertSides::Left) sides << QStringLiteral("R");
    Outcome out;
    for (int i : work.rows) {
        const Section& s = sections[size_t(i)];
        for (const QString& side : sides) {
            if (const CSectRow* r = readingAt(s, side, oft)) {
                if (r->Calc) out.plan.readings.push_back({keyOf(*r), {{fld::CSect::Calc, false}}});
                continue;
            }
            NewReading n{s.row.chn, side, oft, {}, {}};
            if (choice.withGrl) n.Grl = vb::Val(choice.grlText);
            if (choice.withFrl) n.FRL = vb::Val(choice.frlText);
            out.plan.insertions.push_back(n);
        }
    }
    out.message = QStringLiteral("Completed, but AutoCAL all sections to get GRL FRL");
    return out;
}

Outcome setBermDistances(const std::vector<Section>& sections, const RangeChoice& range, const QString& leftText,
                         const QString& rightText) {
    const WorkSet work = alterationRange(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    const double left = vb::Val(leftText), right = vb::Val(rightText);
    Outcome out;
    for (int i : work.rows)
        out.plan.sections.push_back({sections[size_t(i)].row.chn, {{fld::LSect::LGDst, left}, {fld::LSect::RGDst, right}}});
    out.message = QStringLiteral("Completed");
    return out;
}

} // namespace alter
