// The L-section window over a project: load and Show, the rules of its boxes,
// ranges it cannot show, the export, "Draw L-Section" with the name-of-work
// question and a missing drawing, and the windows it opens.
#include "LSectWindowFixture.h"

#include "core/StatementRange.h"
#include "core/StoredRow.h"
#include "levels/frmDrain.h"
#include "levels/frmFRL5.h"
#include "lsection/LSectOptions.h"
#include "lsection/LSectPreviewView.h"
#include "lsection/LSectTable.h"
#include "lsection/frmLSect.h"
#include "lsection/frmPrvLSect.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/GridView.h"
#include "tests/project/StatementWatch.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/UserKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace lsecttest {
namespace {

using namespace lsection;

class LSectWindowTest : public LSectWindow {
protected:
    std::unique_ptr<frmLSect> open() { return std::make_unique<frmLSect>(db(), main); }
    QStringList stored(const QString& sql) {
        QStringList out;
        db::Recordset rs = db().OpenQuery(sql);
        while (!rs.Eof()) {
            out << rs.Fields(0).Value().toString();
            rs.MoveNext();
        }
        rs.Close();
        return out;
    }
};

TEST_F(LSectWindowTest, LoadShowsTheWholeProject) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Longitudinal-Section.");
    EXPECT_EQ(w->cboFrChn->count(), 11);
    EXPECT_EQ(w->cboFrChn->currentText(), "01-000");
    EXPECT_EQ(w->cboToChn->currentText(), "01-500");
    EXPECT_EQ(w->txtPLName->text(), "G-01-000-01-500");
    const ui::GridModel& t = w->table();
    ASSERT_EQ(t.rows(), 12);
    EXPECT_EQ(t.text(6, col::Chn), "01-250");
    EXPECT_EQ(t.text(6, col::GRL), "309");
    EXPECT_EQ(t.text(6, col::HtEmb), "0.300");
    EXPECT_EQ(w->lblMn->text(), "305.000");
    EXPECT_EQ(w->lblMx->text(), "313.300");
    EXPECT_EQ(w->txtDtm->text(), "305");

    // A typed layer name lasts until the next range change.
    w->txtPLName->setText(QStringLiteral("Mine"));
    w->cboToChn->setCurrentText(QStringLiteral("01-200"));
    EXPECT_EQ(w->txtPLName->text(), "G-01-000-01-200");
    w->cmdShow_Click();
    EXPECT_EQ(w->table().rows(), 6);

    // A typed chainage stays out of the list, whose last entry ends a part-wise drawing.
    w->cboToChn->lineEdit()->setText(QStringLiteral("01-275"));
    emit w->cboToChn->lineEdit()->returnPressed();
    EXPECT_EQ(w->cboToChn->count(), 11);
    EXPECT_EQ(w->cboToChn->itemText(10), "01-500");
}

TEST_F(LSectWindowTest, RulesOfTheBoxes) {
    auto w = open();
    w->cboHScale->setCurrentText(QStringLiteral("2500"));
    EXPECT_EQ(w->txtVScale->text(), "250");

    // Curve and crust design: exactly one; the dashed lines: at most one.
    w->chkCrst->click();
    EXPECT_FALSE(w->chkFRL->isChecked());
    w->chkCrst->click();
    EXPECT_TRUE(w->chkFRL->isChecked());
    w->chkGLD->click();
    EXPECT_FALSE(w->chkFLD->isChecked());
    w->chkGLD->click();
    EXPECT_FALSE(w->chkFLD->isChecked());

    // Side-line options show and hide their columns; the crust asks a thickness.
    w->chkNull->click();
    EXPECT_EQ(w->table().colWidth(col::LToe), 830);
    w->chkNull->click();
    EXPECT_EQ(w->table().colWidth(col::RToe), 1);
    dialogs().expectInput("Enter Crust Thickness", QStringLiteral("0.25"));
    w->chkBerm->click();
    EXPECT_EQ(w->table().colWidth(col::LCrust), 830);
    EXPECT_EQ(w->table().text(1, col::LCrust), "305.05");   // carriageway end 305.3 less 0.25

    // "Part-Wise" shows its part length and lap.
    EXPECT_TRUE(w->cboPart->isHidden());
    w->chkKmwise->click();
    EXPECT_FALSE(w->cboPart->isHidden());
    EXPECT_FALSE(w->txtLap->isHidden());

    // Spin buttons write their value, "ByLayer" at the top and "ByBlock" at the bottom.
    w->spnCol[1]->setValue(256);
    EXPECT_EQ(w->txtCol[1]->text(), "ByLayer");
    w->spnCol[1]->setValue(0);
    EXPECT_EQ(w->txtCol[1]->text(), "ByBlock");
    w->spnCol[1]->setValue(42);
    EXPECT_EQ(w->txtCol[1]->text(), "42");
    EXPECT_EQ(w->boxes().txtCol[1], "42");
}

