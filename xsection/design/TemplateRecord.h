#pragma once
// The road template as a section row keeps it, declared once: every box and
// check box of the template panel that a section stores, with its control
// name, its place in TemplatePanel, its default, the LSect field it is kept in
// with "Take %" ticked (percent mode) and clear (height mode), how the load
// and the save treat it, and its tool tip. The panel's defaults, the panel
// view's boxes, the reset before a load, the load, the save and the round-trip
// test all walk these tables.
#include "core/ProjectFields.h"
#include "core/StoredRow.h"
#include "platform/ui/GridModel.h"
#include "xsection/design/AreaLabels.h"
#include "xsection/design/TemplatePanel.h"

#include <QString>

#include <span>

namespace design {

// How the load gives a box its text from the section row.
enum class LoadRule : unsigned char {
    None,          // not read from the field
    Value,         // the field's value as a plain text ("0" when Null)
    OrElse,        // the field's value when it is set (not Null, 0 or ""), else `orElse`
    OrLeft,        // the field's value when set, else the text the left box (index 0) was given
    WorkComplete,  // with "Work Complete" ticked as OrElse, else empty
    Own,           // a rule of its own in the load (side slopes, box cutting, right drain depth)
};

// How the save writes a box into the section row (its value read as a number).
enum class SaveRule : unsigned char {
    None,          // not written
    Always,
    WorkComplete,  // only with "Work Complete" ticked
    Own,           // a rule of its own in the save (formation widths, box cutting)
};

struct StoredIn {
    const fld::Field* field = nullptr;        // the LSect field; nullptr: not stored in this mode
    LoadRule load = LoadRule::None;
    const char* orElse = "";
    SaveRule save = SaveRule::None;
    const fld::Field* alsoWritten = nullptr;  // a second field the save writes the same value into
};

struct TemplateBox {
    const char* control;                  // as the panel names it ("txtCamHt")
    int index;                            // element of the control array; -1 for a single box
    QString& (*text)(TemplatePanel&);     // the box's text in the panel
    const char* initial;                  // the panel's default
    StoredIn percent;                     // "Take %" ticked
    StoredIn height;                      // "Take %" clear
    const char* tip;                      // tool tip ("" none)

    const StoredIn& in(bool percentMode) const { return percentMode ? percent : height; }
    const QString& get(const TemplatePanel& t) const { return text(const_cast<TemplatePanel&>(t)); }
    QString name() const { return QString::fromLatin1(control); }
    // Gives the box a text as the panel's own setter does (its change rule runs).
    void put(TemplatePanel& t, const QString& value) const { t.setText(text(t), value, control, index); }
};

struct TemplateFlag {
    const char* control;                  // "chkMirror"
    bool TemplatePanel::* member;
    void (TemplatePanel::*set)(bool);     // the setter that runs the box's click rule; nullptr: none
    bool initial;
    const fld::Field* field;              // the LSect field that keeps it
    const char* caption;
    const char* tip;
};

// The stored boxes, left element before right, in the order the load fills them.
std::span<const TemplateBox> templateBoxes();
// The stored check boxes, in the order the reset sets them (the box-cutting
// rule reads Mirror, so Mirror comes after the box-cutting boxes).
std::span<const TemplateFlag> templateFlags();
// The entry of a control; nullptr when the control is not stored.
const TemplateBox* templateBox(const char* control, int index);
const TemplateFlag* templateFlag(const char* control);

// Puts the template panel back to its defaults, as before every load: the
// stored boxes, the left inner gutter slope from the settings (`gutterSlope`,
// when there is one), the check boxes (in the order their click rules need),
// no superelevation. "Work Complete" is the caller's (it switches frames).
void resetTemplate(TemplatePanel& tpl, const QString* gutterSlope);

// The section row of the panels: the centre levels of the reading grid, the
// areas of the labels, the template as the record above stores it in the
// panel's mode, `rem` (the box-cutting text) and the checked flag.
store::Row sectionRowOf(const TemplatePanel& tpl, const AreaLabels& labels, const ui::GridModel& grid,
                        const QString& rem, bool checked);
// The section row of a section made anew, as the editor's New starts it: the
// template panel at its defaults (the left inner gutter slope from the
// settings, when given), no levels, no areas, not checked. What another
// window that adds a chainage row gives it.
store::Row newSectionRow(const QString* gutterSlope);

} // namespace design
