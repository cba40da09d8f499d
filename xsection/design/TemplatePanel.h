#pragma once
// The road-template panel of the section editor as data: every control's value
// (texts as the boxes hold them, read leniently where they are used), which
// inputs the panel shows and enables, and the panel's click and change rules.
//
// The panel's widgets bind to this object: they write the user's edits through
// the setters (which run the panel's rules, as a click or change event would)
// and follow every change through `changed`, which is called with the control's
// name and index (-1 for a single control) whenever a value or the layout
// changes, including changes that the section check makes.
//
// Besides the template proper it carries the boxes beside it that the design
// reads or writes (chainage, datum, known meet points) and the drawing
// settings the design reads (rounding steps, "Clear row for CAL").
#include <QString>
#include <functional>

namespace design {

enum class SuperElevation { None, Left, Right };
enum class WidthMode { Sides, Total };   // optWLR "Left", optWTot "Total"

// What the panel shows and enables (the widgets follow it).
struct TemplateLayout {
    bool rightCamberVisible = false;        // right boxes of the frame "Camber" (Mirror clear)
    bool percentEnabled = true;             // txtCrgCam, txtSldCam
    bool heightsEnabled = false;            // txtCamHt, txtCamber
    bool boxVisible = false;                // chkMid
    bool bcsVisible = false;                // chkBCS
    bool exCamWtEnabled[2] = {false, false};
    bool midAVisible[2] = {false, false};
    bool midAEnabled[2] = {false, false};
    bool boxLenVisible[2] = {false, false};
    bool boxLenEnabled[2] = {false, false};
    bool lwEnabled = false, rwEnabled = false, twEnabled = true;
};

class TemplatePanel {
public:
    TemplatePanel();

    // The stored boxes and check boxes take their defaults from the template
    // record (TemplateRecord.h), which also names their fields and tool tips.

    // --- frame "Camber" (index 0 left, 1 right) ------------------------------------
    bool chkMirror;                         // "Mirror"
    bool chkPer;                            // "Take %"
    QString txtCamWt[2];                    // carriageway width
    QString txtCamHt[2];                    // camber height
    QString txtCamber[2];                   // shoulder height
    QString txtCrgCam[2];                   // camber slope, %
    QString txtSldCam[2];                   // shoulder slope, %
    bool chkExCamWt;                        // "eX"
    QString txtExCamWt[2];                  // existing carriageway width
    bool chkMid;                            // "Box"
    QString txtMidA[2];                     // box cut depth
    bool chkBCS;                            // "BCS"
    QString txtBoxLen[2];                   // box length
    bool chkCmCr = false;                   // "Camber Correction" (drawing)

    // --- frame "Formation Width" ----------------------------------------------------
    WidthMode widthMode = WidthMode::Sides;
    QString txtLW, txtRW, txtTW;

    // --- frame "Super Elev." --------------------------------------------------------------
    SuperElevation superElevation = SuperElevation::None;   // stored in SElev as "N", "L", "R"
    // optL(side): the superelevation rises on this side.
    bool optL(int side) const {
        return (side == 0 && superElevation == SuperElevation::Left) ||
               (side == 1 && superElevation == SuperElevation::Right);
    }

    // --- frame "Drainage" -------------------------------------------------------------------
    bool chkLG, chkRg;                      // "Gutter" left, right
    QString txtWDrn[2];                     // bottom width
    QString txtDDrn[2];                     // depth
    QString txtGSlp[2];                     // inner side slope
    QString txtGOSlp[2];                    // outer side slope
    QString txtDGNp[4];                     // berm: 0 left, 1 right (inside); 2, 3 outside
    QString txtInvLvl[2];                   // invert level

    // --- frame "Slopes ( X : 1 )" ----------------------------------------------------------
    QString cboFill[2];
    QString cboCut[2];

    // --- beside the panel --------------------------------------------------------------------
    QString txtChn;                         // chainage of the section
    QString txtDtm;                         // datum of the drawing
    bool chkWC;                             // "Work Complete"
    QString txtLOft, txtROft, txtLrl, txtRrl; // known meet points

    // --- settings frame ---------------------------------------------------------------------
    bool chkCal = false;                    // "Clear row for CAL"
    QString cboRound = "0.005";             // level step
    QString cboDgOft = "0.05";              // offset step
    QString txtFillTxt = "Filling";         // word for filling

    TemplateLayout layout;

    // Called after every change made through the setters and rules below.
    std::function<void(const char* control, int index)> changed;

    // Both sides' booleans by index (0 left: chkLG, 1 right: chkRg).
    bool gutter(int side) const { return side == 0 ? chkLG : chkRg; }
    void setGutter(int side, bool on) { side == 0 ? setChkLG(on) : setChkRg(on); }
    // Formation width of a side (txtLW, txtRW).
    const QString& formationWidth(int side) const { return side == 0 ? txtLW : txtRW; }

    // --- check boxes: setting a value that differs runs the box's click rule ---------------
    void setChkMirror(bool on);
    void setChkPer(bool on);
    void setChkExCamWt(bool on);
    void setChkMid(bool on);
    void setChkBCS(bool on);
    void setChkLG(bool on);
    void setChkRg(bool on);
    void setWidthMode(WidthMode mode);      // runs the selected option's click rule
    void setSuperElevation(SuperElevation s);

    // --- texts: change rules -------------------------------------------------------------------
    void setTxtCamWt(int i, const QString& text);     // with Mirror: left copied to right
    void setTxtExCamWt(int i, const QString& text);   // with "eX": left copied to right
    void setText(QString& field, const QString& text, const char* control, int index = -1);
    void setTxtDDrn(int i, const QString& text) { setText(txtDDrn[i], text, "txtDDrn", i); }
    void setTxtDtm(const QString& text) { setText(txtDtm, text, "txtDtm"); }

    // --- the panel's rules -----------------------------------------------------------------------
    void chkMirrorClick();   // right boxes hidden and copied from the left, or shown
    void chkPerClick();      // percent or height boxes enabled
    void chkboX();           // existing-carriageway, box and B.C.-soil inputs shown/enabled
    void optWLRClick();      // side widths from half the total
    void optWTotClick();     // total from the side widths
    void txtTWLostFocus();   // side widths = total / 2, two decimals
    // "T.W.": asks for a gutter top width and sets the four wall slopes from it.
    void cmdTWClick(int errLoc = 0);
    // The same from a given top width; returns the message to show, or "".
    QString gutterSlopesFromTopWidth(float topWidth);

private:
    void notify(const char* control, int index = -1) {
        if (changed) changed(control, index);
    }
};

} // namespace design
