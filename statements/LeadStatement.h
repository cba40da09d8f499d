#pragma once
// The lead (haulage) statement: from the earthwork statement's chainage-wise
// cut and fill, each stretch's cut split into hard and soft strata, a useable
// share of the soft strata balanced against the stretch's fill, and every
// shortfall served greedily, row by row in chainage order, from the surplus of
// neighbouring stretches within 50 m and then within each further lead
// distance. What no lead distance covers is the borrow-pit quantity.
//
// The grid MSFG holds one header row; row 1 is the first chainage of the range
// and rows 2 onward the stretches up to their chainage. The calculation works
// on numbers that shadow the cell texts (each number is the value of the text
// written for it, so the texts' rounding carries through the passes) and
// writes the texts into the grid once at the end.
#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "statements/EarthworkStatement.h"
#include "statements/LeadDistances.h"
#include "platform/ui/Texts.h"

#include <QString>
#include <optional>

namespace stmt {

namespace lc {
enum : int {
    SrNo = 0, Chan, Dist, CtArea, CtMean, CtQty, HardSt, SoftSt, Useable,
    FlArea, FlMean, FlQty, Dif, FirstReq
};
}

// Cell colours of the lead passes.
namespace leadcolour {
constexpr uint32_t SourceBehind = vb::RGB(240, 200, 200);    // surplus left where a shortfall was covered from behind
constexpr uint32_t CoveredBehind = vb::RGB(200, 200, 160);
constexpr uint32_t SourceAhead = vb::RGB(200, 240, 200);
constexpr uint32_t CoveredAhead = vb::RGB(200, 200, 240);
constexpr uint32_t ShortLeft = vb::RGB(200, 200, 200);       // balance still short after a partial cover
constexpr uint32_t PartlyCovered = vb::RGB(200, 200, 180);
}

// MsfgRef: 2 × leads + 14 columns, the header row bold and centred, "1" in
// row 1 column 0, current column 1.
void layLeadGrid(ui::GridModel& MSFG, const LeadDistances& leads);

struct LeadSettings {
    QString txtSoft = QStringLiteral("80");  // "Soft Strata % ="
    QString txtUse = QStringLiteral("90");   // "Useable % From Soft Strata ="
};

struct LeadOutcome {
    QString txtBrw;  // "Barrow Qty =": the borrow-pit total
};

inline const QString kLeadDone = QStringLiteral("Hollage Calculations are calculated...");

// The calculation (cmdCal): relays the header, drops an earlier Total row,
// computes every stretch, runs the lead passes and appends the Total row. A
// useable cell that is neither empty, a number, nor a number followed by "%"
// raises vb::Error 13 and leaves the grid's rows as they were.
LeadOutcome calculateLead(ui::GridModel& MSFG, const LeadDistances& leads, const LeadSettings& settings,
                          const Progress& progress = {});

// The Settings frame's quantities.
struct LeadTotals {
    QString lblC;   // "Total Cutting =", with the gutter when the statement left it out of the cut
    QString lblF;   // "Total Filling ="
    QString lblSS;  // the soft strata quantity as first shown: the total cutting
};
inline const QString& kNoLeadData = ui::text::kNoData;
// None when the haulage grid has fewer than 2 rows or no complete statement
// stands in the earthwork grid (the caller shows kNoLeadData).
std::optional<LeadTotals> leadTotals(const ui::GridModel& MSFG, const EarthworkStatement& s, bool chkCutArea);
// txtSoft and txtUse losing the focus: the quantity label, or none when the box
// reads 0 (the label keeps its text).
std::optional<QString> softQuantity(const QString& txtSoft, const QString& lblC);
std::optional<QString> useableQuantity(const QString& txtUse, const QString& lblSS);

// Typing in the grid: digits, "." (one) and P ("%" in the Useable column) are
// taken in the Dist. and Useable columns only, and so is Backspace; Enter puts
// "0" before a text that starts with ".".
void leadKeyPress(ui::GridModel& MSFG, int keyAscii);
// A new current cell whose text starts with "." gets a "0" in front.
void leadSelChange(ui::GridModel& MSFG);

} // namespace stmt
