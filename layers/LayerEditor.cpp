/*
 * Keeps the sixteen rows of frmLayerQry as texts. The width and thickness setters store a box and
 * then recompute lblArea through area(). showRecord copies a stored NLay row into the ticked rows.
 * layerChainageList builds the chainage list for list mode from the LSect texts.
 */
#include "layers/LayerEditor.h"

#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/vb/Vb.h"

namespace layers {

LayerEditor::LayerEditor() {
    for (int k = 0; k < kSlots; ++k) {
        rows[k].txtLay = QString::fromLatin1(slotInfo(k).defaultName);
        rows[k].txtLyrH = QString::fromLatin1(slotInfo(k).defaultH);
    }
}

void LayerEditor::setLayerChecked(int k, bool on) {
    LayerEditorRow& r = rows[k];
    r.chkLayer = on;
    r.visible = on;
    // Full-length slots never show width boxes, even when ticked.
    r.widthsVisible = on && !slotInfo(k).fullLength;
}

void LayerEditor::area(int k) {
    LayerEditorRow& r = rows[k];
    // The box texts are read with Val; example: widths 3.5 and 3.5 with thickness 0.075 give 0.525
    // before FmT formats it.
    r.lblArea = G2().FmT(widthArea(vb::Val(r.txtLyrWL), vb::Val(r.txtLyrWR), vb::Val(r.txtLyrH)), 3);
}

void LayerEditor::setLyrH(int k, const QString& text) {
    rows[k].txtLyrH = text;
    if (k == 8 || k == 9) rows[k].lblArea = G2().FmT(0.0f, 3);
    else area(k);
}

void LayerEditor::setLyrWL(int k, const QString& text) {
    rows[k].txtLyrWL = text;
    rows[k].txtLyrWR = text;
    area(k);
}

void LayerEditor::setLyrWR(int k, const QString& text) {
    rows[k].txtLyrWR = text;
    area(k);
}

void LayerEditor::clearAll() {
    for (int k = 0; k < kSlots; ++k) setLayerChecked(k, false);
}

int LayerEditor::showRecord(const store::NLayRow* stored) {
    if (!stored) return -1;
    int focus = -1;
    auto number = [](const std::optional<double>& v) { return vb::CStr(v.value_or(0.0)); };
    for (int k = 0; k < kSlots; ++k) {
        const store::LayerSlot& s = stored->layer[k];
        if (!s.ticked()) {
            setLayerChecked(k, false);
            continue;
        }
        // The test comes before the tick, so only a slot that this call newly ticks takes the
        // focus, and the last such slot wins.
        if (!rows[k].chkLayer) focus = k;
        setLayerChecked(k, true);
        LayerEditorRow& r = rows[k];
        r.txtLay = s.name.value_or(QString());
        r.txtLyrH = number(s.h);
        r.txtLyrWL = number(s.wl);
        r.txtLyrWR = number(s.wr);
        r.lblArea = number(s.a);
        r.txtLColor = number(s.Cr);
    }
    return focus;
}

QStringList layerChainageList(const QStringList& lsectChns, const QString& from, const QString& to, bool all,
                              const QStringList& current) {
    const qsizetype n = lsectChns.size();
    qsizetype i = 0;
    if (!all)
        while (i < n && db::textLess(lsectChns[i], from)) ++i;
    // With nowhere to start, the caller's list stays as it is rather than becoming empty.
    if (i >= n) return current;
    QStringList out;
    while (true) {
        const QString c = lsectChns[i++];
        if (i >= n) {
            out << c;
            break;
        }
        // A text that matches the next one once its trailing Xs are dropped is skipped, so each
        // run gives only its last text.
        if (db::textEqual(G2().RemvX(c), G2().RemvX(lsectChns[i]))) continue;
        out << c;
        // The test looks at the following text, so the run that reaches past To is still included
        // and the loop ends after it.
        if (!all && db::textLess(to, lsectChns[i])) break;
    }
    return out;
}

} // namespace layers
