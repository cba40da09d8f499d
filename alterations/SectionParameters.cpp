#include "alterations/SectionParameters.h"

#include "platform/vb/Vb.h"

namespace alter {
namespace {

constexpr LField kFields[ParameterChoice::Count] = {
    LField::FSlp,   LField::CSlp, LField::LRW,   LField::RRW,   LField::Lg,     LField::Rg,    LField::DrnWid,
    LField::RGW,    LField::DrnDep, LField::RGD, LField::DrnTWid, LField::RGIS, LField::LGOS,  LField::RGOS,
    LField::LCamW,  LField::RCamW, LField::LCamH, LField::RCamH, LField::LCam,   LField::RCam,  LField::CamPer,
    LField::ShdPer, LField::LExCrW, LField::RExCrW, LField::RFSlp, LField::RCSlp,
};

} // namespace

LField parameterField(int index) { return kFields[index]; }

Outcome applyParameters(const std::vector<Section>& sections, const RangeChoice& range,
                        const ParameterChoice& choice) {
    const WorkSet work = alterationRange(sections, range);
    if (!work.refusal.isEmpty()) return Outcome::refuse(work.refusal);
    Outcome out;
    for (int i : work.rows) {
        const LSectRow& row = sections[size_t(i)].row;
        SectionUpdate u{row.chn, {}};
        QString selev = row.SElev.value_or(QString());
        if (selev.isEmpty()) {
            selev = QStringLiteral("N");
            u.set.emplace_back(LField::SElev, selev);
        }
        for (int k = 0; k < ParameterChoice::Count; ++k) {
            if (!choice.ticked[size_t(k)]) continue;
            if (k == 4 || k == 5) {
                u.set.emplace_back(kFields[k], k == 4 ? choice.leftGutterOn : choice.rightGutterOn);
                continue;
            }
            // Camber percentages belong to sections in normal camber only.
            if ((k == 20 || k == 21) && selev != QLatin1String("N")) continue;
            u.set.emplace_back(kFields[k], vb::Val(choice.value[size_t(k)]));
        }
        if (choice.camber) u.set.emplace_back(LField::TKper, choice.camberInPercent ? 1 : 0);
        u.set.emplace_back(LField::Rem1, choice.existingCarriageway ? QStringLiteral("T") : QStringLiteral(" "));
        out.plan.sections.push_back(std::move(u));
    }
    out.message = range.from + QStringLiteral(" to ") + range.to + QStringLiteral(" above Changes is now Apply sucessffully");
    return out;
}

std::optional<QString> halfWidthText(const QString& answer) {
    const double total = vb::Val(answer);
    if (!(total > 0)) return std::nullopt;
    return vb::CStr(total / 2);
}

int parameterKey(int keyAscii, const QString& currentText) {
    if (keyAscii == '.' && currentText.contains(u'.')) return 0;
    if ((keyAscii >= 46 && keyAscii <= 58) || keyAscii == 8) return keyAscii;
    return 0;
}

} // namespace alter
