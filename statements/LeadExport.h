#pragma once
// The lead statement's exports: a comma-separated text file and a workbook,
// both in the project folder and both named after the earthwork statement's
// range.
#include "core/StatementRange.h"
#include "platform/ui/GridModel.h"
#include "statements/LeadStatement.h"

#include <QString>

namespace stmt {

// Lead<From>TO<To>_<soft>_<useable>.csv; every part keeps only the
// characters of a chainage or a number.
QString leadCsvPath(const QString& projectFolder, const core::ChainageRange& range, const LeadSettings& settings);
// The two title lines, then every grid row: columns 1 to 11, the lead
// volumes and the borrow pit, each followed by a comma.
QByteArray leadCsvText(const ui::GridModel& MSFG, const QString& nameOfWork);
// Writes the file (replacing one of that name, never leaving a partial one)
// and returns the message to show.
QString writeLeadCsv(const QString& path, const ui::GridModel& MSFG, const QString& nameOfWork);

// Lead<From>TO<To>.xlsx.
QString leadWorkbookPath(const QString& projectFolder, const core::ChainageRange& range);
// Writes the workbook: the name of work, the title, the grid's headers, every
// data row (the "Dif." and first "Req." columns left empty) and the Total row;
// false when the user declines to replace an existing file.
bool writeLeadWorkbook(const QString& path, const ui::GridModel& MSFG, const QString& nameOfWork);

} // namespace stmt
