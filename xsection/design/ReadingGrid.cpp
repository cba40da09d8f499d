/*
 * Helpers the design procedures share for reading the grid's cells and trimming unfilled reading
 * rows off its end. They also convert and divide numbers with the runtime's overflow errors, and
 * lay the grid out afresh.
 */
#include "xsection/design/ReadingGrid.h"

#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <cfloat>
#include <cmath>

namespace design {

QChar sideOf(const ui::GridModel& g, int row) { return g.firstChar(row, gc::Side); }

double num(const ui::GridModel& g, int row, int col) { return g.number(row, col); }

bool isComputed(const ui::GridModel& g, int row) { return g.backColour(row, gc::Offset) == ComputedBack; }

bool isEmptyRow(const ui::GridModel& g, int row) {
    if (row < 2) return false;
    for (int c = gc::Offset; c <= gc::Frl; ++c)
        if (!g.isBlank(row, c)) return false;
    return true;
}

void dropEmptyTrailingRows(ui::GridModel& g) {
    while (g.rows() > 2 && isEmptyRow(g, g.rows() - 1)) g.removeRow(g.rows() - 1);
}

float sng(double value) {
    // Example: 1e39 exceeds FLT_MAX, about 3.4e38, and raises error 6 instead of becoming
    // infinity.
    if (std::isnan(value) || std::fabs(value) > double(FLT_MAX)) vb::raise(vb::err::Overflow);
    return float(value);
}

double divide(double numerator, double denominator) {
    // The zero denominator is checked first. A finite quotient can still overflow, as 1e308 /
    // 1e-10 does, and the isfinite test turns that into error 6.
    if (denominator == 0) vb::raise(numerator == 0 ? vb::err::Overflow : vb::err::DivisionByZero);
    const double q = numerator / denominator;
    if (!std::isfinite(q)) vb::raise(vb::err::Overflow);
    return q;
}

float finite(float value) {
    if (!std::isfinite(value)) vb::raise(vb::err::Overflow);
    return value;
}

void initReadingGrid(ui::GridModel& g) {
    g.setCols(gc::Count);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setRows(2);
    // The row count is set to two before clearing, so every earlier reading is dropped and only
    // the header and centre rows are written.
    g.clearCells();
    static const char* headers[gc::Count] = {"Side", "Offset", "G.R.L.", "F.R.L.", "Filing",
                                             "Cuting", "Area", "Rem", "Insrt", "HareRam"};
    for (int c = 0; c < gc::Count; ++c) g.setText(0, c, QString::fromLatin1(headers[c]));
    for (int c = gc::Rem; c < gc::Count; ++c) g.setColWidth(c, 2);
    g.setText(1, gc::Side, QStringLiteral("Center"));
    g.setText(1, gc::Offset, QStringLiteral("0"));
}

} // namespace design
