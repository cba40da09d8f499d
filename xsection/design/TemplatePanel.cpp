/*
 * Holds the template panel's values and layout flags and applies the panel's click and change
 * rules to them. Each setter compares first and returns on no change, then stores the value,
 * reports it through notify and runs the control's rule. The rules write the layout and copy texts
 * through setText, so every change they cause is reported as well. The constructor fills the
 * fields from the record tables and then runs the three layout rules once, so the layout comes
 * from the initial ticks and not from TemplateLayout's own defaults. Mirror, eX and the width mode
 * tie texts together: left values are copied right, and the side widths follow the total or the
 * total follows them.
 */
#include "xsection/design/TemplatePanel.h"

#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplateRecord.h"

namespace design {

// No `changed` handler is set yet, so what these rules report goes nowhere. With Mirror ticked by
// default, chkMirrorClick copies each left camber text to its right box.
TemplatePanel::TemplatePanel() {
    for (const TemplateBox& b : templateBoxes()) b.text(*this) = QString::fromLatin1(b.initial);
    // Flags are written through the member pointer, not their setters, so no click rule runs
    // during the fill. chkWC, which has no setter, gets its default here too.
    for (const TemplateFlag& f : templateFlags()) this->*f.member = f.initial;
    // The window starts with Mirror ticked and "Take %" ticked; the layout
    // follows from the rules.
    chkMirrorClick();
    chkPerClick();
    chkboX();
}

// Skipping an equal text means a copy that writes the same text back, such as a mirror copy,
// neither changes the field nor reports anything. `index` is -1 for a single box.
void TemplatePanel::setText(QString& field, const QString& text, const char* control, int index) {
    if (field == text) return;
    field = text;
    notify(control, index);
}

// The click rule runs only on a real toggle. Ticking copies the left camber texts to the right.
// Clearing only shows the right boxes, with whatever they hold.
void TemplatePanel::setChkMirror(bool on) {
    if (chkMirror == on) return;
    chkMirror = on;
    notify("chkMirror");
    chkMirrorClick();
}

void TemplatePanel::setChkPer(bool on) {
    if (chkPer == on) return;
    chkPer = on;
    notify("chkPer");
    chkPerClick();
}

// eX, Box and BCS share chkboX, which recomputes the box-cutting layout from all three flags and
// Mirror.
void TemplatePanel::setChkExCamWt(bool on) {
    if (chkExCamWt == on) return;
    chkExCamWt = on;
    notify("chkExCamWt");
    chkboX();
}

void TemplatePanel::setChkMid(bool on) {
    if (chkMid == on) return;
    chkMid = on;
    notify("chkMid");
    chkboX();
}

void TemplatePanel::setChkBCS(bool on) {
    if (chkBCS == on) return;
    chkBCS = on;
    notify("chkBCS");
    chkboX();
}

// The gutter boxes have no click rule of their own.
void TemplatePanel::setChkLG(bool on) {
    if (chkLG == on) return;
    chkLG = on;
    notify("chkLG");
}

void TemplatePanel::setChkRg(bool on) {
    if (chkRg == on) return;
    chkRg = on;
    notify("chkRg");
}

// Sides splits the total into halves, and Total sums the sides into txtTW. For example, txtTW "10"
// switched to Sides gives txtLW and txtRW the text of 5.
void TemplatePanel::setWidthMode(WidthMode mode) {
    if (widthMode == mode) return;
    widthMode = mode;
    notify("widthMode");
    if (mode == WidthMode::Sides)
        optWLRClick();
    else
        optWTotClick();
}

void TemplatePanel::setSuperElevation(SuperElevation s) {
    if (superElevation == s) return;
    superElevation = s;
    notify("superElevation");
}

// Only a left edit made with Mirror ticked reaches the right box; an edit to the right box itself
// is never copied. `i` must be 0 or 1.
void TemplatePanel::setTxtCamWt(int i, const QString& text) {
    setText(txtCamWt[i], text, "txtCamWt", i);
    if (i == 0 && chkMirror) setText(txtCamWt[1], text, "txtCamWt", 1);
}

// Copying here follows eX, not Mirror: with eX ticked, a left existing-width edit goes to the
// right box whatever Mirror is.
void TemplatePanel::setTxtExCamWt(int i, const QString& text) {
    setText(txtExCamWt[i], text, "txtExCamWt", i);
    if (i == 0 && chkExCamWt) setText(txtExCamWt[1], text, "txtExCamWt", 1);
}

// The right boxes are hidden while Mirror is ticked, and each of the eight right texts takes its
// left text. The layout is reported even when no text changed.
void TemplatePanel::chkMirrorClick() {
    layout.rightCamberVisible = !chkMirror;
    if (chkMirror) {
        setText(txtCamber[1], txtCamber[0], "txtCamber", 1);
        setText(txtCamHt[1], txtCamHt[0], "txtCamHt", 1);
        setText(txtCamWt[1], txtCamWt[0], "txtCamWt", 1);
        setText(txtExCamWt[1], txtExCamWt[0], "txtExCamWt", 1);
        setText(txtSldCam[1], txtSldCam[0], "txtSldCam", 1);
        setText(txtCrgCam[1], txtCrgCam[0], "txtCrgCam", 1);
        setText(txtMidA[1], txtMidA[0], "txtMidA", 1);
        setText(txtBoxLen[1], txtBoxLen[0], "txtBoxLen", 1);
    }
    notify("layout");
}

// Exactly one group is enabled: the percent slopes with Take % ticked, otherwise the camber and
// shoulder heights.
void TemplatePanel::chkPerClick() {
    layout.percentEnabled = chkPer;
    layout.heightsEnabled = !chkPer;
    notify("layout");
}

void TemplatePanel::chkboX() {
    // With Mirror ticked only side 0's flags are recomputed, so the right entries keep their last
    // state while hidden.
    const int sides = chkMirror ? 1 : 2;
    for (int i = 0; i < sides; ++i) {
        // boxVisible and bcsVisible are shared by both sides, so the last side looped over decides
        // them.
        if (!chkExCamWt) {
            layout.boxVisible = false;
            layout.exCamWtEnabled[i] = false;
            layout.midAVisible[i] = false;
            layout.boxLenVisible[i] = false;
            layout.bcsVisible = false;
            continue;
        }
        layout.exCamWtEnabled[i] = true;
        layout.boxVisible = true;
        // Box shows and enables the depth and the length. BCS then hides the length again but
        // leaves it enabled.
        if (chkMid) {
            layout.midAVisible[i] = true;
            layout.midAEnabled[i] = true;
            layout.bcsVisible = true;
            layout.boxLenEnabled[i] = true;
            layout.boxLenVisible[i] = !chkBCS;
        } else {
            layout.midAEnabled[i] = false;   // its visibility stays as it was
            layout.bcsVisible = false;
            layout.boxLenVisible[i] = false;
        }
    }
    notify("layout");
}

// Example: txtTW "7" gives the text of 3.5 to each side. Unlike txtTWLostFocus, the result is not
// formatted to two decimals.
void TemplatePanel::optWLRClick() {
    const bool sides = widthMode == WidthMode::Sides;
    layout.lwEnabled = layout.rwEnabled = sides;
    layout.twEnabled = !sides;
    notify("layout");
    const QString half = vb::CStr(vb::Val(txtTW) / 2);
    setText(txtLW, half, "txtLW");
    setText(txtRW, half, "txtRW");
}

// Example: sides "3" and "4.5" give txtTW the text of 7.5. A side that does not read as a number
// counts through vb::Val's lenient reading.
void TemplatePanel::optWTotClick() {
    const bool total = widthMode == WidthMode::Total;
    layout.lwEnabled = layout.rwEnabled = !total;
    layout.twEnabled = total;
    notify("layout");
    setText(txtTW, vb::CStr(vb::Val(txtLW) + vb::Val(txtRW)), "txtTW");
}

// Same halving, formatted "#0.00" and run whatever the width mode: a total of "7" gives "3.50" to
// each side.
void TemplatePanel::txtTWLostFocus() {
    const QString half = vb::Format(vb::Val(txtTW) / 2, u"#0.00");
    setText(txtLW, half, "txtLW");
    setText(txtRW, half, "txtRW");
}

// A top width that reads as 0 returns no message and changes nothing. Each slope is (top − bottom)
// / 2 over depth. Example: top 1.5, bottom 0.5 and depth 1 give (1.5 − 0.5) / 2 / 1 = "0.50",
// written to both the inner and the outer slope of that side.
QString TemplatePanel::gutterSlopesFromTopWidth(float t) {
    if (t == 0) return {};
    if (t < sng(vb::Val(txtWDrn[0])) || t < sng(vb::Val(txtWDrn[1])))
        return QStringLiteral("TOP width is must be grator then Bottom Width");
    if (!(vb::Val(txtDDrn[0]) > 0)) return QStringLiteral("Left Gutter Depth must be Valid or nonZero");
    if (!(vb::Val(txtDDrn[1]) > 0)) return QStringLiteral("Right Gutter Depth must be Valid or nonZero");
    for (int k = 0; k < 2; ++k) {
        // Both depths were checked to be above 0, so the divisor here is positive.
        const double slope = divide((double(t) - vb::Val(txtWDrn[k])) / 2, vb::Val(txtDDrn[k]));
        const QString text = vb::Format(sng(slope), u"#0.00");
        setText(txtGSlp[k], text, "txtGSlp", k);
        setText(txtGOSlp[k], text, "txtGOSlp", k);
    }
    return {};
}

// Offers 1.5 as the default top width and shows a failed check's message in a box. A vb::Error
// thrown by the prompt or the calculation is shown with `errLoc` and its description.
void TemplatePanel::cmdTWClick(int errLoc) {
    try {
        const QString answer =
            ui::InputBox(QStringLiteral("Enter TOP WIDTH of Gutter to Calculate Slopes"),
                         QStringLiteral("Side Slope"), QStringLiteral("1.5"));
        const QString msg = gutterSlopesFromTopWidth(sng(vb::Val(answer)));
        if (!msg.isEmpty()) ui::MsgBox(msg);
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("OrvaneMain-") + QString::number(errLoc) + QStringLiteral(", ") + e.description());
    }
}

} // namespace design
