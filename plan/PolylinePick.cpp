/*
 * Turns the vertices of a picked lightweight polyline into apex rows, one leg at a time. GetPLine
 * drives the whole pick. It walks the selection and asks for a start chainage for each polyline.
 * It checks the pick with pickRefusal before any row is built and stops at the first cancel or
 * refusal.
 */
#include "plan/PolylinePick.h"

#include "core/ChainageText.h"
#include "core/ValueRange.h"
#include "core/clsOrvaneG2.h"
#include "plan/ApexGrid.h"
#include "platform/cad/Entities.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/cad/PickService.h"
#include "platform/ui/Texts.h"

#include <cmath>

namespace plan {

int legLength(double dE, double dN) { return int(vb::Round(std::sqrt(dE * dE + dN * dN), 0)); }

double legBearing(double dE, double dN) {
    // Legs along an axis skip atan, where dE/dN would divide by zero; a zero-length leg falls into
    // the first test and gets 180.
    if (dE == 0) return dN > 0 ? 0 : 180;
    if (dN == 0) return dE > 0 ? 90 : 270;
    // Rounding comes before the quadrant shift: for dE = -0.01 and dN = 100, atan gives about
    // -0.006, which rounds to zero and then becomes 360.
    const double a = vb::Round(std::atan(dE / dN) * 180 / 3.14159265358979, 1);
    if (dE > 0 && dN > 0) return a;
    if (dE < 0 && dN > 0) return a + 360;
    // The southern quadrants: dE = 1, dN = -1 gives -45 + 180 = 135, and dE = -1, dN = -1 gives 45
    // + 180 = 225.
    return a + 180;
}

std::vector<PickedApex> apexesFromVertices(const std::vector<double>& xy, const QString& startChainage,
                                           int kmDigits) {
    std::vector<PickedApex> rows;
    const size_t n = xy.size() / 2;
    if (n == 0) return rows;
    rows.push_back({QStringLiteral("1"), startChainage, QStringLiteral("--"), {}, {}});
    for (size_t k = 0; k + 1 < n; ++k) {
        const double dE = xy[2 * k + 2] - xy[2 * k], dN = xy[2 * k + 3] - xy[2 * k + 1];
        const int d = legLength(dE, dN);
        const double b = legBearing(dE, dN);
        rows[k].FB = vb::CStr(b);
        PickedApex next;
        next.Apex = QString::number(k + 2);
        // Each chainage adds the rounded leg to the previous row's chainage, so rounding happens
        // per leg. Vertices (0,0) and (3,4) give F.B. 36.9 on row 1, and Dist 5 with B.B. 216.9 on
        // row 2.
        next.Chainage = G2().FtoS(G2().StoF(rows[k].Chainage) + d, kmDigits);
        next.Dist = QString::number(d);
        next.BB = vb::CStr(vb::Round(b < 180 ? b + 180 : b - 180, 4));
        rows.push_back(next);
    }
    return rows;
}

QString pickRefusal(const std::vector<double>& xy, const QString& startChainage, int kmDigits) {
    const core::CheckedChainage start =
        core::checkChainage(startChainage, kmDigits, QStringLiteral("\"Starting Chainage\""));
    if (!start.chainage) return start.message;
    if (const QString beyond = core::vertexBeyondCoordinates(xy, 2); !beyond.isEmpty())
        return beyond + QStringLiteral(": nothing is calculated.");
    double length = G2().StoF(*start.chainage);
    // This sums unrounded legs, so it can differ slightly from the chainages the rows will carry.
    for (size_t k = 0; k + 1 < xy.size() / 2; ++k)
        length += std::hypot(xy[2 * k + 2] - xy[2 * k], xy[2 * k + 3] - xy[2 * k + 1]);
    if (!core::inRange(length, core::kChainage))
        return QStringLiteral("The polyline would run beyond the chainage 9999-999.999: nothing is calculated.");
    return {};
}

void fillGridFromPick(ui::GridModel& g, const std::vector<PickedApex>& rows) {
    const bool shown = g.isVisible();
    g.setVisible(false);
    // Shrinking to two rows drops every old row below row 1, so row 1's B.B. survives; the grid
    // keeps at least two rows even with no vertices.
    g.setRows(2);
    g.setRows(std::max<int>(2, int(rows.size()) + 1));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        const PickedApex& p = rows[i];
        g.setText(r, ac::SrNo, QString::number(r));
        g.setText(r, ac::Apex, p.Apex);
        g.setText(r, ac::Chainage, p.Chainage);
        g.setText(r, ac::Dist, p.Dist);
        g.setText(r, ac::FB, p.FB);
        if (r > 1) g.setText(r, ac::BB, p.BB);
    }
    g.setVisible(shown);
}

QString noPolylineMessage() { return QStringLiteral("No polyline was picked: select the polyline of the road..."); }

int GetPLine(cad::Document& doc, ui::GridModel& grid, const QString& offeredChainage, int kmDigits) {
    int done = 0;
    for (cad::Entity* e : cad::selectOnScreen(doc)) {
        // The name test guards the static_cast below: only entities reporting this name are
        // treated as LWPolyline.
        if (e->EntityName().compare(QStringLiteral("acdbpolyline"), Qt::CaseInsensitive) != 0) continue;
        try {
            cad::checkPickedVertices(size_t(static_cast<const cad::LWPolyline*>(e)->NumberOfVertices()));
        } catch (const vb::Error& error) {
            ui::MsgBox(error.description());
            // A bad vertex count is only reported, and the next selected entity is still tried.
            continue;
        }
        const QString offered = offeredChainage.isEmpty() ? QStringLiteral("00-000") : offeredChainage;
        const QString start = ui::InputBox(ui::text::kEnterStartChainage, QStringLiteral("Chainage"), offered);
        if (start.isEmpty()) {
            ui::MsgBox(ui::text::kProcessCancelled);
            return done;
        }
        const std::vector<double> xy = e->Coordinates();
        if (const QString refusal = pickRefusal(xy, start, kmDigits); !refusal.isEmpty()) {
            ui::MsgBox(refusal);
            return done;
        }
        // Each accepted polyline refills the whole grid, so with several in one selection only the
        // last one stays.
        fillGridFromPick(grid, apexesFromVertices(xy, start, kmDigits));
        ++done;
    }
    ui::MsgBox(done > 0 ? QStringLiteral("All Bearings are Calculated.") : noPolylineMessage());
    return done;
}

} // namespace plan
