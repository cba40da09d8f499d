// The lock of an open project and what guards the project when the lock is
// gone or cannot see: a lock left empty or garbled, a lock that cannot be
// read, a lock copied along with the project, one folder reached by two
// paths, two instances opening at once, a project file with two names, a
// folder renamed while open, a lock deleted by hand, a folder reached through
// a user-space file system, and a full disk at the open.
#include "core/ProjectFields.h"
#include "core/ProjectKeys.h"
#include "core/SectionStore.h"
#include "platform/db/DbError.h"
#include "platform/files/FilePlace.h"
#include "platform/files/TextFile.h"
#include "tests/project/OtherInstance.h"
#include "tests/project/ProjectFixture.h"
#include "tests/project/ProjectPlaces.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FilesMade.h"
#include "tests/support/FullDisk.h"
#include "tests/support/FuseMount.h"
#include "tests/support/SshfsMount.h"
#include "tests/support/QtPrint.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;
using namespace MdlRoad;
namespace cs = fld::CSect;

namespace {

// The process a lock file names (0 when it names none).
qint64 holderOf(const QString& lockFile) {
    qint64 pid = 0;
    QString host, app;
    QLockFile(lockFile).getLockInfo(&pid, &host, &app);
    return pid;
}

// The files of a folder with their bytes.
QStringList contentsOf(const QString& folder) {
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        out << name + u' ' + QString::fromLatin1(bytesOf(folder + name).toHex());
    return out;
}

// Puts a new file with `bytes` in the place of `path`: what another mount of
// the folder shows of a lock (no native lock of its holder reaches it).
void replaceFile(const QString& path, const QByteArray& bytes) {
    const QString fresh = path + QStringLiteral(".new");
    writeBytes(fresh, bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
}

// The files under a folder come to be `expected` within ten seconds: a
// user-space mount removes a file deleted while it was open once the file
// is closed, a moment later.
testing::AssertionResult settlesTo(const QString& folder, const std::map<QString, QByteArray>& expected) {
    QElapsedTimer waited;
    waited.start();
    while (filesUnder(folder) != expected) {
        if (waited.elapsed() > 10000) {
            QStringList names;
            for (const auto& [name, bytes] : filesUnder(folder)) names << name;
            return testing::AssertionFailure() << "'" << folder.toStdString() << "' holds "
                                               << names.join(u' ').toStdString() << " after ten seconds";
        }
        QThread::msleep(10);
    }
    return testing::AssertionSuccess();
}

// Opens a project on a thread of its own, waiting for it at most `boundMs`:
// a named pipe at `pipe`, were it opened or read as a lock, would keep the
// open waiting for a writer. Past the bound, that fails the test, and the
// pipe is opened for reading and writing (which waits for no one), written
// and closed again for as long as the open goes on, which ends each of its
// waits. What the open raised, if anything.
std::optional<vb::Error> openWithin(const QString& folder, const QString& pipe, int boundMs) {
    auto open = std::async(std::launch::async, [folder]() -> std::optional<vb::Error> {
        try {
            OpnPrj(folder);
        } catch (const vb::Error& e) {
            return e;
        }
        return std::nullopt;
    });
    if (open.wait_for(std::chrono::milliseconds(boundMs)) != std::future_status::ready) {
        ADD_FAILURE() << "the open still waited on '" << pipe.toStdString() << "' after " << boundMs << " ms";
        const QByteArray name = QFile::encodeName(pipe);
        while (open.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            const int fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            (void)!::write(fd, "\n", 1);
            ::close(fd);
        }
    }
    return open.get();
}

// A write refused with that error number and description.
void expectRefused(const std::function<void()>& write, int number, const QString& told) {
    EXPECT_EQ(errorRaised(write), std::make_pair(number, told));
}

// The ways a project's folder leaves its path while the project is open,
// each with its name for a trace.
enum class Leaves { Renamed, MovedToAnotherDisk, Deleted, Replaced };
const std::pair<Leaves, const char*> kLeaves[] = {{Leaves::Renamed, "renamed"},
                                                  {Leaves::MovedToAnotherDisk, "moved to another disk"},
                                                  {Leaves::Deleted, "deleted"},
                                                  {Leaves::Replaced, "another project in its place"}};

// The folder leaves its path (`folder`, with a separator) as `how` says:
// renamed to `now`, moved there (copied, then the original deleted, as a
// move to another disk does), deleted, or renamed to `now` with a copy of it
// put in its place, without the lock.
void leave(Leaves how, const QString& folder, const QString& now) {
    switch (how) {
    case Leaves::Renamed: ASSERT_TRUE(QDir().rename(folder.chopped(1), now.chopped(1))); break;
    case Leaves::MovedToAnotherDisk:
        copyFolder(folder, now);
        ASSERT_TRUE(QDir(folder).removeRecursively());
        break;
    case Leaves::Deleted: ASSERT_TRUE(QDir(folder).removeRecursively()); break;
    case Leaves::Replaced:
        ASSERT_TRUE(QDir().rename(folder.chopped(1), now.chopped(1)));
        copyFolder(now, folder);
        QFile::remove(folder + kProjectLockFile);
        break;
    }
}

} // namespace

// A lock file that names no live process of this host blocks nothing: one
// left empty or garbled by a crash or a full disk while it was written, one
// left by an instance killed while it had the project open, and one of an
// earlier start of this machine, whose number a live instance of the
// program carries now. The open takes it over. A lock that names another
// host cannot be judged from here: the refusal names the lock file and how
// to clear it, and the lock stays as it was.
TEST_F(ClosesProject, ALockNamingNoLiveProcessIsTakenOverAndOneOfAnotherHostIsNamed) {
    ProjectFolder folder(3, 3);
    const QString lockFile = folder.file(kProjectLockFile);
    const QByteArray left[] = {
        QByteArray(),                                  // empty
        QByteArray(64, '\0'),                          // blocks never written
        QByteArray("\xff\xfe\x01garbage\n"),           // bytes of nothing
        QByteArray("an instance\nof the program\n"),   // no process number
        QByteArray("-12\norvane\n"),                   // no process
        QByteArray("12345678901234567890\n"),          // a number no process has
    };
    // The project opens, its lock taken over by this instance.
    const auto opensTakingItOver = [&] {
        EXPECT_EQ(errorText([&] { OpnPrj(folder.path()); }), QString());
        EXPECT_TRUE(PrjOpen());
        EXPECT_EQ(holderOf(lockFile), QCoreApplication::applicationPid());
        ClsPrj();
    };
    for (const QByteArray& bytes : left) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        writeBytes(lockFile, bytes);
        opensTakingItOver();
        EXPECT_FALSE(QFile::exists(lockFile));
    }

    OtherInstance live;   // an instance of the program, under the number an earlier start's lock names
    struct Gone {
        const char* name;
        std::function<void()> leave;
    };
    std::vector<Gone> gone = {{"an instance killed while it had the project open", [&] {
                                   OtherInstance killed(folder.path(), false);
                                   ASSERT_TRUE(killed.opened()) << killed.failure().toStdString();
                                   killed.end();
                               }}};
    // A lock of an earlier start is told by the numbers of the machine and of
    // its start, where the machine has them.
    if (!QSysInfo::machineUniqueId().isEmpty() && !QSysInfo::bootUniqueId().isEmpty())
        gone.push_back({"an earlier start of this machine", [&] {
                            writeBytes(lockFile, QByteArray::number(live.pid()) + '\n' + files::processName() + '\n' +
                                                     QSysInfo::machineHostName().toUtf8() + '\n' +
                                                     QSysInfo::machineUniqueId() + "\nan-earlier-start\n");
                        }});
    for (const Gone& g : gone) {
        SCOPED_TRACE(g.name);
        g.leave();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(QFile::exists(lockFile));
        opensTakingItOver();
    }

    const QByteArray elsewhere = "4242\norvane\nsurvey-laptop\n";
    writeBytes(lockFile, elsewhere);
    const QString told = errorText([&] { OpnPrj(folder.path()); });
    EXPECT_EQ(told, LockedMessage(folder.path(), QStringLiteral("survey-laptop"), 4242));
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(lockFile)));
    EXPECT_TRUE(told.contains(QStringLiteral("delete the lock file")));
    EXPECT_EQ(errorOf([&] { OpnPrj(folder.path()); }), db::err::CannotOpen);
    EXPECT_FALSE(PrjOpen());
    EXPECT_EQ(bytesOf(lockFile), elsewhere);
    // Cleared as the message says, the project opens.
    QFile::remove(lockFile);
    OpnPrj(folder.path());
    EXPECT_TRUE(PrjOpen());
    ClsPrj();
}

