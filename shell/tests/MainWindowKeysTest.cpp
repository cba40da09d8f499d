// The main window's keys pressed as a user presses them, through to the windows
// they open: the statement button's click and its Ctrl+Enter, Esc closing the
// statement with its totals taken back, F11 in the reading grid and F1 in the
// level book it opens, which shows the level book's help page.
#include "ShellFixture.h"

#include "core/ProjectKeys.h"
#include "levelbook/frmGrl.h"
#include "platform/widgets/GridView.h"
#include "shell/frmHelp2.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "statements/frmStmt.h"
#include "tests/support/UserKeys.h"
#include "xsection/edit/SectionEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

using testsupport::UserKeys;

class MainWindowKeys : public shelltest::ShellFixture {};

TEST_F(MainWindowKeys, StatementAndLevelBookFromTheKeyboard) {
    const QString project = makeProject("Road1", "Village road");
    {
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        for (const char* c : {"00-000", "00-020", "00-040"}) {
            d.Execute("INSERT INTO LSect (chn, Grl, FRL, LcA) VALUES (?1, 100, 101, 10)", {QString(c)});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?1, 'C', 0, 100, 101)", {QString(c)});
        }
        d.Close();
    }
    shell::showChooser();
    shell::chooserWindow()->txtPath->setText(project);
    shell::chooserWindow()->cmdOK_Click();
    frmMain* m = shell::mainWindow();
    ASSERT_NE(m, nullptr);
    UserKeys keys(m);

    // The statement by its button; Esc in its grid closes it and its totals come back.
    dialogs().expectModal("frmStmt", [](QWidget& w) {
        auto& s = static_cast<stmt::frmStmt&>(w);
        UserKeys sk(&s);
        sk.press(s.MSFGS, Qt::Key_Escape);
        EXPECT_FALSE(s.isVisible());
        return 0;
    });
    keys.press(m->cmdstat, Qt::Key_Space);
    EXPECT_EQ(m->lblQ[1]->text(), "Cut=400.00");
    // Ctrl+Enter on it: the camber-correction statement.
    dialogs().expectModal("frmStmt2");
    keys.press(m->cmdstat, Qt::Key_Return, Qt::ControlModifier);

    // F11 in the reading grid opens the level book; F1 there shows its help page.
    m->lstChn->setCurrentRow(1);
    m->editor->DoubleClick();
    dialogs().expectModal("frmGrl", [this](QWidget& w) {
        auto& g = static_cast<levelbook::frmGrl&>(w);
        UserKeys bk(&g);
        dialogs().expectModal("frmHelp2", [](QWidget& h) {
            auto& help = static_cast<frmHelp2&>(h);
            EXPECT_EQ(help.windowTitle(), "Level Book Help");
            EXPECT_TRUE(help.rtfText->toPlainText().startsWith("The level book"));
            return 0;
        });
        bk.press(g.MSFG[0], Qt::Key_F1);
        return 0;
    });
    keys.press(m->editor->MSFG, Qt::Key_F11);
}

} // namespace
