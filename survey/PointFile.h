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

struct PointFile {
    std::vector<OrgnRow> points;   // one per point line, in file order
    std::vector<int> badLines;     // 1-based numbers of the lines that are not points
    std::vector<int> longRemarks;  // 1-based numbers of the lines whose remark is longer than remarkSize()
    int lineCount = 0;             // every line, the blank ones too
    // True when the points may replace the stored ones: no bad line, at least one point.
    bool ok() const { return badLines.empty() && longRemarks.empty() && !points.empty(); }
    // What to tell when not ok(): the bad lines by number, or that there is no point.
    QString message() const;
};

// Reads the lines of a point file. A line that is empty or holds only blanks
// is skipped. Any other line needs at least two commas (point number and both
// coordinates); a missing level reads 0 and a missing remark is empty; a fifth
// comma ends the line. A remark longer than the stored field makes its line
// bad too. Numbers are read by their leading number, blanks
// ignored; the remark is kept exactly as written.
PointFile parsePointFile(const QStringList& lines);
// The same from a file (Windows-1252 text); a missing or unreadable file
// raises vb::Error.
PointFile readPointFile(const QString& path);

// The distinct remarks of the points in ascending order, letter case ignored
// (the first spelling met is kept); the empty remark is not listed.
QStringList remarkList(const std::vector<OrgnRow>& points);

// The point grid: one row per point (row number, point number, x, y, level,
// remark), no empty row after the last point.
void fillPointGrid(ui::GridModel& grid, const std::vector<OrgnRow>& points);

inline const QString kBadFormat = QStringLiteral("File Format Is Not Valid. Select another File...");

} // namespace survey
