// The level book's transfer into sections the editor has checked and saved, in
// the real main window: a reading the book puts where the check laid a
// computed row is stored as a reading, and the next check keeps it.
#include "ShellFixture.h"

#include "core/ProjectKeys.h"
#include "levelbook/frmGrl.h"
#include "shell/frmMain.h"
#include "tests/support/UserKeys.h"
#include "xsection/edit/SectionEditor.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BookTransfer : public shelltest::ShellFixture {
protected:
    QString project;

    // Two alike sections: a flat formation at 101, 5 m a side, fill slopes
    // 2 : 1 over ground at about 100; on the left the slope meets the ground
    // between the readings at 6 and 9, where the check lays its meet row.
    void SetUp() override {
        ShellFixture::SetUp();
        project = makeProject("Road1", "Village road");
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        for (const char* c : {"00-000", "00-020"}) {
            const QString chn = QString::fromLatin1(c);
            d.Execute("INSERT INTO LSect (chn, Grl, FRL, LRW, RRW, TKper, CamPer, ShdPer, LCam, RCam, RNum, Lg, Rg, "
                      "CSlp, FSlp, RCSlp, RFSlp, LCamW, RCamW, Mir, SElev) "
                      "VALUES (?1, 100, 101, 5, 5, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 1, 2, 3.5, 3.5, '0', 'N')",
                      {chn});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?1, 'C', 0, 100, 101)", {chn});
            for (const char* r : {"L 6 99.9", "L 9 100", "R 3 100", "R 6 100", "R 9 100"}) {
                const QStringList p = QString::fromLatin1(r).split(u' ');
                d.Execute("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?1, ?2, ?3, ?4)",
                          {chn, p[0], p[1].toDouble(), p[2].toDouble()});
            }
        }
        d.Close();
    }

    // The section loaded from the list, checked and saved over its stored self.
    void checkAndSave(frmMain& m, const QString& chn) {
        edit::SectionEditor& ed = *m.editor;
        const QList<QListWidgetItem*> found = m.lstChn->findItems(chn, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << chn.toStdString();
        const QPoint at = m.lstChn->visualItemRect(found.first()).center();
        QTest::mouseClick(m.lstChn->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(m.lstChn->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(ed.tpl.txtChn, chn);
        click(ed.cmdEdit);
        click(ed.cmdChk);
        dialogs().expectMessage(chn + " Chainage is allready exists! Do you want to overwrite?", ui::Answer::Yes);
        click(ed.cmdSave);
        ASSERT_FALSE(ed.EdtMode);
    }
    // "Grl Calc" of the stored row at a left offset; "" when there is none.
    QString leftRow(const QString& chn, double oft) {
        const QStringList rows = testsupport::queryRows(
            db(), "SELECT Grl, Calc FROM CSect WHERE chn = ?1 AND Side = 'L' AND oft = ?2", {chn, oft});
        return rows.isEmpty() ? QString() : rows.join(u';');
    }
    QStringList sectionRows() {
        return testsupport::queryRows(db(), "SELECT * FROM LSect ORDER BY chn") +
               testsupport::queryRows(db(), "SELECT * FROM CSect ORDER BY chn, Side, oft");
    }
};

// Each button in turn, on its own section: New Update, as the point is no
// reading, and All Update. Pressed twice, the second changes nothing.
TEST_F(BookTransfer, AReadingPutWhereTheCheckLaidAComputedRowStaysAReading) {
    frmMain* m = openThroughChooser(project);
    ASSERT_NE(m, nullptr);
    struct Case {
        int button;
        QString chn;
    };
    for (const Case& c : {Case{0, "00-000"}, Case{1, "00-020"}}) {
        SCOPED_TRACE(c.button);
        checkAndSave(*m, c.chn);
        const QStringList meet = testsupport::queryRows(
            db(), "SELECT oft FROM CSect WHERE chn = ?1 AND Side = 'L' AND oft > 6 AND oft < 9 AND Calc <> 0", {c.chn});
        ASSERT_EQ(meet.size(), 1);
        const double oft = meet.first().toDouble();

        dialogs().expectModal("frmGrl", [&](QWidget& w) {
            auto& g = static_cast<levelbook::frmGrl&>(w);
            ui::GridModel& b = g.books[0];
            b.setRows(2);
            const QStringList line{c.chn, meet.first(), "", "", "", "", "", "", "99.95", "kerb"};
            for (int col = 0; col < line.size(); ++col) b.setText(1, col, line[col]);
            dialogs().expectMessage("Data update successfully...");
            testsupport::UserKeys keys(&g);
            keys.press(g.cmdUpdate[c.button], Qt::Key_Space);
            EXPECT_EQ(dialogs().lastMessage(), QStringLiteral("Data update successfully..."));
            EXPECT_EQ(leftRow(c.chn, oft), QStringLiteral("99.95|false"));

            const QStringList once = sectionRows();
            dialogs().expectMessage("Data update successfully...");
            keys.press(g.cmdUpdate[c.button], Qt::Key_Space);
            EXPECT_EQ(sectionRows(), once);
            click(g.cmdExit);
            return 0;
        });
        m->mnuGRL->trigger();

        // The next check keeps the reading with its level.
        checkAndSave(*m, c.chn);
        EXPECT_EQ(leftRow(c.chn, oft), QStringLiteral("99.95|false"));
    }
}

} // namespace
