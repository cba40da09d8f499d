/*
 * Resolves the last statement's chainage range by trying, in order, the hook the open statement
 * window installs, the sst.zq1 file, and the first and last of the given chainages. Only
 * writeStatementRange changes the file.
 */
#include "core/StatementRange.h"

#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"

namespace core {

std::optional<ChainageRange> readStatementRange(const QString& projectFolder) {
    const QString path = files::join(projectFolder, kStatementRangeFile);
    if (!files::exists(path)) return std::nullopt;
    QStringList lines;
    try {
        lines = files::readLines(path);
    } catch (const vb::Error&) {
        // A file that exists but cannot be read counts as no file, so statementRange falls back to
        // the chainages instead of raising.
        return std::nullopt;
    }
    if (lines.size() < 2) return std::nullopt;
    return ChainageRange{lines[0].trimmed(), lines[1].trimmed()};
}

void writeStatementRange(const QString& projectFolder, const ChainageRange& range) {
    files::writeLines(files::join(projectFolder, kStatementRangeFile), {range.from, range.to});
}

std::function<std::optional<ChainageRange>()>& liveStatementRange() {
    static std::function<std::optional<ChainageRange>()> hook;
    return hook;
}

ChainageRange statementRange(const QString& projectFolder, const QStringList& chainages) {
    if (const auto& live = liveStatementRange())
        if (std::optional<ChainageRange> r = live()) return *r;
    if (std::optional<ChainageRange> r = readStatementRange(projectFolder)) return *r;
    if (chainages.isEmpty()) return {};
    return {chainages.front(), chainages.back()};
}

} // namespace core
