// The windows that change stored sections, each reached from the real main
// window as a user goes: when they have closed, the chainage list names the
// section shown (as now stored), Del asks about that one, and closing Record
// Alternations loads that one again. Corrections neither checked nor saved
// outlive a window that stored levels, unasked; the question whether to see
// another chainage keeps them by default.
#include "ShellFixture.h"

#include "alterations/frmChange.h"
#include "alterations/frmQuery.h"
#include "core/ProjectKeys.h"
#include "levelbook/BookGrid.h"
#include "levelbook/frmGrl.h"
#include "levels/frmFRL5.h"
#include "lsection/frmLSect.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/widgets/GridView.h"
#include "shell/frmMain.h"
#include "survey/SurveyGrids.h"
#include "survey/Transfer.h"
#include "survey/frmTostn.h"
#include "tests/support/UserKeys.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/edit/SectionEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::UserKeys;

// Four sections, each with levels of its own (00-100: centre 100.1, F.R.L. 100.5).
class SectionShown : public shelltest::ShellFixture {
public:
    QString project;

    void SetUp() override {
        ShellFixture::SetUp();
        project = makeProject("Road1", "Village road");
        db::Database d = db::Database::Open(project + "Road.mdb", ProjectKeys::projectKey());
        for (const char* c : {"00-000", "00-020", "00-100", "00-120"}) {
            const QString chn = QString::fromLatin1(c);
            const double grl = 100 + chn.mid(3).toDouble() / 1000;
            d.Execute("INSERT INTO LSect (chn, Grl, FRL, LRW, RRW) VALUES (?1, ?2, 100.5, 3.5, 3.5)", {chn, grl});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?1, 'C', 0, ?2, 100.5)", {chn, grl});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?1, 'L', 3, ?2)", {chn, grl - 0.2});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?1, 'L', 6, ?2)", {chn, grl - 0.4});
            d.Execute("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?1, 'R', 6, ?2)", {chn, grl + 0.2});
        }
        d.Close();
    }

    static void clickCell(ui::GridView* grid, int row, int col) {
        grid->ensureVisible(row, col);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, col).center());
    }

    // The project opened through the chooser with 00-100 double-clicked.
    frmMain* showSection() {
        frmMain* m = openThroughChooser(project);
        if (!m) return nullptr;
        doubleClickEntry(m->lstChn, "00-100");
        EXPECT_EQ(m->editor->tpl.txtChn, "00-100");
        return m;
    }

    // The stored centre reading of a chainage: "G.R.L. F.R.L." to the millimetre.
    static QString storedCentre(const QString& chn) {
        db::Recordset rs = MdlRoad::DbRoad.OpenQuery(
            "SELECT Grl, FRL FROM CSect WHERE chn = ? AND Side = 'C'", {chn});
        const QString out = rs.Eof() ? QStringLiteral("none")
                                     : vb::Format(rs.Value("Grl").toDouble(), u"0.000") + ' ' +
                                           vb::Format(rs.Value("FRL").toDouble(), u"0.000");
        rs.Close();
        return out;
    }
    static QString shownCentre(const edit::SectionEditor& ed) {
        return vb::Format(vb::Val(ed.grid.text(1, design::gc::Grl)), u"0.000") + ' ' +
               vb::Format(vb::Val(ed.grid.text(1, design::gc::Frl)), u"0.000");
    }

    // The list's current entry, the chainage box and the grid all show `chn`
    // as it is stored.
    static void expectShown(frmMain* m, const QString& chn) {
        const edit::SectionEditor& ed = *m->editor;
        ASSERT_NE(m->lstChn->currentItem(), nullptr);
        EXPECT_EQ(m->lstChn->currentItem()->text(), chn);
        EXPECT_EQ(m->selectedChainages(), QStringList{chn});
        EXPECT_EQ(ed.txtChn->text(), chn);
        EXPECT_EQ(shownCentre(ed), storedCentre(chn));
    }

    // Del asks about the section shown (answered No); Record Alternations
    // opened with Ctrl+Q and closed with Esc leaves it shown.
    void expectDelAndAlterationsKeep(frmMain* m, const QString& chn) {
        UserKeys keys(m);
        dialogs().expectMessage("Are you sure to delete " + chn + " Reading...", ui::Answer::No, "Delete")
            .withDefaultButton(ui::Answer::No);
        keys.press(m->lstChn, Qt::Key_Delete);
        EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
        dialogs().clearExpectations();
        bool opened = false;
        dialogs().expectModal("Record Alternations", [&](QWidget& w) {
            opened = true;
            UserKeys(&w).press(static_cast<alter::frmQuery&>(w).cmdChn, Qt::Key_Escape);
            EXPECT_FALSE(w.isVisible());
            return 0;
        });
        keys.press(m->lstChn, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(opened);
        expectShown(m, chn);
    }

    // L-Sect, FRL Calculations, Edit: a grade line from 00-000 at 100.5 rising
    // 0.5 % to 00-120; Save, Attach, Close; the L-section closed. 00-100 is
    // stored at F.R.L. 101. `told`: the message expected when the L-section has closed.
    void attachGradeLine(frmMain* m, const QString& told = {}) {
        dialogs().expectModal("frmLSect", [this, told](QWidget& window) {
            auto& l = static_cast<lsection::frmLSect&>(window);
            dialogs().expectModal("frmFRL5", [](QWidget& w) {
                auto& g = static_cast<levels::frmFRL5&>(w);
                UserKeys gradeKeys(&g);
                click(g.cmdEdit);
                gradeKeys.type(g.MSFG, QStringLiteral("00-000\r\r0.5\r100.5\r\r00-120\r\r\r\r\r"));
                click(g.cmdSave);
                click(g.cmdAttach);
                click(g.cmdExit);
                return 0;
            });
            click(l.cmdFRL);
            if (!told.isEmpty()) dialogs().expectMessage(told);
            click(l.cmdExit);
            return 0;
        });
        click(m->cmdLSect);
    }

    // Edit, a level typed into a cell of the grid and Entered, Cancel: the
    // correction stays on screen, not saved.
    void correctAndCancel(frmMain* m, int row, int col, const char* level) {
        edit::SectionEditor& ed = *m->editor;
        UserKeys keys(m);
        click(ed.cmdEdit);
        ASSERT_TRUE(ed.EdtMode);
        clickCell(ed.MSFG, row, col);
        keys.press(ed.MSFG, Qt::Key_Delete);
        keys.type(ed.MSFG, level);
        keys.press(ed.MSFG, Qt::Key_Return);
        click(ed.cmdCancel);
        ASSERT_TRUE(ed.UnSaved());
    }

    // Edit, Save, "...allready exists!" answered Yes.
    void editAndSave(frmMain* m) {
        click(m->editor->cmdEdit);
        dialogs().expectMessage("00-100 Chainage is allready exists! Do you want to overwrite?", ui::Answer::Yes,
                                "Verify");
        click(m->editor->cmdSave);
    }

    // A level of a stored reading, to the millimetre.
    static QString storedLevel(const QString& chn, const char* side, double oft, const char* field) {
        db::Recordset rs = MdlRoad::DbRoad.OpenQuery(
            QStringLiteral("SELECT %1 FROM CSect WHERE chn = ? AND Side = ? AND oft = ?").arg(QLatin1String(field)),
            {chn, QString::fromLatin1(side), oft});
        const QString out = rs.Eof() ? QStringLiteral("none") : vb::Format(rs.Value(field).toDouble(), u"0.000");
        rs.Close();
        return out;
    }

    // ---- the windows that change sections, each from the main window on ------------------

    // Levels › Field Book: a bench mark and a new chainage typed, Cal, Save,
    // New Update, OK, Esc.
    void levelBookTransfer(frmMain* m) {
        namespace col = levelbook::col;
        bool closed = false;
        dialogs().expectModal("frmGrl", [&](QWidget& w) {
            auto& g = static_cast<levelbook::frmGrl&>(w);
            UserKeys keys(&g);
            ui::GridView* book = g.MSFG[0];
            clickCell(book, 1, col::Chn);
            keys.type(book, "00-160");
            clickCell(book, 1, col::RL);
            keys.type(book, "100");
            clickCell(book, 1, col::BS);
            keys.type(book, "1.5\r1.2\r");
            click(g.cmdCal);
            EXPECT_EQ(g.books[0].text(2, col::RL), "100.300");
            click(g.cmdSave);
            dialogs().expectMessage("Data update successfully...");
            click(g.cmdUpdate[0]);
            keys.press(g.cmdSave, Qt::Key_Escape);
            closed = !g.isVisible();
            return 0;
        });
        m->mnuGRL->trigger();
        EXPECT_TRUE(closed);
        EXPECT_TRUE(m->chainages().contains("00-160"));
    }

    // Record Alternations (Ctrl+Q): the chainages of a range (null: every
    // chainage, "Take All Chainages" ticked) shifted by 10 m, Esc.
    void shiftChainages(frmMain* m, const char* only, const QStringList& after) {
        dialogs().expectModal("Record Alternations", [&](QWidget& w) {
            auto& q = static_cast<alter::frmQuery&>(w);
            if (only) {
                q.cboFrChn->setCurrentText(only);
                q.cboToChn->setCurrentText(only);
            } else {
                click(q.chkAll);
            }
            dialogs().expectInput("change then chainages", QStringLiteral("10"));
            dialogs().expectMessage("Chainage Changes Successfully");
            click(q.cmdChn);
            UserKeys(&q).press(q.cmdChn, Qt::Key_Escape);
            return 0;
        });
        UserKeys(m).press(m->lstChn, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(m->chainages(), after);
    }
    // 00-120 alone; every chainage, the section shown among them.
    void chainageShift(frmMain* m) { shiftChainages(m, "00-120", {"00-000", "00-020", "00-100", "00-130"}); }
    void everyChainageShifted(frmMain* m) { shiftChainages(m, nullptr, {"00-010", "00-030", "00-110", "00-130"}); }

    // Tools › Change: every chainage rewritten with three kilometre digits, Esc.
    void threeKilometreDigits(frmMain* m) {
        dialogs().expectModal("Change/Add Records", [&](QWidget& w) {
            auto& c = static_cast<alter::frmChange&>(w);
            c.cboKmDgt->setCurrentText("3");
            dialogs().expectMessage("Completed");
            click(c.cmdChange);
            UserKeys(&c).press(c.cmdChange, Qt::Key_Escape);
            return 0;
        });
        m->mnuChange->trigger();
        EXPECT_EQ(m->chainages(), QStringList({"000-000", "000-020", "000-100", "000-120"}));
    }

    // File › Orvane Station: a point file with its centre line remarked "C",
    // sections every 20 m, "2. Create && Transfer", Yes, Esc.
    void surveyTransfer(frmMain* m) {
        QStringList lines;
        int n = 1;
        for (int y = 0; y <= 120; y += 10)
            for (int x = -10; x <= 10; x += 10)
                lines << QStringLiteral("%1,%2,%3,%4").arg(n++).arg(x).arg(y).arg(100 + 0.01 * y);
        lines << "1001,0,0,100,C" << "1002,0,120,101.2,C";
        const QString file = folder("files") + "survey.csv";
        QDir().mkpath(folder("files"));
        files::writeLines(file, lines);
        dialogs().expectMessage(survey::kNoStations);
        dialogs().expectModal("frmTostn", [&](QWidget& w) {
            auto& t = static_cast<survey::frmTostn&>(w);
            dialogs().expectOpenFile(file);
            click(t.btnFlselect);
            click(t.optCen[0]);
            t.cboRem->setCurrentIndex(t.cboRem->findText("C"));
            t.txtChIn->setText("20");
            t.SSTab1->setCurrentIndex(survey::frmTostn::TabFromCsv);
            if (t.chkZ->isChecked()) click(t.chkZ);
            click(t.optOff[0]);
            t.txtp->setText("2");
            click(t.btnAdd);
            dialogs().expectMessage(survey::kReplaceQuestion, ui::Answer::Yes).expectMessage("Data is Updated");
            click(t.cmdCreate);
            UserKeys(&t).press(t.cmdCreate, Qt::Key_Escape);
            return 0;
        });
        m->mnuAStation->trigger();
        EXPECT_EQ(m->chainages(),
                  QStringList({"00-000", "00-020", "00-040", "00-060", "00-080", "00-100", "00-120"}));
        EXPECT_EQ(storedCentre("00-100"), "101.000 101.000");
    }

    // F9 shows the batch frame; Ctrl+Enter on Start sets the formation levels
    // from the vertical curve (no crust cases).
    void formationLevels(frmMain* m) {
        MdlRoad::DbRoad.Execute("INSERT INTO VCur (chn, FFrl) VALUES ('00-000', 101), ('00-200', 103)");
        UserKeys keys(m);
        keys.press(m->lstChn, Qt::Key_F9);
        dialogs().expectMessage("This action -> Subtract the Layer thickness from your DATA..")
            .expectMessage("There is no any Layer Defination....");
        keys.press(m->editor->cmdStart, Qt::Key_Return, Qt::ControlModifier);
        click(m->editor->cmdCancel1);
        EXPECT_EQ(storedCentre("00-100"), "100.100 102.000");
    }

    // Ctrl+Enter on Remove-X deletes the section that holds nothing but its
    // centre reading (one a level book left, say).
    void removeCentreOnly(frmMain* m) {
        MdlRoad::DbRoad.Execute("INSERT INTO LSect (chn, Grl) VALUES ('00-140', 100)");
        MdlRoad::DbRoad.Execute("INSERT INTO CSect (chn, Side, oft, Grl) VALUES ('00-140', 'C', 0, 100)");
        dialogs()
            .expectMessage("hold nothing but the centre reading: 00-140. Delete them?", ui::Answer::Yes, "Delete")
            .expectMessage("Removed 1 chainage(s): 00-140");
        UserKeys(m).press(m->editor->cmdRmvX, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(m->chainages(), QStringList({"00-000", "00-020", "00-100", "00-120"}));
    }
};

// One window that changes sections, and the chainage shown when it has closed.
struct Changer {
    const char* name;
    void (SectionShown::*work)(frmMain*);
    const char* shown;
};

void PrintTo(const Changer& c, std::ostream* os) { *os << c.name; }

class WindowsThatChangeSections : public SectionShown, public ::testing::WithParamInterface<Changer> {};

TEST_P(WindowsThatChangeSections, LeaveTheListOnTheSectionShown) {
    frmMain* m = showSection();
    ASSERT_NE(m, nullptr);
    (this->*GetParam().work)(m);
    EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
    const QString shown = QString::fromLatin1(GetParam().shown);
    expectShown(m, shown);
    expectDelAndAlterationsKeep(m, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsThatChangeSections,
    ::testing::Values(Changer{"LevelBookTransfer", &SectionShown::levelBookTransfer, "00-100"},
                      Changer{"ChainageShift", &SectionShown::chainageShift, "00-100"},
                      // 00-100 is no longer stored: the last entry is shown in its place
                      Changer{"EveryChainageShifted", &SectionShown::everyChainageShifted, "00-130"},
                      // the section shown, under its new text
                      Changer{"ThreeKilometreDigits", &SectionShown::threeKilometreDigits, "000-100"},
                      // replaced: shown as the survey left it
                      Changer{"SurveyTransfer", &SectionShown::surveyTransfer, "00-100"},
                      // its new formation level shown
                      Changer{"FormationLevels", &SectionShown::formationLevels, "00-100"},
                      Changer{"RemoveCentreOnly", &SectionShown::removeCentreOnly, "00-100"}),
    [](const ::testing::TestParamInfo<Changer>& info) { return std::string(info.param.name); });

// A G.R.L. changed and Entered, then Cancel (the value stays, not saved); a
// grade line saved and attached from the L-section window, which is closed:
// the correction is neither questioned nor lost. Asked whether to see another
// chainage (a double-click, New), Enter would answer No and keep it.
TEST_F(SectionShown, ACorrectionNotSavedOutlivesTheLSectionWindowAndIsKeptByDefault) {
    frmMain* m = showSection();
    ASSERT_NE(m, nullptr);
    edit::SectionEditor& ed = *m->editor;
    correctAndCancel(m, 2, design::gc::Grl, "99.7");
    ASSERT_EQ(ed.grid.text(2, design::gc::Grl), "99.7");
    attachGradeLine(m);
    EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
    // The grade line reached the stored section and the screen: the centre
    // takes the attached level, the correction stays.
    EXPECT_EQ(storedCentre("00-100"), "100.100 101.000");
    EXPECT_EQ(shownCentre(ed), "100.100 101.000");
    EXPECT_TRUE(ed.UnSaved());
    EXPECT_EQ(ed.grid.text(2, design::gc::Grl), "99.7");
    EXPECT_EQ(ed.txtChn->text(), "00-100");
    ASSERT_NE(m->lstChn->currentItem(), nullptr);
    EXPECT_EQ(m->lstChn->currentItem()->text(), "00-100");

    dialogs().expectMessage("Are You sure to See another Chainage???", ui::Answer::No)
        .withDefaultButton(ui::Answer::No);
    doubleClickEntry(m->lstChn, "00-120");
    dialogs().expectMessage("Are You sure to See another Chainage???", ui::Answer::Cancel)
        .withDefaultButton(ui::Answer::No);
    click(ed.cmdNew);
    EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
    EXPECT_FALSE(ed.EdtMode);
    EXPECT_EQ(ed.txtChn->text(), "00-100");
    EXPECT_EQ(ed.grid.text(2, design::gc::Grl), "99.7");
}

// A correction kept on screen and a level attached meanwhile are both
// stored by the next Save: the screen took the attached level where the user
// had corrected nothing. Saved again, nothing changes.
TEST_F(SectionShown, AKeptCorrectionAndAnAttachedLevelAreSavedTogether) {
    frmMain* m = showSection();
    ASSERT_NE(m, nullptr);
    correctAndCancel(m, 2, design::gc::Grl, "99.7");
    attachGradeLine(m);
    editAndSave(m);
    EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
    EXPECT_FALSE(m->editor->UnSaved());
    EXPECT_EQ(storedCentre("00-100"), "100.100 101.000");
    EXPECT_EQ(storedLevel("00-100", "L", 3, "Grl"), "99.700");
    EXPECT_EQ(lsect("00-100", fld::LSect::FRL).toDouble(), 101);

    const QStringList before = readingsOf("00-100");
    editAndSave(m);
    EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
    EXPECT_EQ(readingsOf("00-100"), before);
    EXPECT_EQ(storedCentre("00-100"), "100.100 101.000");
}

// The centre F.R.L. corrected on screen and attached otherwise: the user is
// told when the L-section closes that the correction stays over the attached
// level, and the Save stores the correction.
TEST_F(SectionShown, ACorrectionOverAnAttachedLevelIsNamedWhenTheWindowCloses) {
    frmMain* m = showSection();
    ASSERT_NE(m, nullptr);
    correctAndCancel(m, 1, design::gc::Frl, "100.8");
    attachGradeLine(m, "00-100 was changed in the project while your corrections to it were not saved. The cells you "
                       "did not correct now show the values stored there; these values on screen differ from the "
                       "project's, and a Save stores them over it:\n"
                       "Centre F.R.L.: 100.80 on screen, 101.00 in the project");
    EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
    EXPECT_EQ(shownCentre(*m->editor), "100.100 100.800");
    editAndSave(m);
    EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
    EXPECT_EQ(storedCentre("00-100"), "100.100 100.800");
}

// A stored section changed behind the editor's back (no window said so): the
// Save names what it would replace and stores nothing unless told to.
TEST_F(SectionShown, ASaveOverAChangeNoWindowToldOfNamesItFirst) {
    frmMain* m = showSection();
    ASSERT_NE(m, nullptr);
    correctAndCancel(m, 2, design::gc::Grl, "99.7");
    MdlRoad::DbRoad.Execute("UPDATE CSect SET Grl = 99.5 WHERE chn = '00-100' AND Side = 'L' AND oft = 6");
    const QString question =
        "00-100 was changed in the project after it was read here. Saving the section as it is on screen replaces "
        "these values of the project:\nLeft 6.00 G.R.L.: 99.70 on screen, 99.50 in the project\nDo you want to store "
        "the section as it is on screen?";
    click(m->editor->cmdEdit);
    dialogs().expectMessage(question, ui::Answer::No).withDefaultButton(ui::Answer::No);
    click(m->editor->cmdSave);
    EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
    EXPECT_TRUE(m->editor->EdtMode);
    EXPECT_EQ(storedLevel("00-100", "L", 3, "Grl"), "99.900");
    EXPECT_EQ(storedLevel("00-100", "L", 6, "Grl"), "99.500");

    dialogs().expectMessage(question, ui::Answer::Yes)
        .expectMessage("00-100 Chainage is allready exists! Do you want to overwrite?", ui::Answer::Yes, "Verify");
    click(m->editor->cmdSave);
    EXPECT_TRUE(dialogs().allUsed()) << dialogs().pending().join("; ").toStdString();
    EXPECT_EQ(storedLevel("00-100", "L", 3, "Grl"), "99.700");
    EXPECT_EQ(storedLevel("00-100", "L", 6, "Grl"), "99.700");
}

} // namespace
