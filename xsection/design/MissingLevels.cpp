// Blank ground and formation levels of the reading grid filled before a Cal.
//
// A run is a maximal sequence of consecutive rows of one side whose level cell
// is blank. Its inner bound is the filled reading just above it on the same
// side, or the centre reading when the run starts its side; its outer bound the
// filled reading just below it on the same side. A run between two bounds is
// interpolated by offset. Ground levels at the outer end of a side repeat the
// inner bound's level; formation levels there stay blank. A blank centre level
// is no bound: a ground run starting its side then takes its outer bound's
// level, a formation run starting its side stays blank.
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/SectionDesign.h"

#include <optional>

namespace design {

namespace {

struct Bound {
    float offset;
    double level;
};

void fillRuns(ui::GridModel& g, int col, bool fillOuterEnd) {
    const int last = g.rows() - 1;
    int r = 2;
    while (r <= last) {
        if (!g.text(r, col).isEmpty()) {
            ++r;
            continue;
        }
        const QChar side = sideOf(g, r);
        const int first = r;
        while (r <= last && g.text(r, col).isEmpty() && sideOf(g, r) == side) ++r;
        const int end = r - 1;

        std::optional<Bound> inner, outer;
        const int above = first - 1;
        if (above >= 2 && sideOf(g, above) == side)
            inner = Bound{sng(num(g, above, gc::Offset)), num(g, above, col)};
        else if (!g.text(1, col).isEmpty())
            inner = Bound{sng(num(g, 1, gc::Offset)), num(g, 1, col)};
        if (r <= last && sideOf(g, r) == side) outer = Bound{sng(num(g, r, gc::Offset)), num(g, r, col)};

        for (int k = first; k <= end; ++k) {
            if (inner && outer) {
                if (outer->offset == inner->offset) {
                    // Bounds at one offset: nothing to interpolate between.
                    g.setText(k, col, vb::CStr(inner->level));
                    continue;
                }
                const float o = sng(num(g, k, gc::Offset));
                const double level = inner->level + (double(o) - inner->offset) * (outer->level - inner->level) /
                                                        (double(outer->offset) - inner->offset);
                g.setText(k, col, G2().Fm3(sng(level)));
            } else if (inner && fillOuterEnd) {
                g.setText(k, col, vb::CStr(inner->level));
            } else if (!inner && outer && fillOuterEnd) {
                g.setText(k, col, vb::CStr(outer->level));
            }
        }
    }
}

} // namespace

void SectionDesign::CalMis() {
    // A failure leaves the grid shown; the caller reports it.
    ui::HiddenGrid hidden(grid);
    // An empty row at the end is no reading: no levels are made up for it.
    dropEmptyTrailingRows(grid);
    fillRuns(grid, gc::Grl, true);
    fillRuns(grid, gc::Frl, false);
}

} // namespace design
