// The vertical-alignment band: the designed curve points on the profile with
// their leaders and labels, the grade strokes with grade and length, each
// curve as an arc with its length, the check of the sections' formation
// levels against the curves, and the formation line.
#include "lsection/SheetParts.h"

#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/vb/Vb.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace lsection::sheet {
namespace {

constexpr double kPi = 3.14159265358979;
// These are the top and bottom lines of the grade strokes. Grade texts sit below them at -5.47 to
// -5.74, and curve arcs dip to or rise from them.
constexpr double kUpper = -4.8, kLower = -5.3;

// Number formats of grade lengths and ratios by horizontal scale.
const char* lengthFormat(double H) { return H < 1100 ? "#0.00#m." : H < 2100 ? "#0.0" : "#0"; }
const char* ratioFormat(double H) { return H < 1100 ? "#0.00#" : H < 2100 ? "#0.0" : "#0"; }

// The stored formation levels of the sections by chainage (letter case
// ignored, as the chainage index compares).
using SectionLevels = QHash<QString, std::optional<double>>;

// The first section for a case-folded chainage wins, and later duplicates are ignored.
SectionLevels sectionLevels(const SheetData& data) {
    SectionLevels out;
    for (const SectionFrl& s : data.sections) {
        const QString key = s.chn.toCaseFolded();
        if (!out.contains(key)) out.insert(key, s.FRL);
    }
    return out;
}

// Walk is shared across the points in chainage order. prevX and prevKm hold the last marker, where
// the next grade stroke starts. curveX and curveKm hold where the open curve began. cup sets which
// way arcs bend. formation collects the line's points.
struct Walk {
    double prevX = 0, prevKm = 0;
    double curveX = 0;
    float curveKm = 0;
    bool cup = true;
    std::vector<std::pair<double, double>> formation; // chainage, final level
};

// L is in km from the previous marker. A falling grade runs from the upper line down to the lower
// one, and a zero length draws the stroke without texts.
void grade(Sheet& s, Walk& w, double x, double k, double g) {
    const double L = k - w.prevKm;
    s.step([&] {
        if (g < 0) line(s, w.prevX, kUpper, x, kLower);
        else line(s, w.prevX, kLower, x, kUpper);
    });
    if (L != 0) {
        const double mid = (w.prevX + x) / 2;
        s.step([&] { centred(s, gradeText(g, s.boxes.chkGrade, s.f.H), mid, -5.47); });
        s.step([&] { centred(s, gradeLengthText(L, s.f.H), mid, -5.74); });
    }
}

// Points of type A use FRL, the others FFrl. A gets no tick, G and A get a 0.15 cm square, and
// only G and S close a grade stroke; every type then becomes the start of the next stroke.
void marker(Sheet& s, Walk& w, const levels::VcurRow& p, QChar type, double x, double k, float c1) {
    if (type != u'A') s.step([&] { line(s, x, kUpper, x, kLower); });
    const double level = type == u'A' ? p.FRL : p.FFrl;
    const double ym = s.f.y(level);
    s.step([&] { s.ms().AddPoint({x, ym, 0}); });
    if (type == u'G' || type == u'A') {
        s.step([&] {
            const double e = 0.075;
            s.ms().AddLightWeightPolyline({x - e, ym - e, x - e, ym + e, x + e, ym + e, x + e, ym - e})->setClosed(true);
        });
    }
    s.step([&] { line(s, x, ym, x, ym + 2); });
    s.step([&] { upright(s, QStringLiteral("CH:") + kmSlashMetres(c1), x - 0.1, ym + 0.5, 0.9); });
    s.step([&] { upright(s, QStringLiteral("RL:") + vb::Format(level, "00.000"), x + 0.3, ym + 0.5, 0.9); });
    if (type == u'G' || type == u'S') grade(s, w, x, k, p.g1);
    w.prevX = x;
    w.prevKm = k;
}

// The arc is centred midway between the curve's start and this point, with d as half the span.
void curveArc(Sheet& s, const Walk& w, double x, double k) {
    const double xc = (w.curveX + x) / 2;
    const double d = xc - w.curveX;
    // A curve whose ends share a chainage has no arc to draw.
    if (d > 0) {
        s.step([&] {
            double r, cy, a0, a1;
            // Example: with d = 1 the radius is 1.15. For a cup, cy = -4.15 and b = atan(0.68) ≈
            // 0.597, so the arc's lowest point is at cy - r = -5.3 and its ends are near -4.8.
            // Spans with d ≤ about 0.707 cm use a plain semicircle of radius d instead.
            if (d * d > 0.5) {
                r = d * d + 0.15;
                if (w.cup) {
                    cy = r + kLower;
                    const double b = std::atan((r - 0.47) / d);
                    a0 = kPi + b;
                    a1 = kPi + kPi - b;
                } else {
                    cy = -(r - kUpper);
                    const double a = std::atan((r - 0.5) / d);
                    a0 = a;
                    a1 = kPi - a;
                }
            } else {
                r = d;
                cy = w.cup ? kUpper : kLower;
                a0 = w.cup ? kPi : 0;
                a1 = w.cup ? 0 : kPi;
            }
            s.ms().AddArc({xc, cy, 0}, r, a0, a1);
        });
    }
    // Example: a curve starting at 1.200 km and ending at 1.350 km gives L=150.0m.
    const float length = float(k - w.curveKm);
    s.step([&] { centred(s, QStringLiteral("L=") + vb::Format(double(length) * 1000, "#0.0#") + u'm', xc, -5.6); });
}

// Only called for S and E points. S opens a curve by recording its start, and E draws the arc from
// the recorded start.
void curveEnd(Sheet& s, Walk& w, const levels::VcurRow& p, QChar type, double x, double k, float c1, bool hasSection) {
    s.step([&] { s.ms().AddCircle({x, s.f.y(p.FFrl), 0}, 0.075); });
    if (!hasSection) {
        // A curve end between sections: its chainage and level in the rows
        // the sections fill.
        s.step([&] { upright(s, kmSlashMetres(c1), x + 0.1, -7.1); });
        s.step([&] { upright(s, vb::Format(p.FFrl, "#0.000"), x + 0.1, -3.5); });
    }
    if (type == u'S') {
        w.curveX = x;
        w.curveKm = float(k);
    } else {
        curveArc(s, w, x, k);
    }
}

void formationLine(Sheet& s, const std::vector<std::pair<double, double>>& levels, bool dashed) {
    for (cad::LWPolyline* p : drawProfile(s, levels, s.boxes.txtCol[1]))
        if (dashed) s.step([&] { p->setLinetype(QStringLiteral("DASHED")); });
}

} // namespace

