/*
 * Lays out symmetric parabolic vertical curves from the apex grid. readApexes turns each apex row
 * into numbers, taking the outgoing grade from the next row. designCurves refuses an interval
 * below 1 and an oversized point count, then hands each apex in turn to one Designer. The Designer
 * emits a single grade point for an apex without length, or a run of curve points across the curve
 * with start, apex and end kinds. designWarnings adds order and overlap warnings, and
 * fillDesignGrid writes the points, colours and distances into the grid.
 */
#include "levels/VerticalCurveDesign.h"

#include "core/clsOrvaneG2.h"
#include "levels/GridKeys.h"
#include "levels/LineLevels.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace levels {
namespace {

struct Apex {
    QString chn, frl, grade, lvc;   // the row's texts
    double at = 0;                  // chainage in metres (double: a Single loses millimetres from 16 km on)
    float F = 0;                    // formation level
    float g1 = 0;                   // incoming grade, percent
    double g2 = 0;                  // outgoing grade, percent
    double L = 0;                   // curve length, whole metres
};

std::vector<Apex> readApexes(const ui::GridModel& g) {
    std::vector<Apex> out;
    // n is the number of data rows; row 0 is the heading.
    const int n = g.rows() - 1;
    for (int r = 1; r <= n; ++r) {
        Apex a;
        a.chn = g.text(r, apexcol::Chn);
        a.frl = g.text(r, apexcol::Frl);
        a.grade = g.text(r, apexcol::Grade);
        a.lvc = g.text(r, apexcol::Lvc);
        a.at = G2().StoF(a.chn);
        a.F = float(vb::Val(a.frl));
        a.g1 = float(vb::Val(a.grade));
        // The outgoing grade is the next row's; the last row keeps its own
        // incoming grade, so a curve there has no ordinates.
        if (r < n) a.g2 = vb::Val(g.text(r + 1, apexcol::Grade));
        else if (n > 1) a.g2 = vb::Val(a.grade);
        // The curve length is rounded to whole metres before use.
        a.L = vb::Round(vb::Val(a.lvc));
        out.push_back(std::move(a));
    }
    return out;
}

// One Designer serves every apex, so SNo runs on across all points while curveNo_ counts curves
// only.
class Designer {
public:
    Designer(int interval, int kmDigits) : s_(interval), kmDigits_(kmDigits) {}

    void gradePoint(const Apex& a) {
        CurvePoint p;
        p.cells[vccol::SNo] = QString::number(next());
        p.cells[vccol::Chn] = a.chn;
        p.cells[vccol::Xn] = QStringLiteral("--");
        p.cells[vccol::Frl] = a.frl;
        p.cells[vccol::G1] = a.grade;
        p.cells[vccol::G2] = QStringLiteral("--");
        p.cells[vccol::Lvc] = a.lvc;
        p.cells[vccol::Yn] = QStringLiteral("--");
        p.cells[vccol::Final] = a.frl;
        p.type = PointType::Grade;
        out_.points.push_back(std::move(p));
    }

    void curve(const Apex& a) {
        ++curveNo_;
        const size_t first = out_.points.size();
        const double L = a.L;
        // Example L = 30, interval 4: the left half gives offsets -15, -11, -7, -3. The loop stops
        // at d = 1, which is not 0, so the apex at 0 is added and the right half starts at 4: 4,
        // 8, 12. Since 12 < 15, an end point at 15 follows.
        const double d0 = vb::Round(-(L / 2));
        double d = d0;
        // The interval is at least 1 metre, so each half ends.
        for (; d <= -1; d += s_) point(a, d);
        double start = 0;
        // When the left half lands exactly on 0 (L = 30, interval 5), no extra apex point is added
        // and the right half itself starts at 0.
        if (d != 0) {
            point(a, 0);
            start = s_;
        }
        const double half = vb::Round(L / 2);
        for (d = start; d <= half; d += s_) point(a, d);
        // Adds the end point at exactly L/2 whenever the stepping stopped short of it.
        if (lastOffset_ < L / 2) point(a, L / 2);
        // Kinds in order, a later one replacing an earlier one on the same point.
        out_.points[first].type = PointType::Start;
        for (size_t k = first; k < out_.points.size(); ++k)
            if (offsets_[k - first] == 0) out_.points[k].type = PointType::Apex;
        out_.points.back().type = PointType::End;
        // Clearing keeps offsets_ indexed from the next curve's first point; lastOffset_ is
        // overwritten by that curve's first point() call.
        offsets_.clear();
    }

    CurveDesign take() { return std::move(out_); }

private:
    // SNo is the point's one-based position among all points made so far.
    long next() { return long(out_.points.size()) + 1; }

    void point(const Apex& a, double d) {
        CurvePoint p;
        const double L = a.L;
        // xn is the distance from the curve's start, and d is the offset from the apex.
        const double xn = L / 2 + d;
        const QString frl = vb::Format(double(a.F) + d * double(a.g1) / 100, "#0.000");
        // The parabola ordinate is xn²(g1−g2)/(200L). Example: L = 100, g1 = 2, g2 = -2 at the
        // apex (xn = 50) gives 2500·4/20000 = 0.500.
        const QString yn = vb::Format(xn * xn * (double(a.g1) - a.g2) / (200 * L), "#0.000");
        p.cells[vccol::SNo] = QString::number(next());
        p.cells[vccol::Chn] = G2().FtoS(a.at + d, kmDigits_);
        p.cells[vccol::Xn] = vb::CStr(xn);
        p.cells[vccol::Frl] = frl;
        p.cells[vccol::G1] = vb::CStr(a.g1);
        p.cells[vccol::G2] = vb::CStr(a.g2);
        p.cells[vccol::Lvc] = a.lvc;
        p.cells[vccol::Yn] = yn;
        // Final is built from the two three-decimal texts, so it carries their rounding.
        p.cells[vccol::Final] = vb::CStr(vb::Val(frl) - vb::Val(yn));
        p.cells[vccol::CNo] = QString::number(curveNo_);
        out_.points.push_back(std::move(p));
        offsets_.push_back(d);
        lastOffset_ = d;
    }

