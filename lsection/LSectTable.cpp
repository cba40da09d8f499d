/*
 * Builds the L-section grid from a range of sections and keeps its derived columns up to date.
 * showTable first builds every row's cells in memory, working out centre levels, distance, bank or
 * cut, and side levels from each section's readings. Only when at least one non-zero level exists
 * does it replace the grid's rows, so a refused range leaves the grid untouched. Side levels come
 * from walking the readings that follow the centre reading in index order: remarks "12" and "4"
 * seed drain and carriageway values, and then toe and carriageway levels are recomputed from the
 * walk. The side-column widths set here also decide what the CSV export writes.
 */
#include "lsection/LSectTable.h"

#include "core/FileNames.h"
#include "core/clsOrvaneG2.h"
#include "levels/GridKeys.h"
#include "platform/db/TextCompare.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/ui/GridHeadings.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lsection {
namespace {

// exportTable skips any column whose width reads 0 to 99, so a side column at the hidden width is
// left out of the file until it is shown.
constexpr int kShownWidth = 830;
constexpr int kHiddenWidth = 1;

// The side-level columns start at the hidden width of 1 and only appear once their option is
// ticked.
const ui::Heading kHeadings[col::Count] = {
    {"", 340},       {"Chn.", 920},   {"GRL", 830},     {"FRL", 830},     {"Ht.Emb", 700},  {"Dt.Cut", 700},
    {"Dist.", 560},  {"L-Gut", 1},    {"R-Gut", 1},     {"L-Toe", 1},     {"R-Toe", 1},     {"L-Crg", 1},
    {"R-Crg", 1},    {"L-PrG", 1},    {"R-PrG", 1},     {"L-Crust", 1},   {"R-Crust", 1},   {"G-Dep", -1},
};

using Cells = std::array<QString, col::Count>;

QString level(double v) { return vb::CStr(v); }
// A level of exactly 0 stands for no level and shows as "--".
QString levelOrDashes(double v) { return v == 0 ? QStringLiteral("--") : vb::CStr(v); }

// A reading's formation level; an empty one counts 0.
double formationOf(const store::CSectRow& r) { return r.FRL.value_or(0); }

// Matches a single-character side case-insensitively, so "l" counts as left, while an empty or
// longer side matches nothing.
bool sideIs(const store::CSectRow& r, char16_t side) {
    return r.Side.size() == 1 && r.Side[0].toUpper() == QChar(side);
}

// The readings of a chainage in the order of the reading index: side, then
// offset outwards.
std::vector<store::CSectRow> inIndexOrder(std::vector<store::CSectRow> readings) {
    // The sort is stable, so readings with the same side and offset keep the order they arrived
    // in.
    std::stable_sort(readings.begin(), readings.end(), [](const store::CSectRow& a, const store::CSectRow& b) {
        const int c = db::compareText(a.Side, b.Side);
        return c != 0 ? c < 0 : a.oft < b.oft;
    });
    return readings;
}

// The toe of one side: the outermost reading that still carries a formation
// level before the first one without.
double toeOf(double centre, const std::vector<const store::CSectRow*>& side) {
    // Example with centre 100.5 and outward levels 100.4, 100.2, 0, 99: v becomes 100.4, then
    // 100.2, then the 0 stops the walk, giving 100.2. A leading 0 does not stop the walk while v
    // is still 0.
    double v = centre;
    for (const store::CSectRow* r : side) {
        if (formationOf(*r) == 0 && v > 0) break;
        v = formationOf(*r);
    }
    return v;
}

// The carriageway end of one side: the first reading at the carriageway
// width (compared as the offset is stored, in single precision), else the
// centre's level.
double carriagewayOf(double centre, const std::vector<const store::CSectRow*>& side, double width) {
    // Converting the width to float makes a width of 3.7 equal the stored offset 3.7f; compared as
    // doubles, the two would differ.
    for (const store::CSectRow* r : side)
        if (r->oft == float(width)) return formationOf(*r);
    return centre;
}

// Only L and R readings after the centre are collected. Any later reading with the same remark
// overwrites an earlier one on that side. The crust columns get a value only from a remark "4"
// reading.
void fillSideLevels(Cells& cells, const store::LSectRow& row, const std::vector<store::CSectRow>& readings) {
    const double frl = row.FRL.value_or(0);
    // The centre is the first reading with side C at offset 0; readings sorted before it are never
    // walked.
    const auto centre = std::find_if(readings.begin(), readings.end(),
                                     [](const store::CSectRow& r) { return sideIs(r, u'C') && r.oft == 0; });
    std::vector<const store::CSectRow*> left, right;
    if (centre != readings.end()) {
        for (auto it = centre; it != readings.end(); ++it) {
            const bool isLeft = sideIs(*it, u'L');
            if (!isLeft && !sideIs(*it, u'R')) continue;
            (isLeft ? left : right).push_back(&*it);
            if (it->Rmk == QLatin1String("12")) {
                cells[isLeft ? col::LGut : col::RGut] = level(it->Grl.value_or(0));
                cells[isLeft ? col::LPrG : col::RPrG] = level(formationOf(*it));
            } else if (it->Rmk == QLatin1String("4")) {
                cells[isLeft ? col::LCrg : col::RCrg] = level(formationOf(*it));
                cells[isLeft ? col::LCrust : col::RCrust] = level(formationOf(*it));
            }
        }
    }
    // Drain and carriageway columns left empty by the remarks fall back to the section's own
    // formation level, for example 0 when the section has none.
    for (int c : {col::LGut, col::RGut, col::LCrg, col::RCrg, col::LPrG, col::RPrG})
        if (cells[size_t(c)].isEmpty()) cells[size_t(c)] = level(frl);
    // Without a centre reading the toe columns stay empty and the carriageway columns keep the
    // remark or fallback value.
    if (centre == readings.end()) return;
    const double c = formationOf(*centre);
    cells[col::LToe] = levelOrDashes(toeOf(c, left));
    cells[col::RToe] = levelOrDashes(toeOf(c, right));
    // This replaces the remark "4" value with the reading at the carriageway half width. It gives
    // the centre level when there is no such reading or the width is 0, and "--" when that level
    // is 0.
    cells[col::LCrg] = levelOrDashes(carriagewayOf(c, left, row.LCamW.value_or(0)));
    cells[col::RCrg] = levelOrDashes(carriagewayOf(c, right, row.RCamW.value_or(0)));
}

} // namespace

