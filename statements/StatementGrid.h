#pragma once
// The earthwork statement grid MSFGS: its 23 standard columns (and the 27 of
// the side layout), the colours the statements paint, and the number texts
// they write.
#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"

#include <QString>

namespace stmt {

// Columns of the standard layout.
namespace sc {
enum : int {
    Index = 0, Chn, Grl, Frl, HtEmb, DtCut, Dist,
    CtArea, CtMean, CtQty, FlArea, FlMean, FlQty,
    GutLRL, GutRRL, LGut, RGut, TotGut, GMean, GutQty,
    CamCor, CCMean, CCQty,
    Count
};
}

// A distance override or a negative cutting area.
constexpr uint32_t kYellow = vb::RGB(255, 255, 0);
// A row the program inserted (an imaginary section).
constexpr uint32_t kLightRed = vb::RGB(250, 200, 200);

// Header row bold and centred, widths as the statement starts, "1" in row 1
// column 0, current cell row 1 column 1. The grid keeps its rows.
void layStatementGrid(ui::GridModel& g);
// The 27-column side layout: every cell emptied, the headers and widths of the
// left and right columns.
void laySideLayout(ui::GridModel& g);
// The camber-correction columns shown (700, 720, 720) or hidden (1).
void showCamberColumns(ui::GridModel& g, bool show);

// Header texts of the standard layout.
QString statementHeader(int col);

// The area digits of a digit box's text: its whole number clamped to 0..3.
int areaDigits(const QString& digitText);

// The plain text of a value rounded to `digits` (halves to even).
QString roundedText(double value, int digits);
// "--" for a value of 0, else roundedText.
QString nilOrRounded(double value, int digits);

} // namespace stmt
