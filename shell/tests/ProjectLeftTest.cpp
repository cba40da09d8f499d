// A project whose folder or files leave their place while it is open in the
// main window, and what the commands that keep files of their own in the
// folder say then: AutoCal, the statement, Close. Each is pressed as a user
// presses it.
#include "ShellFixture.h"

#include "core/MdlRoad.h"
#include "core/ProjectKeys.h"
#include "shell/frmMain.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/UserKeys.h"
#include "xsection/edit/SectionEditor.h"

#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using testsupport::UserKeys;

class ProjectLeft : public shelltest::ShellFixture {
public:
    QString project;
    const QStringList chainages{"00-000", "00-020", "00-040", "00-060"};

    void SetUp() override {
        ShellFixture::SetUp();
        project = makeProject("Road1", "Village road");
        addPlainSections(project, chainages);
    }

    // The files of a folder moved into another, as a move to another disk
    // does: copied, then the originals deleted.
    static void moveFiles(const QString& from, const QString& to) {
        ASSERT_TRUE(QDir().mkpath(to));
        for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            ASSERT_TRUE(QFile::copy(from + name, to + name)) << name.toStdString();
            ASSERT_TRUE(QFile::remove(from + name)) << name.toStdString();
        }
    }

    // The stored ground levels of the project at a folder, opened there.
    QStringList storedLevels(const QString& at) {
        db::Database d = db::Database::Open(at + "Road.mdb", ProjectKeys::projectKey());
        QStringList out = testsupport::queryRows(d, "SELECT chn, Side, Grl FROM CSect ORDER BY chn, Side");
        d.Close();
        return out;
    }
};

// The project's files moved to another disk, or deleted, while the folder
// stays (or an empty folder is put back at its path): AutoCal with saving
// stops at its first section with the run's one message, naming the folder
// and what happened, and the statement does not open as after a finished
// run. The project where it went holds what it held.
TEST_F(ProjectLeft, AutoCalAfterTheProjectsFileWentStopsAtItsFirstSection) {
    for (const bool folderPutBack : {false, true}) {
        SCOPED_TRACE(folderPutBack ? "an empty folder put back" : "the files moved out of the folder");
        frmMain* m = openThroughChooser(project);
        ASSERT_TRUE(m);
        ASSERT_TRUE(MdlRoad::WaitForCheck());
        const QString away = folder(folderPutBack ? "Away2" : "Away1");
        const QStringList before = storedLevels(project);
        moveFiles(project, away);
        if (folderPutBack) {
            ASSERT_TRUE(QDir(project).removeRecursively());
            ASSERT_TRUE(QDir().mkpath(project));
        }
        UserKeys keys(m);
        keys.press(m->lstChn, Qt::Key_F9);
        dialogs().expectMessage(MdlRoad::GoneMessage(project) +
                                "\nThe run stopped at 00-000: 0 of 4 chainages were saved.");
        keys.press(m->editor->cmdStart, Qt::Key_Space);
        EXPECT_TRUE(m->isVisible());
        // Closed, and opened where its files went, the project is as it was.
        keys.press(m->cmdClose, Qt::Key_Space);
        processDeletes();
        shell::resetWindows();
        EXPECT_EQ(storedLevels(away), before);
        ASSERT_TRUE(QDir(project).removeRecursively());
        moveFiles(away, project);
        QFile::remove(project + MdlRoad::kProjectLockFile);
    }
}

