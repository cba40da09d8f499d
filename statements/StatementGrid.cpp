/*
 * Lays the earthwork statement grid out in its standard or side form from fixed heading tables,
 * widens or hides the camber columns, and formats the numbers the statements write. Both layouts
 * go through lay, which sets the column count, makes sure there is a header row plus one data row,
 * and leaves row 1 numbered and current.
 */
#include "statements/StatementGrid.h"

#include "platform/ui/GridHeadings.h"

#include <algorithm>
#include <array>

namespace stmt {
namespace {

// A width of 1 keeps a column in the grid but out of sight: the gutter levels, and the camber
// columns until showCamberColumns widens them.
constexpr std::array<ui::Heading, sc::Count> kStandard{{
    {"", 340},         {"Chn.", 920},     {"GRL", 830},     {"FRL", 830},     {"Ht.Emb", 700},
    {"Dt.Cut", 700},   {"Dist.", 650},    {"Ct.Area", 700}, {"Ct.Mean", 720}, {"Ct.Qnty", 720},
    {"Fl.Area", 700},  {"Fl.Mean", 720},  {"Fl.Qnty", 720}, {"GutLRL", 1},    {"GutRRL", 1},
    {"L.Gut", 650},    {"R.Gut", 650},    {"TotGut", 650},  {"G.Mean", 650},  {"GutQty", 700},
    {"Cam.Cor.", 1},   {"CC.Mean", 1},    {"CC.Qnty", 1},
}};

constexpr std::array<ui::Heading, 27> kSide{{
    {"", 340},          {"Chn.", 920},      {"GRL", 830},       {"FRL", 830},       {"Ht.Emb", 700},
    {"Dt.Cut", 700},    {"Dist.", 650},     {"LCt.Area", 700},  {"LCt.Mean", 720},  {"LCt.Qnty", 720},
    {"RCt.Area", 700},  {"RCt.Mean", 720},  {"RCt.Qnty", 720},  {"LFl.Area", 700},  {"LFl.Mean", 720},
    {"LFl.Qnty", 720},  {"RFl.Area", 700},  {"RFl.Mean", 720},  {"RFl.Qnty", 720},  {"GutLRL", 1},
    {"GutRRL", 1},      {"L.Gut", 650},     {"R.Gut", 650},     {"TotGut", 650},    {"G.Mean", 650},
    {"GutQty", 700},    {"Layer", 380},
}};

template <size_t N>
void lay(ui::GridModel& g, const std::array<ui::Heading, N>& columns) {
    g.setCols(int(N));
    // The grid is only grown here; a grid that already has rows keeps them.
    if (g.rows() < 2) g.setRows(2);
    ui::writeHeadings(g, columns.data(), int(N));
    g.setText(1, 0, QStringLiteral("1"));
    g.setCurrent(1, 1);
}

} // namespace

void layStatementGrid(ui::GridModel& g) { lay(g, kStandard); }

void laySideLayout(ui::GridModel& g) {
    // Unlike the standard layout, the side layout empties every cell before it writes its headers.
    g.clearCells();
    lay(g, kSide);
}

void showCamberColumns(ui::GridModel& g, bool show) {
    g.setColWidth(sc::CamCor, show ? 700 : 1);
    g.setColWidth(sc::CCMean, show ? 720 : 1);
    g.setColWidth(sc::CCQty, show ? 720 : 1);
}

QString statementHeader(int col) {
    // A column outside the standard layout gives an empty text; the side layout's headers are not
    // read here.
    return col >= 0 && col < sc::Count ? QString::fromLatin1(kStandard[size_t(col)].text) : QString();
}

int areaDigits(const QString& digitText) {
    // Fix truncates toward zero, so "2.9" gives 2, and "-1" is clamped to 0.
    const double n = vb::Fix(vb::Val(digitText));
    return int(std::clamp(n, 0.0, 3.0));
}

QString roundedText(double value, int digits) {
    const double r = vb::Round(value, digits);
    // A negative value that rounds to zero, such as -0.004 at two digits, would otherwise print as
    // "-0".
    return vb::CStr(r == 0 ? 0.0 : r); // no "-0"
}

QString nilOrRounded(double value, int digits) {
    return value == 0 ? QStringLiteral("--") : roundedText(value, digits);
}

} // namespace stmt
