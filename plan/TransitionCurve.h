#pragma once
// The transition-curve design of the horizontal-curve window: a circular arc
// of radius R between two equal transition curves at one apex, computed from
// the radius, the design speed and the two bearings that meet at the apex, and
// the values it hands to the setting-out table.
#include <QString>
#include <optional>

namespace plan {

// The texts of the window's boxes that the calculation reads.
struct CurveInputs {
    QString txtRadius;
    QString txtFB1;       // back bearing of the previous line
    QString txtFB2;       // fore bearing of the next line
    QString txtV;         // design speed, km/h
    bool chkLsFormula = true;   // the 2.15 V² / R length governs when longer
    int kmDigits = 2;
};

// The result labels and the apex chainage box, as the window shows them.
struct CurveLabels {
    QString lblAngle, lblLs, lblS, lblTs, lblEs, lblThita, lblDc, lblLc, lblK;
    QString lblSC, lblEC, lblNC;
    QString txtApexChn;
};

// The values of the last Calculate (single precision, as the design keeps them).
struct CurveWorking {
    float delta = 0, R = 0, C = 0, Ls = 0, S = 0, Ts = 0, Es = 0, theta = 0, deltaC = 0, Lc = 0, K = 0;
    int V = 0;
};

enum class CurveFocus { None, Radius, Bearing1, Bearing2, Speed };

struct CurveOutcome {
    bool calculated = false;   // every label was written
    QString message;           // a refusal, or the negative-arc notice
    CurveFocus focus = CurveFocus::None;
    bool designTable = false;  // Lc >= 0: the Design Table button is shown
};

// What the setting-out window receives from Design Table.
struct DesignTableLabels {
    QString lblRadius, lblEC, lblNC, lblSC, lblLc, lblLs, lblRW, lblBB, lblFB, lblSElev, lblJiva, lblNorCamber;
};

// The texts Design Table reads besides the labels of CurveLabels.
struct DesignTableInputs {
    QString txtRadius, txtV, txtRW, txtFB1, txtFB2, txtNCam;
};

// Calculate and the Design Table hand-off. The Design Table button works on the
// curve of the last Calculate only: moving to another record hides it until
// the next Calculate, so a chord of one curve never goes out with another's
// values.
class CurveDesign {
public:
    // Validates (radius at least 10, bearings from 0 to below 360, a deviation
    // below 180, a positive speed) and computes; labels a step has not reached
    // keep their texts. An empty apex chainage is filled with the first whole
    // kilometre beyond Ts.
    CurveOutcome calculate(const CurveInputs& in, CurveLabels& labels);
    void recordChanged() { available_ = false; }
    bool designTableAvailable() const { return available_; }
    const std::optional<CurveWorking>& working() const { return working_; }
    // The labels for the setting-out window, or a message: a negative arc, or
    // no Calculate of the curve on screen.
    std::optional<DesignTableLabels> designTable(const CurveLabels& labels, const DesignTableInputs& in,
                                                 QString* message) const;

private:
    std::optional<CurveWorking> working_;
    bool available_ = false;
};

QString negativeArcMessage();

// Superelevation in percent, v² / (225 r) × 100, as "#0.00", "7" above 7.
QString superelevationText(double v, double r);

} // namespace plan
