#pragma once
// What the earthwork statement hands on: its totals to the main window when it
// closes, and its rows to the haulage (lead) statement.
#include "platform/ui/GridModel.h"
#include "statements/EarthworkStatement.h"

#include <QString>
#include <optional>
#include <utility>

namespace stmt {

// The main window's "Fill=" and "Cut=" captions from the Total row, when the
// statement is complete and has at least two chainage rows; otherwise none
// (the main window keeps its captions).
std::optional<std::pair<QString, QString>> exitCaptions(const EarthworkStatement& s);

inline const QString kShowFirst = QStringLiteral("1st Press SHOW Button...");

// Copies the chainage rows of the statement into the haulage grid (laid out
// by the lead statement): the row number, the chainage in kilometres, the
// distance, the cutting area, mean and quantity, and the filling area, mean
// and quantity. False (and nothing copied) when no complete statement stands
// in the grid: the caller shows kShowFirst.
bool handOffToHaulage(const EarthworkStatement& s, ui::GridModel& haulage, const Progress& progress = {});

} // namespace stmt
