/*
 * Computes superelevation from typed speed and radius, and fills the two reference grids of the
 * design tables card. superelevation reads both texts with vb::Val and formats the result to three
 * decimals. Each table setup clears the fixed rows and columns and lets fill size and write every
 * cell from a row-major array of texts. It then sets the head cells fixed again, applies the
 * column widths and, for the speed table, turns on merging of equal neighbouring texts.
 */
#include "plan/DesignTables.h"

#include "platform/vb/Vb.h"

namespace plan {

QString superelevation(const QString& vText, const QString& rText, bool percent) {
    const double R = vb::Val(rText);
    // A radius text that is empty or not a number also reads 0 and returns "0", which avoids a
    // division by zero.
    if (R == 0) return QStringLiteral("0");
    const double V = vb::Val(vText);
    // With V = 80 and R = 230: 6400 / 51750 = 0.12367, so the percent form is "12.367" and the
    // ratio form "0.124".
    return vb::Format(V * V / (225 * R) * (percent ? 100 : 1), u"0.000");
}

namespace {

// `cells` must hold rows × cols texts in row order: 9 × 6 = 54 for the speed table and 10 × 4 = 40
// for the radius table.
void fill(ui::GridModel& g, const char* const* cells, int rows, int cols) {
    g.setRows(rows);
    g.setCols(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g.setText(r, c, QString::fromLatin1(cells[r * cols + c]));
}

} // namespace

void setUpDesignSpeedTable(ui::GridModel& g) {
    static const char* const cells[] = {
        "Road class", "Road class", "Plain", "Rolling", "Mountainous", "Steep",
        "1. NH & SH", "Ruling",     "100",   "80",      "50",          "40",
        "1. NH & SH", "Minimum",    "80",    "65",      "40",          "30",
        "2. M.D.R.",  "Ruling",     "80",    "65",      "40",          "30",
        "2. M.D.R.",  "Minimum",    "65",    "50",      "30",          "20",
        "3. O.D.R.",  "Ruling",     "65",    "50",      "30",          "25",
        "3. O.D.R.",  "Minimum",    "50",    "40",      "25",          "20",
        "4. V.R.",    "Ruling",     "50",    "40",      "25",          "25",
        "4. V.R.",    "Minimum",    "40",    "35",      "20",          "20"};
    g.setFixedRows(0);
    g.setFixedCols(0);
    fill(g, cells, 9, 6);
    g.setFixedRows(1);
    g.setFixedCols(2);
    const int widths[] = {900, 700, 700, 700, 900, 700};
    for (int c = 0; c < 6; ++c) g.setColWidth(c, widths[c]);
    // With free merging on row 0 and column 0, the two "Road class" heads join into one cell and
    // each class name spans its Ruling and Minimum rows.
    g.setMergeCells(ui::GridModel::Merge::Free);
    g.setMergeRow(0, true);
    g.setMergeCol(0, true);
}

void setUpMinimumRadiusTable(ui::GridModel& g) {
    static const char* const cells[] = {
        "Speed(km/h)", "Plain/Rolling", "Hilly(Not Snow)", "Hilly(SnowBound)",
        "20", "NR", "14", "15",   "25", "NR", "20", "23",   "30", "NR", "30", "33",
        "35", "45", "40", "45",   "40", "60", "50", "60",   "50", "90", "80", "90",
        "65", "155", "NA", "NA",  "80", "230", "NA", "NA",  "100", "360", "NA", "NA"};
    g.setFixedRows(0);
    g.setFixedCols(0);
    fill(g, cells, 10, 4);
    g.setFixedRows(1);
    // Only the head row is fixed here; the speed column stays an ordinary column.
    for (int c = 0; c < 4; ++c) g.setColWidth(c, 1100);
}

} // namespace plan
