/*
 * Checks the centre-line settings and a picked 3D polyline, then writes the polyline into the
 * centre-line grid and reads the stations back from it. pickCentreLine runs the chain: pick on
 * screen, keep the last 3D polyline, get any refusal from polylineRefusal before the grid is
 * touched, then call fillCentreGridFromPolyline and midFromCentreGrid. A refused pick therefore
 * leaves the grid unchanged. Coordinates travel as a flat list of x, y, z per vertex.
 */
#include "survey/CentreLinePick.h"

#include "survey/CentreLine.h"
#include "survey/SurveyGrids.h"
#include "core/ChainageText.h"
#include "core/ValueRange.h"
#include "core/clsOrvaneG2.h"
#include "platform/cad/Document.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/cad/PickService.h"

#include <cmath>

namespace survey {
namespace {

// Always four decimals: 1.5 becomes "1.5000".
QString coordinate(double v) { return vb::Format(v, u"#0.0000"); }

} // namespace

QString checkCentreLineSettings(const CentreLineSettings& settings) {
    // Both are read by their leading number ("5m" is 5); none reads 0.
    const core::CheckedNumber step = core::checkLeadingNumber(
        settings.roundStep, core::kDistance, QStringLiteral("\"Chainage Round :\""), core::NoNumber::ReadsZero);
    // A step that reads as a number but is not above 0 gets its own message. Otherwise the first
    // failing check's message is returned and later checks are not run.
    if (step && !(*step.value > 0)) return QStringLiteral("Select Chainage Round more than 0...");
    if (!step) return step.message;
    const core::CheckedNumber minimum = core::checkLeadingNumber(
        settings.minDistance, core::kDistance, QStringLiteral("\"Min.Dist\""), core::NoNumber::ReadsZero);
    if (!minimum) return minimum.message;
    const core::CheckedChainage start =
        core::checkChainage(settings.startChainage, 2, QStringLiteral("\"Starting Chainage\""));
    if (!start.chainage) return start.message;
    return {};
}

QString polylineRefusal(const std::vector<double>& xyz, const CentreLineSettings& settings) {
    // The sum starts at the start chainage, so the range test applies to the last vertex's
    // chainage, not to the polyline's length alone.
    double length = G2().StoF(settings.startChainage);
    if (const QString beyond = core::vertexBeyondCoordinates(xyz, 3); !beyond.isEmpty())
        return beyond + QStringLiteral(": the centre line is as it was.");
    // Term k is the leg from vertex k-1 to vertex k. With fewer than two vertices, only the start
    // chainage is tested.
    for (size_t k = 1; k < xyz.size() / 3; ++k)
        length += legLength(xyz[3 * k] - xyz[3 * k - 3], xyz[3 * k + 1] - xyz[3 * k - 2],
                            xyz[3 * k + 2] - xyz[3 * k - 1], settings.withZ);
    if (!core::inRange(length, core::kChainage))
        return QStringLiteral("The polyline would run beyond the chainage 9999-999.999: the centre line is as it was.");
    return {};
}

void fillCentreGridFromPolyline(ui::GridModel& grid, const std::vector<double>& xyz, const CentreLineSettings& settings) {
    const size_t n = xyz.size() / 3;
    // The step and minimum are read by their leading numbers, as checkCentreLineSettings reads
    // them. This function expects those settings to have been checked first.
    const double step = core::leadingNumber(settings.roundStep).value.value_or(0);
    const double minDistance = core::leadingNumber(settings.minDistance).value.value_or(0);
    double running = G2().StoF(settings.startChainage);
    grid.setVisible(false);
    grid.setRows(1);
    // One data row is kept even for a polyline with no vertices.
    grid.setRows(int(std::max<size_t>(n, 1)) + 1);
    double bearing = 0;
    for (size_t k = 0; k < n; ++k) {
        const int row = int(k) + 1;
        const double x = xyz[3 * k], y = xyz[3 * k + 1], z = xyz[3 * k + 2];
        grid.setText(row, cc::Pnt, QString::number(row));
        grid.setText(row, cc::Noerthing, coordinate(x));
        grid.setText(row, cc::Easting, coordinate(y));
        grid.setText(row, cc::Z, coordinate(z));
        if (k == 0) {
            // Row 1 gets no Dist or Chn. Its ForeBr is written when the second vertex is
            // processed.
            grid.setText(row, cc::RnChn, settings.startChainage);
            continue;
        }
        const double dx = x - xyz[3 * k - 3], dy = y - xyz[3 * k - 2], dz = z - xyz[3 * k - 1];
        const double d = legLength(dx, dy, dz, settings.withZ);
        grid.setText(row, cc::Dist, G2().Fm3(float(d)));
        running += d;
        // The column shows the whole metres; the shown chainage snaps; the
        // running length goes on as measured.
        grid.setText(row, cc::Chn, G2().FtoS(vb::Round(running), 3));
        // Example with step 10 and minimum distance 3: a running 48.2 snaps to 50 (1.8 off) and
        // shows 50. A running 46.5 is 3.5 off 50 and shows 46.5. Under the default rounding mode,
        // a halfway value such as 45 rounds to the even multiple, 40.
        const double snapped = std::nearbyint(running / step) * step;
        grid.setText(row, cc::RnChn, G2().FtoS(std::abs(snapped - running) <= minDistance ? snapped : running, 2));
        // The bearing is carried so coincident vertices repeat the previous leg's bearing. It goes
        // on the row the segment leaves, so the last row gets none.
        bearing = legBearing(dx, dy, bearing);
        grid.setText(row - 1, cc::ForeBr, G2().Fm2(float(bearing)));
    }
    grid.setVisible(true);
}

std::vector<MidRow> midFromCentreGrid(const ui::GridModel& grid) {
    std::vector<MidRow> out;
    out.reserve(size_t(grid.rows()));
    // Every data row is read, blank ones included. The bearing field is left 0.
    for (int r = 1; r < grid.rows(); ++r)
        out.push_back({vb::Val(grid.text(r, cc::Noerthing)), vb::Val(grid.text(r, cc::Easting)),
                       vb::Val(grid.text(r, cc::Z)), vb::Val(grid.text(r, cc::Dist)), grid.text(r, cc::RnChn), 0});
    return out;
}

// Lowering the name first makes the match ignore letter case.
bool is3DPolyline(const cad::Entity& entity) { return entity.EntityName().toLower() == u"acdb3dpolyline"; }

CentreLinePick pickCentreLine(cad::Document& document, const CentreLineSettings& settings, ui::GridModel& grid) {
    const std::vector<cad::Entity*> picked = cad::selectOnScreen(document);
    const cad::Entity* line = nullptr;
    int polylines = 0;
    // Each 3D polyline overwrites line, so the last one picked wins. polylines counts them all for
    // the message.
    for (const cad::Entity* e : picked)
        if (is3DPolyline(*e)) {
            line = e;
            ++polylines;
        }
    CentreLinePick out;
    if (!line) {
        out.message = QStringLiteral("No 3D polyline was picked: the centre line is as it was.");
        return out;
    }
    const std::vector<double> xyz = line->Coordinates();
    cad::checkPickedVertices(xyz.size() / 3);
    out.message = polylineRefusal(xyz, settings);
    if (!out.message.isEmpty()) return out;
    fillCentreGridFromPolyline(grid, xyz, settings);
    out.Mid = midFromCentreGrid(grid);
    out.taken = true;
    // The chainage reported is the RnChn text of the last grid row, which is the last vertex's
    // shown chainage.
    out.message = kCentreLineDone + QStringLiteral("\r\n%1 vertices, to chainage %2.")
                                        .arg(xyz.size() / 3)
                                        .arg(grid.text(grid.rows() - 1, cc::RnChn));
    if (polylines > 1)
        out.message += QStringLiteral("\r\n%1 3D polylines were picked: the last one is the centre line.").arg(polylines);
    // Whatever was picked but is not a 3D polyline is only counted here.
    if (int(picked.size()) > polylines)
        out.message += QStringLiteral("\r\n%1 other entities passed over.").arg(int(picked.size()) - polylines);
    return out;
}

} // namespace survey
