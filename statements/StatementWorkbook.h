#pragma once
// The earthwork statement as a printable workbook: the name of work, the title,
// two header rows, one row per chainage of the statement grid and a totals
// row. Distances, means and quantities go in as the grid's values or as
// formulas over the sheet's own cells (with the values they compute).
#include "core/StatementRange.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/GridModel.h"

#include <QString>

namespace stmt {

struct StatementExportOptions {
    bool chkGFrl = false;         // "With Grl && Frl": ground and formation levels
    bool chkCut = true;           // "Cutting Qty."
    bool chkFill = true;          // "Filling Qty."
    bool chkGutter = true;        // "Gutter Qty."
    bool chkCamCor = false;       // "With Camber Correction"
    bool chkWithFormula = true;   // "With Formula"
    bool chkCutArea = false;      // the statement's "Cutting w/o Gutter Area"
};

// Writes the statement standing in `MSFGS` (rows 1 to Rows-2 chainages, the
// last row the totals) into a new sheet "Sheet1" of `book`.
void buildStatementSheet(sheet::Workbook& book, const ui::GridModel& MSFGS, const StatementExportOptions& options,
                         const QString& nameOfWork);

// EarthWork<From>TO<To>.xlsx in the project folder.
QString statementWorkbookPath(const QString& projectFolder, const core::ChainageRange& range);

// Builds and saves the workbook at `path`; false when the user declines to
// replace an existing file. Failures raise vb::Error.
bool writeStatementWorkbook(const QString& path, const ui::GridModel& MSFGS, const StatementExportOptions& options,
                            const QString& nameOfWork);

} // namespace stmt