// Example: g = -0.5 as a ratio at scale 1000 gives n = 200 and "G=1:200.00". When |g| is 0.02% or
// less, n is 5000 or more and the text is "G=Flat".
QString gradeText(double g, bool ratio, double H) {
    if (!ratio) return QStringLiteral("G=") + vb::Format(g, "#0.00#") + u'%';
    if (g == 0) return QStringLiteral("G=Flat");
    const double n = std::fabs(100 / g);
    return n < 5000 ? QStringLiteral("G=1:") + vb::Format(n, ratioFormat(H)) : QStringLiteral("G=Flat");
}

QString gradeLengthText(double km, double H) { return QStringLiteral("L=") + vb::Format(km * 1000, lengthFormat(H)); }

void drawAlignment(Sheet& s) {
    const LSectBoxes& b = s.boxes;
    // The line follows the table's FRL column when the FRL option is off, when there are no
    // curves, or when Crust is ticked.
    if (!b.chkFRL || s.data.vcur.empty() || b.chkCrst) {
        std::vector<std::pair<double, double>> table;
        for (const Values& v : s.rows) table.emplace_back(v[col::Chn], v[col::FRL]);
        formationLine(s, table, false);
        return;
    }

    const clsOrvaneG2& g2 = G2();
    std::vector<levels::VcurRow> points = s.data.vcur;
    // The points are sorted by chainage text the way the database compares it, and the sort is
    // stable for equal texts.
    std::stable_sort(points.begin(), points.end(),
                     [](const levels::VcurRow& a, const levels::VcurRow& c) { return db::textLess(a.chn, c.chn); });
    std::vector<double> chainages;
    for (const levels::VcurRow& p : points) chainages.push_back(g2.StoF(p.chn));
    const auto [first, last] = rowsDrawn(chainages, g2.StoF(b.cboFrChn), g2.StoF(b.cboToChn));
    const SectionLevels sections = sectionLevels(s.data);

    Walk w;
    w.prevX = s.f.x(chainages[first]);
    w.prevKm = chainages[first] / 1000;
    // A range that starts inside a curve starts its arc at the first point drawn.
    w.curveX = w.prevX;
    w.curveKm = float(w.prevKm);
    for (size_t i = first; i <= last; ++i) {
        const levels::VcurRow& p = points[i];
        const double c = chainages[i], k = c / 1000, x = s.f.x(c);
        const float c1 = float(c);
        const QString remark = p.Remk;
        // An empty remark becomes a space, which matches no type, so such a point only adds a
        // formation point.
        const QChar type = remark.isEmpty() ? QChar(u' ') : remark[0];

        const auto found = sections.constFind(p.chn.toCaseFolded());
        const bool hasSection = found != sections.constEnd();
        // A section with no stored FRL, or one differing from the curve at Fm5 precision, clears
        // formationOk; points without a section leave it as it is.
        if (hasSection) {
            float stored = float(found->value_or(0)), curve = float(p.FFrl);
            if (!found->has_value() || g2.Fm5(stored) != g2.Fm5(curve)) s.formationOk = false;
        }
        if (type == u'G' || type == u'S' || type == u'A' || type == u'E') marker(s, w, p, type, x, k, c1);
        // cup is set after this point's marker and applies to the arcs that follow: Yn below 0
        // means cup.
        if (type == u'A') w.cup = p.Yn < 0;
        if (type == u'S' || type == u'E') curveEnd(s, w, p, type, x, k, c1, hasSection);
        // Every point in range adds its FFrl to the formation line, whatever its type.
        w.formation.emplace_back(c, p.FFrl);
    }
    formationLine(s, w.formation, b.chkFLD);
}

} // namespace lsection::sheet
