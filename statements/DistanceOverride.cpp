/*
 * Handles distance overrides in statement grids. overridableCell limits them to the distance
 * column of a middle chainage row. askDistanceOverride reads an input box answer, and
 * copyDistanceAbove takes the value of the row above. Both paint the cell yellow through
 * showOverride and return the chainage and value for the caller to store. An empty answer instead
 * repaints the chainage difference with the default back colour.
 */
#include "statements/DistanceOverride.h"

#include "core/ValueRange.h"

#include "core/clsOrvaneG2.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "statements/StatementGrid.h"

#include <cmath>

namespace stmt {
namespace {

constexpr int kChn = 1;

void showOverride(ui::GridModel& g, int distCol, double value) {
    g.setText(g.row(), distCol, vb::Format(value, u"#0.00"));
    g.setBackColour(g.row(), distCol, kYellow);
}

// The chainage difference to the nearest section row above (imaginary rows,
// painted light red, are passed over).
double chainageDistance(const ui::GridModel& g, int row) {
    int above = row - 1;
    while (above > 1 && g.backColour(above, kChn) == kLightRed) --above;
    return G2().StoF(g.text(row, kChn)) - G2().StoF(g.text(above, kChn));
}

} // namespace

QString DistanceOverride::rem2() const { return value ? vb::CStr(*value) : QString(); }

bool overridableCell(const ui::GridModel& g, int distCol) {
    const int r = g.row();
    // Row 1 has no row above to measure from, the last row is the Total, and a row with an empty
    // chainage is not a section.
    return g.col() == distCol && r > 1 && r < g.rows() - 1 && !g.text(r, kChn).isEmpty();
}

std::optional<DistanceOverride> askDistanceOverride(ui::GridModel& g, int distCol) {
    if (!overridableCell(g, distCol)) return std::nullopt;
    const int r = g.row();
    const QString upper = g.text(r - 1, kChn), current = g.text(r, kChn);
    const std::optional<QString> answer =
        ui::dialogs().input(QStringLiteral("Enter New Value for Distance between Chainage ") + upper +
                                QStringLiteral(" & ") + current + QStringLiteral("    "),
                            QStringLiteral("Change Dist."), g.text(r, distCol));
    if (!answer) return std::nullopt;
    const QString text = answer->trimmed();
    // An empty answer restores the computed difference and resets only the back colour, keeping
    // the rest of the cell's style.
    if (text.isEmpty()) {
        g.setText(r, distCol, vb::Format(chainageDistance(g, r), u"#0.00"));
        ui::CellStyle plain = g.style(r, distCol);
        plain.back = ui::CellStyle::Default;
        g.setStyle(r, distCol, plain);
        return DistanceOverride{current, std::nullopt};
    }
    // Read by its leading number ("25m" is 25); a decimal comma would store
    // another distance than the one meant, and a text without a number no
    // distance at all.
    const core::LeadingNumber lead = core::leadingNumber(text);
    // A decimal comma is refused before the number is read, so "2,5" never becomes 2.
    if (lead.decimalComma()) {
        ui::MsgBox(core::decimalCommaMessage(QStringLiteral("\"Change Dist.\""), text));
        return std::nullopt;
    }
    const std::optional<double> read = lead.number();
    if (!read || *read < 0) {
        ui::MsgBox(kOverrideRefused);
        return std::nullopt;
    }
    if (!core::inRange(*read, core::kDistance)) {
        ui::MsgBox(core::outOfRangeMessage(QStringLiteral("\"Change Dist.\""), text, core::kDistance));
        return std::nullopt;
    }
    // Adding 0.0 turns a negative zero into 0.
    const double value = *read + 0.0; // "-0" is 0
    showOverride(g, distCol, value);
    return DistanceOverride{current, value};
}

std::optional<DistanceOverride> copyDistanceAbove(ui::GridModel& g, int distCol) {
    if (!overridableCell(g, distCol)) return std::nullopt;
    const int r = g.row();
    // The text above is read with vb::Val, so row 1's "--" gives 0; the copied value is not
    // range-checked, unlike an answer to askDistanceOverride.
    const double value = vb::Val(g.text(r - 1, distCol));
    showOverride(g, distCol, value);
    return DistanceOverride{g.text(r, kChn), value};
}

} // namespace stmt
