// Cut, fill and gutter areas of the section in the reading grid.
//
// Each reading's fill height or cut depth, each strip's area between
// neighbouring readings of a side (trapezoids, split at a crossing), the side
// and total sums into the area labels; a computed crossing row wherever the
// formation crosses the ground between two readings of a side (measured by the
// next calculation); and the gutter areas between the rows the check marked:
// "14" the outer top of a gutter, "10", "11" and "20" the marks that end it,
// reading each side from the outside inward.
#include "xsection/design/AreaCalc.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/CheckLog.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/SectionDesign.h"

#include <cmath>

namespace design {

StripArea stripArea(float hp, float h, float w) {
    StripArea a;
    if (h >= 0 && hp >= 0) {
        a.fill = finite((h + hp) / 2 * w);
    } else if (h < 0 && hp < 0) {
        a.cut = finite(std::fabs((h + hp) / 2 * w));
    } else if (h == 0) {            // hp < 0: the cut triangle ends at this reading
        a.cut = finite(std::fabs(hp / 2 * w));
    } else if (hp == 0) {           // h < 0: the cut triangle starts at the previous reading
        a.cut = finite(std::fabs(h / 2 * w));
    } else {
        // Opposite signs: the formation crosses the ground at the fraction t of
        // the strip from the previous reading.
        const float t = finite(hp / (hp - h));
        const float first = finite(hp / 2 * (t * w));
        const float second = finite(h / 2 * ((1 - t) * w));
        if (hp > 0) {
            a.fill = first;
            a.cut = std::fabs(second);
        } else {
            a.cut = std::fabs(first);
            a.fill = second;
        }
    }
    return a;
}

namespace {

const QString Dash = QStringLiteral("-");

// Filing and Cuting texts of one reading.
void levelRule(ui::GridModel& g, int r, float grl, float frl) {
    if (grl < frl) {
        g.setText(r, gc::Filing, G2().Frmt(finite(frl - grl)));
        g.setText(r, gc::Cuting, Dash);
    }
    if (grl > frl) {
        g.setText(r, gc::Cuting, G2().Frmt(finite(grl - frl)));
        g.setText(r, gc::Filing, Dash);
    }
    if (grl == frl || frl == 0) {
        g.setText(r, gc::Filing, Dash);
        g.setText(r, gc::Cuting, Dash);
    }
}

bool endsGutter(const QString& rem) {
    return rem == QLatin1String("20") || rem == QLatin1String("10") || rem == QLatin1String("11");
}

// Gutter area of one side, scanning rows from `from` inward while `onSide`
// holds: trapezoids from the row marked "14" inward to an end mark, each
// reading's cut depth limited to the gutter depth. With `firstEndOnly` the scan
// ends at the first end mark; otherwise every end mark takes the running sum.
template <class OnSide>
float gutterArea(const ui::GridModel& g, int from, OnSide onSide, float depth, bool firstEndOnly) {
    bool inGutter = false;
    float d = 0, pd = 0, sum = 0, po = 0, area = 0;
    for (int r = from; r >= 1 && onSide(r); --r) {
        if (inGutter) d = sng(num(g, r, gc::Cuting));
        const float o = sng(num(g, r, gc::Offset));
        if (depth < d) d = depth;
        const QString rem = g.text(r, gc::Rem);
        if (rem == QLatin1String("14")) {
            inGutter = true;
            d = 0;
        }
        if (endsGutter(rem)) {
            inGutter = false;
            d = 0;
            sum = finite(sum + (pd + d) / 2 * (po - o));
            area = sum;
            if (firstEndOnly) break;
        } else if (inGutter) {
            sum = finite(sum + (pd + d) / 2 * (po - o));
        }
        pd = d;
        po = o;
    }
    return area;
}

} // namespace

bool SectionDesign::CalCal() {
    ui::GridModel& g = grid;
    const clsOrvaneG2& u = G2();
    try {
        ui::HiddenGrid hidden(g);
        if (tpl.chkCal) layers.cmdClearClick();

        float fillL = 0, fillR = 0, cutL = 0, cutR = 0;
        bool rightSide = false;

        // Centre reading.
        const float co = sng(num(g, 1, gc::Offset));
        const float cg = sng(num(g, 1, gc::Grl));
        const float cf = sng(num(g, 1, gc::Frl));
        g.setText(1, gc::Rem, QString());
        g.setText(1, gc::Insrt, QString());
        g.setText(1, gc::Spare, QString());
        levelRule(g, 1, cg, cf);
        const float ch = finite(cf - cg);
        float po = co, hp = ch;

        // Strips.
        const int lastRow = g.rows() - 1;
        for (int r = 2; r <= lastRow; ++r) {
            const QChar side = sideOf(g, r);
            if (side == u'R' && !rightSide) {   // the right side starts again at the centre
                po = co;
                hp = ch;
            }
            rightSide = side != u'L';
            const float o = sng(num(g, r, gc::Offset));
            const float gl = sng(num(g, r, gc::Grl));
            const float fl = sng(num(g, r, gc::Frl));
            if (gl != 0 && fl != 0) {
                levelRule(g, r, gl, fl);
                const float h = finite(fl - gl);
                const StripArea a = stripArea(hp, h, finite(o - po));
                if (rightSide) {
                    fillR = finite(fillR + a.fill);
                    cutR = finite(cutR + a.cut);
                } else {
                    fillL = finite(fillL + a.fill);
                    cutL = finite(cutL + a.cut);
                }
                g.setText(r, gc::Area, u.Frmt(finite(a.fill + a.cut)));
                hp = h;
            } else {
                // A missing level: no strip; the height of the last reading with
                // both levels is carried on.
                g.setText(r, gc::Filing, Dash);
                g.setText(r, gc::Cuting, Dash);
                g.setText(r, gc::Area, QString());
            }
            po = o;
        }

        // Crossing rows between two readings of one side whose heights change
        // sign; the grid grows as they go in and every reading is looked at.
        QChar prevSide = u'L';
        float prevFill = 0, prevCut = 0;
        int last = g.rows() - 1;
        for (int r = 1; r <= last; ++r) {
            const QChar side = sideOf(g, r);
            const float fill = sng(num(g, r, gc::Filing));
            const float cut = sng(num(g, r, gc::Cuting));
            if (side == prevSide && ((prevFill > 0 && cut > 0) || (prevCut > 0 && fill > 0))) {
                g.insertRow(r);
                g.copyRow(r - 1, r);
                for (int c = 1; c < g.cols(); ++c) {
                    g.setText(r, c, QString());
                    g.setBackColour(r, c, ComputedBack);
                }
                g.setText(r, gc::Insrt, QStringLiteral("C"));
                const double o1 = num(g, r - 1, gc::Offset), g1 = num(g, r - 1, gc::Grl),
                             f1 = num(g, r - 1, gc::Frl);
                const double o2 = num(g, r + 1, gc::Offset), g2 = num(g, r + 1, gc::Grl),
                             f2 = num(g, r + 1, gc::Frl);
                const double h1 = f1 - g1, h2 = f2 - g2;
                const float x = sng(divide(h1 * (o2 - o1), h1 - h2));
                float level = sng(f1 + x * divide(f2 - f1, o2 - o1));
                g.setText(r, gc::Offset, u.Fm2(sng(o1 + x)));
                g.setText(r, gc::Grl, u.Fm5(level));
                g.setText(r, gc::Frl, u.Fm5(level));
                ++last;
                ++r;   // the reading, moved down, starts no second crossing
            }
            prevFill = fill;
            prevCut = cut;
            prevSide = side;
        }

        labels.lblFL = u.Frmt(fillL);
        labels.lblFR = u.Frmt(fillR);
        labels.lblFT = u.Frmt(finite(fillL + fillR));
        labels.lblCL = u.Frmt(cutL);
        labels.lblCR = u.Frmt(cutR);
        labels.lblCT = u.Frmt(finite(cutL + cutR));

        // Gutters: each side's scan stays within its own rows.
        float gutterR = 0, gutterL = 0;
        if (tpl.chkRg) {
            const float depth = sng(vb::Val(tpl.txtDDrn[1]));
            gutterR = gutterArea(g, g.rows() - 1, [&](int r) { return r >= 2 && sideOf(g, r) != u'L'; },
                                 depth, true);
        }
        if (tpl.chkLG) {
            int from = g.rows() - 1;
            while (from >= 2 && sideOf(g, from) != u'L') --from;
            const float depth = sng(vb::Val(tpl.txtDDrn[0]));
            gutterL = gutterArea(g, from, [&](int r) { return r >= 2 && sideOf(g, r) == u'L'; }, depth, false);
        }
        labels.lblGL = u.Frmt(gutterL);
        labels.lblGR = u.Frmt(gutterR);
        labels.lblGT = u.Frmt(finite(gutterL + gutterR));
        return true;
    } catch (const vb::Error& e) {
        showFailure(env, QStringLiteral("OrvaneMain-Cal2"), e.description());
        return false;
    }
}

} // namespace design
