// Opening, closing and upgrading projects.
#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "platform/db/DbError.h"
#include "core/clsOrvaneG2.h"
#include "tests/project/OtherInstance.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;
using namespace MdlRoad;

namespace {

// A project file of an older version: no table Cen, LSect without the berm
// fields, no unique key on LSect, and some road details.
void makeOlderProject(const QString& road, bool duplicateChainage = false) {
    // The database is created with the current project key, so any failure on opening comes from
    // its shape, not from the key.
    db::Database d = db::Database::Create(road, ProjectKeys::projectKey());
    db::TableDef ls{QStringLiteral("LSect"),
                    {db::textField(QStringLiteral("chn")), db::numberField(QStringLiteral("Grl")),
                     db::numberField(QStringLiteral("FRL")), db::boolField(QStringLiteral("Lok")),
                     db::textField(QStringLiteral("Old"))},
                    {db::index(QStringLiteral("Chn"), {QStringLiteral("chn")})}};
    db::TableDef cs = *ProjectSchema::projectTable(QStringLiteral("CSect"));
    db::TableDef othr{QStringLiteral("Othr"),
                      {db::numberField(QStringLiteral("Tno"), db::FieldType::Integer), db::textField(QStringLiteral("chn")),
                       db::numberField(QStringLiteral("RemNum"))},
                      {}};
    d.CreateTable(ls);
    d.CreateTable(cs);
    d.CreateTable(othr);
    d.CreateTable(*ProjectSchema::projectTable(QStringLiteral("Plan")));
    // With duplicateChainage, 00-020 is listed a fourth time.
    QStringList chainages = {QStringLiteral("00-000"), QStringLiteral("00-020"), QStringLiteral("00-040")};
    if (duplicateChainage) chainages << QStringLiteral("00-020");
    int n = 0;
    for (const QString& c : chainages) {
        // Row n gets Grl 100 + n and FRL 101 + n, and Lok is true only for n == 1. So 00-020 is
        // read back with Grl 101 and Lok true.
        d.Execute(QStringLiteral("INSERT INTO LSect (chn, Grl, FRL, Lok, Old) VALUES (?, ?, ?, ?, 'x')"),
                  {c, 100.0 + n, 101.0 + n, n == 1});
        // Only the first three rows get a cross-section, so the duplicate 00-020 adds none and
        // CSect holds 3 rows either way.
        if (n < 3) d.Execute(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?, 'C', 0, ?)"), {c, 100.0 + n});
        ++n;
    }
    // The RemNum of 150 is read back after the upgrade.
    d.Execute(QStringLiteral("INSERT INTO Othr (Tno, chn, RemNum) VALUES (1, '00-000', 150)"));
    d.Close();
}

} // namespace

// 12 chainages × 5 readings give 60 cross-section rows and 12 NLay rows.
TEST_F(ClosesProject, OpensEverySharedRecordsetButHCur) {
    ProjectFolder folder(12, 5);
    // Dropping the trailing separator checks that PrjPath is stored with it added back.
    OpnPrj(folder.path().chopped(1));  // a folder without its separator
    EXPECT_EQ(PrjPath, folder.path());
    ASSERT_TRUE(PrjOpen());
    EXPECT_EQ(RsLSect.RecordCount(), 12);
    EXPECT_EQ(RsCSect.RecordCount(), 60);
    EXPECT_EQ(RsNLay.RecordCount(), 12);
    EXPECT_EQ(RsDddd.RecordCount(), 4);
    for (db::Recordset* rs : {&RsOthr, &RsPlan, &RsFRL, &RsVCur, &RsLDrn, &RsRDrn, &RsLLNED, &RsGrl, &RsGFrl, &RsOrgn,
                              &RsCen, &RsMid, &RsOffset, &RsStrata, &RsStrArea, &RsStrData, &RsTts, &RsMervask})
        EXPECT_TRUE(rs->IsOpen());
    EXPECT_FALSE(RsHCur.IsSet());
    EXPECT_FALSE(QFileInfo::exists(folder.file(kOlderCopyFile)));  // a current file is not upgraded

    // The copy is taken while the project is open. After ClsPrj it raises 3420 on use, and DbRoad
    // raises 91.
    db::Recordset copy = RsLSect;
    ClsPrj();
    EXPECT_FALSE(PrjOpen());
    EXPECT_FALSE(RsLSect.IsSet());
    EXPECT_EQ(errorOf([&] { copy.MoveFirst(); }), 3420);
    EXPECT_EQ(errorOf([&] { DbRoad.OpenTable(QStringLiteral("LSect")); }), 91);
}