    double s_;
    int kmDigits_;
    long curveNo_ = 0;
    double lastOffset_ = 0;
    std::vector<double> offsets_;   // of the curve being made
    CurveDesign out_;
};

// Only neighbouring apexes in grid order are compared for overlap.
QStringList designWarnings(const std::vector<Apex>& apexes, int kmDigits) {
    QStringList chns;
    for (const Apex& a : apexes) chns << a.chn;
    QStringList out;
    for (const QString& step : backwardSteps(chns))
        out << QStringLiteral("Apexes out of chainage order: %1.").arg(step);
    for (size_t r = 0; r < apexes.size(); ++r) {
        const Apex& a = apexes[r];
        const double at = a.at, half = a.L > 0 ? a.L / 2 : 0;
        if (half > 0 && at - half < 0)
            out << QStringLiteral("The vertical curve at %1 starts before %2.").arg(a.chn, G2().FtoS(0, kmDigits));
        if (r + 1 == apexes.size()) continue;
        const Apex& b = apexes[r + 1];
        const double bAt = b.at, bHalf = b.L > 0 ? b.L / 2 : 0;
        // Example: an apex at 100 with L = 60 ends at 130; the next at 150 with L = 60 starts at
        // 120, so they overlap. Pairs where neither has a curve, or the spans only touch, are
        // skipped.
        if (half + bHalf <= 0 || at + half <= bAt - bHalf) continue;
        if (half > 0 && bHalf > 0)
            out << QStringLiteral("The vertical curves at %1 and %2 overlap.").arg(a.chn, b.chn);
        else if (half > 0)
            out << QStringLiteral("The vertical curve at %1 reaches past the apex at %2.").arg(a.chn, b.chn);
        else
            out << QStringLiteral("The vertical curve at %1 reaches back past the apex at %2.").arg(b.chn, a.chn);
    }
    return out;
}

constexpr int kMostDesignPoints = 1000000;

} // namespace

uint32_t pointColour(PointType type) {
    switch (type) {
    case PointType::Start: return vb::RGB(248, 115, 53);
    case PointType::Apex: return vb::RGB(246, 242, 55);
    case PointType::End: return vb::RGB(90, 252, 98);
    case PointType::Grade: return vb::RGB(91, 240, 251);
    case PointType::Curve: break;
    }
    // Plain curve points take the window's own background colour.
    return kCurveWindowBack;
}

CurveDesign designCurves(const ui::GridModel& apex, int interval, int kmDigits) {
    if (interval < 1) throw vb::Error(5, QStringLiteral("The curve interval must be at least 1 m."));
    const std::vector<Apex> apexes = readApexes(apex);
    double needed = 0;
    // Estimated points: L/interval + 3 per curve and 1 per grade point, checked before any point
    // is made.
    for (const Apex& a : apexes) needed += a.L > 0 ? a.L / interval + 3 : 1;
    if (needed > kMostDesignPoints)
        throw vb::Error(6, QStringLiteral("The curve lengths need more than %1 design points: check the Lvc. column.")
                               .arg(kMostDesignPoints));
    Designer designer(interval, kmDigits);
    for (const Apex& a : apexes) {
        if (a.L <= 0) designer.gradePoint(a);
        else designer.curve(a);
    }
    CurveDesign out = designer.take();
    out.warnings = designWarnings(apexes, kmDigits);
    return out;
}

void fillDesignGrid(ui::GridModel& design, const CurveDesign& curves) {
    HiddenGrid hidden(design);
    // Shrinks to one data row before growing to the new count; with no points the grid keeps only
    // its heading row.
    design.setRows(2);
    design.setRows(int(curves.points.size()) + 1);
    for (size_t k = 0; k < curves.points.size(); ++k) {
        const int r = int(k) + 1;
        const CurvePoint& p = curves.points[k];
        // Columns 0 to C.No come from the point; G.R.L. is not written, and Dist is filled below.
        for (int c = 0; c <= vccol::CNo; ++c) design.setText(r, c, p.cells[size_t(c)]);
        const uint32_t colour = pointColour(p.type);
        // The kind's colour spans Chainage to G.R.L.; SNo keeps its own colour.
        for (int c = vccol::Chn; c <= vccol::Grl; ++c) design.setBackColour(r, c, colour);
    }
    // Dist is each row's chainage minus the previous row's, to two decimals, including across
    // curves; row 1 keeps the empty Dist text of its point.
    for (int r = 2; r < design.rows(); ++r) {
        const double d = G2().StoF(design.text(r, vccol::Chn)) - G2().StoF(design.text(r - 1, vccol::Chn));
        design.setText(r, vccol::Dist, vb::CStr(vb::Round(d, 2)));
    }
}

QString designMessage(const CurveDesign& curves) {
    QString m = QStringLiteral("Design complete...");
    if (!curves.warnings.isEmpty()) m += u'\n' + curves.warnings.join(u'\n');
    return m;
}

} // namespace levels
