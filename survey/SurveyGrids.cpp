/*
 * Sets up the survey window's grids, fills two of them from stored rows, marks cells and writes
 * the centre-line and sections grids out as CSV text. layoutOf gives each grid kind its header
 * texts, column widths, whether the first column is fixed and the column that starts current;
 * layoutGrid applies that and leaves a header row over one blank row. The fill functions regrow
 * the grid to one row per record below the header. exportGrids reads both grids cell by cell and
 * reports progress only through whichever callbacks are set.
 */
#include "survey/SurveyGrids.h"

#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

#include <algorithm>

namespace survey {
namespace {

struct Column {
    const char* header;
    int width;
};

struct Layout {
    std::vector<Column> columns;
    bool fixedColumn;
    int currentCol;
};

// The points and candidate grids share their first six columns; the candidate grid adds "Taken"
// and, like the points grid, keeps its first column fixed.
Layout layoutOf(SurveyGrid which) {
    switch (which) {
    case SurveyGrid::Points:
        return {{{"SNo.", 700}, {"Point", 1000}, {"Noerthing", 1100}, {"Easting", 1100}, {"Z-Value", 1100}, {"Remark", 1400}},
                true, 1};
    case SurveyGrid::CentreLine:
        return {{{"Pnt", 380}, {"Noerthing", 1100}, {"Easting", 1100}, {"Z-Value", 900}, {"Dist.", 700}, {"Chn.", 900},
                 {"RnChn", 900}, {"ForeBr.", 900}, {"Remark", 700}},
                false, 0};
    case SurveyGrid::Sections:
        return {{{"Chainage", 1100}, {"Left", 1100}, {"Center", 1100}, {"Right", 1100}, {"GRL", 1400}, {"Lat", 10}, {"Lng", 10}},
                false, 0};
    case SurveyGrid::RemarkPoints:
        return {{{"Pnt", 380}, {"Noerthing", 1100}, {"Easting", 1100}, {"Z-Value", 900}, {"", 1100}}, false, 0};
    case SurveyGrid::Candidates:
        return {{{"SNo.", 700}, {"Point", 1000}, {"Noerthing", 1100}, {"Easting", 1100}, {"Z-Value", 1100}, {"Remark", 1400},
                 {"Taken", 700}},
                true, 1};
    }
    // Reached only for a value outside the enum; the grid then gets no columns.
    return {};
}

// With kYellow = 0x00FFFF the low two bytes are full, so these values put red in the low byte.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;

// Each cell goes through csvField and is followed by a comma, so cells "a" and "b" give "a,b,"
// with a trailing comma.
QString cellsLine(const QStringList& cells) {
    QString line;
    for (const QString& c : cells) line += files::csvField(c) + u',';
    return line;
}

} // namespace

void layoutGrid(ui::GridModel& grid, SurveyGrid which) {
    const Layout l = layoutOf(which);
    const int cols = int(l.columns.size());
    // Cutting to the header row before the columns change drops every old data row; row 1 is then
    // regrown and its cells blanked in the loop.
    grid.setFixedCols(0);
    grid.setRows(1);
    grid.setCols(cols);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(l.fixedColumn ? 1 : 0);
    for (int c = 0; c < cols; ++c) {
        grid.setText(0, c, QString::fromLatin1(l.columns[size_t(c)].header));
        grid.setText(1, c, QString());
        grid.setColWidth(c, l.columns[size_t(c)].width);
        grid.setBold(0, c, true);
        grid.setAlignment(0, c, ui::Align::Centre);
        grid.setVAlignment(0, c, ui::VAlign::Top);
    }
    // Grids with a fixed first column start on column 1, so the current cell is never the fixed
    // one.
    grid.setCurrent(1, l.currentCol);
}

// Row 1 is blanked first, so an empty Mid still leaves a header and one clear row. Only Noerthing,
// Easting, Z, Dist and RnChn are written; the chainage text goes to RnChn and dSt to Dist.
bool fillCentreGridFromMid(ui::GridModel& grid, const std::vector<MidRow>& mid) {
    grid.setRows(2);
    for (int c = 0; c < grid.cols(); ++c) grid.setText(1, c, QString());
    if (mid.empty()) return false;
    // The grid is hidden only while its rows are written; the empty case returns before this and
    // never hides it.
    grid.setVisible(false);
    grid.setRows(int(mid.size()) + 1);
    int r = 1;
    for (const MidRow& m : mid) {
        grid.setText(r, cc::Noerthing, vb::CStr(m.x));
        grid.setText(r, cc::Easting, vb::CStr(m.y));
        grid.setText(r, cc::Z, vb::CStr(m.Z));
        grid.setText(r, cc::Dist, vb::CStr(m.dSt));
        grid.setText(r, cc::RnChn, m.chn);
        ++r;
    }
    grid.setVisible(true);
    return true;
}

bool fillRemarkPointsGrid(ui::GridModel& grid, const std::vector<OrgnRow>& points) {
    // Dropping to the header first discards old rows; at least two rows stay, so 0 points give one
    // blank row and 5 points give 6 rows.
    grid.setRows(1);
    grid.setRows(std::max<int>(2, int(points.size()) + 1));
    int r = 1;
    for (const OrgnRow& p : points) {
        grid.setText(r, cc::Pnt, vb::CStr(p.Srno));
        grid.setText(r, cc::Noerthing, vb::CStr(p.x));
        grid.setText(r, cc::Easting, vb::CStr(p.y));
        grid.setText(r, cc::Z, vb::CStr(p.Z));
        ++r;
    }
    return !points.empty();
}

void toggleCellMark(ui::GridModel& grid, int row, int col) {
    const ui::CellStyle s = grid.style(row, col);
    // Default stands for a cell never coloured, which counts as white.
    const bool white = s.back == ui::CellStyle::Default || s.back == kWhite;
    grid.setBackColour(row, col, white ? kYellow : kWhite);
}

QString exportGrids(const QString& folder, const ui::GridModel& centreGrid, const ui::GridModel& sectionsGrid,
                    const ExportProgress& progress) {
    const auto begin = [&](int grid) {
        if (progress.begin) progress.begin(grid);
    };
    const auto step = [&](int row, int rows) {
        // The percent uses the row index, so with 10 rows the last step reports 90, never 100;
        // rows is at least 1 inside either loop.
        if (progress.step) progress.step(int(double(row) / rows * 100));
    };
    const auto end = [&](int grid) {
        if (progress.end) progress.end(grid);
    };

    begin(1);
    QStringList stn;
    // Row 0, the header, is exported too, with columns Noerthing through Remark.
    for (int r = 0; r < centreGrid.rows(); ++r) {
        QStringList cells;
        for (int c = cc::Noerthing; c <= cc::Remark; ++c) cells << centreGrid.text(r, c);
        stn << cellsLine(cells);
        step(r, centreGrid.rows());
    }
    files::writeLines(files::join(folder, QStringLiteral("stn.csv")), stn);
    end(1);

    begin(2);
    QStringList stn1;
    // The grid's last row is skipped, but step still divides by the full row count.
    for (int r = 0; r < sectionsGrid.rows() - 1; ++r) {
        const QStringList cells = {sectionsGrid.text(r, sc::Lat), sectionsGrid.text(r, sc::Lng),
                                   sectionsGrid.text(r, sc::GRL), sectionsGrid.text(r, sc::Chainage)};
        // Left offsets negative, right ones positive, the centre 0.
        const float signedOffset = float(vb::Val(sectionsGrid.text(r, sc::Right))) - float(vb::Val(sectionsGrid.text(r, sc::Left)));
        // After the comma from cellsLine comes the signed offset and a space; Left "4.5" with
        // Right blank gives -4.5, as Val of a blank cell is 0.
        stn1 << cellsLine(cells) + vb::Str(signedOffset) + u' ';
        step(r, sectionsGrid.rows());
    }
    files::writeLines(files::join(folder, QStringLiteral("stn1.csv")), stn1);
    end(2);
    // The message names only stn.csv, though stn1.csv is written too.
    return files::withSeparator(folder) + QStringLiteral("stn.csv file is created");
}

} // namespace survey
