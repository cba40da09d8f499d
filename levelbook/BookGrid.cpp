/*
 * Lays out, clears and reads a level book grid. setupBook runs once on a fresh grid and builds the
 * bold, centred header row. It then calls resetBook, which is enough on its own later to cut the
 * book back to one empty line at row 1.
 */
#include "levelbook/BookGrid.h"

#include "core/ValueRange.h"

#include <array>

namespace levelbook {

namespace {
const std::array<const char*, col::Count> kHeaders = {"Chainage", "Left",     "Center",   "Right", "B.S.",
                                                      "I.S.",     "F.S.",     "Hgt.Inst", "R.Level.", "Remark"};
constexpr std::array<int, col::Count> kWidths = {900, 700, 650, 700, 700, 700, 700, 830, 920, 1600};
} // namespace

// at() throws std::out_of_range for a column outside 0 to 9 instead of reading past the tables.
QString header(int column) { return QString::fromLatin1(kHeaders.at(size_t(column))); }
int columnWidth(int column) { return kWidths.at(size_t(column)); }

void setupBook(ui::GridModel& g) {
    // Fixed rows and columns are cleared before the counts change, and the single fixed row is set
    // only once two rows exist.
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(col::Count);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedBackColour(colour::Header);
    for (int c = 0; c < col::Count; ++c) {
        g.setText(0, c, header(c));
        g.setColWidth(c, columnWidth(c));
        g.setAlignment(0, c, ui::Align::Centre);
        g.setBold(0, c, true);
    }
    resetBook(g);
}

void resetBook(ui::GridModel& g) {
    g.setRows(2);
    for (int c = 0; c < g.cols(); ++c) {
        g.setText(1, c, QString());
        g.setStyle(1, c, ui::CellStyle{});
    }
    g.setCurrent(1, 0);
    g.setRowSel(1);
    g.setColSel(0);
}

std::optional<int> activationLine(const ui::GridModel& g, const QString& chainage) {
    if (chainage == QLatin1String("--")) return std::nullopt;
    // Row 0 is the header and is never matched; the first equal row wins.
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, col::Chn) == chainage) return r;
    return std::nullopt;
}

std::optional<double> offsetCell(const QString& text) {
    return core::checkLeadingNumber(text, core::kOffset, {}, core::NoNumber::Refused).value;
}

bool isBlank(const QString& text) { return vb::Trim(text).isEmpty(); }

bool isChangePoint(const QString& chainage) { return vb::UCase(vb::Trim(chainage)) == QLatin1String("CP"); }

} // namespace levelbook