// A project folder copied while another instance has the project open
// carries that instance's lock along. A lock belongs to the project it was
// taken for: the copy opens here, while the original stays the other
// instance's. A lock that names no project (as the program wrote them before)
// is judged by its process alone.
TEST_F(ClosesProject, ACopyOfAProjectOpenElsewhereOpens) {
    ProjectFolder original(3, 3);
    OtherInstance first(original.path(), true);
    ASSERT_TRUE(first.opened()) << first.failure().toStdString();
    const QString host = QSysInfo::machineHostName();

    const QStringList copies = {QStringLiteral("copy"), QStringLiteral("older")};
    QTemporaryDir scratch;
    for (const QString& name : copies) {
        const QString copy = scratch.filePath(name) + u'/';
        ASSERT_TRUE(QDir().mkpath(copy));
        ASSERT_TRUE(QFile::copy(original.road(), copy + kProjectFile));
        ASSERT_TRUE(QFile::copy(original.file(kProjectLockFile), copy + kProjectLockFile));
        ASSERT_EQ(holderOf(copy + kProjectLockFile), first.pid());
    }
    const QString copy = scratch.filePath(copies[0]) + u'/';
    OpnPrj(copy);
    EXPECT_TRUE(PrjOpen());
    EXPECT_EQ(holderOf(copy + kProjectLockFile), QCoreApplication::applicationPid());
    ClsPrj();
    EXPECT_EQ(errorText([&] { OpnPrj(original.path()); }), InUseMessage(original.path(), host, first.pid()));
    EXPECT_EQ(holderOf(original.file(kProjectLockFile)), first.pid());

    // The lines a lock of this host holds without the project's.
    QTemporaryDir plain;
    QLockFile bare(plain.filePath(kProjectLockFile));
    ASSERT_TRUE(bare.tryLock(0));
    const qsizetype lines = bytesOf(plain.filePath(kProjectLockFile)).count('\n');
    const QString older = scratch.filePath(copies[1]) + u'/';
    const QList<QByteArray> held = bytesOf(older + kProjectLockFile).split('\n');
    writeBytes(older + kProjectLockFile, held.mid(0, lines).join('\n') + '\n');
    EXPECT_EQ(errorText([&] { OpnPrj(older); }), InUseMessage(older, host, first.pid()));
    EXPECT_FALSE(PrjOpen());
}

// A folder copied, lock and all, while another instance had the project
// open; that instance since closed it and opened another project, and lives
// on. The original holds no lock now and stays at its path, yet the copy's
// lock names a live instance: it was taken for a folder that is surely
// another, on disks whose numbers tell files apart, so it is a copy's. The
// copy opens here, and the original too.
TEST_F(ClosesProject, ACopyOfAProjectSinceClosedElsewhereOpens) {
    if (!files::numbersTellFilesOn(files::fileSystemOf(QDir::tempPath())))
        GTEST_SKIP() << "the temporary folder's file system does not keep a number with each file, so a copy cannot "
                        "be told from the original there, and is refused";
    ProjectFolder original(3, 3), another(1, 1);
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("Copy/"));
    OtherInstance other(original.path(), true);
    ASSERT_TRUE(other.opened()) << other.failure().toStdString();
    copyFolder(original.path(), copy);
    ASSERT_TRUE(other.open(another.path())) << other.failure().toStdString();
    ASSERT_FALSE(QFile::exists(original.file(kProjectLockFile)));
    ASSERT_EQ(holderOf(copy + kProjectLockFile), other.pid());

    try {
        OpnPrj(copy);
    } catch (const vb::Error& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    EXPECT_TRUE(PrjOpen());
    EXPECT_EQ(holderOf(copy + kProjectLockFile), QCoreApplication::applicationPid());
    ClsPrj();
    EXPECT_FALSE(QFile::exists(copy + kProjectLockFile));
    OpnPrj(original.path());
    EXPECT_TRUE(PrjOpen());
    ClsPrj();
    EXPECT_EQ(holderOf(another.file(kProjectLockFile)), other.pid());
}

// A folder copied, lock and all, while the project was open in this instance;
// the project then closed and the original renamed or deleted. The copy's
// lock names this very process, for a folder no longer at its path: it is a
// copy's, and the copy opens here and in another instance. A folder renamed
// under the instance that has it open still holds that instance's file, and
// stays refused naming it.
TEST_F(ClosesProject, ACopyWhoseOriginalLeftOpensHereAndInAnotherInstance) {
    if (!files::numbersTellFilesOn(files::fileSystemOf(QDir::tempPath())))
        GTEST_SKIP() << "the temporary folder's file system does not keep a number with each file, so a copy whose "
                        "original left cannot be told from the original there, and is refused";
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "renamed");
        QTemporaryDir scratch;
        const QString original = scratch.filePath(QStringLiteral("Original/"));
        const QString copies[] = {scratch.filePath(QStringLiteral("Here/")), scratch.filePath(QStringLiteral("There/"))};
        {
            ProjectFolder made(3, 3);
            copyFolder(made.path(), original);
        }
        OpnPrj(original);
        for (const QString& copy : copies) copyFolder(original, copy);
        ASSERT_EQ(holderOf(copies[0] + kProjectLockFile), QCoreApplication::applicationPid());
        ClsPrj();
        if (deleted) ASSERT_TRUE(QDir(original).removeRecursively());
        else ASSERT_TRUE(QDir().rename(original.chopped(1), scratch.filePath(QStringLiteral("Renamed"))));

        OpnPrj(copies[0]);
        EXPECT_EQ(holderOf(copies[0] + kProjectLockFile), QCoreApplication::applicationPid());
        store::writeSection(DbRoad, raised(QStringLiteral("00-020"), 0.25));
        ClsPrj();
        EXPECT_FALSE(QFile::exists(copies[0] + kProjectLockFile));
        OtherInstance other(copies[1], true);
        EXPECT_TRUE(other.opened()) << other.failure().toStdString();
        EXPECT_EQ(holderOf(copies[1] + kProjectLockFile), other.pid());
    }

    ProjectFolder folder(3, 3);
    OtherInstance first(folder.path(), true);
    ASSERT_TRUE(first.opened()) << first.failure().toStdString();
    QTemporaryDir elsewhere;
    const QString renamed = elsewhere.filePath(QStringLiteral("Renamed/"));
    ASSERT_TRUE(QDir().rename(folder.path().chopped(1), renamed.chopped(1)));
    EXPECT_EQ(errorText([&] { OpnPrj(renamed); }), InUseMessage(renamed, QSysInfo::machineHostName(), first.pid()));
    EXPECT_FALSE(PrjOpen());
    EXPECT_EQ(holderOf(renamed + kProjectLockFile), first.pid());
    ASSERT_TRUE(QDir().rename(renamed.chopped(1), folder.path().chopped(1)));
}

