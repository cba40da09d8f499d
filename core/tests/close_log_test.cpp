// What the close of a project leaves at its path where the engine's log files
// stay there (on a user-space or network file system, or once its folder was
// renamed while open): only an empty log, so that a file put at the path
// later (a backup put back, another project's file) opens as it is.
#include "core/Backup.h"
#include "core/MdlRoad.h"
#include "core/SectionStore.h"
#include "tests/project/ProjectFixture.h"
#include "tests/project/ProjectPlaces.h"
#include "tests/support/FileBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace testsupport;
using namespace MdlRoad;

namespace {

const QString kChn = QStringLiteral("00-020");
const QString kLog = kProjectFile + QStringLiteral("-wal");

// What is put in place of Road.mdb after the close.
enum class PutBack { FileBackup, PlainCopy, AnotherProject };

struct Opened {
    bool intact = false;
    QStringList readings;
};

// The project at `folder` opened: whether its file reads whole, and the
// readings of the chainage; empty when it could not be opened.
Opened openAndRead(const QString& folder) {
    Opened o;
    try {
        OpnPrj(folder);
        o.intact = WaitForCheck() && DbRoad.IsIntact();
        o.readings = storedReadings(kChn);
    } catch (const vb::Error& e) {
        ADD_FAILURE() << "'" << folder.toStdString() << "' not opened: " << e.description().toStdString();
    }
    ClsPrj();
    return o;
}

// The project at `folder` (made there by `make`) goes through one working
// session with a backup (File > Backup) and a plain copy of its closed file
// made, then a later one; `leaveAt` gives the folder the project is at when
// the later session closes (renamed while open). Then `put` takes the place
// of Road.mdb there, and the project opens as that file holds it.
void putBackAfterTheClose(const QString& folder, const std::function<QString(const QString& open)>& leaveAt,
                          PutBack put) {
    OpnPrj(folder);
    store::writeSection(DbRoad, raised(kChn, 0.5));
    const QByteArray backup =
        bytesOf(Backup::MakeBackup(DbRoad, PrjPath, QDateTime(QDate(2026, 12, 14), QTime(9, 30))) + kProjectFile);
    const QStringList backedUp = storedReadings(kChn);
    ClsPrj();
    const QByteArray plain = bytesOf(folder + kProjectFile);

    ProjectFolder other(4, 4, 9);
    const QByteArray others = bytesOf(other.road());
    const Opened asMade = openAndRead(other.path());

    OpnPrj(folder);
    for (int i = 0; i < 5; ++i) store::writeSection(DbRoad, raised(kChn, 1.5));
    ASSERT_NE(storedReadings(kChn), backedUp);
    const QString at = leaveAt(folder);
    ClsPrj();
    // Nothing at the path removed, and nothing left in the log.
    ASSERT_TRUE(QFileInfo::exists(at + kLog));
    EXPECT_EQ(QFileInfo(at + kLog).size(), 0);

    writeBytes(at + kProjectFile, put == PutBack::FileBackup ? backup : put == PutBack::PlainCopy ? plain : others);
    const Opened opened = openAndRead(at);
    EXPECT_TRUE(opened.intact);
    EXPECT_EQ(opened.readings, put == PutBack::AnotherProject ? asMade.readings : backedUp);
    if (put == PutBack::AnotherProject) {
        // The file put there is still whole, copied alone to a folder of its own.
        QTemporaryDir fresh;
        ASSERT_TRUE(QFile::copy(at + kProjectFile, fresh.filePath(kProjectFile)));
        const Opened alone = openAndRead(fresh.path() + u'/');
        EXPECT_TRUE(alone.intact);
        EXPECT_EQ(alone.readings, asMade.readings);
    }
}

const std::pair<PutBack, const char*> kPutBacks[] = {{PutBack::FileBackup, "File > Backup's copy put back"},
                                                     {PutBack::PlainCopy, "a plain copy of the closed file put back"},
                                                     {PutBack::AnotherProject, "another project's file put there"}};

} // namespace

// On a local disk, the folder renamed while the project was open: the close
// leaves the log files where the folder now is, emptied.
TEST_F(ClosesProject, AFilePutInPlaceAfterTheCloseOfAFolderRenamedWhileOpenOpensAsItIs) {
    for (const auto& [put, name] : kPutBacks) {
        SCOPED_TRACE(name);
        QTemporaryDir disk;
        const QString folder = disk.filePath(QStringLiteral("P/")), renamed = disk.filePath(QStringLiteral("Q/"));
        {
            ProjectFolder made(3, 3);
            copyFolder(made.path(), folder);
        }
        putBackAfterTheClose(
            folder,
            [&](const QString& open) {
                EXPECT_TRUE(QDir().rename(open.chopped(1), renamed.chopped(1)));
                return renamed;
            },
            put);
    }
}

// Through bindfs and through sshfs, whose numbers do not tell files apart:
// every close leaves the log files at the path, a healthy project's too,
// emptied.
TEST_F(ClosesProject, AFilePutInPlaceAfterTheCloseOnAUserSpaceMountOpensAsItIs) {
    onEachMount([](const QString& disk, const QString& mount) {
        for (const auto& [put, name] : kPutBacks) {
            SCOPED_TRACE(name);
            const QString dir = QStringLiteral("/P%1/").arg(int(put));   // a name the mount has never seen
            {
                ProjectFolder made(3, 3);
                copyFolder(made.path(), disk + dir);
            }
            ASSERT_TRUE(seenThroughMount(mount + dir + kProjectFile));
            putBackAfterTheClose(mount + dir, [](const QString& open) { return open; }, put);
        }
    });
}
