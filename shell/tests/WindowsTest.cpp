// Splash to login, help pages, tips and the about window.
#include "ShellFixture.h"

#include "core/Main.h"
#include "shell/frmAbout.h"
#include "shell/frmHelp2.h"
#include "shell/frmLogin.h"
#include "shell/frmSplash.h"
#include "shell/frmTip.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using WindowsTest = shelltest::ShellFixture;

TEST_F(WindowsTest, SplashTimerUnloadsItAndShowsTheLogin) {
    shell::registerStartup();
    Main();
    frmSplash* s = shell::splashWindow();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->Timer1->interval(), 2000);
    EXPECT_TRUE(s->Timer1->isActive());
    EXPECT_EQ(strataShortName(2), "Soil");
    s->Timer1_Timer();
    processDeletes();
    EXPECT_EQ(shell::splashWindow(), nullptr);
    ASSERT_NE(shell::loginWindow(), nullptr);
    EXPECT_TRUE(shell::loginWindow()->isVisible());
    EXPECT_EQ(dialogs().modelessShown(), QStringList({"frmSplash", "frmLogin"}));
}

TEST_F(WindowsTest, HelpPagesLoadTheirFiles) {
    files::writeLines(files::programFile("FRLHELP.QJX"), {"Grade line help in plain text"});
    files::writeLines(files::programFile("dataenthlp.qjx"), {"<html><body><h2>Readings</h2><p>Enter</p></body></html>"});
    frmHelp2 w;
    w.Hlp(2);
    EXPECT_EQ(w.rtfText->toPlainText(), "Grade line help in plain text\n");
    w.Hlp(1);
    EXPECT_TRUE(w.rtfText->toPlainText().startsWith("Readings"));
    w.Hlp(7);
    EXPECT_EQ(w.rtfText->toPlainText(), "Under Development");
    // A missing page file leaves the box as it was.
    QFile::remove(files::programFile("FRLHELP.QJX"));
    w.Hlp(2);
    EXPECT_EQ(w.rtfText->toPlainText(), "Under Development");
    // The shipped help files are seeded into the program folder.
    QFile::remove(files::programFile("dataenthlp.qjx"));
    files::seedProgramFolder();
    w.Hlp(1);
    EXPECT_TRUE(w.rtfText->toPlainText().contains("Entering a cross section"));
    w.Hlp(3);   // the level book's page (F1 in the book)
    EXPECT_EQ(w.windowTitle(), "Level Book Help");
    EXPECT_TRUE(w.rtfText->toPlainText().startsWith("The level book"));

    dialogs().expectModal("frmHelp2", [](QWidget& window) {
        EXPECT_TRUE(static_cast<frmHelp2&>(window).rtfText->toPlainText().contains("Orvane"));
        return 0;
    });
    frmHelp2::showContents();
}

TEST_F(WindowsTest, TipsGoRoundAndTheOptionIsKept) {
    files::writeLines(files::programFile("TIPOFDAY.TXT"), {"First tip", "", "Second tip", "Third tip"});
    {
        frmTip w;
        ASSERT_EQ(w.tips().size(), 3);
        EXPECT_EQ(w.lblTipText->text(), "First tip");
        w.cmdNextTip_Click();
        EXPECT_EQ(w.lblTipText->text(), "Second tip");
        EXPECT_FALSE(w.chkLoadTipsAtStartup->isChecked());   // the fixture turned tips off
        w.chkLoadTipsAtStartup->setChecked(true);
        w.chkLoadTipsAtStartup_Click();
    }
    EXPECT_TRUE(frmTip::showAtStartup());
    {
        // The next showing starts after the tip shown last.
        frmTip w;
        EXPECT_EQ(w.lblTipText->text(), "Third tip");
        w.cmdNextTip_Click();
        EXPECT_EQ(w.lblTipText->text(), "First tip");
    }
    QFile::remove(files::programFile("TIPOFDAY.TXT"));
    files::seedProgramFolder();
}

TEST_F(WindowsTest, AboutShowsVersionAndSystemInformation) {
    frmAbout w;
    EXPECT_TRUE(w.lblVersion->text().startsWith("Version "));
    EXPECT_FALSE(w.txtSysInfo->isVisible());
    w.cmdSysInfo_Click();
    EXPECT_TRUE(w.txtSysInfo->toPlainText().contains("Operating system: "));
    EXPECT_TRUE(w.txtSysInfo->toPlainText().contains("Qt: "));
}

} // namespace
