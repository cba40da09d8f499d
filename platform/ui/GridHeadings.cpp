/*
 * Writes a grid's heading row and lays out a numbered list grid. layoutNumberedList sizes the grid
 * first, so that writeHeadings' setters land inside it instead of raising.
 */
#include "platform/ui/GridHeadings.h"

namespace ui {

void writeHeadings(GridModel& g, const Heading* headings, int count) {
    for (int c = 0; c < count; ++c) {
        g.setText(0, c, QString::fromLatin1(headings[c].text));
        g.setColWidth(c, headings[c].width);
        g.setBold(0, c, true);
        g.setAlignment(0, c, Align::Centre);
    }
}

void layoutNumberedList(GridModel& g, const Heading* headings, int count) {
    g.setCols(count);
    // Two rows come before setFixedRows(1), which raises unless the fixed count is below the row
    // count; likewise `count` must be at least 2 for setFixedCols(1).
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    writeHeadings(g, headings, count);
    g.setText(1, 0, QStringLiteral("1"));
    g.setCurrent(1, 1);
}

} // namespace ui
