/*
 * Turns the layer editor into NLay rows. applyLayers first refuses on a missing chainage, a bad
 * colour or a long name. It then calls saveLayers once per chainage, which starts from the stored
 * row and adds each ticked slot's non-empty values. saveLayers also derives the areas of slots 9
 * and 15 from the LSect widths when their label reads 0. A vb::Error drops only that chainage's
 * row.
 */
#include "layers/LayerSave.h"

#include "core/ProjectFields.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace layers {
namespace {

// The longest layer name the table holds.
int nameFieldSize() { return fld::NLay::layerName(0).shape.size; }

QString layerTitle(int k) {
    return (k >= 10 ? QStringLiteral("side Widening Layer ") : QStringLiteral("Layer ")) +
           QString::fromLatin1(slotInfo(k).shownAs);
}

// The derived area label of slot 9 or 15; std::nullopt without a section row.
std::optional<QString> derivedArea(int k, double h, const SectionWidths* section) {
    // Without a section row no area is derived and the caller keeps its label.
    if (!section) return std::nullopt;
    auto need = [](const std::optional<double>& v) {
        // An empty width raises error 94, which saveLayers catches, turning it into a failure for
        // this chainage.
        if (!v) throw vb::Error(94, vb::describe(94));
        return *v;
    };
    // Slot 9 keeps full double precision through CStr, while slot 15 is narrowed to single
    // precision and formatted by FmT.
    if (k == 9) return vb::CStr(fullLengthArea9(h, need(section->LRW), need(section->RRW)));
    return G2().FmT(float(fullLengthArea15(h, need(section->LRW), need(section->LExCrW))), 3);
}

QString refusalOf(const LayerEditor& ed) {
    for (int k = 0; k < kSlots; ++k) {
        const LayerEditorRow& r = ed.rows[k];
        if (!r.chkLayer) continue;
        // Only the whole part is checked: "256.7" passes as 256, while "257" is refused.
        const double colour = vb::Int(vb::Val(r.txtLColor));
        if (colour < 0 || colour > 256) return QStringLiteral("Color of %1 must be from 0 to 256...").arg(layerTitle(k));
        if (r.txtLay.size() > nameFieldSize())
            return QStringLiteral("Name of %1 is longer than %2 characters...").arg(layerTitle(k)).arg(nameFieldSize());
    }
    return {};
}

} // namespace

LayerSave saveLayers(const LayerEditor& ed, const QString& chn, const store::NLayRow* stored, const SectionWidths* section) {
    LayerSave out;
    out.lblArea9 = ed.rows[9].lblArea;
    out.lblArea15 = ed.rows[15].lblArea;
    // Starting from the stored row keeps the values of unticked slots and any field a ticked slot
    // leaves empty or 0, so clearing a box never clears a stored value.
    store::NLayRow row = stored ? *stored : store::NLayRow{};
    row.chn = chn;
    try {
        for (int k = 0; k < kSlots; ++k) {
            const LayerEditorRow& r = ed.rows[k];
            store::LayerSlot& s = row.layer[k];
            s.flag = r.chkLayer;
            if (!r.chkLayer) continue;
            if (!r.txtLay.isEmpty()) s.name = r.txtLay;
            const double h = vb::Val(r.txtLyrH);
            if (h != 0) s.h = h;
            if (k != 9 && k != 15) {
                if (const double wl = vb::Val(r.txtLyrWL); wl != 0) s.wl = wl;
                if (const double wr = vb::Val(r.txtLyrWR); wr != 0) s.wr = wr;
            }
            QString label = r.lblArea;
            // Only a zero or unreadable label is derived; an area already shown is kept.
            if ((k == 9 || k == 15) && vb::Val(label) == 0) {
                if (const auto derived = derivedArea(k, h, section)) {
                    label = *derived;
                    (k == 9 ? out.lblArea9 : out.lblArea15) = label;
                }
            }
            if (const double a = vb::Val(label); a != 0) s.a = a;
            // A colour of 257 or more leaves the stored colour as it was.
            if (const double colour = vb::Val(r.txtLColor); colour < 257) s.Cr = vb::Int(colour);
        }
    } catch (const vb::Error& e) {
        out.failure = e.description();
        // The labels are reset so that a derivation made before the error is not reported back.
        out.lblArea9 = ed.rows[9].lblArea;
        out.lblArea15 = ed.rows[15].lblArea;
        return out;
    }
    out.row = std::move(row);
    return out;
}

ApplyOutcome applyLayers(LayerEditor& ed, const QString& lblChn, const QStringList& list, const LayerSources& src,
                         const std::function<void(int percent)>& progress) {
    ApplyOutcome out;
    // Any lblChn other than "All" is one chainage, so a blank one is refused before any write.
    const bool chainageMode = lblChn != kAllChainages;
    if (chainageMode && lblChn.trimmed().isEmpty()) {
        out.refusal = kNoChainage;
        return out;
    }
    out.refusal = refusalOf(ed);
    if (!out.refusal.isEmpty()) return out;

    QStringList failures;
    auto saveOne = [&](const QString& chn) {
        const std::optional<store::NLayRow> stored = src.stored ? src.stored(chn) : std::nullopt;
        const std::optional<SectionWidths> section = src.section ? src.section(chn) : std::nullopt;
        LayerSave s = saveLayers(ed, chn, stored ? &*stored : nullptr, section ? &*section : nullptr);
        if (!s.row) {
            out.failed << chn;
            failures << chn + QStringLiteral(": ") + s.failure;
            return s;
        }
        out.writes.push_back(std::move(*s.row));
        return s;
    };

    if (chainageMode) {
        const LayerSave s = saveOne(lblChn);
        ed.rows[9].lblArea = s.lblArea9;
        ed.rows[15].lblArea = s.lblArea15;
        out.message = s.row ? kApplied : s.failure;
        return out;
    }
    out.writes.reserve(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Percent of entries started; example: entry 3 of 12 reports 300 / 12 = 25.
        if (progress) progress(int((i + 1) * 100 / list.size()));
        saveOne(list[i]);
    }
    if (failures.isEmpty()) {
        out.message = kApplied;
        return out;
    }
    // At most 20 failures are listed and the rest are counted; example: 25 failures end with "...
    // and 5 more".
    constexpr int kShown = 20;
    QString m = QStringLiteral("Changes are not applied to %1 of %2 Chainages:").arg(failures.size()).arg(list.size());
    for (qsizetype i = 0; i < failures.size() && i < kShown; ++i) m += QStringLiteral("\n") + failures[i];
    if (failures.size() > kShown) m += QStringLiteral("\n... and %1 more").arg(failures.size() - kShown);
    out.message = m;
    return out;
}

} // namespace layers
