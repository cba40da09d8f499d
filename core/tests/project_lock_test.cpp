// The lock of an open project and what guards the project when the lock is
// gone or cannot see: a lock left empty or garbled, a lock copied along with
// the project, one folder reached by two paths, two instances opening at
// once, a project file with two names, a folder renamed while open, a lock
// deleted by hand, and a full disk at the open.
#include "core/ProjectFields.h"
#include "core/ProjectKeys.h"
#include "core/SectionStore.h"
#include "platform/db/DbError.h"
#include "tests/project/OtherInstance.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/QtPrint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

using namespace testsupport;
using namespace MdlRoad;
namespace cs = fld::CSect;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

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

// The readings of a chainage as stored: "L 0.75 100.123".
QStringList storedReadings(const QString& chn) {
    QStringList out;
    for (const store::Row& r : store::readReadings(DbRoad, chn))
        out << r.text(cs::Side) + u' ' + r.valueText(cs::oft) + u' ' + QString::number(r.number(cs::Grl), 'f', 3);
    return out;
}

// A save of a section's readings with their ground levels raised by `by`.
store::SectionWrite raised(const QString& chn, double by) {
    store::SectionWrite w;
    w.chn = chn;
    w.replace = true;
    w.row = store::Row(fld::LSect::def);
    for (const store::Row& r : store::readReadings(DbRoad, chn)) {
        store::Row reading(cs::def);
        reading.set(cs::Side, r.text(cs::Side));
        reading.set(cs::oft, r.number(cs::oft));
        reading.set(cs::Grl, r.number(cs::Grl) + by);
        w.readings.push_back(reading);
    }
    return w;
}

} // namespace

// A lock file that names no live process of this host (left empty or garbled
// by a crash or a full disk while it was written) blocks nothing: the open
// takes it over as it takes over the lock of an instance that ended. A lock
// that names another host cannot be judged from here: the refusal names the
// lock file and how to clear it, and the lock stays as it was.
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
    for (const QByteArray& bytes : left) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        writeBytes(lockFile, bytes);
        try {
            OpnPrj(folder.path());
        } catch (const vb::Error& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
        EXPECT_TRUE(PrjOpen());
        EXPECT_EQ(holderOf(lockFile), QCoreApplication::applicationPid());
        ClsPrj();
        EXPECT_FALSE(QFile::exists(lockFile));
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

// One folder reached by two paths (a share mounted twice): there the lock of
// the instance that has the project open names another file and another
// path, and its holder's native lock does not show. It is taken over as a
// copy's only when the folder it names is surely another; a folder where a
// file made here appears, or one that cannot be found, leaves it the other
// instance's: refused naming that instance, and nothing in the folder changes.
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

    const QString named[] = {second + u'/' + kProjectFile, mounts.filePath(QStringLiteral("gone/")) + kProjectFile};
    for (const QString& path : named) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray seen = holder + "project-file 1:2\nproject-path " + path.toUtf8() + '\n';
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
    ProjectFolder origin(300, 20);   // large enough that its check still reads when the folder goes
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.filePath(QStringLiteral("Renamed/"));
    OtherInstance other;   // made before the open: it carries nothing of it
    QStringList noticed;
    OnProjectDamaged = [&](const QString& message) { noticed << message; };
    OpnPrj(origin.path());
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
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), db::err::Locked);
            EXPECT_EQ(e.description(), ChangedElsewhereMessage(folder.path()));
        }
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