// A folder copied, lock and all, while the project was open here, and the
// copy's lock put back after the close (a backup of the folder restored): it
// names this very process, and this very project. An instance is never the
// other instance, so the lock came along with a copy: the project opens, and
// so does one whose lock records no project (as locks were written before).
TEST_F(ClosesProject, ALockNamingThisVeryProcessIsACopysLock) {
    ProjectFolder folder(3, 3);
    const QString lockFile = folder.file(kProjectLockFile);
    QTemporaryDir scratch;
    const QString backup = scratch.filePath(kProjectLockFile);
    OpnPrj(folder.path());
    ASSERT_TRUE(QFile::copy(lockFile, backup));
    ClsPrj();
    QByteArray bare;   // the lines of the lock without the project's
    for (const QByteArray& line : bytesOf(backup).split('\n'))
        if (!line.isEmpty() && !line.startsWith("project-")) bare += line + '\n';
    for (const QByteArray& restored : {bytesOf(backup), bare}) {
        SCOPED_TRACE(restored.toStdString());
        writeBytes(lockFile, restored);
        ASSERT_EQ(holderOf(lockFile), QCoreApplication::applicationPid());
        try {
            OpnPrj(folder.path());
        } catch (const vb::Error& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
        EXPECT_TRUE(PrjOpen());
        ClsPrj();
        EXPECT_FALSE(QFile::exists(lockFile));
    }
}

// A project opened through a user-space mount (FUSE) of its disk by another
// instance, or opened on the disk and asked through the mount: the mount
// shows the file with other numbers, and neither the lock's native lock nor
// the engine's locks reach through it. A copy of the folder, lock and all,
// is refused while that instance lives: its original holding the very lock
// where the copy's names it cannot be told from a copy put back there. The
// folder renamed
// beneath the mount or on it, the project asked for at its new name is that
// instance's: the lock is kept and the open refused naming it, both at once
// and once the mount has let go of what it kept. Closed there, it opens here.
TEST_F(ClosesProject, ALockThroughAUserSpaceMountIsKeptWhereItsNumbersCannotTell) {
    QTemporaryDir disk;
    FuseMount mount(disk.path());
    if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
    const QString beneath = disk.path() + u'/', through = mount.path() + u'/';
    {
        ProjectFolder made(3, 3);
        copyFolder(made.path(), beneath + QStringLiteral("P/"));
    }
    const auto rename = [](const QString& from, const QString& to) {
        ASSERT_TRUE(QDir().rename(from, to)) << from.toStdString();
    };
    struct Case {
        const char* name;
        QString opened, from, to, asked;
    };
    {
        // A copy of the folder, lock and all, while it is open through the
        // mount: the original holds that very lock where the copy's names it,
        // but so would a copy put back there after the project was renamed
        // away (the mount's numbers cannot tell): refused naming that
        // instance. Ended there, the copy opens.
        ASSERT_TRUE(seenThroughMount(through + "P/" + kProjectFile));
        OtherInstance first(through + "P/", true);
        ASSERT_TRUE(first.opened()) << first.failure().toStdString();
        copyFolder(beneath + "P/", beneath + "C/");
        ASSERT_EQ(holderOf(beneath + "C/" + kProjectLockFile), first.pid());
        EXPECT_EQ(errorText([&] { OpnPrj(beneath + "C/"); }),
                  InUseMessage(beneath + "C/", QSysInfo::machineHostName(), first.pid()));
        EXPECT_FALSE(PrjOpen());
        first.end();
        OpnPrj(beneath + "C/");
        EXPECT_TRUE(PrjOpen());
        ClsPrj();
    }
    const Case cases[] = {
        {"opened through the mount, renamed beneath it", through + "P/", beneath + "P", beneath + "Q", beneath + "Q/"},
        {"opened through the mount, renamed on it", through + "P/", through + "P", through + "Q", beneath + "Q/"},
        {"opened beneath the mount, asked through it", beneath + "P/", beneath + "P", beneath + "Q", through + "Q/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A name renamed away beneath the mount and back is missing through
        // it until the mount looks again.
        ASSERT_TRUE(seenThroughMount(c.opened + kProjectFile));
        OtherInstance first(c.opened, true);
        ASSERT_TRUE(first.opened()) << first.failure().toStdString();
        rename(c.from, c.to);
        ASSERT_TRUE(seenThroughMount(c.asked + kProjectFile));
        for (int look = 0; look < 2; ++look) {
            EXPECT_EQ(errorText([&] { OpnPrj(c.asked); }), InUseMessage(c.asked, QSysInfo::machineHostName(), first.pid()));
            EXPECT_FALSE(PrjOpen());
            EXPECT_EQ(holderOf(c.asked + kProjectLockFile), first.pid());
            FuseMount::pastItsCache();
        }
        first.end();
        OpnPrj(c.asked);
        EXPECT_TRUE(PrjOpen());
        ClsPrj();
        rename(c.to, c.from);
    }
}

// The project open here through a mount of its disk (bindfs, or sshfs of
// this host, which numbers files by their names); beneath the mount its
// folder is put aside and another project put at its path, which a second
// instance opens through a mount of its own (another computer on the
// share), taking a lock of its own there. Through the mount here, the lock
// at the path may show the numbers of this instance's own, but it holds
// another instance's text: closing the project here leaves it byte for byte,
// and a third open is refused naming the second instance.
TEST_F(ClosesProject, ClosingThroughAMountLeavesTheLockNowAtThePathToItsInstance) {
    onEachMount([](const QString& disk, const QString& mount, const std::function<QString()>& anotherMount) {
        const QString beneath = disk + QStringLiteral("/P/"), through = mount + QStringLiteral("/P/");
        {
            ProjectFolder made(3, 3);
            copyFolder(made.path(), beneath);
        }
        ASSERT_TRUE(seenThroughMount(through + kProjectFile));
        OtherInstance second;   // made before the open: it carries nothing of it
        OpnPrj(through);
        ASSERT_TRUE(QDir().rename(beneath.chopped(1), disk + QStringLiteral("/Aside")));
        {
            ProjectFolder another(1, 1);
            copyFolder(another.path(), beneath);
        }
        const QString there = anotherMount();
        ASSERT_FALSE(there.isEmpty());
        ASSERT_TRUE(second.open(there + QStringLiteral("/P/"))) << second.failure().toStdString();
        const QByteArray lock = bytesOf(beneath + kProjectLockFile);
        ASSERT_EQ(holderOf(beneath + kProjectLockFile), second.pid());

        ClsPrj();
        EXPECT_EQ(bytesOf(beneath + kProjectLockFile), lock);
        EXPECT_EQ(errorText([&] { OpnPrj(through); }), InUseMessage(through, QSysInfo::machineHostName(), second.pid()));
        EXPECT_FALSE(PrjOpen());
        EXPECT_EQ(bytesOf(beneath + kProjectLockFile), lock);
    });
}

// Anything but a plain file under the lock's name is no lock of the program:
// the open is refused naming it, what it is and what to do, and
// nothing in the folder changes. Moved away, the project opens.
TEST_F(ClosesProject, ALockNameHoldingNoPlainFileIsRefusedNamingIt) {
    ProjectFolder folder(3, 3);
    const QString lockFile = folder.file(kProjectLockFile);
    const QByteArray name = QFile::encodeName(lockFile);
    const QString target = folder.file(QStringLiteral("elsewhere.txt"));
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(lockFile)); }},
        {"a symbolic link", [&] { ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("nowhere")), lockFile)); }},
        {"a symbolic link", [&] {
             writeBytes(target, "4242\norvane\n");
             ASSERT_TRUE(QFile::link(target, lockFile));
         }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(name.constData(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
        const std::optional<vb::Error> refused = openWithin(folder.path(), lockFile, 30000);
        ASSERT_TRUE(refused) << "opened";
        EXPECT_EQ(refused->number(), db::err::CannotOpen);
        EXPECT_EQ(refused->description(), NotALockMessage(folder.path(), QString::fromLatin1(c.what)));
        EXPECT_FALSE(PrjOpen());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name), before);
        ASSERT_EQ(::remove(name.constData()), 0);
        QFile::remove(target);
    }
    EXPECT_EQ(NotALockMessage(folder.path(), QStringLiteral("a folder")),
              QStringLiteral("The project '%1' was not opened: '%2' is a folder, not a lock file of this program, "
                             "which keeps the lock of an open project under that name. Nothing in the project was "
                             "changed. Move or delete '%2', then open the project again.")
                  .arg(folder.path(), lockFile));
    OpnPrj(folder.path());
    EXPECT_TRUE(PrjOpen());
}

// A lock file this user may not read (made by an instance of another user,
// or its permissions taken away): whether an instance holds it cannot be
// told, so the open is refused, naming the lock file as one that cannot be
// read and what to do, and no process; the lock stays as it was,
// whether its instance lives or was killed. Readable again, it is judged as
// any lock.
TEST_F(ClosesProject, ALockFileThatCannotBeReadIsRefusedNamingIt) {
    QString why;
    if (!OtherInstance::canBeBoundByPermissions(&why)) GTEST_SKIP() << why.toStdString();
    for (const bool lives : {true, false}) {
        SCOPED_TRACE(lives ? "its instance lives" : "its instance was killed");
        ProjectFolder folder(3, 3);
        OtherInstance holder(folder.path(), lives);
        ASSERT_TRUE(holder.opened()) << holder.failure().toStdString();
        if (!lives) holder.end();
        // A folder several users work in.
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.road()).constData(), 0666), 0);
        const QString lockFile = folder.file(kProjectLockFile);
        const QByteArray lock = bytesOf(lockFile);
        ASSERT_EQ(::chmod(QFile::encodeName(lockFile).constData(), 0), 0);

        OtherInstance user(Permissions::Bound);
        EXPECT_FALSE(user.open(folder.path()));
        EXPECT_EQ(user.failure(), UnreadableLockMessage(folder.path(), EACCES));
        user.end();
        ASSERT_EQ(::chmod(QFile::encodeName(lockFile).constData(), 0644), 0);
        EXPECT_EQ(bytesOf(lockFile), lock);

        if (lives) {
            EXPECT_EQ(errorText([&] { OpnPrj(folder.path()); }),
                      InUseMessage(folder.path(), QSysInfo::machineHostName(), holder.pid()));
            EXPECT_FALSE(PrjOpen());
        } else {
            OpnPrj(folder.path());
            EXPECT_TRUE(PrjOpen());
            ClsPrj();
        }
    }
    EXPECT_EQ(UnreadableLockMessage(QStringLiteral("/roads/NH-44/"), EACCES),
              QStringLiteral("The project '/roads/NH-44/' was not opened: its lock file '/roads/NH-44/Road.mdb-lock' "
                             "cannot be read (you have no permission to read it), so it cannot be told whether "
                             "another instance of the program has the project open. Nothing in the project was "
                             "changed. Ask whoever manages the folder for permission to read the lock file; or, if no "
                             "instance of the program has the project open, delete the lock file. Then open the "
                             "project again."));
}

