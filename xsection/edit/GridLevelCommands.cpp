/*
 * Grid-only level commands: each reads cells as single-precision numbers, derives a level or
 * offset and writes text back into the grid; only the side swap touches the template panel. Rows
 * are addressed 1 to rows()-1, and the commands that check a row raise vb error 381 outside that
 * range. Rounding is either to the caller's step through G2().Rond or to three decimals through
 * vb::Round.
 */
#include "xsection/edit/GridLevelCommands.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplatePanel.h"

#include <cmath>
#include <vector>

namespace edit::gridlevels {

using namespace design::gc;
using design::divide;
using design::sng;

namespace {

float cellValue(const ui::GridModel& g, int r, int c) { return sng(vb::Val(g.text(r, c))); }

// Adds in double and rounds to 3 decimals: "100.1234" plus 0.5 gives 100.623.
QString plusRounded(const QString& text, float n) { return vb::CStr(vb::Round(vb::Val(text) + double(n), 3)); }

// Accepts rows 1 to rows()-1; anything else raises error 381 before a cell is read.
void needRow(const ui::GridModel& g, int r) {
    if (r < 1 || r >= g.rows()) vb::raise(381);
}

} // namespace

void addToCell(ui::GridModel& g, float n, float step) {
    const float sum = sng(vb::Val(g.text())) + n;
    g.setText(vb::CStr(G2().Rond(design::finite(sum), step)));
    if (g.row() < g.rows() - 1) g.setRow(g.row() + 1);
}

void addToAllLevels(ui::GridModel& g, float n) {
    const int last = g.rows() - 1;
    for (int r = 1; r <= last; ++r) {
        if (!g.text(r, Grl).isEmpty()) g.setText(r, Grl, plusRounded(g.text(r, Grl), n));
        // F.R.L.s are tested by value, not by text: an empty or "0" F.R.L. stays as it is, while a
        // G.R.L. of "0" is shifted.
        if (vb::Val(g.text(r, Frl)) != 0) g.setText(r, Frl, plusRounded(g.text(r, Frl), n));
    }
    g.setCurrent(last, Frl);
}

void addToAllGroundLevels(ui::GridModel& g, float n) {
    const int last = g.rows() - 1;
    for (int r = 1; r <= last; ++r)
        if (!g.text(r, Grl).isEmpty()) g.setText(r, Grl, plusRounded(g.text(r, Grl), n));
    g.setCurrent(last, Grl);
}

QString groundShiftDefault(const ui::GridModel& g) {
    const float fill = cellValue(g, 1, Filing);
    // Filling wins when non-zero; otherwise the cutting is negated, so a cutting of 0.35 proposes
    // "-0.35".
    if (fill != 0) return vb::CStr(fill);
    return vb::CStr(-cellValue(g, 1, Cuting));
}

void addToAllFormationLevels(ui::GridModel& g, float n) {
    for (int r = 1; r < g.rows(); ++r)
        if (vb::Val(g.text(r, Frl)) != 0) g.setText(r, Frl, plusRounded(g.text(r, Frl), n));
}

void extendStraight(ui::GridModel& g, int r, int c, float step) {
    if (r < 3) vb::raise(381);
    needRow(g, r);
    const float x = cellValue(g, r, Offset);
    const float o1 = cellValue(g, r - 1, Offset), y1 = cellValue(g, r - 1, c);
    const float o2 = cellValue(g, r - 2, Offset), y2 = cellValue(g, r - 2, c);
    // The line through (o2, y2) and (o1, y1) evaluated at x: with o2 = 0, y2 = 100, o1 = 5, y1 =
    // 101 and x = 10, slope is (-1)(10)/(-5) = 2, so the cell gets 102 before rounding.
    const float slope = sng(divide(double((y2 - y1) * (x - o2)), double(o2 - o1)));
    g.setText(r, c, vb::CStr(G2().Rond(design::finite(y2 + slope), step)));
}

bool levelAtAngle(ui::GridModel& g, int r, float degrees, float step) {
    // Checked before any row check, so an out-of-range angle returns false even for a row that is
    // not there.
    if (degrees > 88 || degrees < -88) return false;
    needRow(g, r);
    if (r < 2) vb::raise(381);
    const float x = cellValue(g, r, Offset);
    const float o1 = cellValue(g, r - 1, Offset), g1 = cellValue(g, r - 1, Grl);
    // A zero angle or a reading at the same offset copies the G.R.L. above as it reads, without
    // rounding.
    if (x == o1 || degrees == 0) {
        g.setText(r, Grl, vb::CStr(g1));
        return true;
    }
    float a = degrees;
    const float rad = G2().dTor(a);
    // Example: G.R.L. 100 at offset 5, this row at offset 15, 45 degrees: 100 + 10 x tan 45 = 110,
    // then rounded to step.
    const float level = sng(double(g1) + double(x - o1) * std::tan(double(rad)));
    g.setText(r, Grl, vb::CStr(G2().Rond(level, step)));
    return true;
}

void meetPoint(ui::GridModel& g, int r) {
    if (r < 2) vb::raise(381);
    needRow(g, r);
    needRow(g, r + 1);
    const float o1 = cellValue(g, r - 1, Offset), g1 = cellValue(g, r - 1, Grl), f1 = cellValue(g, r - 1, Frl);
    const float o2 = cellValue(g, r + 1, Offset), g2 = cellValue(g, r + 1, Grl), f2 = cellValue(g, r + 1, Frl);
    const float h1 = f1 - g1, h2 = f2 - g2;
    // t is the distance from row r-1 at which the height F.R.L. - G.R.L. reaches zero on the
    // straight line between the two rows; level is the F.R.L. line at that distance. Example:
    // offsets 0 and 10, heights 1 and -1, F.R.L. 101 on both: t = 5, level 101.
    const float t = sng(divide(double(h1 * (o2 - o1)), double(h1 - h2)));
    float level = sng(double(f1) - divide(double(t * (f1 - f2)), double(o2 - o1)));
    // Both texts are formatted before the first write, so the three cells change together.
    const QString offset = G2().Fm2(o1 + t);
    const QString levelText = G2().Fm5(level);
    g.setText(r, Offset, offset);
    g.setText(r, Grl, levelText);
    g.setText(r, Frl, levelText);
    g.setCurrent(r, Frl);
}

QString levelFromHeight(ui::GridModel& g, int r, int col, bool ground, float millimetres) {
    needRow(g, r);
    const int from = ground ? Frl : Grl;
    const int to = ground ? Grl : Frl;
    if (g.text(r, from).isEmpty())
        return ground ? QStringLiteral("Here must be FRL.. please check it..")
                      : QStringLiteral("Here must be GRL.. please check it..");
    // Zero, negative and NaN heights return an empty message with nothing written, the same as a
    // success.
    if (!(millimetres > 0)) return {};
    const double m = vb::Round(double(millimetres) / 1000.0, 3);
    const double base = vb::Val(g.text(r, from));
    // Filling: the ground lies below the formation; cutting: above it.
    const bool filling = col == Filing;
    // Example: ground, filling, F.R.L. 101.25 and 500 mm: m = 0.5, and the G.R.L. is written as
    // 100.75.
    const double level = ground ? (filling ? base - m : base + m) : (filling ? base + m : base - m);
    g.setText(r, to, vb::Format(level, u"#0.00#"));
    return {};
}

void swapSides(ui::GridModel& g, design::TemplatePanel& tpl) {
    const int last = g.rows() - 1;
    struct Kept {
        QString cells[Count];
        uint32_t back = design::PlainBack;
    };
    std::vector<Kept> lefts, rights;
    // Row 1 stays in place; a later row goes to lefts only when its side reads exactly "Left", so
    // any other side text counts as right.
    for (int r = 2; r <= last; ++r) {
        Kept k;
        for (int c = 0; c < Count && c < g.cols(); ++c) k.cells[c] = g.text(r, c);
        k.back = g.backColour(r, Grl);
        (g.text(r, Side) == QLatin1String("Left") ? lefts : rights).push_back(k);
    }
    // Rows are rewritten from column 1 on, and every column takes the G.R.L.'s back colour.
    auto write = [&](int r, const Kept& k, const QString& side) {
        g.setText(r, Side, side);
        for (int c = 1; c < Count && c < g.cols(); ++c) {
            g.setText(r, c, k.cells[c]);
            g.setBackColour(r, c, k.back);
        }
    };
    // The row count is unchanged: the former right rows fill from row 2 down, and the former left
    // rows follow them.
    int r = 2;
    for (const Kept& k : rights) write(r++, k, QStringLiteral("Left"));
    for (const Kept& k : lefts) write(r++, k, QStringLiteral("Right"));

    // The gutter ticks move only when exactly one is set; when both or neither are set they stay.
    if (tpl.chkLG != tpl.chkRg) {
        const bool left = tpl.chkLG;
        tpl.setChkLG(!left);
        tpl.setChkRg(left);
    }
    if (tpl.superElevation == design::SuperElevation::Left)
        tpl.setSuperElevation(design::SuperElevation::Right);
    else if (tpl.superElevation == design::SuperElevation::Right)
        tpl.setSuperElevation(design::SuperElevation::Left);
    if (tpl.txtLW != tpl.txtRW) {
        const QString lw = tpl.txtLW, rw = tpl.txtRW;
        tpl.setText(tpl.txtLW, rw, "txtLW");
        tpl.setText(tpl.txtRW, lw, "txtRW");
    }
}

} // namespace edit::gridlevels
