/*
 * Turns the ticked road-template parameters into one section update per section of the range, and
 * holds two helpers of the parameter boxes: the half-width text and the key filter. kFields maps
 * each check-box index to its LSect field, so its order must stay in step with
 * ParameterChoice::ticked and value.
 */
#include "alterations/SectionParameters.h"

#include "platform/vb/Vb.h"
#include "platform/ui/KeyCodes.h"

namespace alter {
namespace {

// Index k writes kFields[k]. applyParameters treats 4 and 5 (Lg and Rg) and 20 and 21 (CamPer and
// ShdPer) apart by index, so moving an entry changes what those branches hit.
constexpr const fld::Field* kFields[ParameterChoice::Count] = {
    &fld::LSect::FSlp,   &fld::LSect::CSlp, &fld::LSect::LRW,   &fld::LSect::RRW,   &fld::LSect::Lg,     &fld::LSect::Rg,    &fld::LSect::DrnWid,
    &fld::LSect::RGW,    &fld::LSect::DrnDep, &fld::LSect::RGD, &fld::LSect::DrnTWid, &fld::LSect::RGIS, &fld::LSect::LGOS,  &fld::LSect::RGOS,
    &fld::LSect::LCamW,  &fld::LSect::RCamW, &fld::LSect::LCamH, &fld::LSect::RCamH, &fld::LSect::LCam,   &fld::LSect::RCam,  &fld::LSect::CamPer,
    &fld::LSect::ShdPer, &fld::LSect::LExCrW, &fld::LSect::RExCrW, &fld::LSect::RFSlp, &fld::LSect::RCSlp,
};

} // namespace

Outcome applyParameters(const std::vector<Section>& sections, const RangeChoice& range,
                        const ParameterChoice& choice) {
    const WorkSet work = alterationRange(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    Outcome out;
    for (int i : work.rows) {
        const store::LSectRow& row = sections[size_t(i)].row;
        SectionUpdate u{row.chn, {}};
        // An absent or empty mark is written as "N". The local copy then holds "N" too, so the
        // percentage test below lets CamPer and ShdPer through in the same Apply.
        QString selev = row.SElev.value_or(QString());
        if (selev.isEmpty()) {
            selev = QStringLiteral("N");
            u.set.emplace_back(fld::LSect::SElev, selev);
        }
        for (int k = 0; k < ParameterChoice::Count; ++k) {
            if (!choice.ticked[size_t(k)]) continue;
            // The gutter entries take the ON/OFF options, not the text in value.
            if (k == 4 || k == 5) {
                u.set.emplace_back(*kFields[k], k == 4 ? choice.leftGutterOn : choice.rightGutterOn);
                continue;
            }
            // Camber percentages belong to sections in normal camber only.
            if ((k == 20 || k == 21) && selev != QLatin1String("N")) continue;
            // Each other value is the leading number of its text; an empty or non-numeric text
            // writes 0 rather than being refused.
            u.set.emplace_back(*kFields[k], vb::Val(choice.value[size_t(k)]));
        }
        // TKper is 1 for percentage and 0 for height, and is written only while Camber is ticked.
        // Rem1 is written on every Apply, as "T" or a single space.
        if (choice.camber) u.set.emplace_back(fld::LSect::TKper, choice.camberInPercent ? 1 : 0);
        u.set.emplace_back(fld::LSect::Rem1, choice.existingCarriageway ? QStringLiteral("T") : QStringLiteral(" "));
        out.plan.sections.push_back(std::move(u));
    }
    out.message = range.from + QStringLiteral(" to ") + range.to + QStringLiteral(" above Changes is now Apply sucessffully");
    return out;
}

std::optional<QString> halfWidthText(const QString& answer) {
    const double total = vb::Val(answer);
    // Refuses zero, negatives and text without a leading number. For example, "7.5" gives 3.75 as
    // text.
    if (!(total > 0)) return std::nullopt;
    return vb::CStr(total / 2);
}

int parameterKey(int keyAscii, const QString& currentText) {
    // A second "." is swallowed. Codes 46 to 58 cover ".", "/", the digits and ":", so "-" (45) is
    // never let through.
    if (keyAscii == '.' && currentText.contains(u'.')) return 0;
    if ((keyAscii >= 46 && keyAscii <= 58) || keyAscii == ui::key::Back) return keyAscii;
    return 0;
}

} // namespace alter