// The folder renamed, or deleted, while the project is open: AutoCal, the
// statement and Close write files of their own into it (the run's log, the
// statement's range, the project's settings). Each names the folder and what
// happened, not a bare "Path not found"; Close says the project's settings
// were not written, and closes.
TEST_F(ProjectLeft, FilesOfAFolderThatLeftAreRefusedNamingIt) {
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "renamed");
        frmMain* m = openThroughChooser(project);
        ASSERT_TRUE(m);
        ASSERT_TRUE(MdlRoad::WaitForCheck());
        const QString renamed = folder("Renamed");
        if (deleted) ASSERT_TRUE(QDir(project).removeRecursively());
        else ASSERT_TRUE(QDir().rename(project.chopped(1), renamed.chopped(1)));
        const files::HeldFile::Place how = deleted ? files::HeldFile::Place::Gone : files::HeldFile::Place::Elsewhere;

        UserKeys keys(m);
        keys.press(m->lstChn, Qt::Key_F9);
        dialogs().expectMessage(
            "OrvaneMain-6, " +
            MdlRoad::LeftPlaceMessage(project, how, "the run's log 'Grr.grr' could not be written there",
                                      "start the run again"));
        keys.press(m->editor->cmdStart, Qt::Key_Space);
        EXPECT_TRUE(m->isVisible());

        // The statement window says so as it loads, then shows.
        dialogs().expectMessage(MdlRoad::LeftPlaceMessage(
            project, how, "the statement's range 'sst.zq1' could not be written there", "show the statement again"));
        dialogs().expectModal("frmStmt");
        keys.press(m->cmdstat, Qt::Key_Space);

        const QString closed = MdlRoad::LeftPlaceMessage(
            project, how, "the project's settings ('tSet.ini') were not written there", QString());
        EXPECT_TRUE(closed.endsWith(deleted ? "The project is closed; if the folder was moved, open it at its new place."
                                            : "The project is closed; open it at its new place."));
        dialogs().expectMessage("OrvaneMain-6, " + closed);
        keys.press(m->cmdClose, Qt::Key_Space);
        processDeletes();
        EXPECT_FALSE(MdlRoad::PrjOpen());
        EXPECT_EQ(shell::mainWindow(), nullptr);
        shell::resetWindows();
        if (!deleted) {
            ASSERT_TRUE(QDir().rename(renamed.chopped(1), project.chopped(1)));
        } else {
            project = makeProject("Road1", "Village road");
        }
    }
}

// Renamed away and back before the check of its file read it, the
// project's next write waits while the file is read again (a second or more
// on a large project): Save shows the wait cursor from the start of that
// wait, and none is left after it.
TEST_F(ProjectLeft, ASaveThatWaitsForTheFileToBeReadAgainShowsTheWaitCursor) {
    testsupport::ProjectFolder large(300, 20);
    // The check reads nothing until the folder went.
    MdlRoad::HoldCheckForTests(true);
    frmMain* m = openThroughChooser(large.path());
    MdlRoad::HoldCheckForTests(false);
    ASSERT_TRUE(m);
    const QString away = folder("Away");
    ASSERT_TRUE(QDir().rename(large.path().chopped(1), away.chopped(1)));
    ASSERT_FALSE(MdlRoad::WaitForCheck()) << "the check read the file before its folder went";
    ASSERT_TRUE(QDir().rename(away.chopped(1), large.path().chopped(1)));

    const auto shown = MdlRoad::OnWaitForCheck;
    ASSERT_TRUE(shown) << "the main window shows a write that waits for the check";
    int waits = 0;
    bool waitCursor = false;
    MdlRoad::OnWaitForCheck = [&] {
        std::shared_ptr<void> held = shown();
        ++waits;
        waitCursor = testsupport::underWaitCursor();
        return held;
    };
    edit::SectionEditor& ed = *m->editor;
    ed.list.setCurrent(1);
    ed.DoubleClick();
    click(ed.cmdEdit);
    dialogs().expectMessage("Chainage is allready exists!", ui::Answer::Yes);
    UserKeys(m).press(ed.cmdSave, Qt::Key_Space);
    MdlRoad::OnWaitForCheck = shown;
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(waitCursor);
    EXPECT_FALSE(ed.EdtMode) << "saved";
    EXPECT_TRUE(MdlRoad::WaitForCheck());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    UserKeys(m).press(m->cmdClose, Qt::Key_Space);
    processDeletes();
}

} // namespace
