/*
 * Asks for the area the section should have, then either sets G.R.L. to F.R.L. at every reading of
 * the chosen kind (target 0) or moves the current reading's G.R.L. by one fixed step per pass,
 * calling host.checkSection after each pass so the area labels hold the new total. The host
 * supplies the lock state, edit mode, the check and Cal. The grid is hidden while it changes, and
 * a vb::Error shows it again before the message.
 */
#include "xsection/edit/AreaCorrection.h"

#include "core/MdlRoad.h"
#include "core/clsOrvaneG2.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/edit/LockedMessage.h"

#include <cmath>

namespace edit {

using namespace design::gc;

namespace {

// Upper bound on the passes of the stepping loop; it is also the count quoted in the failure
// message.
constexpr int kPasses = 15;

const QString& labelOf(const design::AreaLabels& l, AreaKind kind) { return kind == AreaKind::Cutting ? l.lblCT : l.lblFT; }

} // namespace

void correctArea(ui::GridModel& g, design::AreaLabels& labels, AreaCorrectionHost& host, AreaKind kind) {
    const bool cutting = kind == AreaKind::Cutting;
    try {
        const std::optional<QString> reply =
            ui::dialogs().input(cutting ? QStringLiteral("Enter Cutting Area: ") : QStringLiteral("Enter Filling Area: "),
                                QStringLiteral("Correction"), labelOf(labels, kind));
        // A cancelled dialog or a blank entry leaves everything untouched, without a message.
        if (!reply || vb::Trim(*reply).isEmpty()) return;
        bool ok = false;
        const double wanted = vb::Trim(*reply).toDouble(&ok);
        if (!ok || !std::isfinite(wanted)) {
            ui::MsgBox(QStringLiteral("Give the area as a number: \"") + *reply + QStringLiteral("\" is not one..."));
            return;
        }
        // Both sides are rounded to single precision before comparing, so an entry equal to the
        // shown label ends here before the lock check.
        const float target = design::sng(wanted);
        const float shown = design::sng(vb::Val(labelOf(labels, kind)));
        if (shown == target) return;

        if (host.isLocked()) {
            ui::MsgBox(lockedMessage());
            return;
        }
        const int r = g.row();
        // Row 0 is never treated as a reading (the loops start at 1), so without a reading row
        // selected nothing changes.
        if (r < 1) return;

        if (target == 0) {
            const QString question =
                QStringLiteral("Every reading with ") + (cutting ? QStringLiteral("cutting") : QStringLiteral("filling")) +
                QStringLiteral(" gets its G.R.L. equal to its F.R.L. Go on?");
            if (ui::MsgBox(question, ui::Buttons::YesNo, QStringLiteral("Correction")) != ui::Answer::Yes) return;
            // Edit may refuse, so edit mode is checked again after asking for it.
            if (!host.inEdit()) {
                host.edit();
                if (!host.inEdit()) return;
            }
            const int col = cutting ? Cuting : Filing;
            {
                ui::HiddenGrid hidden(g);
                // Only a reading with a height of the chosen kind: the other
                // column, and a reading without one, read "-" or "--".
                for (int k = 1; k < g.rows(); ++k) {
                    if (!(vb::Val(g.text(k, col)) > 0) || vb::Val(g.text(k, Frl)) == 0) continue;
                    g.setText(k, Grl, g.text(k, Frl));
                }
            }
            host.setCorrected();
            host.cal();
            g.setRow(r);
            return;
        }

        // A fifth of the gap, passed through G2().Rond with 0.005: from 10.97 shown to 12 wanted
        // the gap is 1.03, 0.206 before Rond. The sign follows the gap, so a smaller target gives
        // a negative step.
        const float step = G2().Rond(design::sng((double(target) - double(shown)) / 5.0), 0.005f);
        if (step == 0) {
            ui::MsgBox(QStringLiteral("The given area is too near the shown area (") + labelOf(labels, kind) +
                       QStringLiteral(") to be reached in steps of 0.005 m: nothing changed..."));
            return;
        }
        if (!host.inEdit()) {
            host.edit();
            if (!host.inEdit()) return;
        }
        // Copies of the grid and labels, restored when the target is not reached.
        const ui::GridModel before = g;
        const design::AreaLabels labelsBefore = labels;
        bool reached = false;
        for (int pass = 0; pass < kPasses && !reached; ++pass) {
            g.setVisible(false);
            g.setCurrent(r, Grl);
            const float level = design::sng(vb::Val(g.text(r, Grl)));
            // A positive step raises the ground for cutting and lowers it for filling; a negative
            // step does the reverse.
            const float moved = cutting ? level + step : level - step;
            g.setText(r, Grl, vb::CStr(G2().Rond(moved, 0.005f)));
            host.checkSection();
            const float now = design::sng(vb::Val(labelOf(labels, kind)));
            // Within one step of the target counts as reached, since a further pass could
            // overshoot by up to a step.
            reached = std::fabs(double(target) - double(now)) <= std::fabs(double(step));
        }
        if (!reached) {
            g = before;
            labels = labelsBefore;
            g.setVisible(true);
            ui::MsgBox(QStringLiteral("The area could not be brought to ") + vb::CStr(target) + QStringLiteral(" in ") +
                       QString::number(kPasses) + QStringLiteral(" steps of ") + vb::CStr(std::fabs(step)) +
                       QStringLiteral(" m: the section is left as it was..."));
            return;
        }
        g.setVisible(true);
        host.setCorrected();
        host.cal();
        g.setRow(r);
    } catch (const vb::Error& e) {
        g.setVisible(true);
        ui::MsgBox(QStringLiteral("OrvaneMain-") + QString::number(MdlRoad::ErrLoc) + QStringLiteral(", ") +
                   e.description());
    }
}

} // namespace edit
