// How the main window looks on common screens: it fits them, the reading grid
// takes the free room, every caption shows whole; the fonts of the chainage
// list and the reading grid.
#include "ShellFixture.h"

#include "core/ProjectKeys.h"
#include "platform/db/Database.h"
#include "platform/widgets/GridView.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "xsection/edit/SectionEditor.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

class MainWindowLooks : public shelltest::ShellFixture {
protected:
    QString project;

    void SetUp() override {
        ShellFixture::SetUp();
        project = makeProject("Road1", "Village road");
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        for (const char* c : {"00-000", "00-020", "00-040"}) {
            d.Execute("INSERT INTO LSect (chn, Grl, FRL) VALUES (?1, 100, 101)", {QString(c)});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?1, 'C', 0, 100, 101)", {QString(c)});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?1, 'L', 3.5, 100.2, 101)", {QString(c)});
        }
        d.Close();
    }

    frmMain* open() {
        shell::showChooser();
        shell::chooserWindow()->txtPath->setText(project);
        shell::chooserWindow()->cmdOK_Click();
        frmMain* m = shell::mainWindow();
        if (m) m->show();
        return m;
    }

    static void press(QWidget* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

// The chainage list opens in Verdana 9.75 points (the system's sans font of
// that size where Verdana is not installed) and F12 goes round its three
// sizes; the reading grid opens at 9.75 points.
TEST_F(MainWindowLooks, ListAndGridOpenAtNineThreeQuarterPoints) {
    frmMain* m = open();
    ASSERT_NE(m, nullptr);
    const QFont f = m->lstChn->font();
    EXPECT_EQ(f.pointSizeF(), 9.75);
    if (QFontDatabase::hasFamily("Verdana"))
        EXPECT_EQ(QFontInfo(f).family(), "Verdana");
    else
        EXPECT_EQ(QFontInfo(f).family(), QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family());
    EXPECT_FALSE(QFontInfo(f).fixedPitch());
    QList<double> sizes;
    for (int i = 0; i < 3; ++i) {
        press(m->lstChn, Qt::Key_F12);
        sizes << m->lstChn->font().pointSizeF();
    }
    EXPECT_EQ(sizes, (QList<double>{12.0, 8.25, 9.75}));

    edit::SectionEditor& ed = *m->editor;
    EXPECT_EQ(ed.grid.fontSize(), 9.75f);
    EXPECT_EQ(ed.MSFG->gridFont().pointSizeF(), 9.75);
}

} // namespace
