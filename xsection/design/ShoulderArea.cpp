// Shoulder and full-length layer areas of the layer record.
//
// The layers stack upward from the formation: the lowest ticked layer starts at
// the formation width of each side and every layer's outer edge rises at the
// shoulder slope, so a layer of thickness H is SldSlp × H narrower at its top
// than at its bottom. A full-length layer's area is its mid-depth width times
// its thickness on each side; beside an ordinary layer, the shoulder is the band
// between the layer's own width and the sloping edge at mid-depth.
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/LayerPanel.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplatePanel.h"

namespace design {

LayerPanel::AreaHold::AreaHold(LayerPanel& panel) : panel_(panel) {
    panel_.holding_ = true;
    panel_.heldRequests_ = 0;
}

LayerPanel::AreaHold::~AreaHold() {
    panel_.holding_ = false;
    panel_.heldRequests_ = 0;
}

void LayerPanel::AreaHold::end() {
    if (ended_) return;
    ended_ = true;
    panel_.holding_ = false;
    if (panel_.heldRequests_ > 0) panel_.ShlderArea();
}

void LayerPanel::ShlderArea() {
    if (holding_) {
        ++heldRequests_;
        return;
    }
    try {
        SldSlp = sng(vb::Val(cboShldSlp));
        if (SldSlp == 0) SldSlp = 2;
        const float s = SldSlp;
        float wl = sng(vb::Val(tpl_.txtLW));
        float wr = sng(vb::Val(tpl_.txtRW));
        auto fullLength = [&](int k) {
            const float h = sng(vb::Val(rows[k].txtLyrH));
            wl = finite(wl - s * h);
            wr = finite(wr - s * h);
            rows[k].lblArea = G2().Fm2(finite((wl + s * h / 2) * h + (wr + s * h / 2) * h));
            notify("lblArea", k);
        };
        if (rows[9].chkLayer) fullLength(9);
        if (rows[8].chkLayer) fullLength(8);
        float sl = 0, sr = 0;
        for (int k = 7; k >= 0; --k) {
            if (!rows[k].chkLayer) continue;
            const float h = sng(vb::Val(rows[k].txtLyrH));
            sl = finite(sl + (wl - sng(vb::Val(rows[k].txtLyrWL)) - h * 0.5f * s) * h);
            sr = finite(sr + (wr - sng(vb::Val(rows[k].txtLyrWR)) - h * 0.5f * s) * h);
            wl = finite(wl - s * h);
            wr = finite(wr - s * h);
        }
        rows[ShoulderRow].lblArea = G2().Fm2(finite(sr + sl));
        notify("lblArea", ShoulderRow);
    } catch (const vb::Error& e) {
        report("OrvaneMain-Shoulder ", e.description());
    }
}

} // namespace design