// An instance has the project open; a sync tool rewrites its lock (a copy of
// the file put in its place, which none of the instance's native locks
// reach), and the folder is renamed under that instance, with another
// project put at the old path or nothing. Asked for at its new name, the lock
// was taken for this very file at another path by a live instance: it is
// that instance's, whether the folder it names is now another or gone, and
// the open is refused naming it, the lock kept byte for byte.
TEST_F(ClosesProject, ALockTakenForThisVeryFileIsRefusedThoughItsNativeLocksNoLongerReachIt) {
    if (!files::numbersTellFilesOn(files::fileSystemOf(QDir::tempPath())))
        GTEST_SKIP() << "the temporary folder's file system does not keep a number with each file, so a lock cannot "
                        "tell this very file there";
    for (const bool another : {true, false}) {
        SCOPED_TRACE(another ? "another project at the old path" : "nothing at the old path");
        QTemporaryDir scratch;
        const QString folder = scratch.filePath(QStringLiteral("Project/"));
        const QString renamed = scratch.filePath(QStringLiteral("Renamed/"));
        {
            ProjectFolder made(3, 3);
            copyFolder(made.path(), folder);
        }
        OtherInstance first(folder, true);
        ASSERT_TRUE(first.opened()) << first.failure().toStdString();
        const QByteArray lock = bytesOf(folder + kProjectLockFile);
        replaceFile(folder + kProjectLockFile, lock);
        ASSERT_TRUE(QDir().rename(folder.chopped(1), renamed.chopped(1)));
        if (another) {
            ProjectFolder other(1, 1);
            copyFolder(other.path(), folder);
        }
        EXPECT_EQ(errorText([&] { OpnPrj(renamed); }), InUseMessage(renamed, QSysInfo::machineHostName(), first.pid()));
        EXPECT_FALSE(PrjOpen());
        EXPECT_EQ(bytesOf(renamed + kProjectLockFile), lock);
    }
}

// One folder reached by two paths (a share mounted twice): there the lock of
// the instance that has the project open names another file and another
// path, and its holder's native lock does not show. It is taken over as a
// copy's only when the folder it names is surely another; a folder where a
// file made here appears leaves it the other instance's, and so does a
// folder gone from the path the lock names when the lock records this very
// file (this folder renamed under that instance), no file at all, or a file
// on a file system whose numbers cannot tell it from this one: refused
// naming that instance, and nothing in the folder changes.
TEST_F(ClosesProject, ALiveLockNamingThisFolderByAnotherPathIsRefused) {
    ProjectFolder folder(3, 3);
    OtherInstance first(folder.path(), true);
    ASSERT_TRUE(first.opened()) << first.failure().toStdString();
    const QString lockFile = folder.file(kProjectLockFile);
    QTemporaryDir mounts;
    const QString second = mounts.filePath(QStringLiteral("second"));   // this folder by another path
    ASSERT_TRUE(QFile::link(folder.path().chopped(1), second));
    QByteArray holder;   // the lines of the first instance's lock without the project's
    for (const QByteArray& line : bytesOf(lockFile).split('\n'))
        if (!line.isEmpty() && !line.startsWith("project-")) holder += line + '\n';
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    const QByteArray gone = "project-path " + mounts.filePath(QStringLiteral("gone/")).toUtf8() + kProjectFile.toUtf8();
    const QByteArray named[] = {
        "project-file 1:2\nproject-path " + second.toUtf8() + '/' + kProjectFile.toUtf8(),
        "project-file " + files::fileIdentity(folder.road()) + '\n' + gone,
        gone,
        // Taken for a folder on a user-space file system, or on one the lock
        // does not name: its numbers do not tell this file from that one.
        "project-file 1:2\n" + gone + "\nproject-fs 65735546",
        "project-file 1:2\n" + gone,
    };
    for (const QByteArray& project : named) {
        SCOPED_TRACE(project.toStdString());
        const QByteArray seen = holder + project + '\n';
        replaceFile(lockFile, seen);
        EXPECT_EQ(errorText([&] { OpnPrj(folder.path()); }),
                  InUseMessage(folder.path(), QSysInfo::machineHostName(), first.pid()));
        EXPECT_FALSE(PrjOpen());
        EXPECT_EQ(bytesOf(lockFile), seen);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
    }
}

// Two instances opening a project at once over a lock that holds nothing
// (empty, or garbled): one opens, and the other is told the project is open
// in that instance, named as any other refusal names it, never to delete the
// lock. Many projects race at once, each between two instances of its own.
TEST_F(ClosesProject, OfTwoInstancesOpeningAtOnceOverAStaleLockOneOpensAndTheOtherNamesIt) {
    ProjectFolder made(1, 1);
    QTemporaryDir scratch;
    struct Race {
        QString folder;
        std::unique_ptr<OtherInstance> a, b;
    };
    std::vector<Race> races(12);
    for (size_t i = 0; i < races.size(); ++i) {
        Race& r = races[i];
        r.folder = scratch.filePath(QString::number(i)) + u'/';
        ASSERT_TRUE(QDir().mkpath(r.folder));
        ASSERT_TRUE(QFile::copy(made.road(), r.folder + kProjectFile));
        writeBytes(r.folder + kProjectLockFile, i % 2 ? QByteArray("\xff\xfe\x01garbage\n") : QByteArray());
        // Each ends without closing, as a killed instance does: nothing to wait for.
        r.a = std::make_unique<OtherInstance>(std::function<void()>(), false);
        r.b = std::make_unique<OtherInstance>(std::function<void()>(), false);
    }
    for (Race& r : races) {
        r.a->beginOpen(r.folder);
        r.b->beginOpen(r.folder);
    }
    for (Race& r : races) {
        SCOPED_TRACE(r.folder.toStdString());
        const bool aOpened = r.a->awaitOpen(), bOpened = r.b->awaitOpen();
        ASSERT_NE(aOpened, bOpened) << r.a->failure().toStdString() << r.b->failure().toStdString();
        const OtherInstance& winner = aOpened ? *r.a : *r.b;
        const OtherInstance& loser = aOpened ? *r.b : *r.a;
        EXPECT_EQ(loser.failure(), InUseMessage(r.folder, QSysInfo::machineHostName(), winner.pid()));
        EXPECT_EQ(holderOf(r.folder + kProjectLockFile), winner.pid());
    }
    // Let go together, they end at once.
    for (Race& r : races) {
        r.a->letGo();
        r.b->letGo();
    }
}

// Road.mdb with a second name (linked into another folder, as a copy made
// with links or a snapshot makes it): the engine guards one file under one
// name, so the project is refused at the open under either name, the file,
// its names and the mend named, and nothing in either folder changes. With a
// copy in place of the link both open.
TEST_F(ClosesProject, AProjectFileWithTwoNamesIsRefusedAtTheOpen) {
    ProjectFolder folder(3, 3);
    ProjectFolder linked(-1);
    ASSERT_EQ(::link(QFile::encodeName(folder.road()).constData(), QFile::encodeName(linked.road()).constData()), 0);
    for (const ProjectFolder* f : {&folder, &linked}) {
        SCOPED_TRACE(f->path().toStdString());
        const QStringList before = contentsOf(f->path());
        try {
            OpnPrj(f->path());
            ADD_FAILURE() << "opened";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), db::err::CannotOpen);
            EXPECT_EQ(e.description(), HardLinkedMessage(f->road(), 2));
            EXPECT_TRUE(e.description().contains(QStringLiteral("has 2 names")));
            EXPECT_TRUE(e.description().contains(QStringLiteral("Copy the file instead of linking it")));
        }
        EXPECT_FALSE(PrjOpen());
        EXPECT_EQ(contentsOf(f->path()), before);
    }
    ASSERT_TRUE(QFile::remove(linked.road()));
    ASSERT_TRUE(QFile::copy(folder.road(), linked.road()));
    for (const ProjectFolder* f : {&folder, &linked}) {
        OpnPrj(f->path());
        EXPECT_TRUE(PrjOpen());
        ClsPrj();
    }
}

