#pragma once
// The saved ground-level book laid beside the ground levels the sections hold
// now: each stored line as the book recorded it and, for a reading whose
// chainage and offset name a stored point, that point's level ("New RL."), its
// difference from the book's level ("Diff.") and the intermediate sight that
// would give it from the same height of instrument ("New IS"). Nothing is
// written to the database.
#include "levelbook/BookExports.h"

#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"

#include <functional>

namespace levelbook {

namespace fbcol {
constexpr int NewRL = 9, Diff = 10, NewIS = 11, Remark = 12;
constexpr int Count = 13;
} // namespace fbcol

// A stored level that differs from the book's.
constexpr uint32_t kChangedLevel = vb::RGB(0, 255, 255);

// The review's layout: thirteen columns, headers and widths; one empty row.
void setupReview(ui::GridModel& g);

// "Show": rebuilds the review from table Grl and the points of CSect. An empty
// book leaves the grid as it was and gives "There is no record in Field Book
// File.."; another failure its description. `progress` (when given) takes
// the percent done: over the book's lines, then again over the comparison.
QString buildReview(db::Database& d, ui::GridModel& g, const std::function<void(int percent)>& progress = {});

// "CSV file": FBook.csv in the project folder, one line per row, each of the
// thirteen cells followed by a comma. The message names the file and says
// " file Is generated".
ExportOutcome exportReview(const ui::GridModel& g, const QString& projectFolder);

} // namespace levelbook