void layoutTable(ui::GridModel& g) {
    g.setCols(col::Count);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setRows(2);
    ui::writeHeadings(g, kHeadings, col::Count);
    g.setText(1, col::No, QStringLiteral("1"));
}

ShowOutcome showTable(ui::GridModel& g, const std::vector<store::LSectRow>& rows, const ReadingsOf& readingsOf,
                      const std::function<void(int)>& progress) {
    ShowOutcome out;
    if (rows.empty()) {
        out.message = kNoDataEntry;
        return out;
    }
    const clsOrvaneG2& g2 = G2();
    // 32000 works as a sentinel: zero levels never lower `lowest`, and they cannot raise `highest`
    // above its starting 0. For example, GRL 0, FRL 101.2 and GRL 99.8 give 99.8 and 101.2.
    float lowest = 32000, highest = 0;
    auto extremes = [&](const std::optional<double>& v) {
        if (!v) return;
        const float f = float(*v);
        if (f > highest) highest = f;
        if (f < lowest && f != 0) lowest = f;
    };

    std::vector<Cells> built;
    // Starting from the first row's chainage makes the first Dist 0.
    double previous = g2.StoF(rows.front().chn);
    for (size_t i = 0; i < rows.size(); ++i) {
        const store::LSectRow& row = rows[i];
        // Progress counts every row, including skipped repeats, so it ends at 100.
        if (progress) progress(int((i + 1) * 100 / rows.size()));
        // A row is dropped when the next row has the same chainage once RemvX is applied. A
        // dropped row feeds neither the extremes nor Dist, so the kept row measures its distance
        // from the previous kept row.
        if (i + 1 < rows.size() && g2.RemvX(rows[i + 1].chn) == g2.RemvX(row.chn)) continue;
        Cells cells;
        const double here = g2.StoF(row.chn);
        cells[col::Chn] = row.chn;
        cells[col::GRL] = level(row.Grl.value_or(0));
        cells[col::FRL] = level(row.FRL.value_or(0));
        cells[col::Dist] = vb::CStr(here - previous);
        extremes(row.Grl);
        extremes(row.FRL);
        fillSideLevels(cells, row, inIndexOrder(readingsOf ? readingsOf(row.chn) : std::vector<store::CSectRow>{}));
        const QString dashes = QStringLiteral("--");
        // Both columns show "--" unless both levels exist. For example, FRL 101.250 with GRL
        // 100.000 puts 1.250 in Ht.Emb, and equal levels leave both columns as dashes.
        cells[col::HtEmb] = cells[col::DtCut] = dashes;
        if (row.Grl && row.FRL) {
            const double d = *row.FRL - *row.Grl;
            if (d > 0) cells[col::HtEmb] = vb::Format(d, "#0.000");
            if (d < 0) cells[col::DtCut] = vb::Format(-d, "#0.000");
        }
        built.push_back(std::move(cells));
        previous = here;
    }
    // Nothing to draw a datum from: the lowest level would stay at 32000.
    if (lowest == 32000.0f) {
        out.message = kAllLevelsZero;
        return out;
    }

    {
        levels::HiddenGrid hidden(g);
        g.setRows(1);
        g.setRows(int(built.size()) + 1);
        for (size_t i = 0; i < built.size(); ++i) {
            const int r = int(i) + 1;
            // Rows are numbered after the repeats have been dropped, so the numbers run 1 to n
            // without gaps.
            built[i][col::No] = QString::number(r);
            for (int c = 0; c < col::Count; ++c) g.setText(r, c, built[i][size_t(c)]);
        }
    }
    out.shown = true;
    out.lblMn = vb::Format(lowest, "#0.000");
    out.lblMx = vb::Format(highest, "#0.000");
    // The datum is the lowest level rounded down, for example 99.8 gives 99.
    out.txtDtm = vb::CStr(std::floor(double(lowest)));
    return out;
}

