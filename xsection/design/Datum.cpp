// The datum of the section drawing: the whole metre at or below the lowest
// level of the grid, one metre lower still when the levels span less than 5 m.
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/CheckLog.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/SectionDesign.h"

#include <cmath>

namespace design {

bool SectionDesign::FndDtm() {
    ui::GridModel& g = grid;
    try {
        ui::HiddenGrid hidden(g);
        float lowest = 32000, highest = 0;
        for (int r = 1; r < g.rows(); ++r) {
            for (int c : {gc::Grl, gc::Frl}) {
                const QString text = g.text(r, c);
                const double v = vb::Val(text);
                if (v == 0 || text == QLatin1String("--")) continue;
                const float level = sng(v);
                if (level < lowest) lowest = level;
                if (level > highest) highest = level;
            }
        }
        if (lowest == 32000) lowest = 2;
        const float base = std::floor(lowest);
        const float datum = highest - lowest >= 5 ? base : base - 1;
        tpl.setTxtDtm(vb::CStr(datum));
        return g.rows() > 2;
    } catch (const vb::Error& e) {
        showFailure(env, QStringLiteral("OrvaneMain-FindDatum-"), e.description());
        return false;
    }
}

} // namespace design
