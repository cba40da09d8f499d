#pragma once
// Total-station point files: comma-separated lines of point number, x, y,
// level and remark. The whole file is read before anything is stored, so a bad
// line leaves the stored points as they were.
#include "survey/SurveyRows.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace survey {

// Side of the square cells the points are indexed by.
constexpr double kCellSize = 50;
// The cell number of a coordinate: coordinate / 50 rounded down (-0.4 gives -1).
int cellOf(double coordinate);

// The most characters a remark can have: the size of the stored field.
int remarkSize();

// How much a point file may hold: a 100 km survey with a point every 25 m²
// of a 100 m wide strip is 400,000 points; a line is far shorter than 64K
// characters even with many columns more than the five read.
struct PointFileLimits {
    size_t maxPoints = 1'000'000;
    qsizetype maxLineLength = 65'536;
};

struct PointFile {
    std::vector<OrgnRow> points;   // one per point line, in file order
    std::vector<int> badLines;     // 1-based numbers of the lines that are not points
    std::vector<int> badNumbers;   // lines whose coordinates or level are not numbers
    std::vector<int> beyondRoad;   // lines whose coordinates or level lie beyond core::kCoordinate, core::kLevel
    std::vector<int> badQuotes;    // lines whose quotes do not close a field
    std::vector<int> longRemarks;  // 1-based numbers of the lines whose remark is longer than remarkSize()
    QString tooLarge;              // why the file was not read to its end (beyond the limits), else empty
    int lineCount = 0;             // every line, the blank ones too
    QString fileName;              // the file read (its name), empty for lines given
    // True when the points may replace the stored ones: no bad line, at least one point.
    bool ok() const {
        return badLines.empty() && badNumbers.empty() && beyondRoad.empty() && badQuotes.empty() && longRemarks.empty() &&
               tooLarge.isEmpty() && !points.empty();
    }
    // What to tell when not ok(): the bad lines by number, or that there is no point.
    QString message() const;
};

// Reads the lines of a point file. A line that is empty or holds only blanks
// is skipped. Fields are split as spreadsheets write them: a field in double
// quotes may hold commas, a doubled quote being one quote, and is read
// without its quotes; a line without quotes reads as it stands. Any other
// line needs at least three fields (point number and both coordinates); a
// missing or empty level reads 0 and a missing remark is empty; the comma that
// would start a sixth field ends the line. The point number, both coordinates
// and the level are read by their leading number (blanks ignored: "12.5m"
// reads 12.5, "1 2" 12, a point number "P9" 0). A coordinate or level without
// a number ("abc", "NaN", "Inf", a header's names) or with one cut short
// ("1000,5" in quotes, "4.5.6") makes the line bad, as does a coordinate
// beyond core::kCoordinate or a level beyond core::kLevel. A remark longer
// than the stored field makes its line bad too; the remark is kept exactly as
// written.
PointFile parsePointFile(const QStringList& lines, const PointFileLimits& limits = {});
// The same from a file (Windows-1252 text), read line by line; a missing or
// unreadable file raises vb::Error.
PointFile readPointFile(const QString& path, const PointFileLimits& limits = {});

// The distinct remarks of the points in ascending order, letter case ignored
// (the first spelling met is kept); the empty remark is not listed.
QStringList remarkList(const std::vector<OrgnRow>& points);

// The point grid: one row per point (row number, point number, x, y, level,
// remark), no empty row after the last point.
void fillPointGrid(ui::GridModel& grid, const std::vector<OrgnRow>& points);

inline const QString kBadFormat = QStringLiteral("File Format Is Not Valid. Select another File...");

} // namespace survey
