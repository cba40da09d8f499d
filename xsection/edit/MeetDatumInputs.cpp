/*
 * Key handling of the meet-point and datum inputs: Enter in an offset box fills that side's level
 * box from the grid's G.R.L.s through meetLevelLookup, and the level and datum boxes filter
 * characters through G2().tXtN.
 */
#include "xsection/edit/MeetDatumInputs.h"

#include "core/MdlRoad.h"
#include "core/clsOrvaneG2.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplatePanel.h"

namespace edit {

using namespace design::gc;

QString meetLevelLookup(const ui::GridModel& g, bool left, const QString& offsetText, const QString& current) {
    const double wanted = vb::Val(offsetText);
    const QChar skip = left ? u'R' : u'L';
    QString level = current;
    for (int r = 1; r < g.rows(); ++r) {
        const QString side = g.text(r, Side).toUpper();
        // Compares the first letter of the side without regard to case: rows of the opposite side
        // are skipped, while rows with any other side text, or none, are searched by both sides.
        if (!side.isEmpty() && side.at(0) == skip) continue;
        // The two numbers must be exactly equal; a later match overwrites an earlier one.
        if (vb::Val(g.text(r, Offset)) == wanted) level = g.text(r, Grl);
    }
    return level;
}

InputKeyResult meetOffsetKeyPress(design::TemplatePanel& tpl, const ui::GridModel& g, bool left, int keyAscii) {
    InputKeyResult out;
    out.keyAscii = keyAscii;
    if (keyAscii == ui::key::Return) {
        // The focus is chosen before the lookup, so it moves even when the lookup raises and a
        // message is shown.
        out.focus = left ? InputKeyResult::Focus::LeftLevel : InputKeyResult::Focus::RightLevel;
        try {
            QString& level = left ? tpl.txtLrl : tpl.txtRrl;
            const QString found = meetLevelLookup(g, left, left ? tpl.txtLOft : tpl.txtROft, level);
            tpl.setText(level, found, left ? "txtLrl" : "txtRrl");
        } catch (const vb::Error& e) {
            ui::MsgBox(QString::fromLatin1(left ? "OrvaneMain-LOft-" : "OrvaneMain-ROft-") +
                       QString::number(MdlRoad::ErrLoc) + QStringLiteral(", ") + e.description());
        }
    } else if (keyAscii == ui::key::Back && !left && tpl.txtROft.isEmpty()) {
        out.focus = InputKeyResult::Focus::LeftLevel;
    }
    return out;
}

int meetLevelKeyPress(const QString& currentText, int keyAscii) { return G2().tXtN(keyAscii, currentText); }

int datumKeyPress(design::TemplatePanel& tpl, int keyAscii, const std::function<void()>& findDatum) {
    if (keyAscii == 'g' || keyAscii == 'G') {
        if (findDatum) findDatum();
    }
    // Backspace trims txtDtm here, then falls through to the range test.
    if (keyAscii == ui::key::Back && !tpl.txtDtm.isEmpty()) tpl.setTxtDtm(tpl.txtDtm.left(tpl.txtDtm.size() - 1));
    // Codes outside 46 to 58, including "g" after findDatum has run, return 0 so the box ignores
    // them.
    if (keyAscii < 46 || keyAscii > 58) return 0;
    return G2().tXtN(keyAscii, tpl.txtDtm);
}

} // namespace edit