// A project folder renamed while the project is open here, before the check
// of its file could read it: the file is whole, so nothing calls it damaged;
// a write is refused naming the folder as moved or renamed, with what to do.
// The close takes the lock out of the folder where it now is, and leaves alone
// the lock of another instance that opened a project at the old place; the
// project then opens at its new place, whole, in another instance and here.
TEST_F(ClosesProject, AFolderRenamedWhileOpenIsToldAsMovedAndLetGoWhereItIs) {
    ProjectFolder origin(300, 20);
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.filePath(QStringLiteral("Renamed/"));
    OtherInstance other;   // made before the open: it carries nothing of it
    QStringList noticed;
    OnProjectDamaged = [&](const QString& message) { noticed << message; };
    HoldCheckForTests(true);   // the check reads nothing until the folder went
    OpnPrj(origin.path());
    HoldCheckForTests(false);
    ASSERT_TRUE(QDir().rename(origin.path().chopped(1), moved.chopped(1)));
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            DbRoad.Execute(QStringLiteral("DELETE FROM Dddd"));
            ADD_FAILURE() << "written";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), vb::err::PathNotFound);
            EXPECT_EQ(e.description(), MovedMessage(origin.path()));
        }
    }
    EXPECT_FALSE(WaitForCheck());
    QCoreApplication::processEvents();
    OnProjectDamaged = nullptr;
    EXPECT_EQ(noticed, QStringList());

    // Another project at the old place, open in another instance.
    ASSERT_TRUE(QDir().mkpath(origin.path()));
    ASSERT_TRUE(QFile::copy(moved + kProjectFile, origin.road()));
    ASSERT_TRUE(other.open(origin.path())) << other.failure().toStdString();
    ClsPrj();
    EXPECT_FALSE(QFile::exists(moved + kProjectLockFile));
    EXPECT_EQ(holderOf(origin.file(kProjectLockFile)), other.pid());

    OtherInstance again(moved, true);
    EXPECT_TRUE(again.opened()) << again.failure().toStdString();
    again.end();
    OpnPrj(moved);
    EXPECT_TRUE(WaitForCheck());
    EXPECT_EQ(DbRoad.Execute(QStringLiteral("DELETE FROM Dddd")), 4);
    ClsPrj();
    EXPECT_FALSE(QFile::exists(moved + kProjectLockFile));
}

// The folder renamed away and back while the check of the file reads it:
// the check could not read it, but once the file open is back at its path a
// write goes on (the file read whole first), as do the later ones.
TEST_F(ClosesProject, AFolderRenamedAndBackWhileItsCheckReadsTakesWritesAgain) {
    ProjectFolder origin(300, 20);
    QTemporaryDir elsewhere;
    const QString away = elsewhere.filePath(QStringLiteral("Away"));
    HoldCheckForTests(true);   // the check reads nothing until the folder went
    OpnPrj(origin.path());
    HoldCheckForTests(false);
    ASSERT_TRUE(QDir().rename(origin.path().chopped(1), away));
    ASSERT_FALSE(WaitForCheck()) << "the check read the file before its folder went";
    EXPECT_EQ(errorText([&] { DbRoad.Execute(QStringLiteral("DELETE FROM Dddd")); }), MovedMessage(origin.path()));
    ASSERT_TRUE(QDir().rename(away, origin.path().chopped(1)));
    EXPECT_EQ(DbRoad.Execute(QStringLiteral("DELETE FROM Dddd WHERE rowid = 1")), 1);
    EXPECT_TRUE(WaitForCheck());
    store::writeSection(DbRoad, raised(QStringLiteral("00-020"), 0.25));
    EXPECT_EQ(rowCount(DbRoad, QStringLiteral("Dddd")), 3);
}

// After the check has read the file whole, its folder leaves the project's
// path: renamed on its disk, moved to another disk (a copy, and the original
// deleted), deleted, or put aside with another project in its place. Every
// kind of write (a statement, a recordset's update, a section's transaction)
// is refused naming the cause, and none lands in the file open here: the
// project where it now is holds what it held, and opens there (its lock,
// which names this instance, came along). A folder renamed back takes writes
// again.
TEST_F(ClosesProject, AWriteAfterTheProjectLeftItsPathIsRefusedNamingWhy) {
    for (const auto& [kind, name] : kLeaves) {
        SCOPED_TRACE(name);
        QTemporaryDir scratch;
        const QString folder = scratch.filePath(QStringLiteral("Project/"));
        const QString now = scratch.filePath(QStringLiteral("Now/"));   // where the project went
        {
            ProjectFolder made(3, 3);
            copyFolder(made.path(), folder);
        }
        OpnPrj(folder);
        ASSERT_TRUE(WaitForCheck());
        const QStringList before = storedReadings(QStringLiteral("00-020"));
        leave(kind, folder, now);
        const QString told = kind == Leaves::MovedToAnotherDisk || kind == Leaves::Deleted ? GoneMessage(folder)
                                                                                        : MovedMessage(folder);
        const int number = kind == Leaves::MovedToAnotherDisk || kind == Leaves::Deleted ? vb::err::FileNotFound
                                                                                     : vb::err::PathNotFound;
        const std::function<void()> writes[] = {
            [] { DbRoad.Execute(QStringLiteral("DELETE FROM Dddd")); },
            [] {
                RsLSect.MoveFirst();
                RsLSect.Edit();
                RsLSect["FRL"] = 1;
                RsLSect.Update();
            },
            [] { store::writeSection(DbRoad, raised(QStringLiteral("00-020"), 0.25)); },
        };
        for (const auto& write : writes) expectRefused(write, number, told);
        RsLSect.CancelUpdate();
        if (kind == Leaves::Renamed) {
            ASSERT_TRUE(QDir().rename(now.chopped(1), folder.chopped(1)));
            EXPECT_EQ(storedReadings(QStringLiteral("00-020")), before);
            EXPECT_EQ(DbRoad.Execute(QStringLiteral("DELETE FROM Dddd WHERE rowid = 1")), 1);
            ClsPrj();
            continue;
        }
        ClsPrj();
        if (kind == Leaves::Deleted) continue;
        OpnPrj(now);
        EXPECT_EQ(storedReadings(QStringLiteral("00-020")), before);
        EXPECT_EQ(rowCount(DbRoad, QStringLiteral("Dddd")), 4);
        ClsPrj();
    }
    EXPECT_EQ(GoneMessage(QStringLiteral("/road/Project/")),
              QStringLiteral("The project folder '/road/Project/' was deleted, or moved to another disk, while the "
                             "project was open here: its database file is no longer there, so this change was not "
                             "stored. If the folder was moved, close the project and open it at its new place, then "
                             "make the change again."));
}

// The folder renamed while the project is open here, and a copy of it put at
// the old path, opened in another instance that changes it and ends without
// closing it (its change is in the engine's log beside the copy). Closing the
// project here leaves the files at the old path alone: the copy, opened
// again, holds the other's change.
TEST_F(ClosesProject, ClosingAProjectThatLeftItsPathLeavesTheFilesNowThereAlone) {
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("Project/"));
    const QString now = scratch.filePath(QStringLiteral("Now/"));
    {
        ProjectFolder made(3, 3);
        copyFolder(made.path(), folder);
    }
    const QString chn = QStringLiteral("00-020");
    OtherInstance other([chn] { store::writeSection(DbRoad, raised(chn, 0.5)); }, false);
    OpnPrj(folder);
    ASSERT_TRUE(WaitForCheck());
    const QStringList before = storedReadings(chn);
    ASSERT_TRUE(QDir().rename(folder.chopped(1), now.chopped(1)));
    copyFolder(now, folder);
    ASSERT_TRUE(QFile::remove(folder + kProjectLockFile));
    ASSERT_TRUE(other.open(folder)) << other.failure().toStdString();
    ASSERT_TRUE(QFile::exists(folder + kProjectFile + QStringLiteral("-wal")));
    ClsPrj();
    EXPECT_TRUE(QFile::exists(folder + kProjectFile + QStringLiteral("-wal")));
    other.end();

    OpnPrj(folder);
    const QStringList theirs = storedReadings(chn);
    EXPECT_NE(theirs, before);
    store::writeSection(DbRoad, raised(chn, -0.5));
    EXPECT_EQ(storedReadings(chn), before);
    ClsPrj();
    OpnPrj(now);
    EXPECT_EQ(storedReadings(chn), before);
}

