// The section editor in the real main window, worked with keys and clicks as a
// user works it: a locked section is never written over, whichever way the
// save comes, and after a declined load the list names the section shown.
#include "ShellFixture.h"

#include "core/ProjectKeys.h"
#include "platform/widgets/GridView.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "tests/support/UserKeys.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/draw/frmPrview.h"
#include "xsection/edit/LockedMessage.h"
#include "xsection/edit/SectionEditor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SectionGuard : public shelltest::ShellFixture {
protected:
    QString project;

    void SetUp() override {
        ShellFixture::SetUp();
        project = makeProject("Road1", "Village road");
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        for (const char* c : {"00-020", "00-040", "00-100", "00-120"}) {
            const QString chn = QString::fromLatin1(c);
            d.Execute("INSERT INTO LSect (chn, Grl, FRL, LRW, RRW) VALUES (?1, 100, 100.5, 3.5, 3.5)", {chn});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?1, 'C', 0, 100, 100.5)", {chn});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?1, 'L', 3, 99.8)", {chn});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?1, 'L', 6, 99.6)", {chn});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?1, 'R', 6, 100.3)", {chn});
        }
        d.Execute("UPDATE LSect SET Lok = 1 WHERE chn = '00-040'");
        d.Close();
    }

    frmMain* open() { return openThroughChooser(project); }
    QStringList storedReadings(const QString& chn) {
        QStringList out;
        db::Recordset rs = MdlRoad::DbRoad.OpenQuery(
            "SELECT Side, oft, Grl FROM CSect WHERE chn = ? ORDER BY Side, oft", {chn});
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value("Side").toString() + ' ' + rs.Value("oft").toString() + ' ' + rs.Value("Grl").toString();
        rs.Close();
        return out;
    }
};

// New, the chainage of a locked section typed, then each way of saving.
TEST_F(SectionGuard, ALockedSectionIsNeverWrittenOver) {
    frmMain* m = open();
    ASSERT_NE(m, nullptr);
    edit::SectionEditor& ed = *m->editor;
    testsupport::UserKeys keys(m);
    const QStringList stored = storedReadings("00-040");
    ASSERT_EQ(stored.size(), 4);

    click(ed.cmdNew);
    ASSERT_TRUE(ed.EdtMode);
    keys.press(ed.txtChn, QKeySequence::SelectAll);
    keys.type(ed.txtChn, "00-040");
    ASSERT_EQ(ed.tpl.txtChn, "00-040");
    // Save: refused before the question whether to overwrite.
    dialogs().expectMessage(edit::lockedMessage());
    click(ed.cmdSave);
    EXPECT_TRUE(ed.EdtMode);

    // The preview's Save: refused before its Check.
    dialogs().expectModal("frmPrview", [&](QWidget& w) {
        dialogs().expectMessage(edit::lockedMessage());
        click(static_cast<draw::frmPrview&>(w).cmdSave);
        return 0;
    });
    keys.press(ed.MSFG, Qt::Key_P);

    // Cancel, then the middle button on Edit (Check and Save of what is shown).
    click(ed.cmdCancel);
    ASSERT_FALSE(ed.EdtMode);
    dialogs().expectMessage(edit::lockedMessage());
    click(ed.cmdEdit, Qt::MiddleButton);

    EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
    EXPECT_EQ(storedReadings("00-040"), stored);
    db::Recordset rs = MdlRoad::DbRoad.OpenQuery("SELECT Lok FROM LSect WHERE chn = '00-040'");
    EXPECT_TRUE(rs.Value("Lok").toBool());
    rs.Close();
    EXPECT_EQ(m->chainages(), QStringList({"00-020", "00-040", "00-100", "00-120"}));
}

// A load declined at the unsaved-corrections question leaves the list on the
// section shown, and the Del question it then asks defaults to No.
TEST_F(SectionGuard, TheListNamesTheSectionShownAfterADeclinedLoad) {
    frmMain* m = open();
    ASSERT_NE(m, nullptr);
    edit::SectionEditor& ed = *m->editor;
    testsupport::UserKeys keys(m);
    doubleClickEntry(m->lstChn, "00-100");
    ASSERT_EQ(ed.tpl.txtChn, "00-100");
    click(ed.cmdEdit);
    ASSERT_TRUE(ed.EdtMode);
    // A new ground level for the first left reading: its cell clicked, typed over.
    QTest::mouseClick(ed.MSFG->viewport(), Qt::LeftButton, {}, ed.MSFG->cellRect(2, design::gc::Grl).center());
    ASSERT_EQ(ed.grid.row(), 2);
    ASSERT_EQ(ed.grid.col(), design::gc::Grl);
    keys.type(ed.MSFG, "99.7");
    keys.press(ed.MSFG, Qt::Key_Return);
    click(ed.cmdCancel);
    ASSERT_TRUE(ed.UnSaved());

    dialogs().expectMessage("Are You sure to See another Chainage???", ui::Answer::No);
    doubleClickEntry(m->lstChn, "00-120");
    EXPECT_EQ(ed.tpl.txtChn, "00-100");
    ASSERT_NE(m->lstChn->currentItem(), nullptr);
    EXPECT_EQ(m->lstChn->currentItem()->text(), "00-100");
    EXPECT_EQ(m->selectedChainages(), QStringList{"00-100"});

    dialogs().expectMessage("Are you sure to delete 00-100 Reading...", ui::Answer::No, "Delete")
        .withDefaultButton(ui::Answer::No);
    keys.press(m->lstChn, Qt::Key_Delete);
    EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
    EXPECT_EQ(m->chainages(), QStringList({"00-020", "00-040", "00-100", "00-120"}));
}

} // namespace
