#include "layers/GridEdit.h"

#include <cmath>

namespace layers {

void writeHeadings(ui::GridModel& g, const Heading* headings, int count) {
    for (int c = 0; c < count; ++c) {
        g.setText(0, c, QString::fromLatin1(headings[c].text));
        g.setColWidth(c, headings[c].width);
        g.setBold(0, c, true);
        g.setAlignment(0, c, ui::Align::Centre);
    }
}

void stepFontSize(ui::GridModel& g) {
    const float size = g.fontSize();
    if (size == 8.25f) g.setFontSize(9.75f);
    else if (size == 9.75f) g.setFontSize(12.0f);
    else if (size == 12.0f) g.setFontSize(8.25f);
}

void insertNumberedRow(ui::GridModel& g) {
    const int r = g.row();
    g.setRows(g.rows() + 1);
    const int last = g.rows() - 1;
    for (int row = last; row > r; --row)
        for (int c = 1; c < g.cols(); ++c) g.setText(row, c, g.text(row - 1, c));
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
