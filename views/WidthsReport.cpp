/*
 * Builds and exports the road widths and levels grid. layoutWidthsGrid writes the two heading
 * rows. showWidths then walks the chosen chainage range and has fillRow turn each section's stored
 * widths and readings into one data row, using levelAt for levels and slopingLength for side
 * slopes. exportWidths reads back whatever the grid holds, so it reflects the last Show, and
 * writes it as a comma-separated file.
 */
#include "views/WidthsReport.h"

#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/ui/Texts.h"

#include <cmath>

namespace views {
namespace {

using namespace wcol;

// Shown where a side has no null point, unlike a width with no value, which shows an empty cell.
const QString kNone = QStringLiteral("--");

QString num(const std::optional<double>& v) { return v ? vb::CStr(*v) : QString(); }
// A total exists only when both sides have a value; one missing side leaves the total empty rather
// than counting it as zero.
QString sum(const std::optional<double>& a, const std::optional<double>& b) {
    return a && b ? vb::CStr(*a + *b) : QString();
}

// The formation level of the reading at a side and offset, as the offset is
// stored; nothing when there is no such reading (or no width to look at).
std::optional<double> levelAt(const alter::Section& s, const QString& side, std::optional<double> oft, bool* found) {
    *found = false;
    // No width means no offset to look up, so found stays false and the caller leaves the cell
    // untouched.
    if (!oft) return std::nullopt;
    // The wanted offset is narrowed to float and compared exactly with the stored float offset, so
    // a double 7.3 matches a reading stored as 7.3f; compared as doubles they would differ.
    const float key = float(*oft);
    for (const store::CSectRow& r : s.readings) {
        // The first reading at that side and offset wins.
        if (db::textEqual(r.Side, side) && r.oft == key) {
            *found = true;
            // found is set even when this reading has no formation level, so the caller still
            // writes its cell, empty.
            return r.FRL;
        }
    }
    return std::nullopt;
}

// Working values for one side of one chainage: the null point's offset and the levels at the
// formation edge and at the null point, each empty until found.
struct Side {
    std::optional<float> nullOft;
    std::optional<double> edgeLevel, nullLevel;
};

QString slopingLength(const Side& s, const std::optional<double>& width) {
    if (!s.nullOft || !width || !s.edgeLevel || !s.nullLevel || !(*s.edgeLevel > *s.nullLevel)) return kNone;
    // Horizontal run from formation edge to null point and the drop between their levels. Example:
    // width 6, null offset 9, edge 101.5, null 100.0 give dx 3 and dy 1.5, a length of √11.25 ≈
    // 3.354, shown as 3.35.
    const double dx = double(*s.nullOft) - *width, dy = *s.edgeLevel - *s.nullLevel;
    return vb::Format(std::sqrt(dx * dx + dy * dy), u"#0.0#");
}

void fillRow(ui::GridModel& g, int r, int serial, const alter::Section& s) {
    const store::LSectRow& row = s.row;
    g.setText(r, SNo, QString::number(serial));
    g.setText(r, Chn, row.chn);
    g.setText(r, CarriageL, num(row.LCamW));
    g.setText(r, CarriageR, num(row.RCamW));
    g.setText(r, CarriageT, sum(row.LCamW, row.RCamW));
    g.setText(r, FormationL, num(row.LRW));
    g.setText(r, FormationR, num(row.RRW));
    g.setText(r, FormationT, sum(row.LRW, row.RRW));
    // Without a centre reading, the null, level and slope columns of this row are not written at
    // all.
    if (!s.hasCentre()) return;

    // Null points of this chainage only: the outermost qualifying reading of each side.
    Side left, right;
    for (const store::CSectRow& rd : s.fromCentre()) {
        // Only readings whose ground and formation levels both exist and are equal can be null
        // points.
        if (!rd.Grl || !rd.FRL || *rd.Grl != *rd.FRL) continue;
        // Any side text other than L is treated as the right side.
        const bool isLeft = db::textEqual(rd.Side, u"L");
        const std::optional<double>& width = isLeft ? row.LRW : row.RRW;
        // Each later qualifying reading overwrites the earlier one, so the last one in fromCentre
        // order is kept.
        if (width && rd.oft >= float(*width)) (isLeft ? left : right).nullOft = rd.oft;
    }
    g.setText(r, NullL, left.nullOft ? vb::CStr(*left.nullOft) : kNone);
    g.setText(r, NullR, right.nullOft ? vb::CStr(*right.nullOft) : kNone);
    g.setText(r, NullT, left.nullOft && right.nullOft ? G2().FmT(*left.nullOft + *right.nullOft, 3) : kNone);

    const QString L = QStringLiteral("L"), R = QStringLiteral("R");
    bool found = false;
    // Writes a level only when a reading was found, so a missing reading leaves the cell as it
    // was. Each levelAt call resets the shared found flag. The level is returned either way so it
    // can feed the slope.
    auto cell = [&](int col, const QString& side, std::optional<double> oft) {
        const std::optional<double> level = levelAt(s, side, oft, &found);
        if (found) g.setText(r, col, num(level));
        return level;
    };
    // Carriageway levels are only displayed; they take no part in the sloping length.
    cell(CarriageRlL, L, row.LCamW);
    cell(CarriageRlR, R, row.RCamW);
    left.edgeLevel = cell(FormationRlL, L, row.LRW);
    right.edgeLevel = cell(FormationRlR, R, row.RRW);
    // The float null offset survives the round trip through double exactly, so levelAt finds the
    // very reading it came from.
    if (left.nullOft) left.nullLevel = cell(NullRlL, L, double(*left.nullOft));
    else g.setText(r, NullRlL, kNone);
    if (right.nullOft) right.nullLevel = cell(NullRlR, R, double(*right.nullOft));
    else g.setText(r, NullRlR, kNone);
    g.setText(r, SlopeL, slopingLength(left, row.LRW));
    g.setText(r, SlopeR, slopingLength(right, row.RRW));
}

} // namespace

void layoutWidthsGrid(ui::GridModel& g) {
    static const char* const groups[] = {"Carriage Width", "Formation Width", "Null Pt. Width", "Carriage RLs",
                                         "Formation RLs",  "Null Pt. RL's",   "Sloping Length"};
    g.setCols(Count);
    g.setRows(3);
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.setFontSize(8.25f);
    g.setText(0, SNo, QStringLiteral("SNo"));
    g.setText(0, Chn, QStringLiteral("Chn."));
    for (int c = CarriageL; c < Count; ++c) {
        // Columns 2 to 10 fall in groups of three (Left, Right, Total), columns 11 to 18 in pairs
        // (Left, Right). Column 10 gives group (10−2)/3 = 2, within 2: "Null Pt. Width", "Total".
        // Column 13 gives group 3+(13−11)/2 = 4, within 0: "Formation RLs", "Left".
        const int group = c < CarriageRlL ? (c - CarriageL) / 3 : 3 + (c - CarriageRlL) / 2;
        const int within = c < CarriageRlL ? (c - CarriageL) % 3 : (c - CarriageRlL) % 2;
        g.setText(0, c, QString::fromLatin1(groups[group]));
        g.setText(1, c, within == 0 ? QStringLiteral("Left") : within == 1 ? QStringLiteral("Right") : QStringLiteral("Total"));
    }
    for (int c = 0; c < Count; ++c) {
        g.setColWidth(c, c == SNo ? 500 : c == Chn ? 1100 : 700);
        for (int r = 0; r < 2; ++r) {
            g.setBold(r, c, true);
            g.setAlignment(r, c, ui::Align::Centre);
            g.setVAlignment(r, c, ui::VAlign::Bottom);
        }
    }
    g.setMergeCells(ui::GridModel::Merge::Free);
    g.setMergeRow(0, true);
    g.setCurrent(2, 1);
}

QString showWidths(ui::GridModel& g, const std::vector<alter::Section>& sections, const alter::RangeChoice& range) {
    const alter::RangeWalk walk = alter::walkRange(alter::chainagesOf(sections), range, alter::RangeRule::BothEnds);
    // An empty table leaves only the heading rows and returns the message. Any other walk problem
    // falls through and shows whatever rows the walk yields.
    if (walk.problem == alter::WalkProblem::NoRows) {
        g.setRows(2);
        return ui::text::kNoDataEntry;
    }
    // The grid is hidden while rows are filled, then put back to its earlier visibility rather
    // than forced visible.
    const bool wasVisible = g.isVisible();
    g.setVisible(false);
    g.setRows(2);
    g.setRows(2 + int(walk.rows.size()));
    int r = 2;
    for (int i : walk.rows) {
        // walk.rows holds indexes into sections. The serial is r − 1, so grid row 2, the first
        // data row, is numbered 1.
        fillRow(g, r, r - 1, sections[size_t(i)]);
        ++r;
    }
    g.setVisible(wasVisible);
    return {};
}

QString exportWidths(const ui::GridModel& g, const QString& projectFolder, const QString& nameOfWork) {
    QString name = nameOfWork;
    // Double quotes inside the name are doubled so the quoted first line stays a single CSV field.
    name.replace(u'"', QStringLiteral("\"\""));
    QString text = u'"' + QStringLiteral("Name of Work : ") + name + QStringLiteral("\"\r\n");
    text += QStringLiteral("Various Width\r\n");
    // column 0, column 1 and every third column from column 2
    for (int c = 0; c < Count; c += c < CarriageL ? 1 : 3)
        text += files::csvField(g.text(0, c)) + u',';
    text += QStringLiteral("\r\n");
    // Data starts at row 1, so the Left/Right/Total headings come before the data rows. Every
    // column is written, and each line ends with a comma, then CRLF.
    for (int r = 1; r < g.rows(); ++r) {
        for (int c = 0; c < Count; ++c) text += files::csvField(g.text(r, c)) + u',';
        text += QStringLiteral("\r\n");
    }
    const QString file = QStringLiteral("WidthRL.csv");
    // The whole text is built in memory first and written with a single call.
    files::writeBytesAtomic(files::join(projectFolder, file), files::encode1252(text));
    return QStringLiteral("File ") + projectFolder + file + QStringLiteral(" is Generated");
}

} // namespace views
