/*
 * Declares the stored template boxes and check boxes as two constant tables and builds a section
 * row from a panel by walking them. Each box entry pairs an accessor into TemplatePanel with its
 * default and two StoredIn entries, one per mode, and the save picks between them from chkPer.
 * Each flag entry pairs a member and an optional setter with its field. Lookups by control name
 * search the tables linearly. resetTemplate writes the defaults through setText and the flag
 * setters, so the panel's notifications and click rules run. newSectionRow builds a row from a
 * fresh panel, and sectionRowOf writes the grid levels, the areas, the table-driven fields and the
 * cases the tables mark Own.
 */
#include "xsection/design/TemplateRecord.h"

#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"

#include <cstring>

namespace design {
namespace {

namespace ls = fld::LSect;

// Reads box text the same lenient way the panel does, so an empty or non-numeric text still gives
// a number.
double val(const QString& t) { return vb::Val(t); }

// The box `member`[`i`] (or `member` for i = -1).
#define ORVANE_BOX(member, i) [](TemplatePanel& t) -> QString& { return t.member[i]; }
#define ORVANE_ONE(member) [](TemplatePanel& t) -> QString& { return t.member; }

// OwnSave and WhenComplete keep the SaveRule aliases apart from the LoadRule names Own and
// WorkComplete.
constexpr LoadRule Value = LoadRule::Value, OrElse = LoadRule::OrElse, OrLeft = LoadRule::OrLeft,
                   WorkComplete = LoadRule::WorkComplete, Own = LoadRule::Own, None = LoadRule::None;
constexpr SaveRule Always = SaveRule::Always, OwnSave = SaveRule::Own,
                   WhenComplete = SaveRule::WorkComplete, NoSave = SaveRule::None;

// The same in both modes.
constexpr StoredIn both(const fld::Field& f, LoadRule load, const char* orElse = "", SaveRule save = Always) {
    // Used where both modes store the box alike. alsoWritten stays nullptr, so entries that need a
    // second field spell out StoredIn in full.
    return StoredIn{&f, load, orElse, save, nullptr};
}

// Each right box comes after its left one, as OrLeft needs: it falls back to the text the left box
// was given. An empty {} entry has no field, so nothing is loaded or saved in that mode. Example:
// in percent mode a camber slope of 3 is saved to both CamPer and LCam; in height mode a camber
// height of 0.09 goes to LCamH and CamPer.
const TemplateBox kBoxes[] = {
    // Frame "Camber". LCam and RCam hold the camber slopes in percent mode and
    // the shoulder heights in height mode; CamPer and ShdPer take the left
    // values of whichever boxes the mode uses.
    {"txtCamWt", 0, ORVANE_BOX(txtCamWt, 0), "1.9", both(ls::LCamW, Value), both(ls::LCamW, Value), "Carriage Way Width."},
    {"txtCamWt", 1, ORVANE_BOX(txtCamWt, 1), "1.9", both(ls::RCamW, OrLeft), both(ls::RCamW, OrLeft),
     "Right Carriageway Width"},
    {"txtCamHt", 0, ORVANE_BOX(txtCamHt, 0), "0.09", both(ls::LCamH, Value),
     {&ls::LCamH, Value, "", Always, &ls::CamPer}, "Carriageway Camber Height"},
    {"txtCamHt", 1, ORVANE_BOX(txtCamHt, 1), "0.09", both(ls::RCamH, OrLeft), both(ls::RCamH, Value),
     "Right Carriageway Camber Height"},
    {"txtCamber", 0, ORVANE_BOX(txtCamber, 0), "0.09", {}, {&ls::LCam, Value, "", Always, &ls::ShdPer},
     "Shoulder Height."},
    {"txtCamber", 1, ORVANE_BOX(txtCamber, 1), "0.09", {}, both(ls::RCam, Value), "Right Shoulder Height."},
    {"txtCrgCam", 0, ORVANE_BOX(txtCrgCam, 0), "3", {&ls::CamPer, Value, "", Always, &ls::LCam}, {},
     "Camber Slope in %ge"},
    {"txtCrgCam", 1, ORVANE_BOX(txtCrgCam, 1), "3", both(ls::RCam, Value), {}, "Right Camber Slope in %ge"},
    {"txtSldCam", 0, ORVANE_BOX(txtSldCam, 0), "5", both(ls::ShdPer, Value), {}, "Shoulder Slope in %ge"},
    // RNum keeps the right shoulder slope in both modes; only percent mode shows it.
    {"txtSldCam", 1, ORVANE_BOX(txtSldCam, 1), "5", both(ls::RNum, Value), {nullptr, None, "", NoSave, &ls::RNum},
     "Right Shoulder Slope in %ge."},
    {"txtExCamWt", 0, ORVANE_BOX(txtExCamWt, 0), "1.8", both(ls::LExCrW, Value), both(ls::LExCrW, Value),
     "Width of Existing Carriageway."},
    {"txtExCamWt", 1, ORVANE_BOX(txtExCamWt, 1), "1.8", both(ls::RExCrW, Value), both(ls::RExCrW, Value),
     "Right Width of Existing Carriageway."},
    // Box cutting: the four values are kept together in Rem (core/BoxText.h).
    {"txtMidA", 0, ORVANE_BOX(txtMidA, 0), "0.3", both(ls::Rem, Own, "", OwnSave), both(ls::Rem, Own, "", OwnSave), ""},
    {"txtMidA", 1, ORVANE_BOX(txtMidA, 1), "0.3", both(ls::Rem, Own, "", OwnSave), both(ls::Rem, Own, "", OwnSave), ""},
    {"txtBoxLen", 0, ORVANE_BOX(txtBoxLen, 0), "1.5", both(ls::Rem, Own, "", OwnSave), both(ls::Rem, Own, "", OwnSave), ""},
    {"txtBoxLen", 1, ORVANE_BOX(txtBoxLen, 1), "1.5", both(ls::Rem, Own, "", OwnSave), both(ls::Rem, Own, "", OwnSave), ""},
    // Frame "Drainage". Without a left depth the right one reads "0.0", with
    // one "0" (a rule of the load).
    {"txtWDrn", 0, ORVANE_BOX(txtWDrn, 0), "0.5", both(ls::DrnWid, OrElse, "0.0"), both(ls::DrnWid, OrElse, "0.0"),
     "Left Gutter's Bottom Width"},
    {"txtWDrn", 1, ORVANE_BOX(txtWDrn, 1), "0.5", both(ls::RGW, OrLeft), both(ls::RGW, OrLeft), "Right Gutter's Bottom Width"},
    {"txtDDrn", 0, ORVANE_BOX(txtDDrn, 0), "1", both(ls::DrnDep, OrElse, "0.0"), both(ls::DrnDep, OrElse, "0.0"),
     "Left Gutter's Depth or Height."},
    {"txtDDrn", 1, ORVANE_BOX(txtDDrn, 1), "1", both(ls::RGD, Own), both(ls::RGD, Own), "Right Gutter's Depth or Height."},
    {"txtGSlp", 0, ORVANE_BOX(txtGSlp, 0), "0.5", both(ls::DrnTWid, OrElse, "1"), both(ls::DrnTWid, OrElse, "1"),
     "Left Gutter inner(road) side Slope."},
    {"txtGSlp", 1, ORVANE_BOX(txtGSlp, 1), "0.5", both(ls::RGIS, OrElse, "1"), both(ls::RGIS, OrElse, "1"),
     "Right Gutter inner(road) side Slope."},
    {"txtGOSlp", 0, ORVANE_BOX(txtGOSlp, 0), "0.5", both(ls::LGOS, OrElse, "1"), both(ls::LGOS, OrElse, "1"),
     "Left Gutter outer side Slope."},
    {"txtGOSlp", 1, ORVANE_BOX(txtGOSlp, 1), "0.5", both(ls::RGOS, OrElse, "1"), both(ls::RGOS, OrElse, "1"),
     "Right Gutter Outerside Slope"},
    {"txtDGNp", 0, ORVANE_BOX(txtDGNp, 0), "0", both(ls::LGDst, Value), both(ls::LGDst, Value),
     "Left side Dist between Gutter and null point."},
    {"txtDGNp", 1, ORVANE_BOX(txtDGNp, 1), "0", both(ls::RGDst, Value), both(ls::RGDst, Value),
     "Right side Dist between Gutter and null point."},
    {"txtDGNp", 2, ORVANE_BOX(txtDGNp, 2), "0", {}, {}, ""},
    {"txtDGNp", 3, ORVANE_BOX(txtDGNp, 3), "0", {}, {}, ""},
    // An invert level box emptied (or 0) clears the stored invert level.
    {"txtInvLvl", 0, ORVANE_BOX(txtInvLvl, 0), "", both(ls::RNum1, OrElse, ""), both(ls::RNum1, OrElse, ""), ""},
    {"txtInvLvl", 1, ORVANE_BOX(txtInvLvl, 1), "", both(ls::RNum2, OrElse, ""), both(ls::RNum2, OrElse, ""), ""},
    // Frame "Formation Width": the save writes the sides, or half the total each.
    {"txtLW", -1, ORVANE_ONE(txtLW), "", both(ls::LRW, OrElse, "0.0", OwnSave), both(ls::LRW, OrElse, "0.0", OwnSave),
     "Left side Formation Width."},
    {"txtRW", -1, ORVANE_ONE(txtRW), "", both(ls::RRW, OrElse, "0.0", OwnSave), both(ls::RRW, OrElse, "0.0", OwnSave),
     "Right side Formation width"},
    {"txtTW", -1, ORVANE_ONE(txtTW), "", {}, {}, "Total Formation Width"},
    // Frame "Slopes ( X : 1 )": the right slope takes the left one when it has none.
    {"cboFill", 0, ORVANE_BOX(cboFill, 0), "2.0", both(ls::FSlp, Own, "2.0"), both(ls::FSlp, Own, "2.0"), "Slope in Filling"},
    {"cboFill", 1, ORVANE_BOX(cboFill, 1), "2.0", both(ls::RFSlp, Own, "2.0"), both(ls::RFSlp, Own, "2.0"), "Slope in Filling"},
    {"cboCut", 0, ORVANE_BOX(cboCut, 0), "1.0", both(ls::CSlp, Own, "1.0"), both(ls::CSlp, Own, "1.0"), "Slope in Cutting"},
    {"cboCut", 1, ORVANE_BOX(cboCut, 1), "1.0", both(ls::RCSlp, Own, "1.0"), both(ls::RCSlp, Own, "1.0"), "Slope in Cutting"},
    // The known meet points, kept with "Work Complete".
    {"txtLOft", -1, ORVANE_ONE(txtLOft), "", both(ls::LCoft, WorkComplete, "0.0", WhenComplete),
     both(ls::LCoft, WorkComplete, "0.0", WhenComplete), ""},
    {"txtROft", -1, ORVANE_ONE(txtROft), "", both(ls::Rcoft, WorkComplete, "0.0", WhenComplete),
     both(ls::Rcoft, WorkComplete, "0.0", WhenComplete), ""},
    {"txtLrl", -1, ORVANE_ONE(txtLrl), "", both(ls::LCrl, WorkComplete, "0.0", WhenComplete),
     both(ls::LCrl, WorkComplete, "0.0", WhenComplete), ""},
    {"txtRrl", -1, ORVANE_ONE(txtRrl), "", both(ls::Rcrl, WorkComplete, "0.0", WhenComplete),
     both(ls::Rcrl, WorkComplete, "0.0", WhenComplete), ""},
};

#undef ORVANE_BOX
#undef ORVANE_ONE

// resetTemplate calls the setters in this order. chkBCS and chkMid share Rem, which sectionRowOf
// writes whole from `rem`. chkWC has no setter, so the reset leaves it alone.
const TemplateFlag kFlags[] = {
    {"chkBCS", &TemplatePanel::chkBCS, &TemplatePanel::setChkBCS, false, &ls::Rem, "BCS", "B.C. Soil"},
    {"chkMid", &TemplatePanel::chkMid, &TemplatePanel::setChkMid, false, &ls::Rem, "Box", "Box Cutting"},
    {"chkExCamWt", &TemplatePanel::chkExCamWt, &TemplatePanel::setChkExCamWt, false, &ls::Rem1, "eX",
     "for Existing Carriageway."},
    {"chkPer", &TemplatePanel::chkPer, &TemplatePanel::setChkPer, true, &ls::TKper, "Take %",
     "Camber and Shoulder Slope in Percentage."},
    {"chkMirror", &TemplatePanel::chkMirror, &TemplatePanel::setChkMirror, true, &ls::Mir, "Mirror",
     "to take EQUAL Readings.(Left=Right)"},
    {"chkLG", &TemplatePanel::chkLG, &TemplatePanel::setChkLG, true, &ls::Lg, "Gutter", "for Left Gutter"},
    {"chkRg", &TemplatePanel::chkRg, &TemplatePanel::setChkRg, true, &ls::Rg, "Gutter", "for Right Gutter."},
    // Switched by the editor, which shows the meet points in place of the slopes.
    {"chkWC", &TemplatePanel::chkWC, nullptr, false, &ls::Wc, "Work Complete",
     "If you Know the exact reading of null point then Give information"},
};

} // namespace

// The spans view static arrays, so they stay valid for the whole run.
std::span<const TemplateBox> templateBoxes() { return kBoxes; }

std::span<const TemplateFlag> templateFlags() { return kFlags; }

// A box matches only by both name and index, so a single box must be asked for with -1.
const TemplateBox* templateBox(const char* control, int index) {
    for (const TemplateBox& b : kBoxes)
        if (b.index == index && std::strcmp(b.control, control) == 0) return &b;
    return nullptr;
}

const TemplateFlag* templateFlag(const char* control) {
    for (const TemplateFlag& f : kFlags)
        if (std::strcmp(f.control, control) == 0) return &f;
    return nullptr;
}

// ---- the panel and a section row ---------------------------------------------------------------

void resetTemplate(TemplatePanel& tpl, const QString* gutterSlope) {
    // Texts go through put, which calls setText and not the mirroring setters, so left-to-right
    // copying happens only if setChkMirror then really toggles Mirror. settingsSlope matches by
    // address, so only txtGSlp[0] takes the given slope.
    for (const TemplateBox& b : templateBoxes()) {
        const bool settingsSlope = gutterSlope && &b.text(tpl) == &tpl.txtGSlp[0];
        b.put(tpl, settingsSlope ? *gutterSlope : QString::fromLatin1(b.initial));
    }
    // Setters skip a value that is unchanged, so a click rule runs only for a flag that differs
    // from its default. Entries without a setter are skipped.
    for (const TemplateFlag& f : templateFlags())
        if (f.set) (tpl.*f.set)(f.initial);
    tpl.setSuperElevation(SuperElevation::None);
}

// A throwaway panel is constructed and then reset, so the settings slope applies. The row gets
// default labels, an initialised grid, an empty `rem` and is not checked.
store::Row newSectionRow(const QString* gutterSlope) {
    TemplatePanel tpl;
    resetTemplate(tpl, gutterSlope);
    ui::GridModel grid;
    initReadingGrid(grid);
    return sectionRowOf(tpl, AreaLabels{}, grid, QString(), false);
}

store::Row sectionRowOf(const TemplatePanel& tpl, const AreaLabels& labels, const ui::GridModel& grid,
                        const QString& rem, bool checked) {
    store::Row row(ls::def);
    // The mode is read once and picks the percent or height entry for every box.
    const bool percent = tpl.chkPer;
    // Only grid row 1 is read, for the ground and formation levels.
    row.set(ls::Grl, val(grid.text(1, gc::Grl)));
    row.set(ls::FRL, val(grid.text(1, gc::Frl)));
    row.set(ls::LfA, val(labels.lblFL));
    row.set(ls::RfA, val(labels.lblFR));
    row.set(ls::LcA, val(labels.lblCL));
    row.set(ls::RcA, val(labels.lblCR));
    row.set(ls::LgA, val(labels.lblGL));
    row.set(ls::RgA, val(labels.lblGR));
    for (const TemplateBox& b : templateBoxes()) {
        const StoredIn& in = b.in(percent);
        const double v = val(b.get(tpl));
        if (in.field) {
            // The None and Own save rules write nothing here: formation widths follow below, and
            // box cutting arrives through `rem`. WorkComplete fields are written only with chkWC
            // ticked.
            switch (in.save) {
            case SaveRule::None:
            case SaveRule::Own: break;
            case SaveRule::Always: row.set(*in.field, v); break;
            case SaveRule::WorkComplete:
                if (tpl.chkWC) row.set(*in.field, v);
                break;
            }
        }
        // alsoWritten is written even when `field` is nullptr, which is how txtSldCam[1] reaches
        // RNum in height mode.
        if (in.alsoWritten) row.set(*in.alsoWritten, v);
    }
    // The formation widths: the sides, or half the total each.
    const fld::Field& lrw = *templateBox("txtLW", -1)->in(percent).field;
    const fld::Field& rrw = *templateBox("txtRW", -1)->in(percent).field;
    if (tpl.widthMode == WidthMode::Sides) {
        row.set(lrw, val(tpl.txtLW));
        row.set(rrw, val(tpl.txtRW));
    } else {
        row.set(lrw, val(tpl.txtTW) / 2);
        row.set(rrw, val(tpl.txtTW) / 2);
    }
    // Take % is stored as 1 or 0, eX as "T" or a space, and superelevation as "L", "R" or "N".
    row.set(*templateFlag("chkPer")->field, percent ? 1 : 0);
    row.set(*templateFlag("chkExCamWt")->field, tpl.chkExCamWt ? QStringLiteral("T") : QStringLiteral(" "));
    row.set(ls::SElev, tpl.superElevation == SuperElevation::Left    ? QStringLiteral("L")
                       : tpl.superElevation == SuperElevation::Right ? QStringLiteral("R")
                                                                             : QStringLiteral("N"));
    row.set(*templateFlag("chkWC")->field, tpl.chkWC);
    row.set(*templateFlag("chkLG")->field, tpl.chkLG);
    row.set(*templateFlag("chkRg")->field, tpl.chkRg);
    // chkMid's field is Rem, which takes the caller's box-cutting text whole. chkMid and chkBCS
    // themselves are not written.
    row.set(*templateFlag("chkMid")->field, rem);
    // Mirror is stored as the text "1" or "0", not as a bool like the gutters and Work Complete.
    row.set(*templateFlag("chkMirror")->field, tpl.chkMirror ? QStringLiteral("1") : QStringLiteral("0"));
    row.set(ls::chk, checked);
    return row;
}

} // namespace design
