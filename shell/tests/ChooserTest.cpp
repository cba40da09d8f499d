// The project chooser: refusing folders, opening a project in the main window,
// the recent list, and new projects.
#include "ShellFixture.h"

#include "core/Backup.h"
#include "shell/PasswordStore.h"
#include "shell/ProjectFiles.h"
#include "shell/RecentProjects.h"
#include "shell/frmMain.h"
#include "shell/frmNew.h"
#include "shell/frmOpen.h"
#include "platform/widgets/GridView.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLockFile>
#include <QTreeView>
#include <QRegularExpression>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using shelltest::ShellFixture;
using ChooserTest = ShellFixture;

frmOpen* chooser() {
    shell::showChooser();
    return shell::chooserWindow();
}

TEST_F(ChooserTest, StartsAtTheDefaultRoadPath) {
    // The chooser opens with its path box preset to the default road folder, and that folder
    // already exists when the chooser is shown.
    EXPECT_EQ(chooser()->txtPath->text(), folder("Road"));
    EXPECT_TRUE(files::folderExists(folder("Road")));
    // Without set.ini the road path is the folder "Road" under the user's home.
    QFile::remove(files::programFile("set.ini"));
    EXPECT_EQ(shell::defaultRoadPath(), files::withSeparator(QDir::home().filePath("Road")));
}

// A folder with no project database in it must be refused before anything is written: no main
// window appears, the chooser stays up, no Tovrik.tmp is made, and no Road.dxf is created in the
// folder.
TEST_F(ChooserTest, FolderWithoutProjectDatabaseIsRefused) {
    QDir().mkpath(folder("Empty"));
    frmOpen* w = chooser();
    // The folder is picked through the chooser's own selection call rather than typed, so the
    // refusal is checked on that path too.
    w->selectFolder(tempPath("Empty"));
    dialogs().expectMessage("Defined Path is not the project path or project database file is missing...!!!");
    w->cmdOK_Click();
    EXPECT_EQ(shell::mainWindow(), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(files::exists(files::programFile("Tovrik.tmp")));
    EXPECT_FALSE(files::exists(folder("Empty") + "Road.dxf"));
}

// Opening a valid folder hides the chooser, shows the main window on the normalised path and
// records the project in Tovrik.tmp and the recent list.
TEST_F(ChooserTest, ValidFolderOpensTheMainWindow) {
    const QString project = makeProject("SH12", "State Highway 12");
    // Both drawings are deleted first so the later checks prove the open recreates them.
    QFile::remove(project + "Road.dxf");
    QFile::remove(project + "LRod.dxf");
    frmOpen* w = chooser();
    // Typed without the separator.
    w->txtPath->setText(tempPath("SH12"));
    w->cmdOK_Click();

    frmMain* m = shell::mainWindow();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(m->lblPath->text(), project);
    // The typed path had no trailing separator, so this shows the open adds one.
    EXPECT_TRUE(m->lblPath->text().endsWith(QDir::separator()));
    EXPECT_EQ(m->txPName->text(), "State Highway 12");
    // The first line of Tovrik.tmp holds the folder of the current project.
    EXPECT_EQ(files::readLines(files::programFile("Tovrik.tmp")).value(0), project);
    EXPECT_TRUE(files::exists(project + "Road.dxf"));
    EXPECT_TRUE(files::exists(project + "LRod.dxf"));
    const auto recent = shell::loadRecent(shell::recentListPath());
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_EQ(recent.first().folder, project);
    EXPECT_TRUE(MdlRoad::PrjOpen());
    EXPECT_EQ(mainState(), m);
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// Opening a, b and then a again leaves two entries, not three: a repeated folder is moved to the
// front rather than added again.
TEST_F(ChooserTest, RecentListPutsTheLastOpenedFirst) {
    const QString a = makeProject("A");
    const QString b = makeProject("B");
    for (const QString& p : {a, b, a}) {
        frmOpen* w = chooser();
        w->txtPath->setText(p);
        w->cmdOK_Click();
        ASSERT_NE(shell::mainWindow(), nullptr);
        // Each round closes the main window and runs the deferred deletes, so the next call to the
        // chooser starts from a chooser with no main window open.
        shell::mainWindow()->cmdClose_Click();
        processDeletes();
    }
    frmOpen* w = chooser();
    ASSERT_EQ(w->recent().size(), 2);
    EXPECT_EQ(w->recent().at(0).folder, a);
    EXPECT_EQ(w->recent().at(1).folder, b);
    // The grid's rows are counted from 1 here, with the folder in column 1, so grid row 1 matches
    // recent().at(0).
    EXPECT_EQ(w->grdRecent->model().text(1, 1), a);
    EXPECT_EQ(w->grdRecent->model().text(2, 1), b);
    // Picking a recent row takes its folder.
    w->selectRecent(2);
    EXPECT_EQ(w->txtPath->text(), b);
}

// The chooser starts on the most recent project, shown in the folder tree,
// which starts at the user's home folder; Enter in the folder box opens.
TEST_F(ChooserTest, StartsOnTheMostRecentProjectAndEnterInTheFolderBoxOpens) {
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(tempPath()));
    // The destructor puts HOME back even when an ASSERT below ends the test early, so later tests
    // see the real home folder.
    struct Restore {
        QByteArray home;
        ~Restore() { qputenv("HOME", home); }
    } restore{home};
    const QString a = makeProject("A");
    const QString b = makeProject("B");
    // Remembering b and then a leaves a most recent, so the chooser must start on a, in grid row
    // 1.
    shell::rememberProject(b);
    shell::rememberProject(a);
    frmOpen* w = chooser();
    EXPECT_EQ(w->txtPath->text(), a);
    EXPECT_EQ(w->grdRecent->model().row(), 1);
    // The cast relies on the folder tree being backed by a QFileSystemModel.
    auto* fs = static_cast<QFileSystemModel*>(w->dirTree->model());
    EXPECT_EQ(fs->filePath(w->dirTree->rootIndex()), tempPath());
    // The project path ends in a separator, and the model reports paths without one, so the
    // expected value is cleaned first.
    EXPECT_EQ(fs->filePath(w->dirTree->currentIndex()), QDir::cleanPath(a));

    w->txtPath->setText(b);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // sendEvent delivers the key at once, so the main window can be checked on the next line
    // without running the event loop.
    QApplication::sendEvent(w->txtPath, &enter);
    frmMain* m = shell::mainWindow();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->lblPath->text(), b);
}