TEST_F(ClosesProject, OpeningFailures) {
    ProjectFolder empty(-1);
    // The folder holds no Road file, so opening raises 53.
    PrjPath = empty.path();
    EXPECT_EQ(errorOf([] { OpnPrj(); }), 53);
    // Whole pages of other bytes, a text, and a project of another key: the
    // user typed no password, so each is told as no project database, by name.
    const QString told = DamagedMessage(empty.road());
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(empty.road())));
    EXPECT_TRUE(told.contains("RBak"));
    // A full page of 'x' bytes and a short text are each refused with 3049 and the damaged
    // message.
    for (const QByteArray& bytes : {QByteArray(4096, 'x'), QByteArray("not a database")}) {
        QFile f(empty.road());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        try {
            OpnPrj();
            ADD_FAILURE() << "opened";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 3049);
            EXPECT_EQ(e.description(), told);
        }
    }
    QFile::remove(empty.road());
    // A well-formed database made with another key is refused with the same number.
    db::Database::Create(empty.road(), "another key").Close();
    EXPECT_EQ(errorOf([] { OpnPrj(); }), 3049);
    EXPECT_FALSE(PrjOpen());
}

// Flips one byte in the middle of the file, in a page opening does not read.
void damage(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The offset is half the size, rounded down to a 4096 boundary, plus 1000. For a file of
    // 1,000,000 bytes: 500000 / 4096 = 122, 122 × 4096 = 499712, and + 1000 gives 500712.
    const qint64 at = f.size() / 2 / 4096 * 4096 + 1000;
    f.seek(at);
    char c = 0;
    f.getChar(&c);
    f.seek(at);
    // XOR with the nonzero 0x5A always changes the byte.
    f.putChar(char(c ^ 0x5A));
}

TEST_F(ClosesProject, ADamagedFileOpensButRefusesEveryWriteAndIsTold) {
    // 300 chainages × 20 readings make the file large enough for the flipped byte to lie past the
    // pages that opening reads.
    ProjectFolder folder(300, 20);
    damage(folder.road());
    QString told;
    OnProjectDamaged = [&](const QString& message) { told = message; };
    OpnPrj(folder.path());
    ASSERT_TRUE(PrjOpen());
    EXPECT_FALSE(WaitForCheck());
    // The write is tried twice, so a refusal is shown to repeat with the same number and text, not
    // to happen once only.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            DbRoad.Execute(QStringLiteral("DELETE FROM Dddd"));
            ADD_FAILURE() << "written";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 3049);
            EXPECT_EQ(e.description(), DamagedMessage(folder.road()));
        }
    }
    EXPECT_EQ(errorOf([] {
                  RsLSect.AddNew();
                  RsLSect["chn"] = QStringLiteral("99-999");
                  RsLSect.Update();
              }),
              3049);
    // told is compared only after pending events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(told, DamagedMessage(folder.road()));
    OnProjectDamaged = nullptr;
    ClsPrj();

    // An intact project writes after its check.
    ProjectFolder good(30, 5);
    OpnPrj(good.path());
    EXPECT_TRUE(WaitForCheck());
    // An intact project takes the delete, which removes the generated project's 4 Dddd rows.
    EXPECT_EQ(DbRoad.Execute(QStringLiteral("DELETE FROM Dddd")), 4);
    // Closing straight after opening stops a check still running.
    ClsPrj();
    // Opening and closing at once must still leave WaitForCheck true afterwards.
    OpnPrj(good.path());
    ClsPrj();
    EXPECT_TRUE(WaitForCheck());
}

TEST(ProjectKeysFile, AMissingEmptyOrGarbledKeysFileIsNamed) {
    const QString keys = ProjectKeys::keysFile();
    // The program folder's file is put back whatever happens.
    struct Restore {
        QString path;
        QByteArray bytes;
        ~Restore() {
            QFile::remove(path);
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        }
    } restore{keys, [&] {
        QFile f(keys);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }()};
    // The test needs a real keys file with content to put back.
    ASSERT_FALSE(restore.bytes.isEmpty());
    struct Case {
        const char* what;
        std::optional<QByteArray> content;
        const char* message;
    };
    // The missing file is checked twice, once for each expected fragment of its message. Empty and
    // garbled files both report no "project" key. Every case raises 53 and names keys.ini.
    const Case cases[] = {
        {"missing", std::nullopt, "The key settings file keys.ini is missing from the program folder ("},
        {"missing, where to point", std::nullopt, "Set ORVANE_DEFAULTS to the folder that holds them"},
        {"empty", QByteArray(), "holds no key \"project\""},
        {"garbage", QByteArray("\x01\x02[[[==\n\xff\xfe"), "holds no key \"project\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(keys);
        if (c.content) {
            QFile f(keys);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.content);
        }
        try {
            ProjectKeys::projectKey();
            ADD_FAILURE() << "a key";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 53);
            EXPECT_TRUE(e.description().contains("keys.ini")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(c.message)) << e.description().toStdString();
        }
    }
}