// The same through a user-space mount (FUSE) of the project's disk, where
// the file held open is looked up again by its old name and may show
// whatever is there now, or nothing: a project idle past what the mount
// keeps is written as before; once its folder left the path beneath the
// mount (renamed, moved to another disk, deleted, or put aside with another
// project in its place) every write is refused naming the folder, at once
// and past what the mount keeps, and nothing lands in the file open here. The
// close then leaves alone the files now at the old path: another instance's
// change to the project put there stays. Renamed back, writes go on.
TEST_F(ClosesProject, AProjectThroughAUserSpaceMountThatLeftItsPathIsWrittenNoMore) {
    QTemporaryDir disk;
    FuseMount mount(disk.path());
    if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
    const QString chn = QStringLiteral("00-020");
    for (const auto& [kind, name] : kLeaves) {
        SCOPED_TRACE(name);
        const QString beneath = disk.path() + QStringLiteral("/Project/");
        const QString now = disk.path() + QStringLiteral("/Now/");   // where the project went
        const QString folder = mount.path() + QStringLiteral("/Project/");
        {
            ProjectFolder made(3, 3);
            copyFolder(made.path(), beneath);
        }
        // Removed at the end of the case before, the folder is missing
        // through the mount until the mount looks again.
        ASSERT_TRUE(seenThroughMount(folder + kProjectFile));
        OtherInstance other([chn] { store::writeSection(DbRoad, raised(chn, 0.5)); }, false);
        OpnPrj(folder);
        ASSERT_TRUE(WaitForCheck());
        FuseMount::pastItsCache();
        store::writeSection(DbRoad, raised(chn, 0.25));
        const QStringList before = storedReadings(chn);
        leave(kind, beneath, now);
        if (kind == Leaves::Replaced) {
            ASSERT_TRUE(other.open(beneath)) << other.failure().toStdString();
        }
        // Nothing at the path, and the file held cannot be looked at through
        // the mount any more: whether it was renamed, moved or deleted
        // cannot be told from here. Another project's lock at the path
        // tells that another folder stands there.
        const QString told = kind == Leaves::Replaced ? MovedMessage(folder) : MovedOrGoneMessage(folder);
        const int number = vb::err::PathNotFound;
        for (int look = 0; look < 2; ++look) {
            expectRefused([] { DbRoad.Execute(QStringLiteral("DELETE FROM Dddd")); }, number, told);
            expectRefused([chn] { store::writeSection(DbRoad, raised(chn, 0.25)); }, number, told);
            FuseMount::pastItsCache();
        }
        if (kind == Leaves::Renamed) {
            ASSERT_TRUE(QDir().rename(now.chopped(1), beneath.chopped(1)));
            ASSERT_TRUE(seenThroughMount(folder + kProjectFile));
            EXPECT_EQ(storedReadings(chn), before);
            store::writeSection(DbRoad, raised(chn, -0.25));
            EXPECT_NE(storedReadings(chn), before);
        }
        ClsPrj();
        if (kind == Leaves::Replaced) {
            // The other instance's change is in the engine's log beside the
            // project put at the old path, and stays there.
            EXPECT_TRUE(QFile::exists(beneath + kProjectFile + QStringLiteral("-wal")));
            other.end();
            OpnPrj(beneath);
            EXPECT_NE(storedReadings(chn), before);
            ClsPrj();
        }
        if (kind != Leaves::Deleted && kind != Leaves::Renamed) {
            OpnPrj(now);
            EXPECT_EQ(storedReadings(chn), before);
            EXPECT_EQ(rowCount(DbRoad, QStringLiteral("Dddd")), 4);
            ClsPrj();
        }
        QDir(beneath).removeRecursively();
        QDir(now).removeRecursively();
    }
}

// With the lock deleted by hand while this instance has the project open, a
// second instance opens it and raises the readings of a section. This
// instance's save of the section as it read it earlier is refused with the
// cause named, and the other's readings stay; so is every later write until
// the project is opened again. What this instance writes through its own
// connections (the shared recordsets, a second database object on the file)
// and the check of the file count for nothing of that.
TEST_F(ClosesProject, ASaveOverAnotherInstancesChangeIsRefused) {
    ProjectFolder folder(3, 19);
    const QString chn = QStringLiteral("00-020");
    OtherInstance second([chn] { store::writeSection(DbRoad, raised(chn, 0.5)); });
    OpnPrj(folder.path());
    EXPECT_TRUE(WaitForCheck());
    RsLSect.MoveFirst();
    RsLSect.Edit();
    RsLSect["FRL"] = RsLSect.Value("FRL");
    RsLSect.Update();
    db::Database again = db::Database::Open(folder.road(), ProjectKeys::projectKey());
    again.Execute(QStringLiteral("UPDATE LSect SET FRL = FRL WHERE chn = ?"), {QStringLiteral("00-040")});
    store::writeSection(DbRoad, raised(QStringLiteral("00-000"), 0));
    const store::SectionWrite mine = raised(chn, 0);   // the section as this instance read it
    const QStringList before = storedReadings(chn);

    QFile::remove(folder.file(kProjectLockFile));
    ASSERT_TRUE(second.open(folder.path())) << second.failure().toStdString();
    const QStringList theirs = storedReadings(chn);
    ASSERT_EQ(theirs.size(), 19);
    ASSERT_NE(theirs, before);

    const auto refused = [&](const std::function<void()>& write) {
        expectRefused(write, db::err::Locked, ChangedElsewhereMessage(folder.path()));
    };
    refused([&] { store::writeSection(DbRoad, mine); });
    EXPECT_EQ(storedReadings(chn), theirs);
    refused([&] { DbRoad.Execute(QStringLiteral("DELETE FROM Dddd")); });
    refused([&] {
        RsLSect.MoveFirst();
        RsLSect.Edit();
        RsLSect["FRL"] = 1;
        RsLSect.Update();
    });
    RsLSect.CancelUpdate();
    EXPECT_EQ(storedReadings(chn), theirs);
    EXPECT_EQ(rowCount(DbRoad, QStringLiteral("Dddd")), 4);
    again.Close();
    // Closed here, the project keeps the other instance's lock.
    ClsPrj();
    EXPECT_EQ(holderOf(folder.file(kProjectLockFile)), second.pid());
    second.end();

    // Opened again, the project shows the other's readings and takes changes.
    OpnPrj(folder.path());
    EXPECT_EQ(storedReadings(chn), theirs);
    store::writeSection(DbRoad, mine);
    EXPECT_EQ(storedReadings(chn), before);
    ClsPrj();
    EXPECT_FALSE(QFile::exists(folder.file(kProjectLockFile)));
}

// A project on a full disk is refused as that, not as a question of
// permission, and nothing in its folder changes.
TEST_F(ClosesProject, AFullDiskIsNamedAtTheOpen) {
    ProjectFolder folder(3, 3);
    const QStringList before = contentsOf(folder.path());
    const FullDiskOutcome out = onFullDisk(0, [&] { OpnPrj(folder.path()); });
    ASSERT_FALSE(out.crashed);
    ASSERT_TRUE(out.raised);
    EXPECT_EQ(out.number, db::err::DiskFull);
    EXPECT_EQ(out.description, DiskFullMessage(folder.path()));
    EXPECT_TRUE(out.description.contains(QStringLiteral("the disk holding it is full")));
    EXPECT_EQ(contentsOf(folder.path()), before);
}

// A project open in another instance through a user-space mount (FUSE); beneath
// the mount its folder is renamed, then copied back to its old path, lock and
// all (a backup put back, a sync tool). The project asked for at its new name
// by the disk's path holds that instance's lock, and the folder the lock names
// holds the very same lock: a copy cannot be told from the original there, so
// the open is refused naming that instance, whose lock stays. Once that
// instance has ended, the project opens.
TEST_F(ClosesProject, AFolderCopiedBackWithItsLockBeneathAUserSpaceMountIsRefused) {
    onEachMount([](const QString& disk, const QString& mount) {
        const QString beneath = disk + u'/', through = mount + u'/';
        {
            ProjectFolder made(3, 3);
            copyFolder(made.path(), beneath + QStringLiteral("P/"));
        }
        ASSERT_TRUE(seenThroughMount(through + "P/" + kProjectFile));
        OtherInstance first(through + "P/", true);
        ASSERT_TRUE(first.opened()) << first.failure().toStdString();
        ASSERT_TRUE(QDir().rename(beneath + "P", beneath + "Q"));
        copyFolder(beneath + "Q/", beneath + "P/");
        const QString asked = beneath + "Q/";
        const QByteArray lock = bytesOf(asked + kProjectLockFile);
        EXPECT_EQ(errorText([&] { OpnPrj(asked); }), InUseMessage(asked, QSysInfo::machineHostName(), first.pid()));
        EXPECT_FALSE(PrjOpen());
        EXPECT_EQ(bytesOf(asked + kProjectLockFile), lock);
        first.end();
        OpnPrj(asked);
        EXPECT_TRUE(PrjOpen());
        ClsPrj();
    });
}

// The refusal of a project another instance has open says what frees it when
// that instance no longer has it open: ending it, or deleting the lock file,
// named whole; an instance of a sandbox or container of its own is named as
// that.
TEST_F(ClosesProject, TheRefusalOfAProjectInUseSaysWhatFreesIt) {
    const QString folder = QStringLiteral("/roads/NH-44/");
    EXPECT_EQ(InUseMessage(folder, QStringLiteral("site-office"), 4242),
              QStringLiteral("The project '/roads/NH-44/' is open in another instance of the program (on site-office, "
                             "process 4242). One instance at a time may open a project: close it there, then open it "
                             "here. If that instance no longer has the project open, end that instance, or delete the "
                             "lock file '/roads/NH-44/Road.mdb-lock', then open the project here."));
    EXPECT_EQ(InUseMessage(folder, QStringLiteral("site-office"), 1, true),
              QStringLiteral("The project '/roads/NH-44/' is open in another instance of the program (on site-office, "
                             "process 1 of a sandbox or container of its own). One instance at a time may open a "
                             "project: close it there, then open it here. If that instance no longer has the project "
                             "open, end that instance, or delete the lock file '/roads/NH-44/Road.mdb-lock', then open "
                             "the project here."));
}

