/*
 * Checks the order in which core::statementRange picks a chainage range. A set liveStatementRange
 * callback wins first, then a two-line sst.zq1 in the folder, then the first and last of the given
 * chainages. An empty list gives an empty range.
 */
#include "core/StatementRange.h"

#include "platform/files/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using core::ChainageRange;

TEST(StatementRange, FileThenListAndTheOpenWindowFirst) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QStringList chainages{"00-000", "00-020", "00-040"};

    EXPECT_EQ(core::statementRange(folder, chainages), (ChainageRange{"00-000", "00-040"}));
    EXPECT_EQ(core::statementRange(folder, {}), ChainageRange{});

    files::writeLines(folder + "sst.zq1", {"00-020"});   // a short file is not a range
    EXPECT_FALSE(core::readStatementRange(folder));
    EXPECT_EQ(core::statementRange(folder, chainages), (ChainageRange{"00-000", "00-040"}));

    core::writeStatementRange(folder, {"00-020", "00-040"});
    QFile f(folder + "sst.zq1");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The range is written as one chainage per line, each ended by CR LF.
    EXPECT_EQ(f.readAll(), QByteArray("00-020\r\n00-040\r\n"));
    f.close();
    EXPECT_EQ(core::statementRange(folder, chainages), (ChainageRange{"00-020", "00-040"}));

    // The callback is reset to null afterwards, so statementRange goes back to the file's range,
    // which the last check reads.
    core::liveStatementRange() = [] { return std::optional<ChainageRange>({"00-000", "00-020"}); };
    EXPECT_EQ(core::statementRange(folder, chainages), (ChainageRange{"00-000", "00-020"}));
    core::liveStatementRange() = nullptr;
    // Reading changed nothing.
    EXPECT_EQ(core::readStatementRange(folder), (ChainageRange{"00-020", "00-040"}));
}
