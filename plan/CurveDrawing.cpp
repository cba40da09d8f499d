/*
 * Draws a transition curve in CAD model space from its result labels and two setting-out grids.
 * Both tangents are laid from the origin using bearings taken from the labels. Each transition
 * grid row becomes a polar offset from its tangent point, and the circular grid's rows are set out
 * from the end of the second transition along the long chord. Every entity goes on one new layer
 * that is made active first. Any vb::Error stops the drawing and is returned as the outcome's
 * message.
 */
#include "plan/CurveDrawing.h"

#include "core/clsOrvaneG2.h"
#include "platform/cad/Block.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <cmath>

namespace plan {

namespace {

struct XY {
    double x = 0, y = 0;
};

double rad(float degrees) { return double(G2().dTor(degrees)); }

// Bearings are measured clockwise from the +y axis: x grows with the sine and y with the cosine,
// so a bearing of 90° moves along +x.
XY along(XY from, double d, double bearing) { return {from.x + d * std::sin(bearing), from.y + d * std::cos(bearing)}; }

// Distance and angle off the base line of a grid row: (√(x² + y²), atan(y / x)).
std::pair<double, double> polar(const ui::GridModel& g, int r) {
    const double x = vb::Val(g.text(r, 1)), y = vb::Val(g.text(r, 2));
    // atan rather than atan2 keeps the angle within ±90°; a row with x 0 gets angle 0.
    return {std::sqrt(x * x + y * y), x == 0 ? 0.0 : std::atan(y / x)};
}

} // namespace

QString apexChainageLabel(const QString& apexChn) {
    // Example: 12345.6 rounds to 12346, which splits into "12/346".
    const double c = std::round(G2().StoF(apexChn));
    const double k = vb::Int(c / 1000);
    return vb::Format(k, u"#00") + QStringLiteral("/") + vb::Format(c - 1000 * k, u"000");
}

CurveDrawOutcome drawCurve(cad::Document& doc, const CurveDrawingInputs& in, const ui::GridModel& t,
                           const ui::GridModel& c) {
    CurveDrawOutcome out;
    try {
        cad::Layers& layers = doc.Layers();
        out.layer = layers.uniqueName(in.layer);
        // Runs before the new layer is added, so only layers that already exist are switched.
        for (const auto& l : layers) l->setLayerOn(l->Name() == QStringLiteral("0"));
        doc.setActiveLayer(layers.Add(out.layer));
        cad::ModelSpace& ms = doc.ModelSpace();
        auto polyline = [&](const std::vector<XY>& pts) {
            std::vector<double> xy;
            for (const XY& p : pts) xy.insert(xy.end(), {p.x, p.y});
            ms.AddLightWeightPolyline(xy)->setLayer(out.layer);
        };

        const float BB = float(vb::Val(in.lblBB)), FB = float(vb::Val(in.lblFB));
        const float Ts = float(vb::Val(in.lblTs));
        // a is the direction from the first tangent point to the apex, and b is the direction from
        // the second tangent point back to it; both are kept at or below 360.
        float a = BB + 180, b = FB + 180;
        if (a > 360) a -= 360;
        if (b > 360) b -= 360;
        const double ra = rad(a), rb = rad(b), rf = rad(FB);
        // The turn from the first tangent's direction to the second's:
        // clockwise when positive. side is -1 for a turn to the left, +1 to the right.
        double turn = std::fmod(double(FB) - double(a), 360.0);
        // Example: BB 200 gives a = 20, and FB 80 then gives a turn of 60, a right turn. FB 10
        // with a = 350 gives fmod -340, which is raised to 20.
        if (turn > 180) turn -= 360;
        if (turn <= -180) turn += 360;
        const double side = turn > 0 ? 1 : -1;

        const XY T1{0, 0};
        const XY A = along(T1, Ts, ra);
        const XY T2 = along(A, Ts, rf);
        polyline({T1, A});
        polyline({A, T2});

        std::vector<XY> first{T1}, second{T2};
        // Row 0 of each grid is its heading. The second transition uses rb with the offset angle
        // negated, so it mirrors the first.
        for (int k = 1; k < t.rows(); ++k) {
            const auto [d, delta] = polar(t, k);
            first.push_back(along(T1, d, ra + side * delta));
            second.push_back(along(T2, d, rb - side * delta));
        }
        polyline(first);
        polyline(second);
        const XY E1 = first.back(), E2 = second.back();

        // The long chord runs from the end of the second transition to the end of the first.
        const double chord = std::atan2(E1.x - E2.x, E1.y - E2.y);
        std::vector<XY> arc{E2};
        // The circular grid's last row is left out; the arc closes on E1 instead.
        for (int k = 1; k <= c.rows() - 2; ++k) {
            const auto [d, delta] = polar(c, k);
            const XY p = along(E2, d, chord + side * delta);
            ms.AddPoint({p.x, p.y, 0});
            arc.push_back(p);
        }
        arc.push_back(E1);
        polyline(arc);

        const double size = vb::Val(in.textSize);
        // An unreadable or non-positive size falls back to 0.5. With H at 0.5, the labels sit at x
        // 100 and y -1 to -9, and the values at x 109.
        const double H = size > 0 ? size : 0.5;
        const double step = 2 * H;
        const QString rows[9][2] = {{QStringLiteral("Curve No"), QStringLiteral("__")},
                                    {QStringLiteral("Apex Chn."), apexChainageLabel(in.txtApexChn)},
                                    {QStringLiteral("Deviation Angle"), in.lblAngle + QStringLiteral("%%d")},
                                    {QStringLiteral("Radius"), in.lblRadius},
                                    {QStringLiteral("Tangent Distance(Ts)"), in.lblTs},
                                    {QStringLiteral("Transition Length(Ls)"), in.lblLs},
                                    {QStringLiteral("Circular Length(Lc)"), in.lblLc},
                                    {QStringLiteral("Shift(S)"), in.lblS},
                                    {QStringLiteral("Apex Distance(Es)"), in.lblEs}};
        for (int i = 1; i <= 9; ++i) {
            ms.AddText(rows[i - 1][0], {100, -i * step, 0}, H);
            ms.AddText(rows[i - 1][1], {100 + 9 * step, -i * step, 0}, H);
        }
        // Set only once every step above has completed.
        out.drawn = true;
    } catch (const vb::Error& e) {
        out.message = e.description();
    }
    return out;
}

} // namespace plan