// A project closed after its folder was renamed, moved to another disk or
// deleted while open here: the instance lets go of every file of it, its lock
// among them, and takes its lock out of the folder where that still is.
TEST_F(ClosesProject, AProjectClosedAfterItsFolderLeftKeepsNoFileOpen) {
    const auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
            .size();
    };
    {
        // What the first open of a project keeps for the program's life.
        ProjectFolder healthy(3, 3);
        OpnPrj(healthy.path());
        ClsPrj();
    }
    for (const auto& [kind, name] : kLeaves) {
        SCOPED_TRACE(name);
        ProjectFolder folder(3, 3);
        QTemporaryDir elsewhere;
        const QString now = elsewhere.filePath(QStringLiteral("Now/"));
        const auto before = openFiles();
        OpnPrj(folder.path());
        ASSERT_TRUE(WaitForCheck());
        leave(kind, folder.path(), now);
        ClsPrj();
        EXPECT_EQ(openFiles(), before);
        if (kind == Leaves::Renamed || kind == Leaves::Replaced) {
            EXPECT_FALSE(QFile::exists(now + kProjectLockFile));
        }
    }
}

// Instances in process-number spaces of their own, as sandboxed desktop
// programs run: each may be process 1 there, and neither can ask whether the
// other lives. On one disk the native locks of the lock meet: the project
// open in a sandboxed instance is refused naming it as the process of a
// sandbox or container of its own (process 1 here is the system's first
// process, which a user must not be sent to end), and its lock left by a
// killed one is taken over. Through a user-space mount its native locks do
// not reach the disk's path: the project is refused, here and in another
// sandboxed instance, naming the lock file and how to clear it, and the lock
// stays; closed there, the project opens.
TEST_F(ClosesProject, ALockOfAnotherProcessSpaceIsJudgedByItsNativeLocksOrRefused) {
    QString why;
    if (!OtherInstance::canRunInOwnPidSpace(&why)) GTEST_SKIP() << why.toStdString();
    const QString host = QSysInfo::machineHostName();
    for (const bool closes : {true, false}) {
        SCOPED_TRACE(closes ? "open in a sandboxed instance" : "left by a killed sandboxed instance");
        ProjectFolder folder(3, 3);
        OtherInstance boxed(PidSpace::Own, {}, closes);
        ASSERT_TRUE(boxed.open(folder.path())) << boxed.failure().toStdString();
        if (closes) {
            const QString told = errorText([&] { OpnPrj(folder.path()); });
            EXPECT_EQ(told, InUseMessage(folder.path(), host, boxed.pidInItsSpace(), true));
            EXPECT_TRUE(told.contains(QStringLiteral("(on %1, process %2 of a sandbox or container of its own)")
                                          .arg(host)
                                          .arg(boxed.pidInItsSpace())))
                << told.toStdString();
            EXPECT_FALSE(PrjOpen());
        }
        boxed.end();
        ASSERT_EQ(QFile::exists(folder.file(kProjectLockFile)), !closes);
        OpnPrj(folder.path());
        EXPECT_TRUE(PrjOpen());
        ClsPrj();
    }

    onEachMount([&](const QString& disk, const QString& mount) {
        const QString beneath = disk + QStringLiteral("/P/"), through = mount + QStringLiteral("/P/");
        {
            ProjectFolder made(3, 3);
            copyFolder(made.path(), beneath);
        }
        ASSERT_TRUE(seenThroughMount(through + kProjectFile));
        OtherInstance boxed(PidSpace::Own);
        ASSERT_TRUE(boxed.open(through)) << boxed.failure().toStdString();
        const QByteArray lock = bytesOf(beneath + kProjectLockFile);
        const QString told = LockedMessage(beneath, host, boxed.pidInItsSpace(), true);
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(beneath + kProjectLockFile))) << told.toStdString();
        EXPECT_EQ(errorText([&] { OpnPrj(beneath); }), told);
        EXPECT_FALSE(PrjOpen());
        OtherInstance second(PidSpace::Own);   // the same small number, in a space of its own
        EXPECT_FALSE(second.open(beneath));
        EXPECT_EQ(second.failure(), told);
        EXPECT_EQ(bytesOf(beneath + kProjectLockFile), lock);
        boxed.end();
        OpnPrj(beneath);
        EXPECT_TRUE(PrjOpen());
        ClsPrj();
    });
}

// A project on a network share reached through FUSE (sshfs of this host),
// which numbers files by their names and answers from what it keeps of names
// and attributes: idle past every cache, it is written as before. Once its
// folder left the path beneath the mount (moved to another disk, renamed,
// or put aside with another project in its place), the next write is
// refused at once, within the mount's cache, naming the folder (moved,
// renamed or deleted, where the share cannot tell which), and nothing lands
// in the file open here. The close leaves the engine's log files at the path:
// the change another instance made to the project put there stays.
TEST_F(ClosesProject, AProjectOnANetworkShareThatLeftItsPathIsWrittenNoMore) {
    QTemporaryDir disk;
    SshfsMount mount(disk.path(), 3);
    if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
    const QString chn = QStringLiteral("00-020");
    for (const Leaves kind : {Leaves::MovedToAnotherDisk, Leaves::Replaced, Leaves::Renamed}) {
        SCOPED_TRACE(int(kind));
        const QString name = QStringLiteral("Project%1").arg(int(kind));   // a name the mount has never seen
        const QString beneath = disk.path() + u'/' + name + u'/', now = disk.path() + u'/' + name + QStringLiteral("-now/");
        const QString folder = mount.path() + u'/' + name + u'/';
        {
            ProjectFolder made(3, 3);
            copyFolder(made.path(), beneath);
        }
        OtherInstance other([chn] { store::writeSection(DbRoad, raised(chn, 0.5)); }, false);
        OpnPrj(folder);
        ASSERT_TRUE(WaitForCheck());
        if (kind == Leaves::MovedToAnotherDisk) mount.pastItsCache();
        store::writeSection(DbRoad, raised(chn, 0.25));
        const QStringList before = storedReadings(chn);
        leave(kind, beneath, now);
        if (kind == Leaves::Replaced) {
            ASSERT_TRUE(other.open(beneath)) << other.failure().toStdString();
        }
        const QString told = kind == Leaves::Replaced ? MovedMessage(folder) : MovedOrGoneMessage(folder);
        const int number = vb::err::PathNotFound;
        expectRefused([chn] { store::writeSection(DbRoad, raised(chn, 0.25)); }, number, told);
        expectRefused([] { DbRoad.Execute(QStringLiteral("DELETE FROM Dddd")); }, number, told);
        ClsPrj();
        if (kind == Leaves::Replaced) {
            EXPECT_TRUE(QFile::exists(beneath + kProjectFile + QStringLiteral("-wal")));
            other.end();
            OpnPrj(beneath);
            EXPECT_NE(storedReadings(chn), before);
            ClsPrj();
        }
        OpnPrj(now);
        EXPECT_EQ(storedReadings(chn), before);
        EXPECT_EQ(rowCount(DbRoad, QStringLiteral("Dddd")), 4);
        ClsPrj();
    }
}

// A project on a network share reached through FUSE (sshfs of this host,
// its cache of 20 s), left open there by an instance that was killed, having
// written or not; its stale lock is taken over by the disk's path, the
// project written and closed there, which removes the engine's log files.
// Opened through the share at once: where the killed instance wrote, the
// share looked at those files afresh and the project opens, with the write
// made by the disk's path. Where it did not, the share still shows them and
// the engine cannot open them: the open is refused naming that cause, and
// nothing in the project changes. Asked again and again while the share
// lets go of them (each name at its own time), it is refused naming that
// cause or opens, never naming another; then it opens with the write. The
// share keeps names for 40 s, so that the first open falls within that
// however long a loaded machine takes over the steps before it.
TEST_F(ClosesProject, AProjectOnANetworkShareOpensAfterItsStaleLockWasTakenOverByTheDisksPath) {
    for (const bool wrote : {true, false}) {
        SCOPED_TRACE(wrote ? "the killed instance wrote" : "the killed instance did not write");
        QTemporaryDir disk;
        SshfsMount mount(disk.path(), 40);
        if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
        const QString beneath = disk.path() + QStringLiteral("/P/"), through = mount.path() + QStringLiteral("/P/");
        const QString chn = QStringLiteral("00-020");
        {
            ProjectFolder made(3, 3);
            copyFolder(made.path(), beneath);
        }
        {
            std::function<void()> work;
            if (wrote) work = [chn] { store::writeSection(DbRoad, raised(chn, 0.5)); };
            OtherInstance killed(work, false);
            ASSERT_TRUE(killed.open(through)) << killed.failure().toStdString();
            killed.end();
        }
        ASSERT_TRUE(QFile::exists(beneath + kProjectLockFile));
        OpnPrj(beneath);
        store::writeSection(DbRoad, raised(chn, 0.25));
        const QStringList written = storedReadings(chn);
        ClsPrj();
        const auto before = filesUnder(beneath);
        const std::pair<int, QString> behind{db::err::CannotOpen, ShareBehindMessage(through)};
        QElapsedTimer took;
        took.start();
        int refused = 0;
        while (!PrjOpen()) {
            SCOPED_TRACE(refused);
            const std::pair<int, QString> told = errorRaised([&] { OpnPrj(through); });
            if (PrjOpen()) break;
            ASSERT_EQ(told, behind) << "after " << took.elapsed() << " ms";
            ++refused;
            ASSERT_FALSE(wrote);
            // The lock the open took is removed while its handle is still
            // open: the mount keeps it under a hidden name until it closes.
            ASSERT_TRUE(settlesTo(beneath, before));
            ASSERT_LT(took.elapsed(), (mount.cacheSeconds() + 60) * 1000) << "the share never let go of the files";
        }
        EXPECT_EQ(refused > 0, !wrote);
        EXPECT_EQ(storedReadings(chn), written);
        ClsPrj();
    }
    EXPECT_EQ(ShareBehindMessage(QStringLiteral("/share/Project/")),
              QStringLiteral("The project '/share/Project/' was not opened: the network share holding it still shows "
                             "files that its server removed a moment ago (the database's log files, removed when the "
                             "project was last closed), so the database engine could not open them. Nothing in the "
                             "project was changed. Wait a few seconds, then open the project again."));
}

