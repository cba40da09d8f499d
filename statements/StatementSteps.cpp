/*
 * Answers the statement's per-section questions from a section's readings, which are ordered by
 * side and offset. seek and seekCentre find a reading by side and offset. gutterFoot turns a found
 * reading into a level only when it lies in cutting, and gutterLevels falls back to walking
 * outward from the centre. ImaginarySections keeps the previous section's ground level, chainage
 * in metres and height between calls. Its step must therefore see the sections of one run in
 * chainage order, and each run needs a fresh object.
 */
#include "statements/StatementSteps.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "statements/StatementGrid.h"

#include <cmath>

namespace stmt {
namespace {

// Offsets are stored as 32-bit numbers: a computed offset matches a stored one
// within half a millimetre.
constexpr double kOffsetTolerance = 0.0005;

// Index of the reading of `side` at `offset` (within the tolerance), or -1.
int seek(const std::vector<store::CSectRow>& readings, QChar side, double offset) {
    for (size_t i = 0; i < readings.size(); ++i)
        if (sideOf(readings[i]) == side && std::fabs(double(readings[i].oft) - offset) <= kOffsetTolerance)
            return int(i);
    return -1;
}

// The centre must have offset exactly 0; no tolerance applies here.
int seekCentre(const std::vector<store::CSectRow>& readings) {
    for (size_t i = 0; i < readings.size(); ++i)
        if (sideOf(readings[i]) == u'C' && readings[i].oft == 0) return int(i);
    return -1;
}

// The foot of a gutter's inner slope, when that reading is in cutting.
std::optional<QString> gutterFoot(const std::vector<store::CSectRow>& readings, QChar side, double offset) {
    const int i = seek(readings, side, offset);
    if (i < 0) return std::nullopt;
    const store::CSectRow& r = readings[size_t(i)];
    // Cutting means ground above formation. A formation level of 0 (an empty one counts 0) gives
    // no foot, so the walk from the centre decides instead.
    if (groundOf(r) > formationOf(r) && formationOf(r) != 0) return vb::CStr(formationOf(r));
    return std::nullopt;
}

} // namespace

double statementCamberArea(const StoredSection& s) {
    const std::vector<store::CSectRow>& rd = s.readings;
    if (rd.size() < 2) return 0;
    // The first reading is taken as the centre, and its height starts the first strip of each side
    // from offset 0. Example: centre diff 0.2 and left reading at offset 1.0 with diff 0.4 give
    // area (1.0 - 0) × (0.2 + 0.4) / 2 = 0.3.
    const double first = formationOf(rd[0]) - groundOf(rd[0]);
    double area = 0, prevOft = 0, prevDiff = first, diff = first;
    QChar prevSide = u'L';
    for (size_t i = 1; i < rd.size(); ++i) {
        const store::CSectRow& r = rd[i];
        const QChar side = sideOf(r);
        double width = s.row.LExCrW;
        if (side != u'L') {
            // Reaching the right side restarts the strip from the centre's height at offset 0, not
            // from the last left reading.
            if (side != prevSide) {
                prevDiff = first;
                prevOft = 0;
            }
            width = s.row.RExCrW;
        }
        // A reading past the width adds nothing and leaves diff as it was, though prevOft still
        // moves to its offset.
        if (double(r.oft) <= width) {
            diff = formationOf(r) - groundOf(r);
            // Only the outer end must be positive; a negative inner end still enters the
            // trapezoid.
            if (diff > 0) area += (double(r.oft) - prevOft) * (prevDiff + diff) / 2;
        }
        prevOft = r.oft;
        prevDiff = diff;
        prevSide = side;
    }
    return area;
}

QString camberAreaText(double area, const QString& digitText) {
    // The negated test also turns a NaN area into "--".
    if (!(area > 0)) return QStringLiteral("--");
    return vb::Format(area, vb::Val(digitText) == 3 ? u"#0.000" : u"#0.00");
}

GutterLevels gutterLevels(const StoredSection& s) {
    const store::LSectRow& row = s.row;
    const std::vector<store::CSectRow>& rd = s.readings;
    GutterLevels out;
    // The foot's offset is formation width plus depth × slope: LRW 3.5, DrnDep 0.6, DrnTWid 1.5
    // give 4.4. An empty LRW counts 0.
    out.left = gutterFoot(rd, u'L', row.LRW.value_or(0) + row.DrnDep * row.DrnTWid);
    out.right = gutterFoot(rd, u'R', row.RRW.value_or(0) + row.RGD * row.RGIS);
    if (out.left && out.right) return out;
    const int centre = seekCentre(rd);
    // Without a centre reading, a side not found above stays empty and its column is not written.
    if (centre < 0) return out;
    if (!out.left) {
        // Outward over the left readings, up to the last with a formation level.
        size_t i = size_t(centre);
        double v = formationOf(rd[i]);
        while (i + 1 < rd.size()) {
            const store::CSectRow& next = rd[i + 1];
            // Zero levels met before any positive one are stepped over. The walk stops at the
            // first zero after a positive level, or at the first reading that is not left, so v
            // holds the last level passed.
            if ((formationOf(next) == 0 && v > 0) || sideOf(next) != u'L') break;
            ++i;
            v = formationOf(next);
        }
        out.left = vb::CStr(v);
    }
    if (!out.right) {
        double v = formationOf(rd[size_t(centre)]);
        size_t i = size_t(centre) + 1;
        while (i < rd.size() && sideOf(rd[i]) != u'R') ++i;
        for (; i < rd.size(); ++i) {
            if (formationOf(rd[i]) == 0 && v > 0) break;
            v = formationOf(rd[i]);
        }
        out.right = vb::CStr(v);
    }
    return out;
}

bool ImaginarySections::step(ui::GridModel& g, int r, const store::LSectRow& row, int kmDigits) {
    // The throw comes before the previous values are updated, so they stay those of the last good
    // section.
    if (!row.Grl || !row.FRL) throw vb::Error(94, QStringLiteral("Invalid use of Null"));
    const double grl = *row.Grl, frl = *row.FRL, h = frl - grl;
    const double x = G2().StoF(row.chn);
    // The sign change must be strict: a height of exactly 0 on either side gives no crossing. On
    // the first call prevH_ is 0, so nothing is inserted.
    const bool crosses = (prevH_ > 0 && h < 0) || (prevH_ < 0 && h > 0);
    // Two texts of the same metres give no interval to place a section in.
    const bool insert = crosses && x != prevX_;
    if (insert) {
        // This is the zero of the height, interpolated linearly. With prevX 100, prevH 0.3, x 120
        // and h -0.1: xi = 100 + 0.3 × 20 / 0.4 = 115, and the run is 15.
        const double xi = prevX_ + std::fabs(prevH_) * (x - prevX_) / (std::fabs(prevH_) + std::fabs(h));
        // Formation equals ground at the crossing, so both level columns take this interpolated
        // ground level.
        const double gi = prevGrl_ + (grl - prevGrl_) * (xi - prevX_) / (x - prevX_);
        const double run = xi - prevX_;
        // The section row moves down with its texts and colours (its distance
        // override stays marked); the imaginary row takes its place.
        if (r == g.rows() - 1) {
            // On the last row the grid grows by one, row r is copied down with its styles, and r's
            // styles are cleared. Otherwise a row is inserted at r and the section's texts are
            // copied into it.
            g.setRows(r + 2);
            g.copyRow(r, r + 1);
            for (int c = 0; c < g.cols(); ++c) g.setStyle(r, c, ui::CellStyle{});
        } else {
            g.insertRow(r);
            for (int c = 0; c < g.cols(); ++c) g.setText(r, c, g.text(r + 1, c));
        }
        g.setText(r + 1, sc::Index, vb::CStr(r + 1));
        g.setText(r, sc::Index, vb::CStr(r));
        // The gutter and camber columns keep the section's texts; the rest is
        // written below.
        for (int c = 1; c < g.cols(); ++c) g.setBackColour(r, c, kLightRed);
        // Row r - 1 is the previous section's row. The imaginary section's areas are nil, so each
        // mean is half the previous area: cut 10 and run 15 give mean 5 and quantity 75.
        const double cut = vb::Val(g.text(r - 1, sc::CtArea));
        const double fill = vb::Val(g.text(r - 1, sc::FlArea));
        const QString level = vb::CStr(float(gi));
        const QString nil = QStringLiteral("--");
        g.setText(r, sc::Chn, G2().FtoS(xi, kmDigits));
        g.setText(r, sc::Grl, level);
        g.setText(r, sc::Frl, level);
        g.setText(r, sc::HtEmb, nil);
        g.setText(r, sc::DtCut, nil);
        g.setText(r, sc::Dist, G2().FmT(float(run), 2));
        g.setText(r, sc::CtArea, nil);
        g.setText(r, sc::CtMean, G2().FmT(float(cut / 2), 3));
        g.setText(r, sc::CtQty, G2().FmT(float(run * cut / 2), 3));
        g.setText(r, sc::FlArea, nil);
        g.setText(r, sc::FlMean, G2().FmT(float(fill / 2), 3));
        g.setText(r, sc::FlQty, G2().FmT(float(run * fill / 2), 3));
    }
    // These update whether or not a row was inserted, so the next call compares with this section
    // rather than the imaginary one.
    prevGrl_ = grl;
    prevX_ = x;
    prevH_ = h;
    return insert;
}

} // namespace stmt
