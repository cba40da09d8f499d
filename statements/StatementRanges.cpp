#include "statements/StatementRanges.h"

#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

#include <array>

namespace stmt {

core::ChainageRange restoredRange(const QString& projectFolder, const core::ChainageRange& listRange) {
    core::ChainageRange out = listRange;
    if (const auto saved = core::readStatementRange(projectFolder)) {
        if (!saved->from.isEmpty()) out.from = saved->from;
        if (!saved->to.isEmpty()) out.to = saved->to;
    }
    return out;
}

std::vector<core::ChainageRange> readSavedRanges(const QString& projectFolder) {
    const QString path = files::join(projectFolder, kSavedRangesFile);
    std::vector<core::ChainageRange> out;
    if (!files::exists(path)) return out;
    const QStringList lines = files::readLines(path);
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) out.push_back({lines[i], lines[i + 1]});
    return out;
}

void appendSavedRange(const QString& projectFolder, const core::ChainageRange& range) {
    const QString path = files::join(projectFolder, kSavedRangesFile);
    QStringList lines;
    if (files::exists(path)) lines = files::readLines(path);
    lines << range.from << range.to;
    files::writeLines(path, lines);
}

void laySavedRangesList(ui::GridModel& g) {
    static const std::array<const char*, 7> headers{"", "From", " To ", "Filling", "RoadWayCut", "Gutter", "Cutting"};
    static const std::array<int, 7> widths{340, 1100, 1100, 1100, 1400, 1100, 1100};
    g.setCols(7);
    g.setRows(1);
    g.setRows(2);
    for (int c = 0; c < 7; ++c) {
        g.setText(0, c, QString::fromLatin1(headers[size_t(c)]));
        g.setColWidth(c, widths[size_t(c)]);
    }
}

void fillSavedRangesList(ui::GridModel& g, const std::vector<core::ChainageRange>& ranges) {
    laySavedRangesList(g);
    for (const core::ChainageRange& r : ranges) addToSavedRangesList(g, r);
}

void addToSavedRangesList(ui::GridModel& g, const core::ChainageRange& range) {
    int row = g.rows() - 1;
    const bool onlyEmptyRow = g.rows() == 2 && g.isEmpty(1, 0) && g.isEmpty(1, 1) && g.isEmpty(1, 2);
    if (!onlyEmptyRow) {
        g.setRows(g.rows() + 1);
        row = g.rows() - 1;
    }
    g.setText(row, 0, vb::CStr(row));
    g.setText(row, 1, range.from);
    g.setText(row, 2, range.to);
}

} // namespace stmt
