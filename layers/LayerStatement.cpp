/*
 * Builds the layer statement in the grid MSFG from NLay rows and writes it out as comma-separated
 * text. show first finds the main layers ticked at any row, then writes the two heading rows
 * through writeHeader. It then adds one grid row per chainage, in which each quantity comes from
 * the mean of two consecutive end areas times their distance, and closes with a Total row. show
 * records the range it showed; exportPath names the export after that range, or after the boxes
 * when nothing has been shown. readLayerRange and writeLayerRange keep that range as two lines of
 * tm1.tmp.
 */
#include "layers/LayerStatement.h"

#include "core/FileNames.h"
#include "core/clsOrvaneG2.h"
#include "layers/GridEdit.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <array>

namespace layers {
namespace {

constexpr int kMainLayers = 10;

// Lays out three fixed columns and three more per group, so two layers plus Shoulder give 3 + 3·3
// = 12 columns. Row 0 repeats the group name over its three columns and row 1 labels them. The
// third row is the empty row that show fills first.
void writeHeader(ui::GridModel& g, const QStringList& groups) {
    const int cols = 3 * int(groups.size()) + 3;
    g.setCols(cols);
    g.setRows(3);
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.clearCells();
    for (int c = 0; c < cols; ++c) {
        g.setText(0, c, QString());
        g.setText(1, c, QString());
    }
    const char* first[3] = {"SNo", "Chn.", "Dist."};
    const int widths[3] = {550, 1000, 700};
    for (int c = 0; c < 3; ++c) {
        g.setText(0, c, QString::fromLatin1(first[c]));
        g.setColWidth(c, widths[c]);
    }
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const int c = 3 * int(i) + 3;
        const char* under[3] = {"Area", "Mean", "Qty."};
        for (int j = 0; j < 3; ++j) {
            g.setText(0, c + j, groups[i]);
            g.setText(1, c + j, QString::fromLatin1(under[j]));
            g.setColWidth(c + j, 700);
        }
    }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < cols; ++c) {
            g.setBold(r, c, true);
            g.setAlignment(r, c, ui::Align::Centre);
            g.setVAlignment(r, c, ui::VAlign::Centre);
        }
    g.setMergeCells(ui::GridModel::Merge::Free);
    // Only row 0 merges, so the three equal copies of a group name join into one heading cell
    // while the Area, Mean and Qty labels stay apart.
    for (int r = 0; r < g.rows(); ++r) g.setMergeRow(r, r == 0);
}

// This is the one text form of every area, mean and quantity cell, and show re-reads the
// quantities from it for the totals.
QString area(double v) { return G2().FmT(float(v), 3); }

} // namespace

LayerStatement::LayerStatement() : MSFG(2, 2, 1, 1) {}

LayerStatement::Result LayerStatement::show(const core::ChainageRange& range, const std::vector<store::NLayRow>& rows,
                                            const QString& projectFolder, const Progress& progress) {
    // Returns before the grid is touched, so it keeps whatever it showed before.
    if (rows.empty()) return Result::NoRows;
    std::array<bool, kMainLayers> inUse{};
    std::array<QString, kMainLayers> names;
    const size_t n = rows.size();
    // A layer takes the name of the first row where it is ticked; later ticks never rename it.
    // Progress runs from 0 to 100 here and again in the filling loop.
    for (size_t i = 0; i < n; ++i) {
        for (int k = 0; k < kMainLayers; ++k)
            if (!inUse[k] && rows[i].layer[k].ticked()) {
                inUse[k] = true;
                names[k] = rows[i].layer[k].name.value_or(QString());
            }
        if (progress) progress(int((i + 1) * 100 / n));
    }
    std::vector<int> layersInUse;
    QStringList groups;
    for (int k = 0; k < kMainLayers; ++k)
        if (inUse[k]) {
            layersInUse.push_back(k);
            groups << names[k];
        }
    // This also returns before writeHeader, so the previous statement stays on screen.
    if (layersInUse.empty()) return Result::NoLayers;
    // Shoulder is always the last group; its area comes from the row's Remk text, not from a layer
    // slot.
    groups << QStringLiteral("Shoulder");

    ui::HiddenGrid hidden(MSFG);
    writeHeader(MSFG, groups);
    const size_t groupCount = size_t(groups.size());
    std::vector<double> prev(groupCount, 0.0), cur(groupCount, 0.0), qtyTotal(groupCount, 0.0);
    double prevChn = 0, distTotal = 0;
    MSFG.reserveRows(int(n) + 3);
    for (size_t i = 0; i < n; ++i) {
        const store::NLayRow& row = rows[i];
        // The grid always ends in one empty row: each pass writes into it and then adds another.
        // The row left over after the loop becomes the Total row.
        const int r = MSFG.rows() - 1;
        MSFG.setText(r, 0, QString::number(i + 1));
        MSFG.setText(r, 1, row.chn);
        const double chn = G2().StoF(row.chn);
        // A missing area counts as 0, and the tick is not checked here.
        for (size_t g = 0; g + 1 < groupCount; ++g) cur[g] = row.layer[size_t(layersInUse[g])].a.value_or(0.0);
        // Remk text that does not read as a number gives 0 through Val.
        cur[groupCount - 1] = vb::Val(row.Remk.value_or(QString()));
        for (size_t g = 0; g < groupCount; ++g) MSFG.setText(r, int(3 * g + 3), area(cur[g]));
        if (progress) progress(int((i + 1) * 100 / n));
        MSFG.setRows(MSFG.rows() + 1);
        // The first chainage has no previous section, so distance, mean and quantity show "--"
        // there.
        if (i == 0) {
            MSFG.setText(r, 2, QStringLiteral("--"));
            for (size_t g = 0; g < groupCount; ++g) {
                MSFG.setText(r, int(3 * g + 4), QStringLiteral("--"));
                MSFG.setText(r, int(3 * g + 5), QStringLiteral("--"));
            }
        } else {
            // With a previous chainage value of 100 and area 2.0, and this one at 120 with area
            // 3.0: d = 20, mean = 2.5, and the quantity is 50.000.
            const double d = chn - prevChn;
            MSFG.setText(r, 2, G2().FmT(float(d), 2));
            distTotal += d;
            for (size_t g = 0; g < groupCount; ++g) {
                const double mean = (prev[g] + cur[g]) / 2;
                const QString qty = area(mean * d);
                MSFG.setText(r, int(3 * g + 4), area(mean));
                MSFG.setText(r, int(3 * g + 5), qty);
                // The total adds the quantities as shown.
                qtyTotal[g] += vb::Val(qty);
            }
        }
        prevChn = chn;
        // Keeps this row's areas as the start end-areas for the next row's means.
        prev = cur;
    }
    // Only the Dist and Qty columns get totals; the Area and Mean cells of this row stay empty.
    const int total = MSFG.rows() - 1;
    MSFG.setText(total, 1, QStringLiteral("Total"));
    MSFG.setText(total, 2, vb::CStr(distTotal));
    for (size_t g = 0; g < groupCount; ++g) MSFG.setText(total, int(3 * g + 5), area(qtyTotal[g]));
    MSFG.setCurrent(total, 0);
    // From here on exports are named after this range rather than the boxes.
    shown_ = range;
    if (!projectFolder.isEmpty()) writeLayerRange(projectFolder, range);
    return Result::Done;
}