void showSideColumns(ui::GridModel& g, Side side, bool on) {
    const SideInfo& s = sideInfo(side);
    g.setColWidth(s.leftCol, on ? kShownWidth : kHiddenWidth);
    g.setColWidth(s.rightCol, on ? kShownWidth : kHiddenWidth);
}

void fillCrust(ui::GridModel& g, const QString& thicknessAnswer) {
    const float t = float(numberOf(thicknessAnswer));
    levels::HiddenGrid hidden(g);
    for (int r = 1; r < g.rows(); ++r) {
        for (const auto& [from, to] : {std::pair{col::LCrg, col::LCrust}, std::pair{col::RCrg, col::RCrust}}) {
            const double end = numberOf(g.text(r, from));
            // Without a carriageway-end level there is no crust level either.
            g.setText(r, to, end == 0 ? QStringLiteral("--") : vb::CStr(G2().Rond(float(end) - t, 0.005f)));
        }
    }
}

QString exportPath(const QString& projectFolder, const core::ChainageRange& range) {
    return files::join(projectFolder, QStringLiteral("DrainLSect") + core::chainageFilePart(range.from) +
                                          QStringLiteral("TO") + core::chainageFilePart(range.to) +
                                          QStringLiteral(".csv"));
}

QString exportTable(const ui::GridModel& g, const QString& projectFolder, const QString& nameOfWork,
                    const core::ChainageRange& statementRange) {
    const QString path = exportPath(projectFolder, statementRange);
    // The name of work is written as one quoted CSV field, with any inner quotes doubled.
    QString name = QStringLiteral("Name of Work : ") + nameOfWork;
    name.replace(u'"', QStringLiteral("\"\""));
    QStringList lines{u'"' + name + u'"'};
    // Row 0 exports the headings, column 0 (the row number) is never written, and every field is
    // followed by a comma, trailing one included.
    for (int r = 0; r < g.rows(); ++r) {
        QString line;
        for (int c = 1; c < g.cols(); ++c) {
            const int w = g.colWidth(c);
            if (w >= 0 && w < 100) continue;
            line += files::csvField(g.text(r, c)) + u',';
        }
        lines << line;
    }
    files::writeLines(path, lines);
    return QStringLiteral("File ") + path +
           QStringLiteral(" is Generated. You can see this file in Excel by double clicking in window explorer");
}

} // namespace lsection
