// Removal of the computed rows (those whose Offset cell has the computed
// colour) from the reading grid, so that it holds the surveyed readings again.
#include "platform/vb/VbError.h"
#include "xsection/design/CheckLog.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/SectionDesign.h"

#include <vector>

namespace design {

void SectionDesign::Clr() {
    ui::GridModel& g = grid;
    try {
        g.setVisible(false);
        const int last = g.rows() - 1;
        std::vector<QString> rem(size_t(last + 1));
        std::vector<bool> computed(size_t(last + 1), false);
        int count = 0;
        for (int r = 1; r <= last; ++r) {
            rem[size_t(r)] = g.text(r, gc::Rem);
            computed[size_t(r)] = isComputed(g, r);
            if (computed[size_t(r)]) ++count;
            g.setText(r, gc::Rem, QString());
        }
        if (count == 0) return;   // the grid stays hidden; the caller shows it

        // The kept rows close up in their order, with their remarks back and the
        // plain colour.
        int to = 1;
        for (int r = 1; r <= last; ++r) {
            if (computed[size_t(r)]) continue;
            if (to != r) g.copyRow(r, to);
            g.setText(to, gc::Rem, rem[size_t(r)]);
            for (int c = 1; c <= gc::Rem; ++c) g.setBackColour(to, c, PlainBack);
            ++to;
        }
        g.setRows(g.rows() - count);
        g.setVisible(true);
        env.unSaved = true;
    } catch (const vb::Error& e) {
        g.setVisible(true);
        showFailure(env, QStringLiteral("OrvaneMain-Clr-"), e.description());
    }
}

} // namespace design
