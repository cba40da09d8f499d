/*
 * Works out the road crust outline from the template and layer panels and draws it on the sheet.
 * pavementOutline adds up the ticked thicknesses of rows 0 to 9 into T, keeping each row's top and
 * bottom depth. It then builds seven points outward from the crown using the camber percentages
 * and the shoulder slope. drawPavementLayers draws that outline and then the three layer groups,
 * measuring depths down from the outline's heights at the carriageway edges. Each area text is
 * placed from run.textPoint, the position of the text before it.
 */
#include "xsection/draw/PavementLayers.h"

#include "platform/cad/Document.h"
#include "platform/vb/Vb.h"
#include "xsection/design/LayerPanel.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplatePanel.h"
#include "xsection/draw/DrawRun.h"

namespace draw {

namespace {

// A right-hand camber box; with Mirror ticked it holds the left-hand value.
double sideValue(const design::TemplatePanel& tpl, const QString (&box)[2], int side) {
    // Side 0 reads box[0]. Side 1 reads box[1], or box[0] when Mirror is ticked.
    return vb::Val(side == 1 && !tpl.chkMirror ? box[1] : box[0]);
}

double shoulderSlope(const design::LayerPanel& layers) {
    const double k = vb::Val(layers.cboShldSlp);
    // A slope of 0 or an unreadable box falls back to 2.
    return k == 0 ? 2.0 : k;
}

} // namespace

PavementOutline pavementOutline(const design::TemplatePanel& tpl, const design::LayerPanel& layers, double C,
                                double s, double datum, double frlCentre) {
    PavementOutline o;
    // Unticked rows add nothing and keep top and bottom at 0. Row 0 ticked at 0.04 and row 2 at
    // 0.25 give bottom[0] 0.04, top[2] 0.04, bottom[2] 0.29 and T 0.29.
    for (int i = 0; i < 10; ++i) {
        if (!layers.rows[i].chkLayer) continue;
        o.top[size_t(i)] = o.T;
        o.T += vb::Val(layers.rows[i].txtLyrH);
        o.bottom[size_t(i)] = o.T;
    }
    const double T = o.T;
    const double k = shoulderSlope(layers);
    const double cw0 = sideValue(tpl, tpl.txtCamWt, 0), cw1 = sideValue(tpl, tpl.txtCamWt, 1);
    const double c0 = sideValue(tpl, tpl.txtCrgCam, 0), c1 = sideValue(tpl, tpl.txtCrgCam, 1);
    const double h0 = sideValue(tpl, tpl.txtSldCam, 0), h1 = sideValue(tpl, tpl.txtSldCam, 1);
    // With up = 1 a side rises outward from the crown; with -1 it falls.
    const double up0 = tpl.optL(0) ? 1 : -1, up1 = tpl.optL(1) ? 1 : -1;
    const double LW = vb::Val(tpl.txtLW), RW = vb::Val(tpl.txtRW);

    auto& O = o.O;
    // The crown sits T above the centre F.R.L.: with s 1, F.R.L. 101.2, datum 100 and T 0.29 it is
    // at Y 1.49.
    O[3] = {C, s * (frlCentre - datum + T)};
    O[2] = {C - s * cw0, 0};
    // Carriageway width 3.5 at 2.5% with up0 -1 drops 0.0875, which puts O2 at Y 1.4025.
    O[2].setY(O[3].y() + up0 * (O[3].x() - O[2].x()) * c0 / 100);
    O[0] = {C - s * LW, 0};
    // O1 lies T × k inside the formation edge, so the outer face runs k across for each unit down.
    // O0 is then set T below O1.
    O[1] = {O[0].x() + s * T * k, 0};
    O[1].setY(O[2].y() + up0 * (O[2].x() - O[1].x()) * h0 / 100);
    O[0].setY(O[1].y() - s * T);
    O[4] = {C + s * cw1, 0};
    O[4].setY(O[3].y() + up1 * (O[4].x() - O[3].x()) * c1 / 100);
    O[6] = {C + s * RW, 0};
    O[5] = {O[6].x() - s * T * k, 0};
    O[5].setY(O[4].y() + up1 * (O[5].x() - O[4].x()) * h1 / 100);
    O[6].setY(O[5].y() - s * T);
    return o;
}

void drawPavementLayers(DrawRun& run) {
    const design::LayerPanel& layers = run.s.layers;
    const double C = run.centreX;
    const double s = run.sheet;
    PavementOutline o;
    run.step([&] {
        o = pavementOutline(run.s.tpl, layers, C, s, run.datum, design::num(run.s.grid, 1, design::gc::Frl));
    });
    // Without any crust thickness nothing is drawn, and that includes the area texts.
    if (o.T == 0) return;
    const auto& O = o.O;
    const auto& row = [&](int i) -> const design::LayerRow& { return layers.rows[i]; };
    auto WL = [&](int i) { return vb::Val(row(i).txtLyrWL); };
    auto WR = [&](int i) { return vb::Val(row(i).txtLyrWR); };
    auto line = [&](std::vector<double> xy, int i) {
        run.step([&] {
            cad::LWPolyline* p = run.polyline(xy);
            // Index -1, or a layer colour that resolves to ByLayer, leaves the polyline in the
            // layer's colour.
            const int c = i < 0 ? cad::ColorByLayer : colourNumber(row(i).txtLColor);
            if (p && c != cad::ColorByLayer) p->setColor(c);
        });
    };
    // The area column: the top layer's text starts it at y 3.0, every other
    // text stands 0.4 below the text before it.
    auto columnText = [&](const QString& t, bool starts) {
        // The first text starts at Y 3.0; every later one is 0.4 below the last single-line text,
        // wherever that text was drawn.
        run.step([&] { run.text(t, {0.2, starts ? 3.0 : run.textPoint.y - 0.4, 0}); });
    };
    auto areaText = [&](int i, bool starts) {
        if (!layers.chkArea) return;
        columnText(vb::Trim(row(i).txtLay) + QStringLiteral(" Area = ") + vb::Trim(row(i).lblArea) +
                       QStringLiteral(" Sqm."),
                   starts);
    };

    // The outline, in row 0's colour.
    std::vector<double> outline;
    for (const QPointF& p : O) outline.insert(outline.end(), {p.x(), p.y()});
    line(outline, 0);

    // lowestUpper is the last ticked row from 0 to 7. The full-length layers use its widths as
    // their ends.
    int lowestUpper = -1;
    for (int i = 0; i <= 7; ++i) {
        if (!row(i).chkLayer) continue;
        const double l = C - s * WL(i), r = C + s * WR(i);
        const double t = s * o.top[size_t(i)], b = s * o.bottom[size_t(i)];
        if (lowestUpper < 0) {
            // The first ticked upper layer gets only two verticals, running from the edge heights
            // down to its bottom depth.
            line({l, O[2].y(), l, O[2].y() - b}, i);
            line({r, O[4].y(), r, O[4].y() - b}, i);
            areaText(i, true);
        } else {
            // A lower upper layer gets a top line at its top depth that follows the camber through
            // the crown, with verticals down to its bottom.
            line({l, O[2].y() - b, l, O[2].y() - t, C, O[3].y() - t, r, O[4].y() - t, r, O[4].y() - b}, i);
            areaText(i, false);
        }
        lowestUpper = i;
    }

    // The shoulder text is written even when area texts are off, 0.4 below the last text.
    columnText(QStringLiteral("Shoulder Area = ") + vb::Trim(layers.rows[design::LayerPanel::ShoulderRow].lblArea) +
                   QStringLiteral(" Sqm."),
               false);

    const double k = shoulderSlope(layers);
    const double h0 = sideValue(run.s.tpl, run.s.tpl.txtSldCam, 0);
    const double h1 = sideValue(run.s.tpl, run.s.tpl.txtSldCam, 1);
    for (int i = 8; i <= 9; ++i) {
        if (!row(i).chkLayer) continue;
        const double t = s * o.top[size_t(i)];
        // The ends of the lowest upper layer; without one, the carriageway
        // edges of the outline.
        const double XL = lowestUpper >= 0 ? C - s * WL(lowestUpper) : O[2].x();
        const double XR = lowestUpper >= 0 ? C + s * WR(lowestUpper) : O[4].x();
        // The ends move out along the outer faces, by the layer's depth times the slope.
        const double xa = O[1].x() - t * k;
        const double xb = O[5].x() + t * k;
        // The ends fall by the shoulder camber over the run beyond the layer end: XL 8.5, xa 6.0
        // and h0 4 give 0.1 lower.
        const double ya = (O[2].y() - t) - (XL - xa) * h0 / 100;
        const double yb = (O[4].y() - t) - (xb - XR) * h1 / 100;
        line({xa, ya, XL, O[2].y() - t, C, O[3].y() - t, XR, O[4].y() - t, xb, yb}, -1);
        areaText(i, false);
    }

    for (int i = 10; i <= 14; ++i) {
        if (!row(i).chkLayer) continue;
        const double l = C - s * WL(i), r = C + s * WR(i);
        // Widening layers get verticals through the full crust depth.
        line({l, O[2].y(), l, O[2].y() - s * o.T}, i);
        line({r, O[4].y(), r, O[4].y() - s * o.T}, i);
        areaText(i, false);
    }
}

} // namespace draw
