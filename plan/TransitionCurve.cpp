/*
 * Designs a horizontal curve with transitions at both ends from the radius, two bearings and the
 * design speed. calculate checks its inputs in a fixed order and stops at the first bad one,
 * naming the box to focus. Otherwise it writes the derived values into the labels and keeps the
 * working values. designTable reuses them, so it answers only after a calculate whose arc came out
 * non-negative.
 */
#include "plan/TransitionCurve.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <cmath>

namespace plan {

namespace {

double tanD(float degrees) { return std::tan(double(G2().dTor(degrees))); }
double cosD(float degrees) { return std::cos(double(G2().dTor(degrees))); }
double sinD(float degrees) { return std::sin(double(G2().dTor(degrees))); }

QString three(float v) { return vb::Format(v, u"#0.000"); }
QString rounded(double v) { return vb::CStr(vb::Round(v, 3)); }

} // namespace

QString negativeArcMessage() {
    return QStringLiteral("Length of circular ARC is negative so Increase Radius or Decrease Speed..");
}

QString superelevationText(double v, double r) {
    const double e = v * v / (r * 225) * 100;
    // A zero radius divides to infinity and raises Overflow instead of giving a text.
    if (!std::isfinite(e)) vb::raise(vb::err::Overflow);
    const QString text = G2().FmT(float(e), 3);
    // Capped at 7 percent: v = 60, r = 100 gives 3600 / 22500 × 100 = 16, shown as 7.
    return vb::Val(text) > 7 ? QStringLiteral("7") : text;
}

CurveOutcome CurveDesign::calculate(const CurveInputs& in, CurveLabels& labels) {
    CurveOutcome out;
    const double r0 = vb::Val(in.txtRadius);
    if (r0 < 10) {
        out.message = QStringLiteral("Radius is invalid...");
        out.focus = CurveFocus::Radius;
        return out;
    }
    // A whole circle is north again: the polyline pick writes 360 for a leg
    // just west of north.
    const auto bearing = [](const QString& text) {
        const double b = vb::Val(text);
        return b == 360 ? 0.0 : b;
    };
    const double b1 = bearing(in.txtFB1), b2 = bearing(in.txtFB2);
    for (auto [b, focus] : {std::pair{b1, CurveFocus::Bearing1}, std::pair{b2, CurveFocus::Bearing2}}) {
        if (b < 0 || b >= 360) {
            out.message = QStringLiteral("Bearing is invalid: give a bearing from 0 to below 360...");
            out.focus = focus;
            return out;
        }
    }
    // With both bearings from 0 to below 360, this reaches 180 only when they are equal; 30 and
    // 250 give |180 - 220| = 40.
    const double delta = std::fabs(180 - std::fabs(b1 - b2));
    // The angle is shown even when refused, and the working delta is read back from this text.
    labels.lblAngle = vb::CStr(delta);
    if (delta >= 180) {
        out.message = QStringLiteral("Deviation angle is invalid: the road turns straight back at the apex...");
        out.focus = CurveFocus::Bearing2;
        return out;
    }
    if (!(vb::Val(in.txtV) > 0)) {
        out.message = QStringLiteral("Velocity is invalid...");
        out.focus = CurveFocus::Speed;
        return out;
    }
    CurveWorking w;
    w.V = int(vb::Round(vb::Val(in.txtV), 0));
    w.R = float(vb::Val(in.txtRadius));
    w.delta = float(vb::Val(labels.lblAngle));
    const double V = w.V;
    w.C = float(80.0 / (V + 75));
    // The factor 80 / (V + 75) is held between 0.5 and 0.8; V = 60 gives about 0.593.
    if (w.C < 0.5f) w.C = 0.5f;
    if (w.C > 0.8f) w.C = 0.8f;
    w.Ls = float(0.0215 * V * V * V / (double(w.R) * double(w.C)));
    if (in.chkLsFormula) {
        const double L2 = 2.15 * V * V / double(w.R);
        // With the check, Ls is at least 2.15V²/R: V = 60 and R = 100 give 78.4 from the first
        // formula against 77.4, so 78.4 stays.
        if (double(w.Ls) < L2) w.Ls = float(L2);
    }
    w.S = float(double(w.Ls) * w.Ls / (24.0 * w.R));
    w.Ts = float((double(w.R) + w.S) * tanD(w.delta / 2) + w.Ls / 2.0);
    w.Es = float((double(w.R) + w.S) / cosD(w.delta / 2) - w.R);
    w.theta = float(double(w.Ls) * 28.65 / w.R);
    // θ is in degrees (28.65 is about 90/π), and the arc's angle goes negative once 2θ exceeds the
    // deviation. V = 60, R = 100 and Δ = 40 give θ about 22.4 and a negative Lc.
    w.deltaC = w.delta - 2 * w.theta;
    w.Lc = float(3.14159265358979 / 180 * w.R * w.deltaC);
    w.K = w.Ls / 2;
    labels.lblLc = three(w.Lc);
    labels.lblLs = three(w.Ls);
    labels.lblS = three(w.S);
    labels.lblTs = three(w.Ts);
    labels.lblEs = three(w.Es);
    labels.lblK = three(w.K);
    labels.lblThita = three(w.theta);
    labels.lblDc = three(w.deltaC);
    if (labels.txtApexChn.isEmpty())
        labels.txtApexChn = G2().FtoS((vb::Int(double(w.Ts) / 1000) + 1) * 1000, in.kmDigits);
    // Chainages in double precision: single precision loses millimetres from 10 km on.
    const double A = G2().StoF(labels.txtApexChn);
    const double SC = A - w.Ts, EC = A + w.Ts, NC = SC + 2.0 * w.Ls + w.Lc;
    labels.lblSC = rounded(SC);
    labels.lblEC = rounded(EC);
    labels.lblNC = rounded(NC);
    working_ = w;
    // The working values are kept even for a negative arc, but the design table stays refused.
    available_ = w.Lc >= 0;
    out.calculated = true;
    out.designTable = available_;
    if (!available_) out.message = negativeArcMessage();
    return out;
}

std::optional<DesignTableLabels> CurveDesign::designTable(const CurveLabels& labels, const DesignTableInputs& in,
                                                          QString* message) const {
    if (vb::Val(labels.lblLc) < 0) {
        *message = negativeArcMessage();
        return std::nullopt;
    }
    if (!available_ || !working_) {
        *message = QStringLiteral("Calculate the curve on screen 1st...");
        return std::nullopt;
    }
    DesignTableLabels d;
    d.lblRadius = in.txtRadius;
    d.lblEC = labels.lblEC;
    d.lblNC = labels.lblNC;
    d.lblSC = labels.lblSC;
    d.lblLc = labels.lblLc;
    d.lblLs = labels.lblLs;
    d.lblRW = in.txtRW;
    d.lblBB = in.txtFB1;
    d.lblFB = in.txtFB2;
    d.lblSElev = superelevationText(vb::Val(in.txtV), vb::Val(in.txtRadius));
    const CurveWorking& w = *working_;
    // alpha is the arc's central angle in degrees, from which the chord is 2R·sin(alpha/2).
    const float alpha = float(double(w.Lc) * 360 / (double(w.R) * 6.28318530717958));
    d.lblJiva = vb::CStr(vb::Round(2.0 * w.R * sinD(alpha / 2), 3));
    d.lblNorCamber = in.txtNCam;
    return d;
}

} // namespace plan
