// The horizontal-curve window (the register kept in line with the plan, the
// record buttons, New, Edit and Save, Calculate and the Design Table hand-off),
// the setting-out table window and the design tables window.
#include "PlanWindowFixture.h"
#include "plan/frmDesign.h"
#include "plan/frmHCurDsTable.h"
#include "plan/frmHorCurve.h"
#include "platform/files/TextFile.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/GridView.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plantest {
namespace {

// A character typed into a box, through its key filter.
void type(QLineEdit* box, const QString& text) {
    // Each character is sent as a key press whose key code is 0 and whose text is the character,
    // so the box's key filter decides whether it is typed.
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
}

class CurveWindow : public PlanWindowFixture {
protected:
    void SetUp() override {
        PlanWindowFixture::SetUp();
        // Five apexes leave three intermediate ones (00-250, 00-520 and 00-900), so opening the
        // window makes three curves.
        addApexes({{"00-000", 45}, {"00-250", 80.5}, {"00-520", 30.25}, {"00-900", 350}, {"01-200", 10}});
    }
    // Each call builds a fresh window on the same database and state; opening brings the register
    // in line with the plan.
    std::unique_ptr<plan::frmHorCurve> open() { return std::make_unique<plan::frmHorCurve>(db(), state); }
    // HCur as "CNo Apex Rads" lines in curve-number order.
    QStringList curves() {
        QStringList out;
        db::Recordset rs = db().OpenQuery("SELECT CNo, Apex, Rads FROM HCur ORDER BY CNo");
        while (!rs.Eof()) {
            out << rs.Value(u"CNo").toString() + u' ' + rs.Value(u"Apex").toString() + u' ' +
                       rs.Value(u"Rads").toString();
            rs.MoveNext();
        }
        rs.Close();
        return out;
    }
    // Gives a null QVariant when no curve has that number.
    QVariant stored(int cno, const char* field) {
        db::Recordset rs = db().OpenQuery(QStringLiteral("SELECT %1 FROM HCur WHERE CNo = ?").arg(field), {cno});
        const QVariant v = rs.Eof() ? QVariant() : rs.Fields(0).Value();
        rs.Close();
        return v;
    }
};

TEST_F(CurveWindow, OpeningKeepsTheRegisterInLineWithThePlanAndTheButtonsMove) {
    auto w = open();
    EXPECT_EQ(curves(), QStringList({"1 00-250 100", "2 00-520 100", "3 00-900 100"}));
    // The first curve, in browse mode: its bearings are the apex's F.B. and B.B.
    EXPECT_EQ(w->txtCNo->text(), "1");
    EXPECT_EQ(w->txtApexChn->text(), "00-250");
    EXPECT_EQ(w->txtFB1->text(), "80.5");
    // B.B. is the previous apex's F.B. turned round, 45 + 180 = 225, and the angle is |180 - |80.5
    // - 225|| = 35.5.
    EXPECT_EQ(w->txtFB2->text(), "225");
    EXPECT_EQ(w->lblAngle->text(), "35.5");
    EXPECT_EQ(w->txtV->text(), "60");
    EXPECT_FALSE(w->editMode());
    EXPECT_TRUE(w->cmdCal->isHidden());
    EXPECT_FALSE(w->txtRadius->isEnabled());

    // The record buttons as used here: 0 first, 1 previous, 2 next and 3 last.
    dialogs().expectMessage("This is First Record..");
    w->cmdRec_Click(1);
    w->cmdRec_Click(1);   // before the first: one forward again
    EXPECT_EQ(w->txtCNo->text(), "1");
    w->cmdRec_Click(3);
    EXPECT_EQ(w->txtApexChn->text(), "00-900");
    dialogs().expectMessage("This is Last Record..");
    w->cmdRec_Click(2);
    w->cmdRec_Click(0);
    EXPECT_EQ(w->txtCNo->text(), "1");

    // A changed bearing reaches the curve at the next opening; nothing is added.
    exec("UPDATE Plan SET FB = 90 WHERE chn = '00-250'");
    // The stored radius is changed too, to show that reopening keeps it while refreshing the
    // bearing.
    exec("UPDATE HCur SET Rads = 250 WHERE CNo = 1");
    w = open();
    EXPECT_EQ(curves(), QStringList({"1 00-250 250", "2 00-520 100", "3 00-900 100"}));
    EXPECT_EQ(w->txtFB1->text(), "90");
}

TEST_F(CurveWindow, AnEmptyRegisterHasNoRecordsToMoveTo) {
    // With only the end apexes left there is no curve, so each of the four buttons reports that
    // there are no records.
    exec("DELETE FROM Plan WHERE chn IN ('00-250', '00-520', '00-900')");
    auto w = open();
    EXPECT_TRUE(curves().isEmpty());
    EXPECT_EQ(w->txtCNo->text(), "");
    for (int i = 0; i < 4; ++i) {
        dialogs().expectMessage("There is no Records...");
        w->cmdRec_Click(i);
    }
}

TEST_F(CurveWindow, NewCalculateSaveAndEdit) {
    open();
    // The window opened first fills the register; renumbering curve 3 as 5 then shows that New
    // takes the highest number plus one (6), not the count plus one (4).
    exec("UPDATE HCur SET CNo = 5 WHERE CNo = 3");
    auto w = open();
    w->cmdNew_Click();   // curves 1, 2 and 5: the new one is 6
    EXPECT_TRUE(w->editMode());
    EXPECT_EQ(w->txtCNo->text(), "6");
    EXPECT_FALSE(w->cmdCal->isHidden());
    w->txtRadius->setText("300");
    w->txtFB1->setText("45");
    w->txtFB2->setText("265");
    // With the apex chainage cleared, Calculate chooses the first whole kilometre beyond Ts
    // 122.287.
    w->txtApexChn->clear();
    w->cmdCal_Click();
    EXPECT_EQ(w->lblTs->text(), "122.287");
    EXPECT_EQ(w->lblLc->text(), "183.315");
    EXPECT_EQ(w->txtApexChn->text(), "01-000");
    EXPECT_FALSE(w->cmdDesign->isHidden());
    w->cmdSave_Click();
    EXPECT_FALSE(w->editMode());
    EXPECT_EQ(curves(), QStringList({"1 00-250 100", "2 00-520 100", "5 00-900 100", "6 01-000 300"}));
    // Save stores the calculated Ts and SC (1000 - 122.287).
    EXPECT_DOUBLE_EQ(stored(6, "tS").toDouble(), 122.287);
    EXPECT_DOUBLE_EQ(stored(6, "Chn1").toDouble(), 877.713);
    EXPECT_TRUE(stored(6, "Delt").isNull());   // Save does not write the deflection

    // The Edit and Save that follow change only the curve shown, curve 1.
    w->cmdRec_Click(0);
    w->cmdEdit_Click();
    w->txtRadius->setText("150");
    w->cmdSave_Click();
    EXPECT_EQ(curves(), QStringList({"1 00-250 150", "2 00-520 100", "5 00-900 100", "6 01-000 300"}));
}

TEST_F(CurveWindow, AFailedSaveOfANewCurveStaysNewAndStoresNothing) {
    auto w = open();
    w->cmdNew_Click();
    // Sixty characters do not fit the field, so the Save fails with the message, stays in edit
    // mode and adds nothing.
    w->txtApexChn->setText(QString(60, u'9'));   // longer than the field
    dialogs().expectMessage("field is too small");
    w->cmdSave_Click();
    EXPECT_TRUE(w->editMode());
    EXPECT_EQ(curves().size(), 3);
    w->txtApexChn->setText("01-100");
    w->cmdSave_Click();   // added, not written over the curve shown before New
    EXPECT_EQ(curves(), QStringList({"1 00-250 100", "2 00-520 100", "3 00-900 100", "4 01-100 100"}));
}

TEST_F(CurveWindow, DesignTableHandsTheLastCalculatedCurveOver) {
    // The carriageway template is mirrored, so its one 3.5 m width gives the road width 7 that
    // Form_Activate shows, with camber 2.5.
    plan::hooks().carriageway = [] {
        plan::CarriagewayTemplate t;
        t.chkMirror = true;
        t.txtCamWt[0] = "3.5";
        t.txtCrgCam0 = "2.5";
        return t;
    };
    auto w = open();
    w->Form_Activate();
    EXPECT_EQ(w->txtRW->text(), "7");
    EXPECT_EQ(w->txtNCam->text(), "2.5");
    w->cmdEdit_Click();
    w->txtRadius->setText("250");
    w->txtV->setText("80");
    w->txtFB1->setText("30");
    w->txtFB2->setText("240");
    w->cmdCal_Click();
    ASSERT_FALSE(w->cmdDesign->isHidden());
    // Chord 45.518 = 2 × 250 × sin(10.446° / 2). B.B. here shows B1 (30), and the layer name is
    // "HC-" plus the apex chainage; returning 0 closes the modal window.
    dialogs().expectModal("frmHCurDsTable", [](QWidget& window) {
        auto& t = static_cast<plan::frmHCurDsTable&>(window);
        EXPECT_EQ(t.lblRadius->text(), "250");
        EXPECT_EQ(t.lblLc->text(), "45.581");
        EXPECT_EQ(t.lblSElev->text(), "7");
        EXPECT_EQ(t.lblJiva->text(), "45.518");
        EXPECT_EQ(t.lblRW->text(), "7");
        EXPECT_EQ(t.lblNorCamber->text(), "2.5");
        EXPECT_EQ(t.lblBB->text(), "30");
        EXPECT_EQ(t.txtLyr->text(), "HC-00-250");
        return 0;
    });
    w->cmdDesign_Click();

    // A bad radius, or a move to another curve, hides the button until the
    // next Calculate.
    w->txtRadius->setText("9");
    dialogs().expectMessage("Radius is invalid...");
    w->cmdCal_Click();
    EXPECT_TRUE(w->cmdDesign->isHidden());
    w->txtRadius->setText("250");
    w->cmdCal_Click();
    EXPECT_FALSE(w->cmdDesign->isHidden());
    // After Cancel, moving to another record hides Design Table even though the last Calculate
    // succeeded.
    w->cmdCancel_Click();
    w->cmdRec_Click(2);
    EXPECT_TRUE(w->cmdDesign->isHidden());
}

TEST_F(CurveWindow, NumberBoxesTakeDigitsAndOnePoint) {
    auto w = open();
    w->cmdEdit_Click();
    w->txtRadius->setText("12.5");
    w->txtRadius->end(false);
    // At the end of "12.5", a second point, a letter and a minus sign are refused; only the 7 is
    // typed.
    type(w->txtRadius, ".a-7");
    EXPECT_EQ(w->txtRadius->text(), "12.57");
    w->txtFB1->clear();
    // A point may start an empty number box.
    type(w->txtFB1, ".5");
    EXPECT_EQ(w->txtFB1->text(), ".5");
    w->txtApexChn->clear();
    type(w->txtApexChn, "01-2");   // no filter
    EXPECT_EQ(w->txtApexChn->text(), "01-2");
}

class SettingOutWindow : public PlanWindowFixture {
protected:
    std::unique_ptr<plan::frmHCurDsTable> open() {
        plan::DesignTableLabels d;
        d.lblRadius = "200";
        d.lblLs = "50";
        d.lblLc = "101.5";
        d.lblSElev = "7";
        d.lblNorCamber = "2.5";
        d.lblRW = "7.5";
        d.lblJiva = "100";
        d.lblSC = "877.713";
        d.lblEC = "1122.287";
        d.lblBB = "180";
        d.lblFB = "330";
        // The first curve text, the apex chainage, names the layer "HC-00-520".
        const plan::CurveTexts k{"00-520", "0.521", "50", "10.075", "7.162", "25.676", "25", "30"};
        return std::make_unique<plan::frmHCurDsTable>(d, k, state);
    }
};

TEST_F(SettingOutWindow, DesignExportAndDrawOnAFreshLayer) {
    auto w = open();
    EXPECT_EQ(w->txtLyr->text(), "HC-00-520");
    w->cboCurInterval->setEditText("0");
    w->cmdDesign_Click();
    // An interval of 0 is replaced by 5 and written back as "5.00". With Ls 50, rows 5 to 50, the
    // repeated end and the header make 12 rows.
    EXPECT_EQ(w->cboCurInterval->currentText(), "5.00");
    EXPECT_EQ(w->transitionGrid().rows(), 12);
    w->cboCurInterval->setEditText("10");
    w->cmdDesign_Click();
    // At 10 m: five rows, the repeated end and the header make 7.
    EXPECT_EQ(w->transitionGrid().rows(), 7);
    EXPECT_EQ(w->circularGrid().rows(), 13);

    // folder is the fixture's project folder, where the export writes the file.
    dialogs().expectMessage(folder + "HC-00-520.csv File is Created");
    w->cmdExport_Click();
    const QStringList lines = files::readLines(folder + "HC-00-520.csv");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), "Apex Chainage,,,,00-520");
    EXPECT_TRUE(lines.contains("1,10,0.017,-0.6,7.62"));

    w->cmdDraw_Click();
    // The second Draw finds HC-00-520 in use and draws on HC-00-520X, leaving the earlier layer
    // switched off.
    w->cmdDraw_Click();
    EXPECT_EQ(w->txtLyr->text(), "HC-00-520X");
    cad::Document& d = lrod();
    ASSERT_NE(d.Layers().find("HC-00-520"), nullptr);
    EXPECT_FALSE(d.Layers().find("HC-00-520")->LayerOn());
    int points = 0;
    for (const auto& e : d.ModelSpace())
        points += e->kind() == cad::EntityKind::Point && e->Layer() == "HC-00-520X";
    EXPECT_EQ(points, 11);   // every arc row but the chord's far end

    // One F12 in the chord grid sets the transition grid's font size to 9.75.
    w->MSFG->sendKey(ui::key::F12);
    EXPECT_EQ(w->transitionGrid().fontSize(), 9.75f);
}

