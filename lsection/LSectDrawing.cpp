// "Draw L-Section": the boxes checked, the drawing connected, one sheet or a
// sheet per part, one save and one report at the end.
#include "lsection/LSectSheet.h"

#include "core/clsOrvaneG2.h"
#include "platform/cad/Document.h"
#include "platform/db/TextCompare.h"
#include "platform/vb/VbError.h"

namespace lsection {
namespace {

const QString kVerticalScaleRefused = QStringLiteral("The vertical scale must be a number greater than 0.");
const QString kPartRefused = QStringLiteral("The part length must be a number greater than 0.");
const QString kLapRefused = QStringLiteral("The lap must be 0 or more and less than the part length.");
const QString kPartsNotDrawn = QStringLiteral("These parts were not drawn:");
const QString kNotDrawn = QStringLiteral("These items of the L-section could not be drawn:");
const QString kSaveFailed = QStringLiteral("The L-section drawing could not be saved: ");

} // namespace

// Starts parts at From, From + part, From + 2·part and so on while the start is not past To: From
// 0, To 2000 and part 1000 give starts 0, 1000 and 2000; a part not above 0, or a To below From,
// gives no parts.
std::vector<PartRange> planParts(const QString& from, const QString& to, double part, double lap, int kmDigits,
                                 const QString& lastChainage) {
    std::vector<PartRange> out;
    if (!(part > 0)) return out;
    const clsOrvaneG2& g2 = G2();
    const double first = g2.StoF(from), end = g2.StoF(to);
    QString fromBox = from;
    for (long long i = 0;; ++i) {
        const double s = first + double(i) * part;
        if (s > end) break;
        PartRange p;
        // The start moves back by the lap only when the previous From text, which is the From box
        // for the first part, equals this start as FtoS writes it.
        p.from = fromBox == g2.FtoS(s, kmDigits) ? g2.FtoS(s - lap, kmDigits) : g2.FtoS(s, kmDigits);
        const QString e = g2.FtoS(s + part + lap, kmDigits);
        // Each part ends a lap past its next start (2050 for the start 1000 above), capped at
        // lastChainage by text order under db::textLess rather than by value.
        p.to = db::textLess(e, lastChainage) ? e : lastChainage;
        fromBox = p.from;
        out.push_back(p);
    }
    return out;
}

// Returns the first refusal, or an empty string when all pass; a horizontal scale reading as 0 is
// first rewritten to 1000, with a vertical scale of a tenth, in the boxes themselves.
QString checkDrawingBoxes(LSectBoxes& boxes) {
    if (numberOf(boxes.cboHScale) == 0) {
        boxes.cboHScale = QStringLiteral("1000");
        boxes.txtVScale = verticalScaleFor(boxes.cboHScale);
    }
    if (!(numberOf(boxes.txtVScale) > 0)) return kVerticalScaleRefused;
    if (boxes.chkKmwise) {
        const double part = numberOf(boxes.cboPart), lap = numberOf(boxes.txtLap);
        if (!(part > 0)) return kPartRefused;
        if (!(lap >= 0 && lap < part)) return kLapRefused;
    }
    return {};
}

// Refusals, skipped parts, undrawable items and a failed save all come back as messages; a missing
// document returns with no message and no sheet.
DrawOutcome drawLSection(ui::GridModel& table, LSectBoxes& boxes, SideLayers& refs, const SheetData& data,
                         const DrawHooks& hooks) {
    DrawOutcome out;
    if (const QString refused = checkDrawingBoxes(boxes); !refused.isEmpty()) {
        out.messages << refused;
        return out;
    }
    cad::Document* d = hooks.connect ? hooks.connect() : nullptr;
    if (!d) return out;

    QStringList failures, partsNotDrawn;
    bool formationOk = true;
    auto sheet = [&]() -> QString {
        const SheetOutcome drawn = drawSheet(*d, table, boxes, refs, data, failures);
        if (!drawn.drawn) return drawn.message;
        ++out.sheets;
        formationOk = formationOk && drawn.formationOk;
        return {};
    };
    if (!boxes.chkKmwise) {
        if (const QString why = sheet(); !why.isEmpty()) out.messages << why;
    } else {
        // Parts are planned before the loop rewrites From, To and the layer name for each part, so
        // afterwards the boxes hold the last part's values.
        const auto parts = planParts(boxes.cboFrChn, boxes.cboToChn, numberOf(boxes.cboPart),
                                     numberOf(boxes.txtLap), data.kmDigits, data.lastChainage);
        for (const PartRange& part : parts) {
            boxes.cboFrChn = part.from;
            boxes.cboToChn = part.to;
            boxes.txtPLName = layerNameFor(part.from, part.to);
            QString why = hooks.show ? hooks.show(boxes) : QString();
            if (why.isEmpty()) why = sheet();
            if (!why.isEmpty()) partsNotDrawn << part.from + QStringLiteral(" to ") + part.to + QStringLiteral(": ") + why;
        }
    }
    if (!partsNotDrawn.isEmpty()) out.messages << kPartsNotDrawn + u'\n' + partsNotDrawn.join(u'\n');
    if (!failures.isEmpty()) out.messages << kNotDrawn + u'\n' + failures.join(u'\n');
    // Saves once, only after at least one sheet was drawn; a vb::Error from Save becomes a message
    // instead of ending the report.
    if (out.sheets > 0) {
        try {
            d->Save();
            out.saved = true;
        } catch (const vb::Error& e) {
            out.messages << kSaveFailed + e.description();
        }
    }
    if (!formationOk) out.messages << kFormationNote;
    return out;
}

} // namespace lsection