TEST_F(ClosesProject, OlderProjectOpensUpgradedWithItsRowsAndTheOldFileKept) {
    ProjectFolder folder(-1);
    makeOlderProject(folder.road());
    OpnPrj(folder.path());
    ASSERT_TRUE(PrjOpen());
    EXPECT_TRUE(DbRoad.HasTable(QStringLiteral("Cen")));
    EXPECT_TRUE(DbRoad.HasField(QStringLiteral("LSect"), QStringLiteral("LGDst")));
    // Three LSect rows survive the upgrade. 00-020 keeps Grl 101 and Lok true from row n = 1.
    EXPECT_EQ(RsLSect.RecordCount(), 3);
    RsLSect.SetIndex(QStringLiteral("Chn"));
    RsLSect.Seek(u"=", {QStringLiteral("00-020")});
    ASSERT_FALSE(RsLSect.NoMatch());
    EXPECT_DOUBLE_EQ(RsLSect.Value("Grl").toDouble(), 101.0);
    EXPECT_EQ(RsLSect.Value("Lok"), QVariant(true));
    // LGDst did not exist in the old file, so its blank for a number field is 0.
    EXPECT_EQ(G2().IsN(RsLSect["LGDst"]).toDouble(), 0.0);  // a field the old file lacked
    EXPECT_EQ(RsCSect.RecordCount(), 3);
    EXPECT_EQ(RsOthr.RecordCount(), 1);  // road details are not lost
    RsOthr.MoveFirst();
    EXPECT_DOUBLE_EQ(RsOthr.Value("RemNum").toDouble(), 150.0);

    // The old file is kept as it was.
    const QString older = folder.file(kOlderCopyFile);
    ASSERT_TRUE(QFileInfo::exists(older));
    // The kept file still has the old shape: no Cen and its three LSect rows.
    db::Database old = db::Database::Open(older, ProjectKeys::projectKey());
    EXPECT_FALSE(old.HasTable(QStringLiteral("Cen")));
    EXPECT_EQ(rowCount(old, QStringLiteral("LSect")), 3);
    old.Close();
    // Opened again, it is current and stays as it is.
    ClsPrj();
    // With the kept copy removed, opening the now current file must not make a new one.
    QFile::remove(older);
    OpnPrj(folder.path());
    EXPECT_FALSE(QFileInfo::exists(older));
    EXPECT_EQ(RsLSect.RecordCount(), 3);
}

TEST_F(ClosesProject, FailedUpgradeLeavesTheProjectFileAsItWas) {
    ProjectFolder folder(-1);
    // Four LSect rows with 00-020 twice break the upgraded table's unique key, so the open fails
    // with 3022.
    makeOlderProject(folder.road(), true);  // two rows of one chainage: refused by the current key
    QFile before(folder.road());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    EXPECT_EQ(errorOf([&] { OpnPrj(folder.path()); }), 3022);
    EXPECT_FALSE(PrjOpen());
    EXPECT_FALSE(QFileInfo::exists(folder.file(kOlderCopyFile)));
    QFile after(folder.road());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The file is compared byte for byte, and no older copy or ".new" file is left beside it.
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_FALSE(QFileInfo::exists(folder.road() + QStringLiteral(".new")));
}

TEST_F(ClosesProject, ASecondDatabaseObjectSharesTheRows) {
    ProjectFolder folder(5, 3);
    OpnPrj(folder.path());
    // A second Database object on the same file adds a VCur row. The shared RsVCur sees it at
    // once, with no reopen.
    db::Database second = db::Database::Open(folder.road(), ProjectKeys::projectKey());
    db::Recordset vcur = second.OpenTable(QStringLiteral("VCur"));
    vcur.AddNew();
    vcur["SNo"] = 1;
    vcur["chn"] = QStringLiteral("00-000");
    vcur.Update();
    EXPECT_EQ(RsVCur.RecordCount(), 1);
    RsVCur.MoveFirst();
    EXPECT_EQ(RsVCur.Value("chn").toString(), QStringLiteral("00-000"));
    second.Close();
}

