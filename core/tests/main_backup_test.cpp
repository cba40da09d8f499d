// Backup of a project: the folder name and a copy that opens with the same rows,
// taken while recordsets are open on the database.
#include "core/Backup.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"
#include "tests/support/ErrorOf.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::errorOf;

TEST(MainBackupTest, FolderNameIsRBakAndTheTimeStamp) {
    EXPECT_EQ(Backup::folderName(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2))), "RBak240307090502");
    EXPECT_EQ(Backup::folderName(QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59))), "RBak311231235959");
}

TEST(MainBackupTest, CopyHoldsTheRowsAndTheProjectFiles) {
    QTemporaryDir dir;
    const QString project = files::withSeparator(dir.path());
    db::Database d = ProjectSchema::createProjectFile(project + "Road.mdb");
    db::Recordset rs = d.OpenTable("LSect");
    for (const char* chn : {"00-000", "00-025", "00-050"}) {
        rs.AddNew();
        rs["chn"] = chn;
        rs["Grl"] = 101.25;
        rs.Update();
    }
    // A recordset part-way through a walk does not stop the copy.
    rs.MoveFirst();
    rs.MoveNext();
    files::writeLines(project + "tSet.ini", {"00002-1"});
    files::writeLines(project + "LGut.txt", {"00-000,0,0,100"});
    QDir(project).mkdir("RBakOld");

    const QDateTime when(QDate(2025, 1, 2), QTime(3, 4, 5));
    const QString folder = Backup::MakeBackup(d, project, when);
    EXPECT_EQ(folder, project + "RBak250102030405" + QDir::separator());
    EXPECT_EQ(files::readLines(folder + "tSet.ini"), QStringList{"00002-1"});
    EXPECT_TRUE(files::exists(folder + "LGut.txt"));
    EXPECT_FALSE(QDir(folder).exists("RBakOld"));
    EXPECT_EQ(rs.Value("chn").toString(), "00-025");   // the source goes on where it was

    db::Database copy = db::Database::Open(folder + "Road.mdb", ProjectKeys::projectKey());
    db::Recordset c = copy.OpenQuery("SELECT chn, Grl FROM LSect ORDER BY chn");
    QStringList chns;
    while (!c.Eof()) {
        chns << c.Value("chn").toString();
        EXPECT_DOUBLE_EQ(c.Value("Grl").toDouble(), 101.25);
        c.MoveNext();
    }
    EXPECT_EQ(chns, QStringList({"00-000", "00-025", "00-050"}));
    c.Close();
    EXPECT_TRUE(copy.HasTable("Cen"));
    copy.Close();

    // A second backup in the same second is refused, the first left as it is.
    EXPECT_EQ(errorOf([&] { Backup::MakeBackup(d, project, when); }), vb::err::FileAlreadyExists);
    EXPECT_TRUE(files::exists(folder + "Road.mdb"));
    rs.Close();
    d.Close();
}

} // namespace
