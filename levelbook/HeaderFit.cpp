/*
 * Widens a grid's columns so that each shown header, drawn in the grid's bold font, fits its
 * column.
 */
#include "levelbook/HeaderFit.h"

#include "platform/vb/Vb.h"

#include <QFontMetrics>

namespace levelbook {

void fitHeaders(ui::GridView& view) {
    ui::GridModel& g = view.model();
    QFont f = view.gridFont();
    if (g.fontSize() > 0) f.setPointSizeF(g.fontSize());
    f.setBold(true);
    const QFontMetrics fm(f);
    for (int c = 0; c < g.cols(); ++c) {
        const QString header = g.text(0, c);
        if (header.isEmpty() || g.isColumnHidden(c)) continue;
        // The header's pixel width plus an 8-pixel margin, converted to twips, the unit of column
        // widths; columns are only ever widened.
        const int need = (fm.horizontalAdvance(header) + 8) * vb::TwipsPerPixel;
        if (g.colWidth(c) < need) g.setColWidth(c, need);
    }
}

} // namespace levelbook
