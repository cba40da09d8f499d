// A batch AutoCal started from the real main window as a user starts it (F9,
// then Start): while the run works the main window is off the screen and the
// progress window on it, painting each chainage; when the run ends, also by a
// failure, the main window is back and the progress window gone.
#include "ShellFixture.h"

#include "core/MdlRoad.h"
#include "core/ProjectKeys.h"
#include "platform/db/Connection.h"
#include "platform/widgets/frmFront.h"
#include "shell/frmMain.h"
#include "tests/support/UserKeys.h"
#include "xsection/edit/SectionCommands.h"
#include "xsection/edit/SectionEditor.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

namespace {

using testsupport::UserKeys;

class BatchRunWindow : public shelltest::ShellFixture {
public:
    QString project;

    void SetUp() override {
        ShellFixture::SetUp();
        project = makeProject("Road1", "Village road");
        addPlainSections(project, {"00-000", "00-020", "00-040", "00-060"});
    }
};

// What the screen held each time the progress window painted a chainage.
struct Seen {
    QStringList chainages;
    bool mainShown = false;   // at any of them
};

class PaintWatch : public QObject {
public:
    PaintWatch(QLabel* chainage, QWidget* main, Seen& seen) : chainage_(chainage), main_(main), seen_(seen) {
        chainage->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Paint || chainage_->text().isEmpty()) return false;
        if (!seen_.chainages.contains(chainage_->text())) seen_.chainages << chainage_->text();
        seen_.mainShown = seen_.mainShown || main_->isVisible();
        return false;
    }

private:
    QLabel* chainage_;
    QWidget* main_;
    Seen& seen_;
};

TEST_F(BatchRunWindow, TheMainWindowIsOffTheScreenWhileTheRunWorksAndBackAfter) {
    frmMain* m = openThroughChooser(project);
    ASSERT_TRUE(m);
    edit::SectionCommands& commands = *m->editor->commands;
    Seen seen;
    PaintWatch watch(commands.progress().lblC, m, seen);
    UserKeys keys(m);
    keys.press(m->lstChn, Qt::Key_F9);
    dialogs().expectModal("frmStmt");   // the end of a run that saved
    keys.press(m->editor->cmdStart, Qt::Key_Space);
    // The first chainage is painted at once, the others at most a few times a
    // second: at every one painted the main window was hidden.
    ASSERT_FALSE(seen.chainages.isEmpty());
    EXPECT_EQ(seen.chainages.first(), "00-000");
    EXPECT_FALSE(seen.mainShown);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(commands.progress().isVisible());

    // A run that a failure ends at its first section (the project's file
    // refusing every write): the main window comes back with the message.
    seen = {};
    keys.press(m->lstChn, Qt::Key_F9);
    sqlite3_exec(MdlRoad::DbRoad.connection()->handle(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    dialogs().expectMessage("The run stopped at 00-000");
    keys.press(m->editor->cmdStart, Qt::Key_Space);
    sqlite3_exec(MdlRoad::DbRoad.connection()->handle(), "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
    EXPECT_EQ(seen.chainages, QStringList{"00-000"});
    EXPECT_FALSE(seen.mainShown);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(commands.progress().isVisible());
}

} // namespace
