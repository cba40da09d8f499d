// How the main window looks on common screens: it fits them, the reading grid
// takes the free room, every caption shows whole; the fonts of the chainage
// list and the reading grid.
#include "ShellFixture.h"

#include "core/ProjectKeys.h"
#include "platform/db/Database.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/GridView.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "tests/support/SmallScreen.h"
#include "xsection/edit/SectionEditor.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <functional>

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
        frmMain* m = openThroughChooser(project);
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

// The window on the screens it must fit: a 1280x800 screen at 100 % and a
// 1920x1080 screen at 150 % (1280x720 in the window's own pixels), less a
// title bar and a panel. The suite runs again under QT_SCALE_FACTOR=1.5.
struct Screen {
    const char* name;
    QSize pixels;
    double scale;
    QSize room() const { return QSize(int(pixels.width() / scale), int(pixels.height() / scale) - 48); }
};
const Screen kScreens[] = {{"1280x800 at 100 %", {1280, 800}, 1.0}, {"1920x1080 at 150 %", {1920, 1080}, 1.5}};

// The grid's headers that do not fit their columns.
QStringList cutHeaders(const ui::GridView& grid) {
    QStringList cut;
    QFont bold = grid.gridFont();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    for (int c = 0; c < grid.model().cols(); ++c) {
        const int w = grid.colWidthPixels(c);
        const QString header = grid.model().text(0, c);
        if (w > 0 && w < fm.horizontalAdvance(header) + 4) cut << QString("%1 (%2 px)").arg(header).arg(w);
    }
    return cut;
}

// The scroll area the main window's controls lie in.
QScrollArea* bodyOf(frmMain* m) {
    QWidget* body = m->findChild<QWidget*>("mainBody");
    return body ? qobject_cast<QScrollArea*>(body->parentWidget()->parentWidget()) : nullptr;
}

int columnsWidth(const ui::GridView& grid) {
    int sum = 0;
    for (int c = 0; c < grid.model().cols(); ++c) sum += grid.colWidthPixels(c);
    return sum;
}

// On each screen, with a section loaded: opening and closing the settings,
// the AutoCal frame, and edit mode with the remark column leave the window at
// the screen's size (nothing grows it), and each state fits, shows every
// caption whole, and lets the reading grid's columns take the grid's width.
TEST_F(MainWindowLooks, FitsCommonScreensAndShowsEveryCaptionWhole) {
    frmMain* m = open();
    ASSERT_NE(m, nullptr);
    edit::SectionEditor& ed = *m->editor;
    ed.list.setCurrent(1);
    ed.DoubleClick();
    ASSERT_EQ(ed.tpl.txtChn, "00-020");
    // Each nested widget asks its parent for a new layout in a posted event
    // of its own: enough rounds for the deepest nesting.
    auto settle = [] {
        for (int i = 0; i < 12; ++i) QApplication::processEvents();
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a section loaded", [] {}},
        {"the settings open", [&] { m->mnuSettings->trigger(); }},
        {"the settings closed", [&] { m->cmdOK->click(); }},
        {"the AutoCal frame open", [&] { m->mnuAutoCal->trigger(); }},
        {"the AutoCal frame closed", [&] { ed.cmdCancel1->click(); }},
        {"in edit mode with the remarks shown", [&] {
             ed.cmdEdit_Click();
             ed.MSFG->sendKey(ui::key::F2);
         }},
        {"the settings open in edit mode", [&] { m->mnuSettings->trigger(); }},
        {"the settings closed in edit mode", [&] { m->cmdOK->click(); }},
        {"edit mode left", [&] { ed.cmdCancel_Click(); }},
    };
    const QScrollArea* body = bodyOf(m);
    ASSERT_NE(body, nullptr);
    for (const Screen& screen : kScreens) {
        const QSize room = screen.room();
        m->resize(room);
        settle();
        for (const auto& [state, step] : steps) {
            SCOPED_TRACE(std::string(state) + ", " + screen.name);
            step();
            settle();
            const QSize least = m->minimumSizeHint().expandedTo(m->minimumSize());
            EXPECT_LE(least.width(), room.width());
            EXPECT_LE(least.height(), room.height());
            EXPECT_EQ(m->size(), room);
            // The controls fit without scrolling.
            EXPECT_FALSE(body->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(body->verticalScrollBar()->isVisible());
            EXPECT_EQ(testsupport::cutTexts(m), QStringList());
            if (ed.MSFG->isVisible()) {
                EXPECT_EQ(cutHeaders(*ed.MSFG), QStringList());
                EXPECT_EQ(columnsWidth(*ed.MSFG), ed.MSFG->viewport()->width());
                EXPECT_GT(ed.MSFG->width(), room.width() / 2);
            }
        }
    }
}

// On a screen smaller than its controls need (the test platform's screen,
// smaller still at a large text scale), the window opens within the screen
// and its controls keep their size: the body scrolls, nothing is squeezed.
TEST_F(MainWindowLooks, OnASmallerScreenStaysWithinItAndScrolls) {
    frmMain* m = open();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(testsupport::expectWithinTheScreen(m, bodyOf(m))) << "the test screen holds the whole window";
}

} // namespace
