/*
 * Builds the change plans for inserting readings at one offset and for setting berm distances over
 * a range; neither function touches the database, both only fill an Outcome whose plan is stored
 * later. insertReadings checks the offset and the optional level texts before it walks the range,
 * so a refused text leaves the plan empty. For each section of the work set and each chosen side,
 * it either clears the Calc mark of a computed reading already at the offset or queues a new
 * reading. setBermDistances queues one section update per section, holding both distances.
 */
#include "alterations/ReadingInsertion.h"

#include "core/ValueRange.h"
#include "platform/db/TextCompare.h"
#include "platform/vb/Vb.h"

#include <tuple>

namespace alter {
namespace {

// Sides are compared with db::textEqual and offsets by exact float equality. The first match is
// returned, and nullptr tells the caller to queue an insertion.
const store::CSectRow* readingAt(const Section& s, const QString& side, float oft) {
    for (const store::CSectRow& r : s.readings)
        if (db::textEqual(r.Side, side) && r.oft == oft) return &r;
    return nullptr;
}

} // namespace

Outcome insertReadings(const std::vector<Section>& sections, const RangeChoice& range, const InsertChoice& choice) {
    const std::optional<double> typed = core::numberText(choice.offsetText);
    // The negated test refuses no number, zero, negatives and NaN alike. It tests the float that
    // will be stored, so a positive double too small for float, such as 1e-50, is refused too.
    if (!typed || !(float(*typed) > 0)) return Outcome::refuse(QStringLiteral("Offset is not valid or Zero"));
    // The range check uses the typed double, while the stored offset is its float narrowing.
    if (!core::inRange(*typed, core::kOffset))
        return Outcome::refuse(core::outOfRangeMessage(QStringLiteral("\"Offset:\""), choice.offsetText, core::kOffset));
    const float oft = float(*typed);
    // A level given with the readings: empty reads 0; anything else must be a level.
    std::optional<double> grl, frl;
    // Both levels share one loop. Each tuple holds the tick, a pointer to its text, the name for
    // the message and a pointer to the optional it fills. A refused level returns before
    // alterationRange runs.
    for (auto [with, text, name, level] : {std::tuple{choice.withGrl, &choice.grlText, "GRL", &grl},
                                           std::tuple{choice.withFrl, &choice.frlText, "FRL", &frl}}) {
        if (!with) continue;
        // Text that holds only whitespace counts as empty here, so it gives 0 rather than a
        // refusal.
        if (text->trimmed().isEmpty()) {
            *level = 0.0;
            continue;
        }
        const core::CheckedNumber n = core::checkNumber(*text, core::kLevel, QStringLiteral("\"%1\"").arg(name));
        if (!n) return Outcome::refuse(n.message);
        *level = n.value;
    }
    const WorkSet work = alterationRange(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    // Both gives "L" then "R", Left gives only "L" and Right only "R", so each section gets at
    // most two changes per run.
    QStringList sides;
    if (choice.sides != InsertSides::Right) sides << QStringLiteral("L");
    if (choice.sides != InsertSides::Left) sides << QStringLiteral("R");
    Outcome out;
    for (int i : work.rows) {
        const Section& s = sections[size_t(i)];
        for (const QString& side : sides) {
            // An existing reading at the offset never gets a second row. A computed one has only
            // Calc cleared and keeps its levels; an entered one is skipped without a message.
            if (const store::CSectRow* r = readingAt(s, side, oft)) {
                if (r->Calc) out.plan.readings.push_back({keyOf(*r), {{fld::CSect::Calc, false}}});
                continue;
            }
            // The levels stay unset unless ticked, so the store leaves the table defaults for
            // them. When a tick is on, its optional is always filled, because the loop above
            // either sets it or returns.
            NewReading n{s.row.chn, side, oft, {}, {}};
            if (choice.withGrl) n.Grl = *grl;
            if (choice.withFrl) n.FRL = *frl;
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
    // vb::Val takes the leading number of each text, and 0 when there is none. The pair is parsed
    // once, is not range-checked, and goes to every section alike.
    const double left = vb::Val(leftText), right = vb::Val(rightText);
    Outcome out;
    for (int i : work.rows)
        out.plan.sections.push_back({sections[size_t(i)].row.chn, {{fld::LSect::LGDst, left}, {fld::LSect::RGDst, right}}});
    out.message = QStringLiteral("Completed");
    return out;
}

} // namespace alter