TEST_F(LSectWindowTest, RangesThatCannotBeShownLeaveTheTable) {
    auto w = open();
    // A text that is no chainage is refused naming its box.
    w->cboFrChn->setCurrentText(QStringLiteral("01-0\"00"));
    dialogs().expectMessage("From Chn.: \"01-0\"00\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    w->cmdShow_Click();
    EXPECT_EQ(w->table().rows(), 12);

    w->cboFrChn->setCurrentText(QStringLiteral("05-000"));
    w->cboToChn->setCurrentText(QStringLiteral("06-000"));
    dialogs().expectMessage("There is no Data Entry...");
    w->cmdShow_Click();
    EXPECT_EQ(w->table().rows(), 12);

    exec("UPDATE LSect SET Grl = 0, FRL = 0 WHERE chn >= '01-100' AND chn <= '01-200'");
    w->cboFrChn->setCurrentText(QStringLiteral("01-100"));
    w->cboToChn->setCurrentText(QStringLiteral("01-200"));
    dialogs().expectMessage(kAllLevelsZero);
    w->cmdShow_Click();
    EXPECT_EQ(w->lblMn->text(), "305.000");
}

// Typed ends are read as chainages in the project's form: "1-050" and "1-200"
// are 01-050 and 01-200 (as texts both sort after every stored chainage). An
// end that is no chainage is refused naming its box, before anything is drawn.
TEST_F(LSectWindowTest, ATypedRangeIsReadAsChainagesOrRefusedNamingItsBox) {
    auto w = open();
    testsupport::UserKeys keys(w.get());
    keys.retype(w->cboFrChn, "1-050");
    keys.retype(w->cboToChn, "1-200");
    keys.press(w->cmdShow, Qt::Key_Space);
    const ui::GridModel& t = w->table();
    ASSERT_EQ(t.rows(), 4 + 1);
    EXPECT_EQ(t.text(1, col::Chn), "01-050");
    EXPECT_EQ(t.text(4, col::Chn), "01-200");
    EXPECT_EQ(w->txtPLName->text(), "G-01-050-01-200");

    keys.retype(w->cboToChn, "40");
    dialogs().expectMessage("To Chn.: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    keys.press(w->cmdShow, Qt::Key_Space);
    EXPECT_EQ(t.rows(), 4 + 1);
    dialogs().expectMessage("To Chn.: \"40\" is not a Chainage");
    keys.press(w->cmdDrawLSect, Qt::Key_Space);
    EXPECT_EQ(t.rows(), 4 + 1);
}

TEST_F(LSectWindowTest, AProjectWithoutSectionsOpensEmpty) {
    store::deleteAll(db(), fld::CSect::def);
    store::deleteAll(db(), fld::LSect::def);
    dialogs().expectMessage("There is no Data Entry...");
    auto w = open();
    EXPECT_EQ(w->cboFrChn->count(), 0);
    EXPECT_EQ(w->table().rows(), 2);
}

TEST_F(LSectWindowTest, CtrlEnterOnShowExportsTheTable) {
    core::writeStatementRange(folder, {QStringLiteral("01-000"), QStringLiteral("01-500")});
    auto w = open();
    const QString file = folder + "DrainLSect01-000TO01-500.csv";
    dialogs().expectMessage("File " + file + " is Generated.");
    w->cmdShow_KeyPress(10);
    const QStringList lines = files::readLines(file);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "\"Name of Work : Road A to B\"");
    EXPECT_EQ(lines[1], "Chn.,GRL,FRL,Ht.Emb,Dt.Cut,Dist.,G-Dep,");
    EXPECT_EQ(lines[2], "01-000,305,305.3,0.300,--,0,,");
}

TEST_F(LSectWindowTest, DrawAsksForANameOfWorkAndDrawsIntoTheLSectionDrawing) {
    main.name = QStringLiteral("Type the name of work");
    auto w = open();
    dialogs().expectMessage(kNameOfWorkQuestion, ui::Answer::Yes, kNameOfWorkTitle);
    dialogs().expectInput(kNameOfWorkPrompt, QStringLiteral("Road C to D"));
    w->cmdDrawLSect_Click();
    EXPECT_EQ(main.name, "Road C to D");
    EXPECT_EQ(stored("SELECT dddd FROM Dddd ORDER BY rowid").value(0), "Road C to D");

    const auto back = cad::Document::open(folder + "LRod.dxf");
    EXPECT_NE(back->Layers().find(QStringLiteral("G-01-000-01-500")), nullptr);
    bool title = false;
    for (const auto& e : back->ModelSpace())
        if (e->kind() == cad::EntityKind::Text && static_cast<const cad::Text*>(e.get())->TextString() == "L-SECTION")
            title = true;
    EXPECT_TRUE(title);

    // A second sheet: the layer name takes an "X" and the box keeps it.
    w->cmdDrawLSect_Click();
    EXPECT_EQ(w->txtPLName->text(), "G-01-000-01-500X");
}

TEST_F(LSectWindowTest, PartWiseEachPartIsShownFromTheProjectAndDrawn) {
    auto w = open();
    w->chkKmwise->click();
    w->cboPart->setCurrentText(QStringLiteral("500"));
    // The second part would hold one section only: it is told, the first is drawn.
    dialogs().expectMessage("These parts were not drawn:\n01-500 to 01-500: First Press Show Butten..");
    w->cmdDrawLSect_Click();
    EXPECT_EQ(w->cboFrChn->currentText(), "01-500");   // the range and table of the last part
    EXPECT_EQ(w->table().rows(), 2);
    const auto back = cad::Document::open(folder + "LRod.dxf");
    EXPECT_NE(back->Layers().find(QStringLiteral("G-00-950-01-500")), nullptr);
}

TEST_F(LSectWindowTest, WithoutTheLSectionDrawingNothingIsDrawn) {
    cad::Application::instance().Documents().CloseAll();
    QFile::remove(folder + "LRod.dxf");
    auto w = open();
    dialogs().expectMessage("LRod.dxf drawing file is not found in the specific project directory");
    w->cmdDrawLSect_Click();
    EXPECT_FALSE(QFile::exists(folder + "LRod.dxf"));
}

TEST_F(LSectWindowTest, TheGradeLineWindowOpensAndTheTableIsRebuiltAfterIt) {
    auto w = open();
    dialogs().expectModal("frmDrain");
    w->cmdFRL_KeyPress(10);
    EXPECT_FALSE(w->changedSections());   // nothing attached
    dialogs().expectModal("frmFRL5", [&](QWidget& window) {
        auto& grade = static_cast<levels::frmFRL5&>(window);
        exec("INSERT INTO FRL (chn, sLp, FRL) VALUES ('01-000', 0, 310), ('01-500', 0, 312)");
        grade.cmdAttach_Click();
        return 0;
    });
    w->cmdFRL_Click();
    EXPECT_EQ(w->table().text(6, col::FRL), "311");
    EXPECT_EQ(w->lblMx->text(), "313.000");
    EXPECT_TRUE(w->changedSections());   // the main window loads its section again
    dialogs().expectModal("frmDrain");
    w->cmdDrainage_Click();
}

// Close pressed in the grade-line window shows the table again from the
// project: before its first read the grade-line window is off the screen and
// the area it uncovered drawn, every read runs under the wait cursor, and the
// cursor is gone afterwards, also before the message of a table that cannot
// be shown.
TEST_F(LSectWindowTest, ClosingTheGradeLineWindowShowsTheTableAgainUnderTheWaitCursor) {
    auto w = open();
    testsupport::UserKeys keys(w.get());
    const struct {
        const char* change;    // made while the grade-line window is open
        const char* frl;       // 01-250's formation level in the table after it
        QString message;       // the refusal of the table after it
    } cases[] = {
        {"UPDATE LSect SET FRL = 311 WHERE chn = '01-250'", "311", {}},
        {"UPDATE LSect SET Grl = 0, FRL = 0", "311", kAllLevelsZero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        testsupport::Uncovered uncovered(w.get());
        QPointer<QWidget> grade;
        bool closed = false;
        dialogs().clearLog();
        dialogs().expectModal("frmFRL5", [&](QWidget& window) {
            grade = &window;
            uncovered.watch(&window);
            exec(QString::fromLatin1(c.change));
            testsupport::UserKeys(&window).press(static_cast<levels::frmFRL5&>(window).cmdExit, Qt::Key_Space);
            closed = true;
            return 0;
        });
        if (!c.message.isEmpty()) dialogs().expectMessage(c.message);
        int reads = 0, waiting = 0, gone = 0, drawn = 0;
        {
            testsupport::StatementWatch watch(db(), [&](const QString&) {
                if (!closed) return;
                ++reads;
                if (testsupport::underWaitCursor()) ++waiting;
                if (!grade || !grade->isVisible()) ++gone;
                if (uncovered.handled) ++drawn;
            });
            keys.press(w->cmdFRL, Qt::Key_Space);
        }
        EXPECT_TRUE(uncovered.sent);
        EXPECT_GT(reads, 0);
        EXPECT_EQ(waiting, reads);
        EXPECT_EQ(gone, reads);
        EXPECT_EQ(drawn, reads);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        for (const auto& shown : dialogs().log()) EXPECT_FALSE(shown.waitCursor) << shown.text.toStdString();
        EXPECT_EQ(w->table().text(6, col::FRL), c.frl);
    }
}

// A window made and never shown (its table read for another window, as the
// preview viewer does) lets the wait cursor go once the program is back at
// its event loop; one made and destroyed at once leaves none. (A window
// shown at once keeps it until it is up: MainWindowTest.)
TEST_F(LSectWindowTest, AWindowNeverShownLeavesNoWaitCursor) {
    {
        frmLSect w(db(), main);
        EXPECT_EQ(w.table().rows(), 12);
        QCoreApplication::processEvents();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    { frmLSect w(db(), main); }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LSectWindowTest, TheRightButtonOnTheTableOpensThePreview) {
    auto w = open();
    w->MSFGS_MouseUp(1, 0, 0, 0);   // the left button: nothing
    dialogs().expectModal("frmPrvLSect", [](QWidget& window) {
        auto& preview = static_cast<frmPrvLSect&>(window);
        EXPECT_EQ(preview.windowTitle(), "LSection Preview");
        EXPECT_FALSE(preview.pic->sheet().lines.empty());
        EXPECT_EQ(preview.pic->sheet().points.size(), 11u);
        return 0;
    });
    w->MSFGS_MouseUp(2, 0, 0, 0);
}

} // namespace
} // namespace lsecttest
