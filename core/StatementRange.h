#pragma once
// The chainage range of the last earthwork statement. The statement window
// keeps it in sst.zq1 of the project folder, two lines: From and To. Other
// windows start from it (their own From and To, the project quantities).
//
// Reading it never changes anything: while the statement window is open its
// From and To boxes are the range (it registers them here); otherwise the
// file; otherwise the first and last chainage of the project.
#include "core/ChainageText.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace core {

inline const QString kStatementRangeFile = QStringLiteral("sst.zq1");

// The range kept in sst.zq1 of the folder; std::nullopt when the file is
// missing, unreadable or holds fewer than two lines.
std::optional<ChainageRange> readStatementRange(const QString& projectFolder);
// Writes the two lines (CR LF), replacing the file atomically.
void writeStatementRange(const QString& projectFolder, const ChainageRange& range);

// The open statement window's From and To, when it is open (it sets and clears
// the hook).
std::function<std::optional<ChainageRange>()>& liveStatementRange();

// The range as other windows take it: the open statement window's, else the
// file's, else from the first to the last of `chainages` (empty texts when
// there are none).
ChainageRange statementRange(const QString& projectFolder, const QStringList& chainages);

} // namespace core
