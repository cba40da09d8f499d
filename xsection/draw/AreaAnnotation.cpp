/*
 * Turns the readings of a section into its cut and fill annotation texts. By mode, it collects
 * either the trapezoid term of each neighbouring pair or each strip area into fill and cut lists
 * per side. It then closes each list with the side's label value and writes the totals in every
 * displayed mode.
 */
#include "xsection/draw/AreaAnnotation.h"

#include "platform/vb/Vb.h"

namespace draw {

QString areaPattern(int digits) {
    switch (digits) {
    case 0: return QStringLiteral("#0");
    case 1: return QStringLiteral("#0.0");
    case 2: return QStringLiteral("#0.0#");
    case 3: return QStringLiteral("#0.0##");
    // Four or more decimals give a fixed pattern of that many zeros; a negative count gives "#0."
    // with none.
    default: return QStringLiteral("#0.") + QString(qMax(digits, 0), u'0');
    }
}

AreaValues areaValues(const design::AreaLabels& l) {
    return {vb::Val(l.lblFL), vb::Val(l.lblFR), vb::Val(l.lblFT), vb::Val(l.lblCL), vb::Val(l.lblCR), vb::Val(l.lblCT)};
}

namespace {

struct Lists {
    QString FL, FR, CL, CR;
};

// One trapezoid term: the heights in their order across the section, the
// outer distance less the inner one.
QString term(const std::function<QString(double)>& f, double h0, double h1, double outer, double inner) {
    // Gives "(h0+h1)/2X(outer-inner)]+ [", the closing bracket of this term followed by the
    // opening of the next one.
    return u'(' + f(h0) + u'+' + f(h1) + QStringLiteral(")/2X(") + f(outer) + u'-' + f(inner) +
           QStringLiteral(")]+ [");
}

void calculationTerms(const std::vector<AreaRow>& rows, const std::function<QString(double)>& f, Lists& l) {
    for (size_t i = 1; i < rows.size(); ++i) {
        const AreaRow& a = rows[i - 1];
        const AreaRow& b = rows[i];
        // A pair belongs to the side of its second row. The last left reading with the centre
        // reading counts as left; the centre with the first right reading counts as right.
        const bool left = b.left;
        // Left of the centre the earlier row is the farther one: left rows at 5 and 3 give 5-3,
        // and right rows at 3 and 5 also give 5-3.
        const double outer = left ? a.dist : b.dist;
        const double inner = left ? b.dist : a.dist;
        // A pair with filling at either end goes in the fill list and one with cutting in the cut
        // list, so a pair crossing from cut to fill goes in both.
        if (a.fill != 0 || b.fill != 0) (left ? l.FL : l.FR) += term(f, a.fill, b.fill, outer, inner);
        if (a.cut != 0 || b.cut != 0) (left ? l.CL : l.CR) += term(f, a.cut, b.cut, outer, inner);
    }
}

void stripAreas(const std::vector<AreaRow>& rows, const std::function<QString(double)>& f, Lists& l) {
    const auto n = long(rows.size());
    for (long i = 0; i < n; ++i) {
        const AreaRow& r = rows[size_t(i)];
        // The strip's other end: inwards, towards the centre line. A missing
        // neighbour (the last reading of a section without right readings)
        // counts as neither filling nor cutting.
        const long nb = r.left ? i + 1 : i - 1;
        const double nbFill = nb >= 0 && nb < n ? rows[size_t(nb)].fill : 0;
        const double nbCut = nb >= 0 && nb < n ? rows[size_t(nb)].cut : 0;
        // Strips of zero area are left out. A strip counts as fill or cut when the reading or its
        // inward neighbour has that height.
        if (r.area == 0) continue;
        const QString item = f(r.area) + QStringLiteral("]+[");
        if (nbFill != 0 || r.fill != 0) (r.left ? l.FL : l.FR) += item;
        if (nbCut != 0 || r.cut != 0) (r.left ? l.CL : l.CR) += item;
    }
}

QString sideText(const QString& list, int trailing, const QString& prefix, const QString& nilText, double value,
                 const std::function<QString(double)>& f) {
    if (list.isEmpty()) return nilText;
    // Drops the separator after the last item, so the text ends in "]" before " = " and the value.
    return prefix + list.left(list.size() - trailing) + QStringLiteral(" = ") + f(value);
}

} // namespace

AreaTexts buildAreaTexts(const std::vector<AreaRow>& rows, int mode, const QString& word, const AreaValues& v,
                         const std::function<QString(double)>& strip, const std::function<QString(double)>& value) {
    AreaTexts t;
    // Any mode outside 0..2, NoAreaDisplay included, gives six empty texts. TotalArea skips the
    // side lists and writes only the totals.
    if (mode < AreaCalculationDetails || mode > TotalArea) return t;
    if (mode == AreaCalculationDetails || mode == AreaDetails) {
        Lists l;
        int trailing = 0;
        if (mode == AreaCalculationDetails) {
            calculationTerms(rows, strip, l);
            trailing = 3;   // the last "+ [" goes; the last term keeps its "]"
        } else {
            stripAreas(rows, strip, l);
            trailing = 2;   // the last "+[" goes
        }
        const QString left = QStringLiteral("Left "), right = QStringLiteral("Right ");
        t.FL = sideText(l.FL, trailing, left + word + QStringLiteral(" =["), left + word + QStringLiteral(" = --"),
                        v.FL, value);
        t.FR = sideText(l.FR, trailing, right + word + QStringLiteral(" =["), right + word + QStringLiteral(" = --"),
                        v.FR, value);
        t.CL = sideText(l.CL, trailing, QStringLiteral("Left Cutting =["), QStringLiteral("Left Cutting = --"), v.CL,
                        value);
        t.CR = sideText(l.CR, trailing, QStringLiteral("Right Cutting =["), QStringLiteral("Right Cutting = --"), v.CR,
                        value);
    }
    // A total of zero, as a nil label reads, gives the "--" text without a unit.
    t.FT = v.FT != 0 ? QStringLiteral("Total ") + word + QStringLiteral(" = ") + value(v.FT) + QStringLiteral(" SqM.")
                     : QStringLiteral("Total ") + word + QStringLiteral(" = --");
    t.CT = v.CT != 0 ? QStringLiteral("Total Cutting = ") + value(v.CT) + QStringLiteral(" SqM.")
                     : QStringLiteral("Total Cutting = --");
    return t;
}

} // namespace draw
