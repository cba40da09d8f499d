// The kinds of file system (FilePlace.h): which one holds a path, and whether
// its numbers tell files apart.
#include "platform/files/FilePlace.h"
#include "tests/support/FuseMount.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileSystem, NumbersTellFilesApartOnLocalDisksOnly) {
    const struct {
        const char* kind;
        bool tell;
    } cases[] = {
        {"ef53", true},        // ext2 to ext4
        {"1021994", true},     // tmpfs
        {"65735546", false},   // a user-space file system (FUSE)
        {"6969", false},       // a network file system
        {"12345678", false},   // a kind not known here
        {"ext4", false},       // no number
        {"", false},           // not read
    };
    for (const auto& c : cases) EXPECT_EQ(files::numbersTellFilesOn(c.kind), c.tell) << c.kind;
}

// On this machine: a temporary folder's kind as the system tells it, the same
// for a file in it; through a user-space mount of it, FUSE, whose numbers do
// not tell.
TEST(FileSystem, TheKindOfThisMachinesTemporaryFolderIsAsTheSystemTellsIt) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("stat"));
    if (program.isEmpty())
        GTEST_SKIP() << "no program 'stat' on the path to tell the kind of the temporary folder's file system";
    QProcess stat;
    stat.start(program, {QStringLiteral("-f"), QStringLiteral("-c"), QStringLiteral("%t"), dir.path()});
    ASSERT_TRUE(stat.waitForFinished(20000));
    const QByteArray told = stat.readAllStandardOutput().trimmed();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(files::fileSystemOf(dir.path()), told);
    EXPECT_EQ(files::fileSystemOf(file.fileName()), told);
    EXPECT_EQ(files::fileSystemOf(dir.filePath(QStringLiteral("missing"))), QByteArray());

    testsupport::FuseMount mount(dir.path());
    if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
    EXPECT_EQ(files::fileSystemOf(mount.path() + QStringLiteral("/a")), "65735546");
    EXPECT_FALSE(files::numbersTellFilesOn(files::fileSystemOf(mount.path())));
}

} // namespace
