/*
 * Holds the layer rows' text boxes. Each setter returns early on an unchanged value; otherwise it
 * stores the value, calls notify, recomputes the row's area and then the shoulder area. A
 * vb::Error is shown in a message box under its own tag. The constructor names the first five rows
 * and gives all RowCount rows a default height.
 */
#include "xsection/design/LayerPanel.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/CheckLog.h"
#include "xsection/design/DesignEnv.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplatePanel.h"

namespace design {

LayerPanel::LayerPanel(const TemplatePanel& tpl, const DesignEnv& env) : tpl_(tpl), env_(env) {
    static const char* names[5] = {"B.T.", "B.B.M.", "WBM-1", "WBM-2", "WBM-3"};
    for (int i = 0; i < 5; ++i) rows[i].txtLay = QString::fromLatin1(names[i]);
    for (int i = 0; i < RowCount; ++i) {
        // Row 0 gets 0.020, rows 1–2 get 0.075, row 3 gets 0.150, rows 4–7 get 0.300, rows 8–12
        // get 0.020 and later rows get 0.300.
        const char* h = i == 0 ? "0.020"
                        : i <= 2 ? "0.075"
                        : i == 3 ? "0.150"
                        : i <= 7 ? "0.300"
                        : i <= 12 ? "0.020"
                                  : "0.300";
        rows[i].txtLyrH = QString::fromLatin1(h);
    }
}

void LayerPanel::report(const char* tag, const QString& description) const {
    showFailure(env_, QString::fromLatin1(tag), description);
}

void LayerPanel::setLayerChecked(int i, bool on) {
    // Because of this guard, cmdClearClick runs chkLayerClick only for rows that were checked.
    if (rows[i].chkLayer == on) return;
    rows[i].chkLayer = on;
    notify("chkLayer", i);
    chkLayerClick(i);
}

void LayerPanel::chkLayerClick(int i) {
    try {
        rows[i].visible = rows[i].chkLayer;
        notify("visible", i);
        ShlderArea();
    } catch (const vb::Error& e) {
        report("OrvaneMain-", e.description());
    }
}

void LayerPanel::layerArea(int i) {
    LayerRow& r = rows[i];
    // Area is the sum of both widths times the height: widths 3.5 and 3.5 with height 0.075 give
    // 0.525, formatted by FmT with 3.
    const float area = sng((vb::Val(r.txtLyrWL) + vb::Val(r.txtLyrWR)) * vb::Val(r.txtLyrH));
    r.lblArea = G2().FmT(area, 3);
    notify("lblArea", i);
}

void LayerPanel::setLyrH(int i, const QString& text) {
    if (rows[i].txtLyrH == text) return;
    rows[i].txtLyrH = text;
    notify("txtLyrH", i);
    try {
        // Rows 8 and 9 keep their area label on a height change, but the shoulder area is still
        // recomputed.
        if (i != 8 && i != 9) layerArea(i);
        ShlderArea();
    } catch (const vb::Error& e) {
        report("OrvaneMain-LyrH-", e.description());
    }
}

void LayerPanel::setLyrWL(int i, const QString& text) {
    if (rows[i].txtLyrWL == text) return;
    rows[i].txtLyrWL = text;
    notify("txtLyrWL", i);
    try {
        // A left width sets both widths; the right box's own change runs too.
        setLyrWR(i, text);
        // This recompute is still needed because setLyrWR returns early when the right width
        // already equals the text.
        layerArea(i);
        ShlderArea();
    } catch (const vb::Error& e) {
        report("OrvaneMain-LyrWl-", e.description());
    }
}

void LayerPanel::setLyrWR(int i, const QString& text) {
    if (rows[i].txtLyrWR == text) return;
    rows[i].txtLyrWR = text;
    notify("txtLyrWR", i);
    try {
        layerArea(i);
        ShlderArea();
    } catch (const vb::Error& e) {
        report("OrvaneMain-LyrWr-", e.description());
    }
}

void LayerPanel::setShoulderSlope(const QString& text) {
    if (cboShldSlp != text) {
        cboShldSlp = text;
        notify("cboShldSlp");
    }
    // Unlike the other setters, the shoulder area is recomputed even when the slope text is
    // unchanged.
    ShlderArea();
}

void LayerPanel::cmdClearClick() {
    // Only rows 0 to 9 are unchecked, whatever RowCount is.
    for (int i = 0; i <= 9; ++i) setLayerChecked(i, false);
}

} // namespace design
