/*
 * Builds the two setting-out grids of a transition curve and writes them out as comma-separated
 * lines. designSettingOut reads the curve's values from the texts of SettingOutInputs and checks
 * them. It fills the transition grid with offsets from the tangent and the circular grid with
 * offsets from the long chord. settingOutLines reads both grids back, so it exports whatever the
 * last design left in them.
 */
#include "plan/SettingOut.h"

#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

#include <cmath>

namespace plan {

namespace {

void heads(ui::GridModel& g, const QStringList& texts, const std::vector<int>& widths) {
    g.setCols(int(texts.size()));
    // Row 0 holds the heads, so at least one data row is kept; widths needs an entry for each
    // text.
    if (g.rows() < 2) g.setRows(2);
    for (int c = 0; c < texts.size(); ++c) {
        g.setText(0, c, texts[c]);
        g.setColWidth(c, widths[size_t(c)]);
    }
    g.setCurrent(1, 1);
}

QString round3(double v) { return vb::CStr(vb::Round(v, 3)); }

// A number as a text file line writes it: its sign or a blank, the digits and
// a blank.
QString asNumber(double v) {
    // -2.5 is written as "-2.5 " and 2.5 as " 2.5 ".
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + vb::CStr(std::fabs(v)) + QStringLiteral(" ");
}

QString joined(const ui::GridModel& g, int r) {
    QStringList cells;
    for (int c = 0; c < g.cols(); ++c) cells << g.text(r, c);
    return files::csvLine(cells);
}

} // namespace

void setUpSettingOutGrids(ui::GridModel& transition, ui::GridModel& circular) {
    heads(transition,
          {QStringLiteral("SNo"), QStringLiteral("X-Dist"), QStringLiteral("Y-Dist"), QStringLiteral("SupElv"),
           QStringLiteral("RWidth")},
          {400, 700, 700, 700, 700});
    heads(circular, {QStringLiteral("SNo"), QStringLiteral("X-Dist"), QStringLiteral("Y-Dist")}, {400, 700, 700});
}

SettingOutOutcome designSettingOut(SettingOutInputs& in, ui::GridModel& t, ui::GridModel& c) {
    SettingOutOutcome out;
    // An empty or non-numeric interval reads 0 and is replaced here, so the caller's box shows the
    // default.
    if (vb::Val(in.cboCurInterval) == 0) in.cboCurInterval = QStringLiteral("5.00");
    const float I = float(vb::Val(in.cboCurInterval));
    const double R = vb::Val(in.lblRadius), Ls = vb::Val(in.lblLs);
    const float C = float(vb::Val(in.lblJiva));
    const double e = vb::Val(in.lblSElev), Nc = vb::Val(in.lblNorCamber), W = vb::Val(in.lblRW),
                 E = vb::Val(in.cboEW);
    if (!(I > 0)) {
        out.message = QStringLiteral("Offset Interval is invalid: give a positive interval...");
        return out;
    }
    // The negated tests also refuse values that read NaN. Half the chord above R means the chord
    // exceeds the diameter, and the square root below would then be negative.
    if (!(R > 0) || !(Ls > 0) || !(C > 0) || double(C) / 2 > R) {
        out.message = QStringLiteral("Radius, transition length and chord length do not make a curve: "
                                     "design the curve again...");
        return out;
    }
    // Whole steps only: Ls = 42 with I = 5 gives n = 8 points from 5 to 40, then the end row at
    // 42, so 10 rows with the heads.
    const double n = vb::Int(Ls / I), m = vb::Int(double(C / I));
    if (n > MaxSettingOutRows || m > MaxSettingOutRows) {
        out.message = QStringLiteral("Offset Interval is too small: a table may have at most %1 rows...")
                          .arg(MaxSettingOutRows);
        return out;
    }

    const bool tShown = t.isVisible(), cShown = c.isVisible();
    t.setVisible(false);
    c.setVisible(false);
    t.setRows(int(n) + 2);
    for (int i = 1; i <= int(n); ++i) {
        const float x = float(i) * I;
        t.setText(i, 0, QString::number(i));
        t.setText(i, 1, vb::CStr(x));
        // Cubic-parabola offset x³/(6R·Ls); at x = Ls it becomes the end row's Ls²/(6R).
        t.setText(i, 2, round3(double(x) * x * x / (6 * R * Ls)));
        // Superelevation runs linearly from -Nc at the tangent point to e at x = Ls, and the width
        // from W to W + E.
        const float sup = float((e + Nc) * x / Ls - Nc);
        t.setText(i, 3, vb::CStr(vb::Round(sup, 3)));
        t.setText(i, 4, vb::Format(W + E * x / Ls, u"#0.00"));
    }
    const int end = int(n) + 1;
    t.setText(end, 0, QString::number(end));
    t.setText(end, 1, vb::CStr(Ls));
    t.setText(end, 2, round3(Ls * Ls / (6 * R)));
    t.setText(end, 3, in.lblSElev);
    t.setText(end, 4, vb::Format(W + E, u"#0.00"));

    const double half = double(C) / 2;
    // M is the mid-ordinate, the arc's distance from the chord at its middle.
    const double M = R - std::sqrt(R * R - half * half);
    c.setRows(int(m) + 3);
    int row = 1;
    bool middle = false;
    auto writeMiddle = [&] {
        c.setText(row, 0, QString::number(row));
        c.setText(row, 1, round3(half));
        c.setText(row, 2, round3(M));
        ++row;
        middle = true;
    };
    for (int k = 1; k <= int(m); ++k) {
        const float x = float(k) * I;
        // The middle row goes in before the first step beyond half the chord. R = 100, C = 18, I =
        // 5 give rows at 5, 9 (M about 0.41), 10 and 15, then 18 with 0. That is m + 3 = 6 rows
        // with the heads.
        if (!middle && x > C / 2) writeMiddle();
        // The offset is 0 at x = 0, and M at x = half, where the root equals R.
        const double off = std::sqrt(R * R - (half - x) * (half - x)) - (R - M);
        c.setText(row, 0, QString::number(row));
        c.setText(row, 1, vb::CStr(x));
        c.setText(row, 2, round3(off));
        ++row;
    }
    // When no step went past the middle, the middle row is written just before the end row.
    if (!middle) writeMiddle();
    c.setText(row, 0, QString::number(row));
    c.setText(row, 1, vb::CStr(C));
    c.setText(row, 2, QStringLiteral("0"));
    t.setVisible(tShown);
    c.setVisible(cShown);
    out.designed = true;
    return out;
}

QStringList settingOutLines(const SettingOutInputs& in, const CurveTexts& k, const ui::GridModel& t,
                            const ui::GridModel& c) {
    const QString sep = QStringLiteral(",,,,");
    QStringList l;
    l << QStringLiteral("Apex Chainage") + sep + k.txtApexChn << QStringLiteral("Radius of Curve") + sep + in.lblRadius
      << QStringLiteral("Transition Length (Ls)") + sep + in.lblLs
      << QStringLiteral("Length of Circular Arc (Lc)") + sep + in.lblLc
      << QStringLiteral("Max. Super Elevation(e)") + sep + in.lblSElev << QStringLiteral("Shift") + sep + k.lblS
      << QStringLiteral("Tangent Distance(Ts)") + sep + k.lblTs << QStringLiteral("Apex Distance(Es)") + sep + k.lblEs
      << QStringLiteral("Angle of Fraction") + sep + k.lblThita
      << QStringLiteral("Deviation Angle(Delta C)") + sep + k.lblDc
      << QStringLiteral("Dist. Between TanPt. to Pt. of Curve(K)") + sep + k.lblK
      << QStringLiteral("Total Deviation Angle") + sep + k.lblAngle << QStringLiteral("Chord Length") + sep + in.lblJiva
      << QStringLiteral("Apex Back Bearing :") + sep + in.lblBB << QStringLiteral("Apex Fore Bearing :") + sep + in.lblFB
      << QString() << QStringLiteral("For Transition Length") << QStringLiteral("Offset From Tangent Line");
    // Row 0 is included, so each grid's heads come out as a line.
    for (int r = 0; r < t.rows(); ++r) l << joined(t, r);
    l << QString() << QStringLiteral("For Circular Length") << QStringLiteral("Offset From Long Chord");
    for (int r = 0; r < c.rows(); ++r) l << joined(c, r);
    l << QString() << QString() << QStringLiteral("Chainagewise super elevation")
      << QStringLiteral("Chn,SeperElev,RoadWidth");
    const double SC = vb::Val(in.lblSC), EC = vb::Val(in.lblEC), Ls = vb::Val(in.lblLs), W = vb::Val(in.lblRW),
                 E = vb::Val(in.cboEW);
    const QString comma = QStringLiteral(",");
    // The chainage-wise list covers the entry transition from SC and the circular rows from SC +
    // Ls at full superelevation and W + E. It ends with the exit transition, walked back from EC.
    for (int r = 1; r < t.rows(); ++r)
        l << vb::CStr(SC + vb::Val(t.text(r, 1))) + comma + t.text(r, 3) + comma + asNumber(vb::Val(t.text(r, 4)));
    for (int r = 1; r < c.rows(); ++r)
        l << vb::CStr(SC + Ls + vb::Val(c.text(r, 1))) + comma + in.lblSElev + comma + asNumber(W + E);
    for (int r = t.rows() - 1; r >= 1; --r)
        l << vb::CStr(EC - vb::Val(t.text(r, 1))) + comma + t.text(r, 3) + comma + t.text(r, 4);
    l << QString();
    return l;
}

QString settingOutFileName(const QString& layerText) {
    QString name;
    // Characters not listed are dropped: " ../road 1" becomes "road1.csv", with the dots, the
    // slash and the blank gone.
    for (QChar ch : vb::Trim(layerText)) {
        const bool safe = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
                          ch == u'-' || ch == u'_' || (ch == u'.' && !name.isEmpty());
        if (safe) name += ch;
    }
    return name.isEmpty() ? QString() : name + QStringLiteral(".csv");
}

QString exportSettingOut(const QString& projectFolder, const QString& layerText, const SettingOutInputs& in,
                         const CurveTexts& curve, const ui::GridModel& transition, const ui::GridModel& circular,
                         bool* written) {
    // Cleared first, so it stays false when the name is refused or writeLines throws.
    if (written) *written = false;
    const QString name = settingOutFileName(layerText);
    if (name.isEmpty())
        return QStringLiteral("Enter a Layer name of letters and digits 1st: it names the export file...");
    const QString path = files::join(projectFolder, name);
    files::writeLines(path, settingOutLines(in, curve, transition, circular));
    if (written) *written = true;
    return files::withSeparator(projectFolder) + name + QStringLiteral(" File is Created");
}

} // namespace plan
