/*
 * Filters key presses for the template panel's text boxes, which are named by control name and
 * index. box() maps a name to the panel's string for that box; the three width boxes are single
 * strings and ignore the index. In the camber boxes, '-' flips the sign. In the width boxes, '+'
 * or '-' asks for an amount to add or take away. Every other key goes through G2().tXtN, apart
 * from the editing keys that pass every filter.
 */
#include "xsection/edit/TemplateKeys.h"

#include "core/MdlRoad.h"
#include "core/clsOrvaneG2.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/ui/KeyCodes.h"

namespace edit {

namespace {

// Returns null for a control this filter does not handle, and the key then passes unchanged.
QString* box(design::TemplatePanel& t, const QString& c, int i) {
    if (c == u"txtCamWt") return &t.txtCamWt[i];
    if (c == u"txtExCamWt") return &t.txtExCamWt[i];
    if (c == u"txtMidA") return &t.txtMidA[i];
    if (c == u"txtWDrn") return &t.txtWDrn[i];
    if (c == u"txtDDrn") return &t.txtDDrn[i];
    if (c == u"txtGSlp") return &t.txtGSlp[i];
    if (c == u"txtGOSlp") return &t.txtGOSlp[i];
    if (c == u"txtDGNp") return &t.txtDGNp[i];
    if (c == u"txtCamHt") return &t.txtCamHt[i];
    if (c == u"txtCamber") return &t.txtCamber[i];
    if (c == u"txtCrgCam") return &t.txtCrgCam[i];
    if (c == u"txtSldCam") return &t.txtSldCam[i];
    if (c == u"txtLW") return &t.txtLW;
    if (c == u"txtRW") return &t.txtRW;
    if (c == u"txtTW") return &t.txtTW;
    return nullptr;
}

bool numeric(const QString& c) {
    return c == u"txtCamWt" || c == u"txtExCamWt" || c == u"txtMidA" || c == u"txtWDrn" || c == u"txtDDrn" ||
           c == u"txtGSlp" || c == u"txtGOSlp" || c == u"txtDGNp";
}

bool signToggle(const QString& c) {
    return c == u"txtCamHt" || c == u"txtCamber" || c == u"txtCrgCam" || c == u"txtSldCam";
}

} // namespace

bool passesEveryFilter(int keyAscii) {
    // Tab moves the focus; Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Y and Ctrl+Z
    // select, copy, paste, cut, redo and undo. (Backspace, Enter and Esc are
    // the filters' own business.)
    switch (keyAscii) {
    case ui::key::Tab:
    case ui::key::CtrlA:
    case ui::key::CtrlC:
    case ui::key::CtrlV:
    case ui::key::CtrlX:
    case ui::key::CtrlY:
    case ui::key::CtrlZ:
        return true;
    default:
        return false;
    }
}

int templateKeyPress(design::TemplatePanel& tpl, const QString& control, int index, int keyAscii) {
    QString* field = box(tpl, control, index);
    if (!field || passesEveryFilter(keyAscii)) return keyAscii;   // no filter
    const QByteArray name = control.toLatin1();
    // An index of -1 marks the width boxes to setText, since these are not arrays.
    const int idx = control == u"txtLW" || control == u"txtRW" || control == u"txtTW" ? -1 : index;
    try {
        // For example, "2.5" becomes "-2.5". There is no return here, so the '-' still reaches
        // tXtN below.
        if (signToggle(control) && keyAscii == '-') {
            tpl.setText(*field, vb::CStr(vb::Val(*field) * -1), name.constData(), idx);
        } else if (idx == -1 && (keyAscii == '+' || keyAscii == '-')) {
            const bool add = keyAscii == '+';
            // txtTW gets its own title only when subtracting; adding to it shows "Formation
            // Width".
            const QString title = control == u"txtRW"                ? QStringLiteral("Right Formation Width")
                                  : control == u"txtTW" && !add ? QStringLiteral("Total Formation Width")
                                                                     : QStringLiteral("Formation Width");
            const QString answer = ui::InputBox(add ? QStringLiteral("Enter Value to add")
                                                    : QStringLiteral("Enter Value to Substract"),
                                                title, QStringLiteral("0"));
            const double v = vb::Val(*field) + (add ? 1 : -1) * vb::Val(answer);
            tpl.setText(*field, vb::CStr(v), name.constData(), idx);
            return 0;
        }
        if (numeric(control) || signToggle(control) || idx == -1) return G2().tXtN(keyAscii, *field);
    } catch (const vb::Error& e) {
        // The message carries the current MdlRoad::ErrLoc and the error's description, and the key
        // is swallowed.
        ui::MsgBox(QString::fromLatin1(control == u"txtCrgCam" ? "OrvaneMain-CrgCam" : "OrvaneMain-") +
                   QString::number(MdlRoad::ErrLoc) + QStringLiteral(", ") + e.description());
        return 0;
    }
    return keyAscii;
}

} // namespace edit
