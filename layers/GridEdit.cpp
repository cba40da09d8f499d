/*
 * Grid edits shared by the numbered list grids: each works on the current row and moves only
 * columns 1 on, so the numbers in column 0 stay where they are.
 */
#include "layers/GridEdit.h"

#include <cmath>

namespace layers {

void insertNumberedRow(ui::GridModel& g) {
    const int r = g.row();
    g.setRows(g.rows() + 1);
    const int last = g.rows() - 1;
    for (int row = last; row > r; --row)
        for (int c = 1; c < g.cols(); ++c) g.setText(row, c, g.text(row - 1, c));
    // Example: header plus 3 data rows, insert at row 2: the texts of rows 2 and 3 move to 3 and
    // 4, and the new row 4 is numbered "4".
    g.setText(last, 0, QString::number(last));
    for (int c = 1; c < g.cols(); ++c) g.setText(r, c, QString());
    g.setCurrent(r, 1);
}

void deleteNumberedRow(ui::GridModel& g) {
    const int r = g.row();
    if (g.rows() - g.fixedRows() <= 1) {
        for (int c = 1; c < g.cols(); ++c) g.setText(r, c, QString());
        return;
    }
    for (int row = r; row < g.rows() - 1; ++row)
        for (int c = 1; c < g.cols(); ++c) g.setText(row, c, g.text(row + 1, c));
    g.setRows(g.rows() - 1);
    // Keeps the current row inside the grid when the deleted row was the last one.
    if (g.row() >= g.rows()) g.setRow(g.rows() - 1);
}

void enterPastLastColumn(ui::GridModel& g) {
    if (g.row() == g.rows() - 1) {
        g.setRows(g.rows() + 1);
        g.setText(g.rows() - 1, 0, QString::number(g.rows() - 1));
    }
    g.setCurrent(g.row() + 1, 1);
}

std::optional<double> numberText(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace layers