namespace {

QFileDevice::Permissions modeOf(const QString& path) {
    // The user bits report what the running user may do, which can differ from the mode that was
    // set, so they are masked out before comparing.
    return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

// One instance at a time may open a project: a second is refused at the open
// with the first named, and may open it once the first closed it, or ended
// without closing it.
TEST_F(ClosesProject, ASecondInstanceIsRefusedAtTheOpenNamingTheFirst) {
    ProjectFolder folder(3, 3);
    // The other instance either closes the project before ending or ends without closing it. Both
    // times this instance is refused, then opens once the other has ended, and removes the lock
    // file on close.
    for (const bool closes : {true, false}) {
        OtherInstance other(folder.path(), closes);
        ASSERT_TRUE(other.opened());
        try {
            OpnPrj(folder.path());
            ADD_FAILURE() << "opened beside another instance";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), db::err::CannotOpen);
            EXPECT_EQ(e.description(), InUseMessage(folder.path(), QSysInfo::machineHostName(), other.pid()));
            EXPECT_TRUE(e.description().contains(QString::number(other.pid())));
        }
        EXPECT_FALSE(PrjOpen());
        other.end();
        OpnPrj(folder.path());
        EXPECT_TRUE(PrjOpen());
        ClsPrj();
        EXPECT_FALSE(QFile::exists(folder.file(kProjectLockFile)));
    }
}

// A read-only project is refused at the open, and nothing in it changes: not
// its bytes, not its mode, no file is added beside it. The marks are read
// from the mode bits, so they bind the superuser too.
TEST_F(ClosesProject, AReadOnlyProjectIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* what;
        QFileDevice::Permissions file, dir;
        const char* reason;
    };
    // The owner's bits, and read for group and others, build the two cases: a file without the
    // owner's write in a writable folder, and a writable file in a folder without the owner's
    // write.
    const auto r = QFileDevice::ReadOwner, w = QFileDevice::WriteOwner, x = QFileDevice::ExeOwner;
    const auto g = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const Case cases[] = {
        {"file marked read-only", r | g, r | w | x, "the file is marked read-only"},
        {"folder marked read-only", r | w | g, r | x, "its folder is marked read-only"},
    };
    for (const Case& c : cases) {
        ProjectFolder folder(3, 3);
        QFile f(folder.road());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        QFile::setPermissions(folder.road(), c.file);
        QFile::setPermissions(folder.path(), c.dir);
        try {
            OpnPrj(folder.path());
            ADD_FAILURE() << c.what << ": opened";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), db::err::ReadOnly) << c.what;
            EXPECT_EQ(e.description(), ReadOnlyMessage(folder.path(), c.reason)) << c.what;
            EXPECT_TRUE(e.description().contains("is read-only")) << c.what;
        }
        EXPECT_FALSE(PrjOpen());
        EXPECT_EQ(modeOf(folder.road()), c.file) << c.what;
        // The folder gets its write bit back before the listing and byte checks. The temporary
        // folder's removal also needs it.
        QFile::setPermissions(folder.path(), r | w | x);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files) << c.what;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes) << c.what;
    }
}

// Opening takes the group's and others' permissions and keeps the owner's; a
// project whose open fails keeps its mode.
TEST_F(ClosesProject, OpeningNeverAddsAPermission) {
    const auto rw = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto g = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ProjectFolder folder(3, 3);
    // Group and others may read before the open. Afterwards only the owner's read and write are
    // left.
    QFile::setPermissions(folder.road(), rw | g);
    OpnPrj(folder.path());
    ClsPrj();
    EXPECT_EQ(modeOf(folder.road()), rw);

    ProjectFolder broken(-1);
    QFile b(broken.road());
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // A page of 'x' bytes fails as corrupt, and its mode must stay as set, group and others' read
    // included.
    b.write(QByteArray(4096, 'x'));
    b.close();
    QFile::setPermissions(broken.road(), rw | g);
    EXPECT_EQ(errorOf([&] { OpnPrj(broken.path()); }), db::err::Corrupt);
    EXPECT_EQ(modeOf(broken.road()), rw | g);
}