// A project on a network share, or through a user-space mount, whose folder
// was put aside beneath the mount with another project put at its path:
// open there in another instance, whose lock shows that another folder
// stands at the path, or in none. Then bindfs, which shows the disk's own
// numbers, shows another file at the path; sshfs, which numbers files by
// their names, shows nothing that tells whether the project's folder was
// moved, renamed or deleted. Every refused write, the database's and the
// folder's files', and the close make nothing at all in the folder now at
// the path, as the disk beneath sees it, and leave its files as they were;
// each refusal names the folder in words that hold.
TEST_F(ClosesProject, AProjectOnAShareThatLeftItsPathMakesNothingInTheFolderNowThere) {
    QStringList skipped;
    for (const bool share : {false, true}) {
        SCOPED_TRACE(share ? "through sshfs" : "through bindfs");
        QTemporaryDir disk;
        std::unique_ptr<FuseMount> fuse;
        std::unique_ptr<SshfsMount> sshfs;
        if (share) sshfs = std::make_unique<SshfsMount>(disk.path());
        else fuse = std::make_unique<FuseMount>(disk.path());
        if (share ? !sshfs->mounted() : !fuse->mounted()) {
            skipped << (share ? sshfs->why() : fuse->why());
            continue;
        }
        const QString mount = share ? sshfs->path() : fuse->path();
        const QString chn = QStringLiteral("00-020");
        for (const bool openThere : {true, false}) {
            SCOPED_TRACE(openThere ? "the other project open in another instance" : "the other project open nowhere");
            const QString name = QStringLiteral("P%1").arg(int(openThere));
            const QString beneath = disk.path() + u'/' + name + u'/';
            const QString now = disk.path() + u'/' + name + QStringLiteral("-now/");
            const QString folder = mount + u'/' + name + u'/';
            {
                ProjectFolder made(3, 3);
                copyFolder(made.path(), beneath);
            }
            ASSERT_TRUE(seenThroughMount(folder + kProjectFile));
            OtherInstance other;   // made before the open: it carries nothing of it
            OpnPrj(folder);
            ASSERT_TRUE(WaitForCheck());
            leave(Leaves::Replaced, beneath, now);
            if (openThere) {
                ASSERT_TRUE(other.open(beneath)) << other.failure().toStdString();
            }
            const auto there = filesUnder(beneath);
            FilesMadeIn made(beneath);
            ASSERT_TRUE(made.watching()) << made.why().toStdString();
            const files::HeldFile::Place how =
                openThere || !share ? files::HeldFile::Place::Elsewhere : files::HeldFile::Place::Untold;
            const QString told = how == files::HeldFile::Place::Elsewhere ? MovedMessage(folder) : MovedOrGoneMessage(folder);
            for (int round = 0; round < 2; ++round) {
                expectRefused([] { DbRoad.Execute(QStringLiteral("DELETE FROM Dddd")); }, vb::err::PathNotFound, told);
                expectRefused([chn] { store::writeSection(DbRoad, raised(chn, 0.25)); }, vb::err::PathNotFound, told);
                expectRefused([&] { files::writeBytesAtomic(folder + QStringLiteral("Rate.qz1"), "111\r\n"); },
                              vb::err::PathNotFound,
                              LeftPlaceMessage(folder, how, QStringLiteral("the file 'Rate.qz1' was not written there"),
                                               QStringLiteral("do it again")));
            }
            ClsPrj();
            EXPECT_EQ(made.names(), QStringList());
            EXPECT_EQ(filesUnder(beneath), there);
            other.end();
        }
    }
    if (skipped.size() == 2) GTEST_SKIP() << skipped.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(MovedOrGoneMessage(QStringLiteral("/share/Project/")),
              QStringLiteral("The project folder '/share/Project/' was moved, renamed or deleted while the project was "
                             "open here: its database file is no longer at that path, so this change was not stored. "
                             "If the folder was moved or renamed, close the project and open it at its new place, then "
                             "make the change again."));
    EXPECT_EQ(LeftPlaceMessage(QStringLiteral("/share/Project/"), files::HeldFile::Place::Untold,
                               QStringLiteral("the project's settings ('tSet.ini') were not written there"), QString()),
              QStringLiteral("The project folder '/share/Project/' was moved, renamed or deleted while the project was "
                             "open here, so the project's settings ('tSet.ini') were not written there. The project is "
                             "closed; if the folder was moved or renamed, open it at its new place."));
}

// A project on a network share whose server was stopped, and started again,
// while the project was open (sshfs told to reconnect): the files open here
// are no longer open on the server, though nothing moved. Every write, the
// database's and a file's of the folder, while the server is stopped and
// once it is back, is refused naming the lost connection and what to do, and
// nothing of it is stored; closed and opened again, the project holds what
// it held and takes writes as before.
TEST_F(ClosesProject, AProjectOnAShareWhoseConnectionWasLostIsWrittenNoMoreUntilOpenedAgain) {
    QTemporaryDir disk;
    SshfsMount mount(disk.path(), 3, SshfsMount::Reconnect::Yes);
    if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
    const QString beneath = disk.path() + QStringLiteral("/P/"), folder = mount.path() + QStringLiteral("/P/");
    const QString chn = QStringLiteral("00-020");
    {
        ProjectFolder made(3, 3);
        copyFolder(made.path(), beneath);
    }
    OpnPrj(folder);
    ASSERT_TRUE(WaitForCheck());
    store::writeSection(DbRoad, raised(chn, 0.25));
    const QStringList before = storedReadings(chn);
    const QString told = ConnectionLostMessage(folder);
    ASSERT_TRUE(mount.stopServer()) << mount.why().toStdString();
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "the server back" : "the server stopped");
        if (back) {
            ASSERT_TRUE(mount.startServer()) << mount.why().toStdString();
        }
        expectRefused([chn] { store::writeSection(DbRoad, raised(chn, 0.25)); }, vb::err::PathFileAccess, told);
        expectRefused([] { DbRoad.Execute(QStringLiteral("DELETE FROM Dddd")); }, vb::err::PathFileAccess, told);
        expectRefused([&] { files::writeBytesAtomic(folder + QStringLiteral("Rate.qz1"), "111\r\n"); },
                      vb::err::PathFileAccess,
                      LeftPlaceMessage(folder, files::HeldFile::Place::ConnectionLost,
                                       QStringLiteral("the file 'Rate.qz1' was not written there"),
                                       QStringLiteral("do it again")));
    }
    ClsPrj();
    EXPECT_FALSE(QFileInfo::exists(beneath + QStringLiteral("Rate.qz1")));
    EXPECT_FALSE(QFileInfo::exists(beneath + kProjectLockFile));

    OpnPrj(folder);
    EXPECT_EQ(storedReadings(chn), before);
    EXPECT_EQ(rowCount(DbRoad, QStringLiteral("Dddd")), 4);
    store::writeSection(DbRoad, raised(chn, -0.25));
    EXPECT_NE(storedReadings(chn), before);
    ClsPrj();

    EXPECT_EQ(ConnectionLostMessage(QStringLiteral("/share/Project/")),
              QStringLiteral("The connection to the network share holding the project folder '/share/Project/' was "
                             "lost while the project was open here, so this change was not stored. Close the project "
                             "and open it again, then make the change again."));
    EXPECT_EQ(LeftPlaceMessage(QStringLiteral("/share/Project/"), files::HeldFile::Place::ConnectionLost,
                               QStringLiteral("the project's settings ('tSet.ini') were not written there"), QString()),
              QStringLiteral("The connection to the network share holding the project folder '/share/Project/' was "
                             "lost while the project was open here, so the project's settings ('tSet.ini') were not "
                             "written there. The project is closed; open it again."));
}