// A remembered folder that has since been removed is still listed, and choosing it gives a message
// instead of opening.
TEST_F(ChooserTest, RecentFolderThatIsGoneIsTold) {
    const QString gone = makeProject("Gone");
    shell::rememberProject(gone);
    QDir(gone).removeRecursively();
    frmOpen* w = chooser();
    w->selectRecent(1);
    dialogs().expectMessage("Project folder may be Deleted or moved or renamed");
    w->cmdOK_Click();
    EXPECT_EQ(shell::mainWindow(), nullptr);
}

TEST_F(ChooserTest, ADamagedDatabaseIsNamedAndLeavesTheFolderAndTheCurrentProjectAsTheyWere) {
    const QString other = makeProject("Other");
    shell::writeCurrentProject(other);
    shell::rememberProject(other);
    // The recent list's bytes are taken before the failed open so they can be compared byte for
    // byte at the end.
    const QByteArray recentBefore = [] {
        QFile f(shell::recentListPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QDir().mkpath(folder("Broken"));
    // The database is a one-line text file, so opening it must report damage.
    files::writeLines(folder("Broken") + "Road.mdb", {"this is no database"});
    frmOpen* w = chooser();
    w->txtPath->setText(folder("Broken"));
    // The chooser's own step (the open), ", " and the message naming the file.
    dialogs().expectMessage("OrvaneOpen-4, " + MdlRoad::DamagedMessage(folder("Broken") + "Road.mdb"));
    w->cmdOK_Click();
    EXPECT_EQ(shell::mainWindow(), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(MdlRoad::PrjOpen());
    // Only Road.mdb remains in the folder, so the failed open left no drawings, lock or other
    // files behind.
    EXPECT_EQ(QDir(folder("Broken")).entryList(QDir::Files), QStringList{"Road.mdb"});
    EXPECT_EQ(shell::currentProject(), other);
    QFile recent(shell::recentListPath());
    ASSERT_TRUE(recent.open(QIODevice::ReadOnly));
    EXPECT_EQ(recent.readAll(), recentBefore);
}

// A project another instance has open, and a read-only project, are refused
// at the open with the reason; nothing is written into the folder and the
// current project stays as it was.
TEST_F(ChooserTest, AProjectOpenElsewhereOrReadOnlyIsRefusedWithItsReason) {
    const QString other = makeProject("Other");
    shell::writeCurrentProject(other);
    const QString project = makeProject("Shared");
    QDir(project).remove("Road.dxf");
    QDir(project).remove("LRod.dxf");
    // The file list is taken after the drawings are removed; a successful open would recreate
    // them, so an unchanged list shows the refused open wrote nothing.
    const QStringList files = QDir(project).entryList(QDir::Files);

    // Another instance of this host holds the project's lock.
    {
        // tryLock(0) fails at once instead of waiting, and the lock is released when this block
        // ends.
        QLockFile held(project + MdlRoad::kProjectLockFile);
        ASSERT_TRUE(held.tryLock(0));
        qint64 pid = 0;
        QString host, app;
        // The lock info is that of this very process, so the expected message carries this host
        // and process id.
        held.getLockInfo(&pid, &host, &app);
        frmOpen* w = chooser();
        w->txtPath->setText(project);
        dialogs().expectMessage("OrvaneOpen-4, " + MdlRoad::InUseMessage(project, host, pid));
        w->cmdOK_Click();
        EXPECT_EQ(shell::mainWindow(), nullptr);
        EXPECT_FALSE(MdlRoad::PrjOpen());
    }
    // The lock is released by now, so its lock file is gone and the list must equal the one taken
    // before.
    EXPECT_EQ(QDir(project).entryList(QDir::Files), files);

    // Only owner read is left, making the database read-only for the second refusal.
    QFile::setPermissions(project + "Road.mdb", QFileDevice::ReadOwner);
    frmOpen* w = chooser();
    w->txtPath->setText(project);
    dialogs().expectMessage("OrvaneOpen-4, " + MdlRoad::ReadOnlyMessage(project, "the file is marked read-only"));
    w->cmdOK_Click();
    EXPECT_EQ(shell::mainWindow(), nullptr);
    EXPECT_EQ(QDir(project).entryList(QDir::Files), files);
    // The refused open must not have given the file its write permission back.
    EXPECT_EQ(QFile::permissions(project + "Road.mdb") & QFileDevice::WriteOwner, 0);
    EXPECT_EQ(shell::currentProject(), other);
}

TEST_F(ChooserTest, AFolderNamedOutsideWindows1252IsKeptExactly) {
    // Files holding paths are written in a marked UTF-8 form when the path
    // does not fit Windows-1252, and read back the same.
    const QString project = makeProject(QString::fromUtf8("Дорога"), "Village road");
    frmOpen* w = chooser();
    w->txtPath->setText(project);
    w->cmdOK_Click();
    frmMain* m = shell::mainWindow();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->lblPath->text(), project);
    // The path must survive unchanged in memory, in Tovrik.tmp and in the recent list.
    EXPECT_EQ(MdlRoad::PrjPath, project);
    EXPECT_EQ(shell::currentProject(), project);
    EXPECT_EQ(shell::loadRecent(shell::recentListPath()).value(0).folder, project);
    m->cmdClose_Click();
    processDeletes();
    // Closing writes tSet.ini into the project folder even under this path.
    EXPECT_TRUE(files::exists(project + "tSet.ini"));
    shell::setDefaultRoadPath(project);
    EXPECT_EQ(shell::defaultRoadPath(), project);
    // A path that fits stays in Windows-1252, without the mark.
    shell::writeCurrentProject(folder("Plain"));
    QFile f(files::programFile("Tovrik.tmp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the path in Windows-1252 followed by CR LF, with nothing before it.
    EXPECT_EQ(f.readAll(), files::encode1252(folder("Plain")) + "\r\n");
}

TEST_F(ChooserTest, AProjectDamagedInsideOpensAndIsClosedWhenTheCheckFindsIt) {
    const QString project = makeGeneratedProject("Cracked", 300, 20);
    // A byte of the middle of the file: a page opening does not read.
    QFile f(project + "Road.mdb");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Half the size is rounded down to a 4096-byte boundary and 1000 is added; for a file of
    // 1,000,000 bytes that is 500000 / 4096 = 122, times 4096 = 499712, plus 1000 = 500712.
    const qint64 at = f.size() / 2 / 4096 * 4096 + 1000;
    char c = 0;
    f.seek(at);
    f.getChar(&c);
    f.seek(at);
    // XOR with a nonzero mask always changes the byte, so the file is damaged wherever it lands.
    f.putChar(char(c ^ 0x5A));
    f.close();
    frmOpen* w = chooser();
    w->txtPath->setText(project);
    w->cmdOK_Click();
    // The open itself succeeds, since the damaged byte is not read at the open.
    ASSERT_NE(shell::mainWindow(), nullptr);
    // WaitForCheck returning false means the check that runs after the open found the damage.
    EXPECT_FALSE(MdlRoad::WaitForCheck());
    dialogs().expectMessage(MdlRoad::DamagedMessage(project + "Road.mdb"));
    // Running pending events lets the close that follows the check's message take effect before
    // the window is checked.
    QCoreApplication::processEvents();
    processDeletes();
    EXPECT_EQ(shell::mainWindow(), nullptr);
    EXPECT_FALSE(MdlRoad::PrjOpen());
    EXPECT_TRUE(shell::chooserWindow()->isVisible());
}

TEST_F(ChooserTest, TheKeysAndTheFilesTheyOpenAreTheOwnersAlone) {
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The User flags stand for the current user, who owns these files, so they are masked out and
    // only the Owner, Group and Other flags are compared.
    auto permissions = [](const QString& path) {
        return QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    const QString project = makeProject("Private");
    EXPECT_EQ(permissions(project + "Road.mdb"), ownerOnly);
    // Opening and closing the store leaves its file at path(), whose permissions are checked next.
    shell::PasswordStore::open().Close();
    EXPECT_EQ(permissions(shell::PasswordStore::path()), ownerOnly);
    EXPECT_EQ(permissions(files::programFile("keys.ini")), ownerOnly);
    // The program folder keeps owner execute as well, since a folder cannot be entered without it.
    EXPECT_EQ(permissions(files::programFolder()), ownerOnly | QFileDevice::ExeOwner);
    MdlRoad::OpnPrj(project);
    // A fixed timestamp is passed so the backup's folder is known; the returned folder is then
    // joined with Road.mdb.
    const QString backup = Backup::MakeBackup(MdlRoad::DbRoad, project, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(permissions(backup + "Road.mdb"), ownerOnly);
    // A project an older install left readable by all is made private when opened.
    MdlRoad::ClsPrj();
    // Group and other read are added, so the next open has to take them away again.
    QFile::setPermissions(project + "Road.mdb", ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    MdlRoad::OpnPrj(project);
    EXPECT_EQ(permissions(project + "Road.mdb"), ownerOnly);
}

TEST_F(ChooserTest, NewProjectIsCreatedNamedAndReopened) {
    frmOpen* w = chooser();
    // The handler runs when the New window opens modally: it fills every field, presses Create and
    // returns the window's result to cmdNew_Click.
    dialogs().expectModal("frmNew", [&](QWidget& window) {
        auto& n = static_cast<frmNew&>(window);
        EXPECT_EQ(n.txtParent->text(), folder("Road"));
        n.txtName->setText("NH-7 Bypass");
        n.txtWork->setText("Improvement of NH-7 bypass, km 0 to 4");
        n.txtSubDiv->setText("Bypass Sub-Division");
        n.txtDiv->setText("NH Division");
        n.txtSurveyor->setText("R. Kulkarni");
        n.cmdCreate_Click();
        return n.result();
    });
    w->cmdNew_Click();
    // The new project's folder is the default road folder, then the typed name, then a separator.
    const QString project = folder("Road") + "NH-7 Bypass" + QDir::separator();
    frmMain* m = shell::mainWindow();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->lblPath->text(), project);
    // The main window's name box shows the text given as the work, not the folder name.
    EXPECT_EQ(m->txPName->text(), "Improvement of NH-7 bypass, km 0 to 4");
    EXPECT_TRUE(files::exists(project + "Road.mdb"));
    EXPECT_TRUE(files::exists(project + "Road.dxf"));
    EXPECT_TRUE(files::exists(project + "LRod.dxf"));

    // Renamed in the main window, closed and reopened from the recent list.
    m->txPName->setText("NH-7 bypass, km 0 to 4.2");
    // The lost-focus handler is called directly because setText alone does not move focus; it is
    // this handler that stores the new name.
    m->txPName_LostFocus();
    m->cmdClose_Click();
    processDeletes();
    w = chooser();
    // Only the new project is in the list, so row 1 is that project.
    ASSERT_EQ(w->recent().size(), 1);
    w->selectRecent(1);
    w->cmdOK_Click();
    ASSERT_NE(shell::mainWindow(), nullptr);
    EXPECT_EQ(shell::mainWindow()->txPName->text(), "NH-7 bypass, km 0 to 4.2");
}

TEST_F(ChooserTest, NewProjectRefusesBadNamesAndExistingProjects) {
    makeProject("Taken");
    frmNew n;
    n.txtParent->setText(tempPath());
    // Each name is refused before any folder is made: an empty name, a slash, a name of dots and a
    // colon.
    const std::pair<const char*, const char*> cases[] = {{"", "Give the name of the project folder..."},
                                                         {"a/b", "A folder name may not hold"},
                                                         {"..", "A folder name may not end with a dot"},
                                                         {"x:y", "A folder name may not hold"}};
    for (const auto& [bad, why] : cases) {
        n.txtName->setText(bad);
        dialogs().expectMessage(why, ui::Answer::OK, "New Project");
        n.cmdCreate_Click();
        // The streamed name tells which case failed.
        EXPECT_TRUE(n.createdFolder().isEmpty()) << bad;
    }
    n.txtName->setText("Taken");
    dialogs().expectMessage("A project already exists in ");
    n.cmdCreate_Click();
    EXPECT_TRUE(n.createdFolder().isEmpty());
    // No folder named b appears in the parent, so the slash case created nothing.
    EXPECT_FALSE(QDir(tempPath()).exists("b"));
}

} // namespace
