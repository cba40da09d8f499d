/*
 * Writes the fixed reference table into the grid: eight rows of three columns with design speeds,
 * grade-change limits and minimum curve lengths. The first two rows are fixed headings, and no
 * column is fixed.
 */
#include "levels/MinCurveTable.h"

namespace levels {

void fillMinCurveTable(ui::GridModel& g) {
    static const char* const kRows[8][3] = {
        {"Design Speed", "Provide Curve for grade", "Min. Length"},
        {"(Km/h)", "Change(%) exceeding", "(Meter)"},
        {"35", "1.5", "15"},
        {"40", "1.2", "20"},
        {"50", "1.0", "30"},
        {"65", "0.8", "40"},
        {"80", "0.6", "50"},
        {"100", "0.5", "60"},
    };
    g.setCols(3);
    g.setRows(8);
    g.setFixedCols(0);
    g.setFixedRows(2);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c) {
            g.setText(r, c, QString::fromLatin1(kRows[r][c]));
            // Each column's width is set only once, while the first row is being written.
            if (r == 0) g.setColWidth(c, 1000);
        }
}

} // namespace levels
