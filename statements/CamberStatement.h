#pragma once
// The camber-correction statement: for every chainage of a range the area
// between the designed formation and the existing ground across the existing
// carriageway, left and right, and the quantity between consecutive chainages
// by average end areas, with the total for the range.
#include "core/StatementRange.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/GridModel.h"
#include "statements/EarthworkStatement.h"
#include "statements/StoredSection.h"

#include <QString>
#include <vector>

namespace stmt {

namespace ccol {
enum : int { Index = 0, Chn, Dist, Left, Right, Total, Mean, Qnty, Count };
}

inline const QString kCamberRangeFile = QStringLiteral("tmp2.tmp");

// 8 columns, header row bold and centred, "1" in row 1 column 0, current cell
// row 1 column 1.
void layCamberGrid(ui::GridModel& MSFGS);

// The signed trapezoid area of formation minus ground from the centre line out
// to the edge of the existing carriageway of one side: the walk stops after
// the first reading at or beyond the width (within 0.5 mm). No width or no
// centre reading: 0.
double camberSideArea(const StoredSection& s, bool left);

struct CamberOutcome {
    enum class Result { Done, NoRows, Failed };
    Result result = Result::NoRows;
    QString message;
    double total = 0;
};

// Show: the statement of `range` into the grid (hidden while it is filled,
// restored after a failure). `digitText` is the "Number of Digits for Area".
CamberOutcome computeCamberStatement(ui::GridModel& MSFGS, const std::vector<StoredSection>& range,
                                     const QString& digitText, const Progress& progress = {});
// Show and, when it is done, tmp2.tmp in the project folder with the range.
CamberOutcome showCamberStatement(ui::GridModel& MSFGS, const core::ChainageRange& range,
                                  const std::vector<StoredSection>& rows, const QString& digitText,
                                  const QString& projectFolder, const Progress& progress = {});

// The workbook: the chainages and areas of the grid, distances, means and
// quantities as formulas (an overridden distance as its value) and their sum.
void buildCamberSheet(sheet::Workbook& book, const ui::GridModel& MSFGS, const QString& nameOfWork);
// CamberCorraction<From>TO<To>.xlsx in the project folder.
QString camberWorkbookPath(const QString& projectFolder, const core::ChainageRange& range);
// False when the user declines to replace an existing file.
bool writeCamberWorkbook(const QString& path, const ui::GridModel& MSFGS, const QString& nameOfWork);

} // namespace stmt
