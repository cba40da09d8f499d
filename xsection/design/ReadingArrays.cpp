/*
 * Writes the grid from the readings held outside it, and reorders the grid's own readings. shw
 * lays the grid out afresh, writes each reading's levels and its fill or cut height back into the
 * reading, and measures a trapezoid strip from it to the reading before. It sums the strips per
 * side into the totals and labels, and sets the datum from the whole-metre level range it noted.
 * ArngTbl sorts rows through a keyed copy; CalClose only shows the grid and moves its current
 * cell.
 */
#include "xsection/design/ReadingArrays.h"

#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "xsection/design/AreaLabels.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplatePanel.h"

#include <algorithm>
#include <cmath>

namespace design {

namespace {

// At least one decimal and at most three: 2 gives "2.0", 1.23456 gives "1.235".
QString fmt(float v) { return vb::Format(v, u"#0.0##"); }

// An area cell: "--" when the area rounded down to a thousandth is 0.
QString areaText(float a) { return std::floor(double(a) * 1000) == 0 ? QStringLiteral("--") : fmt(a); }

// A total label: "--" when the total rounded to a thousandth is 0.
QString totalText(float a) { return vb::Round(double(a), 3) == 0 ? QStringLiteral("--") : fmt(a); }

// Only positive levels count, floored to whole metres: 102.7 lowers MinRL from 32000 to 102 and
// raises MaxRL from 0 to 102.
void noteLevel(ReadingArrays& rd, float v) {
    if (v > 0 && v < float(rd.MinRL)) rd.MinRL = int(std::floor(v));
    if (v > 0 && v > float(rd.MaxRL)) rd.MaxRL = int(std::floor(v));
}

} // namespace

void shw(ui::GridModel& g, ReadingArrays& rd, AreaLabels& labels, TemplatePanel& tpl) {
    initReadingGrid(g);
    rd.MinRL = 32000;
    rd.MaxRL = 0;
    rd.FillL = rd.FillR = rd.CutL = rd.CutR = 0;
    const int n = int(rd.readings.size());
    // Row 0 is the header and reading k goes to row k, so reading 1 takes the centre row.
    g.setRows(n + 1);
    auto R = [&](int k) -> Reading& { return rd.readings[size_t(k - 1)]; };

    for (int k = 1; k <= n; ++k) {
        Reading& x = R(k);
        float aF = 0, aC = 0;
        g.setText(k, gc::Side, x.side.isNull() ? QString() : QString(x.side));
        g.setText(k, gc::Offset, fmt(x.oft));
        g.setText(k, gc::Grl, fmt(x.grl));
        float h = 0;
        // A formation level of 0 means none: the height stays 0, so the reading gets neither fill
        // nor cut, and its levels are not noted for the datum.
        if (x.frl == 0) {
            g.setText(k, gc::Frl, QStringLiteral("--"));
        } else {
            g.setText(k, gc::Frl, fmt(x.frl));
            h = x.frl - x.grl;
            noteLevel(rd, x.grl);
            noteLevel(rd, x.frl);
        }
        if (h > 0) {
            g.setText(k, gc::Filing, fmt(h));
            x.fill = h;
        } else {
            g.setText(k, gc::Filing, QStringLiteral("--"));
            x.fill = 0;
        }
        if (h < 0) {
            g.setText(k, gc::Cuting, fmt(std::fabs(h)));
            x.cut = std::fabs(h);
        } else {
            g.setText(k, gc::Cuting, QStringLiteral("--"));
            x.cut = 0;
        }

        if (k > 1) {
            const Reading& prev = R(k - 1);
            const bool newSide = x.side != prev.side;
            // Across a change of side the strip is measured from reading 1, not from the previous
            // reading. Example: fill 1 at offset 0 and fill 0.5 at offset 4 give 4 × 1.5 / 2 = 3.
            const Reading& p = newSide ? R(1) : prev;
            if (h > 0) {
                aF = (x.oft - p.oft) * (x.fill + p.fill) / 2;
            } else if (h == 0) {
                // At zero height the strip takes the reference reading's fill or cut. On a new
                // side reading 1 is tried after the previous one, and its results replace those.
                auto zeroHeight = [&](const Reading& q) {
                    if (q.fill != 0) aF = (x.fill + q.fill) * (x.oft - q.oft) / 2;
                    if (q.cut != 0) aC = (x.oft - q.oft) * (x.cut + q.cut) / 2;
                };
                zeroHeight(prev);
                if (newSide) zeroHeight(R(1));
            } else {
                aC = (x.oft - p.oft) * (x.cut + p.cut) / 2;
            }
            // A nonzero fill area is shown and summed, otherwise the cut area, so a strip shows
            // only one of the two.
            if (aF != 0) {
                g.setText(k, gc::Area, areaText(aF));
                if (x.side == u'L') rd.FillL += aF;
                if (x.side == u'R') rd.FillR += aF;
            } else {
                g.setText(k, gc::Area, areaText(aC));
                if (x.side == u'L') rd.CutL += aC;
                if (x.side == u'R') rd.CutR += aC;
            }
        }
        if (x.calc)
            for (int c = gc::Offset; c <= gc::Area; ++c) g.setBackColour(k, c, ComputedBack);
    }

    labels.lblFL = totalText(rd.FillL);
    labels.lblCL = totalText(rd.CutL);
    labels.lblFR = totalText(rd.FillR);
    labels.lblCR = totalText(rd.CutR);
    labels.lblFT = totalText(rd.FillL + rd.FillR);
    labels.lblCT = totalText(rd.CutL + rd.CutR);

    // Example: levels from 100.4 to 104.9 give MinRL 100 and MaxRL 104, a span under 7, so the
    // datum box gets 99.
    if (rd.MaxRL - rd.MinRL < 7) rd.MinRL -= 1;
    tpl.setTxtDtm(QString::number(rd.MinRL));
}

void ArngTbl(ui::GridModel& g) {
    ui::HiddenGrid hidden(g);
    struct Entry {
        double key;
        double offset;   // the offset written back
        QString grl, frl;
    };
    std::vector<Entry> entries;
    const int last = g.rows() - 1;
    entries.reserve(size_t(std::max(last, 0)));
    for (int r = 1; r <= last; ++r) {
        const double o = num(g, r, gc::Offset);
        const bool right = g.text(r, gc::Side).startsWith(u'R');
        // Right readings get 1000 added so they sort after the others: a right reading at offset 5
        // keys 1005, after a left one at 30. The stable sort keeps the grid order of equal keys.
        const double key = o + (right ? 1000 : 0);
        // The key less 1000 for keys of 1000 and more, without the rounding
        // error of adding and taking away 1000.
        const double written = key >= 1000 ? (right ? o : o - 1000) : o;
        entries.push_back({key, written, g.text(r, gc::Grl), g.text(r, gc::Frl)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    // Only columns 0 to 3 move; the other cells and the back colours keep their row positions.
    for (int r = 2; r <= last; ++r) {
        const Entry& e = entries[size_t(r - 1)];
        g.setText(r, gc::Side, e.key < 1000 ? QStringLiteral("Left") : QStringLiteral("Right"));
        g.setText(r, gc::Offset, vb::CStr(e.offset));
        g.setText(r, gc::Grl, e.grl);
        g.setText(r, gc::Frl, e.frl);
    }
}

// The pass reads every row's side, filling and cutting and keeps nothing of
// them; what is left of it is the grid shown and its current cell on the last
// row read.
void CalClose(ui::GridModel& g) {
    g.setVisible(true);
    const int last = g.rows() - 1;
    // With the header row alone, last is 0 and the current cell stays where it was.
    if (last >= 1) g.setCurrent(last, gc::Cuting);
}

} // namespace design
