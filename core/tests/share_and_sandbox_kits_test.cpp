// The test kits of a project reached through a network share (SshfsMount) and
// of an instance in a process-number space of its own, as a sandboxed program
// runs (OtherInstance with PidSpace::Own): what the tests of the lock and of
// the project's place rely on them for.
#include "core/MdlRoad.h"
#include "tests/project/OtherInstance.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SshfsMount.h"
#include "tests/support/QtPrint.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

using namespace testsupport;

namespace {

QStringList namesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

bool alive(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }

// The processes this one has started and not yet waited for.
QStringList childrenOfThisProcess() {
    QStringList out;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray stat = bytesOf(QStringLiteral("/proc/%1/stat").arg(name));
        const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest[1].toLongLong() == ::getpid())
            out << name + u' ' + QString::fromLocal8Bit(stat.mid(stat.indexOf('('), stat.lastIndexOf(')') - stat.indexOf('(') + 1));
    }
    return out;
}

} // namespace

// Files go both ways through the mount. A name the mount has looked at
// outlives its rename beneath for as long as the mount's cache, and no
// longer: what the program must not trust on such a share.
TEST(SshfsMountKit, ShowsTheFolderBothWaysAndAnOldNameUntilItsCacheExpires) {
    QTemporaryDir beneath;
    QElapsedTimer coming;
    coming.start();
    SshfsMount mount(beneath.path(), 2);
    if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
    RecordProperty("mountMs", int(coming.elapsed()));
    const QString below = beneath.path() + u'/';
    const QString through = mount.path() + u'/';

    writeBytes(below + "a.txt", "beneath");
    EXPECT_EQ(bytesOf(through + "a.txt"), "beneath");
    writeBytes(through + "b.txt", "through");
    EXPECT_EQ(bytesOf(below + "b.txt"), "through");

    // From a cache that holds nothing older, the mount looks at the names
    // and keeps them.
    mount.pastItsCache();
    const QStringList seen = namesIn(through);
    EXPECT_EQ(seen, (QStringList{"a.txt", "b.txt"}));
    ASSERT_TRUE(QFileInfo::exists(through + "a.txt"));
    QElapsedTimer since;
    since.start();
    ASSERT_TRUE(QFile::rename(below + "a.txt", below + "c.txt"));
    EXPECT_TRUE(QFileInfo::exists(through + "a.txt")) << since.elapsed() << " ms after it was looked at";
    EXPECT_EQ(namesIn(through), seen) << since.elapsed() << " ms after they were looked at";

    mount.pastItsCache();
    EXPECT_FALSE(QFileInfo::exists(through + "a.txt"));
    EXPECT_EQ(bytesOf(through + "c.txt"), "beneath");
    EXPECT_EQ(namesIn(through), (QStringList{"b.txt", "c.txt"}));
}

// The mount and its sshd end with the object, leaving no process and no
// folder; a folder sshfs cannot mount is refused with sshfs's words.
TEST(SshfsMountKit, EndsLeavingNothingAndNamesWhyItCannotMount) {
    QTemporaryDir beneath;
    QString at;
    {
        SshfsMount mount(beneath.path(), 1);
        if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
        at = mount.path();
        writeBytes(at + "/held.txt", "x");
        EXPECT_FALSE(childrenOfThisProcess().isEmpty());   // sshd and sshfs
    }
    EXPECT_FALSE(QFileInfo::exists(at));
    EXPECT_EQ(childrenOfThisProcess(), QStringList());

    const QString none = beneath.path() + "/none";
    SshfsMount missing(none);
    EXPECT_FALSE(missing.mounted());
    EXPECT_TRUE(missing.why().startsWith("sshfs could not mount " + none + ": ")) << missing.why().toStdString();
    EXPECT_TRUE(missing.why().contains("No such file or directory")) << missing.why().toStdString();
}

// The share's server stopped takes the mount's calls down with it; started
// again, a mount told to reconnect shows the folder as before.
TEST(SshfsMountKit, ReconnectsToItsServerStoppedAndStartedAgain) {
    QTemporaryDir beneath;
    SshfsMount mount(beneath.path(), 1, SshfsMount::Reconnect::Yes);
    if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
    const QString below = beneath.path() + u'/';
    const QString through = mount.path() + u'/';
    ASSERT_TRUE(mount.stopServer()) << mount.why().toStdString();
    writeBytes(below + "a.txt", "beneath");
    EXPECT_EQ(bytesOf(through + "a.txt"), "(none)");
    ASSERT_TRUE(mount.startServer()) << mount.why().toStdString();
    mount.pastItsCache();
    EXPECT_EQ(bytesOf(through + "a.txt"), "beneath");
    writeBytes(through + "b.txt", "through");
    EXPECT_EQ(bytesOf(below + "b.txt"), "through");
}

// An instance in a space of its own is a small number there, and the lock it
// takes names that number, not the one this process knows it by. Ended, its
// space goes with every process in it, its lock closed or, ended without
// closing, left as a killed instance leaves it.
TEST(OtherInstanceKit, InItsOwnPidSpaceItIsASmallNumberThereAndItsLockSaysSo) {
    QString why;
    if (!OtherInstance::canRunInOwnPidSpace(&why)) GTEST_SKIP() << why.toStdString();
    for (const bool closes : {true, false}) {
        SCOPED_TRACE(closes ? "closes" : "ends without closing");
        ProjectFolder folder(3, 3);
        const QString lockFile = folder.file(MdlRoad::kProjectLockFile);
        OtherInstance boxed(PidSpace::Own, {}, closes);
        ASSERT_TRUE(boxed.open(folder.path())) << boxed.failure().toStdString();
        EXPECT_GE(boxed.pidInItsSpace(), 1);
        EXPECT_LE(boxed.pidInItsSpace(), 2);
        EXPECT_GT(boxed.pid(), 2);
        EXPECT_TRUE(alive(boxed.pid()));

        const QList<QByteArray> lock = bytesOf(lockFile).split('\n');
        ASSERT_GE(lock.size(), 3) << bytesOf(lockFile).toStdString();
        // The second line, the program's name, is what QLockFile finds in
        // /proc under that number: another process's here, or none.
        EXPECT_EQ(lock[0], QByteArray::number(boxed.pidInItsSpace()));
        EXPECT_EQ(lock[2], QSysInfo::machineHostName().toUtf8());

        const qint64 pid = boxed.pid();
        boxed.end();
        EXPECT_FALSE(alive(pid));
        EXPECT_EQ(childrenOfThisProcess(), QStringList());
        EXPECT_EQ(QFile::exists(lockFile), !closes);
    }
}
