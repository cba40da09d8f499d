#pragma once
// The statement window's ranges: the range it starts with (from sst.zq1) and
// the list of saved ranges kept in ssg.zq1, both in the project folder.
#include "core/StatementRange.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <vector>

namespace stmt {

inline const QString kSavedRangesFile = QStringLiteral("ssg.zq1");

// The range the window starts with: each line of sst.zq1 that is not empty
// and is a chainage replaces the first (From) or last (To) chainage of the
// list; a missing or short file keeps them both. `message` (when given) names
// each line that is no chainage.
core::ChainageRange restoredRange(const QString& projectFolder, const core::ChainageRange& listRange,
                                  QString* message = nullptr);

// The saved ranges of ssg.zq1, two lines each in the order they were added;
// a last line without its partner is left out, and so is a range with a line
// that is no chainage (`message`, when given, names each such line). No file:
// none. A file at the path of a project folder that left its place is
// another folder's: refused, naming the folder (MdlRoad::ReadInFolder).
std::vector<core::ChainageRange> readSavedRanges(const QString& projectFolder, QString* message = nullptr);
// Adds a range at the end of ssg.zq1 (made when missing); the lines already
// there are kept as they are. Refused, naming the folder, once the project's
// folder left its place (MdlRoad::WriteInFolder).
void appendSavedRange(const QString& projectFolder, const core::ChainageRange& range);

// The saved-ranges list MSFG2: 7 columns ("From", " To ", "Filling",
// "RoadWayCut", "Gutter", "Cutting"), one row per range with its number; a
// header row and one empty row when there is none.
void laySavedRangesList(ui::GridModel& MSFG2);
void fillSavedRangesList(ui::GridModel& MSFG2, const std::vector<core::ChainageRange>& ranges);
// Add to List on the grid: the one empty row takes the range, else a row is
// added at the end.
void addToSavedRangesList(ui::GridModel& MSFG2, const core::ChainageRange& range);

} // namespace stmt
