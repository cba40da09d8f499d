/*
 * Reads and writes the statement's range files in the project folder and fills the saved-ranges
 * list grid. Each line of a file is checked as a chainage before it is used. Bad lines are
 * gathered into one message capped at ten entries and are left out, while the good lines still
 * count. Saved ranges are stored as From/To line pairs, and appendSavedRange adds a pair by
 * rewriting the whole file.
 */
#include "statements/StatementRanges.h"

#include "core/ChainageText.h"
#include "core/MdlRoad.h"

#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

#include <array>

namespace stmt {

namespace {

// A line of a range file: empty, or a chainage text (digits 0-9, within 9999-999.999).
bool rangeLine(const QString& line) { return line.trimmed().isEmpty() || core::normalChainage(line, 2).has_value(); }

// Line numbers are counted from 1. A text longer than 20 characters is cut to 17 and followed by
// "...".
QString badLine(qsizetype index, const QString& file, const QString& line) {
    const QString t = line.trimmed();
    return QStringLiteral("line %1 of %2: \"%3\" is not a chainage")
        .arg(index + 1)
        .arg(file, t.size() > 20 ? t.left(17) + QStringLiteral("...") : t);
}

QString badLinesMessage(const QStringList& bad, const QString& kept) {
    if (bad.isEmpty()) return {};
    // At most ten messages are shown, and a longer list adds its full count: 14 bad lines show ten
    // and then "... (14 lines)".
    const qsizetype shown = std::min<qsizetype>(bad.size(), 10);
    return bad.mid(0, shown).join(u'\n') +
           (bad.size() > shown ? QStringLiteral("\n... (%1 lines)").arg(bad.size()) : QString()) + u'\n' + kept;
}

} // namespace

core::ChainageRange restoredRange(const QString& projectFolder, const core::ChainageRange& listRange,
                                  QString* message) {
    core::ChainageRange out = listRange;
    // When no range is saved, both ends come from listRange and the message is left untouched.
    if (const auto saved = core::readStatementRange(projectFolder)) {
        QStringList bad;
        // Each end is taken on its own. An empty saved end keeps the list's end without a word; a
        // bad one also keeps it but is reported.
        if (!saved->from.isEmpty() && rangeLine(saved->from)) out.from = saved->from;
        else if (!saved->from.isEmpty()) bad << badLine(0, core::kStatementRangeFile, saved->from);
        if (!saved->to.isEmpty() && rangeLine(saved->to)) out.to = saved->to;
        else if (!saved->to.isEmpty()) bad << badLine(1, core::kStatementRangeFile, saved->to);
        if (message) *message = badLinesMessage(bad, QStringLiteral("The range starts from the first and last chainage."));
    }
    return out;
}

std::vector<core::ChainageRange> readSavedRanges(const QString& projectFolder, QString* message) {
    const QString path = files::join(projectFolder, kSavedRangesFile);
    std::vector<core::ChainageRange> out;
    if (!files::exists(path)) return out;
    QStringList lines;
    MdlRoad::ReadInFolder([&] { lines = files::readLines(path); },
                          QStringLiteral("the saved ranges ('%1') were not read from there").arg(kSavedRangesFile),
                          QStringLiteral("open the statement again"));
    QStringList bad;
    // Lines are taken in pairs, and an odd last line is ignored. A pair is listed only when both
    // of its ends pass, but each bad end is reported.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const bool from = rangeLine(lines[i]), to = rangeLine(lines[i + 1]);
        if (from && to) out.push_back({lines[i], lines[i + 1]});
        if (!from) bad << badLine(i, kSavedRangesFile, lines[i]);
        if (!to) bad << badLine(i + 1, kSavedRangesFile, lines[i + 1]);
    }
    // Once the file exists the message is always written, and it is empty when every line passed.
    if (message) *message = badLinesMessage(bad, QStringLiteral("Those ranges are left out of the list."));
    return out;
}

void appendSavedRange(const QString& projectFolder, const core::ChainageRange& range) {
    const QString path = files::join(projectFolder, kSavedRangesFile);
    // Read and written in one: both are refused alike once the folder left.
    MdlRoad::WriteInFolder(
        [&] {
            QStringList lines;
            // The existing lines are kept as read, including any that readSavedRanges would
            // reject.
            if (files::exists(path)) lines = files::readLines(path);
            lines << range.from << range.to;
            files::writeLines(path, lines);
        },
        QStringLiteral("the range was not added to the saved ranges ('%1')").arg(kSavedRangesFile),
        QStringLiteral("add it again"));
}

void laySavedRangesList(ui::GridModel& g) {
    static const std::array<const char*, 7> headers{"", "From", " To ", "Filling", "RoadWayCut", "Gutter", "Cutting"};
    static const std::array<int, 7> widths{340, 1100, 1100, 1100, 1400, 1100, 1100};
    g.setCols(7);
    // Shrinking to one row first drops every earlier data row; then a single empty data row is
    // added.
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
    // The one blank row left by laySavedRangesList is filled first, instead of adding a row after
    // it.
    const bool onlyEmptyRow = g.rows() == 2 && g.isEmpty(1, 0) && g.isEmpty(1, 1) && g.isEmpty(1, 2);
    if (!onlyEmptyRow) {
        g.setRows(g.rows() + 1);
        row = g.rows() - 1;
    }
    // Column 0 numbers the rows 1, 2 and so on, following the row index.
    g.setText(row, 0, vb::CStr(row));
    g.setText(row, 1, range.from);
    g.setText(row, 2, range.to);
}

} // namespace stmt