QString LayerStatement::exportPath(const QString& projectFolder, const core::ChainageRange& boxes) const {
    const core::ChainageRange& r = shown_ ? *shown_ : boxes;
    return projectFolder + QStringLiteral("LayersQty") + core::chainageFilePart(r.from) + QStringLiteral("to") +
           core::chainageFilePart(r.to) + QStringLiteral(".csv");
}

QString LayerStatement::exportTo(const QString& projectFolder, const core::ChainageRange& boxes,
                                 const QString& nameOfWork, const Progress& progress) const {
    const QString path = exportPath(projectFolder, boxes);
    files::writeBytesAtomic(path, layerStatementCsv(MSFG, nameOfWork, progress));
    return QStringLiteral("File ") + path + QStringLiteral(" is Generated");
}

// Writes the two heading rows as they are. Each later row, Total included, has its column 1
// re-read as a number and divided by 1000, so a chainage of 1200 is written as 1.2.
QByteArray layerStatementCsv(const ui::GridModel& g, const QString& nameOfWork, const Progress& progress) {
    const QString end = QStringLiteral("\r\n");
    QString out = QStringLiteral("\"Name of Work : ") + nameOfWork + QStringLiteral("\"") + end;
    out += QStringLiteral("Layers Quantity") + end;
    // The bound on g.rows() keeps a grid with fewer than two rows from being read past its end.
    for (int r = 0; r < 2 && r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) out += g.text(r, c) + QLatin1Char(',');
        out += end;
    }
    for (int r = 2; r < g.rows(); ++r) {
        out += g.text(r, 0) + QLatin1Char(',');
        out += vb::Str(G2().StoF(g.text(r, 1)) / 1000.0) + QStringLiteral(" ,");
        for (int c = 2; c < g.cols(); ++c) out += g.text(r, c) + QLatin1Char(',');
        out += end;
        // Progress is this row's share of all rows, so it stops just short of 100.
        if (progress) progress(int(100.0 / g.rows() * r));
    }
    out += end;
    return files::encode1252(out);
}

core::ChainageRange readLayerRange(const QString& projectFolder, const core::ChainageRange& defaults) {
    core::ChainageRange range = defaults;
    const QString path = projectFolder + kLayerRangeFile;
    // A missing file leaves both defaults.
    if (!files::exists(path)) return range;
    try {
        const QStringList lines = files::readLines(path);
        // Each line replaces its end on its own, so a one-line file changes only From.
        if (lines.size() >= 1) range.from = lines[0];
        if (lines.size() >= 2) range.to = lines[1];
    } catch (const vb::Error&) {
        // An unreadable file is no range.
    }
    return range;
}

void writeLayerRange(const QString& projectFolder, const core::ChainageRange& range) {
    // Writes the two lines in the order readLayerRange reads them back.
    files::writeLines(projectFolder + kLayerRangeFile, {range.from, range.to});
}

} // namespace layers