TEST_F(SettingOutWindow, DrawStopsWhenThePlanDrawingCannotBeOpened) {
    // Without LRod.dxf, Draw stops with the message and leaves the layer name unchanged.
    QFile::remove(lrodPath());
    auto w = open();
    dialogs().expectMessage("LRod.dxf drawing file is not found in the specific project directory");
    w->cmdDraw_Click();
    EXPECT_EQ(w->txtLyr->text(), "HC-00-520");
}

TEST(DesignTablesWindow, SuperelevationAndTheSpeedTable) {
    testsupport::ScopedDialogs dialogs;
    plan::frmDesign w;
    w.txtV->setText("80");
    w.txtR->setText("400");
    w.cmdCal_Click();
    EXPECT_EQ(w.txte->text(), "7.111");
    QFocusEvent out(QEvent::FocusOut);
    // Leaving the radius box recalculates the result as a ratio: 6400 / 90000 = 0.071.
    QApplication::sendEvent(w.txtR, &out);
    EXPECT_EQ(w.txte->text(), "0.071");

    ui::GridModel& speeds = w.MSFG->model();
    speeds.setCurrent(1, 2);   // "1. NH & SH", "Ruling", "Plain"
    // The click copies only the cell's speed into the speed box and does not recalculate.
    w.MSFG_Click();
    EXPECT_EQ(w.txtV->text(), "100");
    EXPECT_EQ(w.txte->text(), "0.071");   // nothing recalculated
    for (int i = 0; i < 3; ++i) w.MSFG->sendKey(ui::key::F12);
    EXPECT_EQ(speeds.fontSize(), 8.25f);

    // Opened from the main window, the design tables window is shown modeless, so it is closed by
    // hand below and does not outlive the test.
    plan::openDesignTables(nullptr, false);   // from the main window: not modal
    ASSERT_EQ(dialogs->modelessShown().size(), 1);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmDesign" && top != &w) top->close();   // deletes itself
}

} // namespace
} // namespace plantest
