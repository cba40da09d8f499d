/*
 * Widens grid columns so header captions fit, measured in the view's font made bold at the grid's
 * font size.
 */
#include "statements/GridHeaders.h"

#include "platform/vb/Vb.h"
#include "platform/widgets/GridView.h"

#include <QFontMetrics>

namespace stmt {

void fitHeaders(ui::GridView& view) {
    ui::GridModel& g = view.model();
    if (g.rows() < 1) return;
    QFont f = view.gridFont();
    f.setPointSizeF(g.fontSize());
    f.setBold(true);
    const QFontMetrics fm(f);
    for (int c = 0; c < g.cols(); ++c) {
        if (g.isColumnHidden(c)) continue;
        const QString header = g.text(0, c);
        if (header.isEmpty()) continue;
        // The header's pixel advance plus a 6-pixel margin, converted to twips to match column
        // widths.
        const int needed = (fm.horizontalAdvance(header) + 6) * vb::TwipsPerPixel;
        // A negative width stands for the default width.
        const int width = g.colWidth(c) < 0 ? ui::GridModel::DefaultColWidth : g.colWidth(c);
        if (width < needed) g.setColWidth(c, needed);
    }
}

} // namespace stmt
