// New, Edit and Cancel; the Check command's input tests; Cal; the grid's row
// commands; the settings frame; the panel's widgets and key filters.
#include "EditorFixture.h"

#include "platform/files/TextFile.h"
#include "xsection/edit/SettingsFrame.h"
#include "xsection/edit/TemplateKeys.h"
#include "xsection/edit/TemplatePanelView.h"

#include "platform/widgets/GridView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QAction>
#include <QApplication>
#include <QVBoxLayout>
#include <QKeyEvent>

namespace edittest {
namespace {

using design::gc::Grl;
using design::gc::Offset;
using design::gc::Side;

// Runs on the fixture's default data: six listed chainages, the last of them 00-100.
class Cycle : public EditorFixture {};

// Types the characters into a widget as key presses.
void typeInto(QWidget* w, const QString& text) {
    // Letters and digits have Qt::Key codes equal to their uppercase character codes, so the key
    // comes from c.toUpper(), while the event text keeps the character as typed. The '.' needs
    // Key_Period spelled out. Each character is sent straight to the widget as a press and a
    // release.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c == u'.' ? Qt::Key_Period : Qt::Key(c.toUpper().unicode()), Qt::NoModifier,
                        QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// ---- New, Edit, Cancel -----------------------------------------------------------------------

TEST_F(Cycle, NewProposesTheNextChainage) {
    // New enters edit mode in both the editor and the shared state, disables the chainage list so
    // no other section is loaded, and proposes the last chainage plus the increment in cboCIncr.
    ed->cmdNew_Click();
    EXPECT_TRUE(ed->EdtMode);
    EXPECT_TRUE(state.editing);
    EXPECT_EQ(ed->tpl.txtChn, QStringLiteral("00-125"));   // last 00-100 + 25
    EXPECT_EQ(ed->grid.rows(), 2);
    EXPECT_FALSE(ed->locked);
    EXPECT_FALSE(ed->lstChn->isEnabled());
    ed->cmdCancel_Click();
    state.values.cboCIncr = QStringLiteral("-25");
    ed->cmdNew_Click();
    EXPECT_EQ(ed->tpl.txtChn, QStringLiteral("00-000"));   // below the first: the zero chainage
}

// With LSect emptied and the list refilled there is no last chainage, so New starts from 00-000.
TEST_F(Cycle, NewInAnEmptyProject) {
    exec(QStringLiteral("DELETE FROM LSect"));
    ed->fillList();
    ed->cmdNew_Click();
    EXPECT_EQ(ed->tpl.txtChn, QStringLiteral("00-000"));
}

// Check adds computed rows and unSaved makes New ask first. Answering Cancel keeps 00-020 loaded
// with the grid as it was.
TEST_F(Cycle, NewAsksBeforeDroppingChangesAndCanKeepTheOffsets) {
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    ed->cmdChk_Click();
    ed->env.unSaved = true;
    dialogs().expectMessage(QStringLiteral("Are You sure to See another Chainage???"), ui::Answer::Cancel);
    ed->cmdNew_Click();
    EXPECT_EQ(ed->tpl.txtChn, QStringLiteral("00-020"));
    // With chkNewSame set, New keeps the reading rows but not the computed ones that Check added.
    ed->opts.chkNewSame = true;
    int readings = 0;   // the rows New keeps: all but the coloured ones the check put in
    // Row 0 is skipped both here and by rows() − 1 below, so both sides of the comparison count
    // the same rows.
    for (int r = 1; r < ed->grid.rows(); ++r)
        if (!design::isComputed(ed->grid, r)) ++readings;
    dialogs().expectMessage(QStringLiteral("Are You sure to See another Chainage???"), ui::Answer::Yes);
    ed->cmdNew_Click();
    // The computed rows are gone; sides and offsets stay, levels are emptied.
    EXPECT_EQ(ed->grid.rows() - 1, readings);
    EXPECT_EQ(ed->grid.text(2, Side), QStringLiteral("Left"));
    EXPECT_FALSE(ed->grid.text(2, Offset).isEmpty());
    EXPECT_TRUE(ed->grid.text(2, Grl).isEmpty());
    // The cursor lands on the level column of the first data row, ready for the first level to be
    // typed.
    EXPECT_EQ(ed->grid.row(), 1);
    EXPECT_EQ(ed->grid.col(), Grl);
}

TEST_F(Cycle, EditRefusesAnUnnamedOrLockedSection) {
    // With nothing loaded, Edit only warns and stays out of edit mode.
    dialogs().expectMessage(QStringLiteral("1st Select Chainage which you want to EDIT..."));
    ed->cmdEdit_Click();
    EXPECT_FALSE(ed->EdtMode);
    exec(QStringLiteral("UPDATE LSect SET Lok = 1 WHERE chn = '00-040'"));
    load(QStringLiteral("00-040"));
    EXPECT_TRUE(ed->locked);
    // A locked section is drawn with foreground colour value 255, and Edit refuses it.
    EXPECT_EQ(ed->grid.gridForeColour(), 255u);
    dialogs().expectMessage(QStringLiteral("This Chainage is Locked.. Please unloak to EDIT.."));
    ed->cmdEdit_Click();
    EXPECT_FALSE(ed->EdtMode);
    // imgLock_Click unlocks both the editor and the stored LSect row, after which Edit opens the
    // section.
    ed->imgLock_Click();
    EXPECT_FALSE(ed->locked);
    EXPECT_FALSE(lsect(QStringLiteral("00-040"), fld::LSect::Lok).toBool());
    ed->cmdEdit_Click();
    EXPECT_TRUE(ed->EdtMode);
    EXPECT_TRUE(ed->EdtOpen);
    EXPECT_EQ(ed->CurSide, u'R');   // the last row is a right reading
}

// cmdEdit_MouseUp with button code 4, which this test treats as the middle button, runs Check and
// then saves. Saving over the stored row asks first, and the stored chk becomes true.
TEST_F(Cycle, MiddleButtonOnEditChecksAndSavesButNotALockedSection) {
    exec(QStringLiteral("UPDATE LSect SET chk = 0 WHERE chn = '00-020'"));
    load(QStringLiteral("00-020"));
    dialogs().expectMessage(QStringLiteral("Chainage is allready exists! Do you want to overwrite?"), ui::Answer::Yes,
                            QStringLiteral("Verify"));
    ed->cmdEdit_MouseUp(4);
    EXPECT_TRUE(lsect(QStringLiteral("00-020"), fld::LSect::chk).toBool());

    // For a locked section the same button stops at the lock message: the readings, chk and the
    // LfA of 7 all stay as stored.
    exec(QStringLiteral("UPDATE LSect SET Lok = 1, chk = 0, LfA = 7 WHERE chn = '00-040'"));
    load(QStringLiteral("00-040"));
    const QStringList readings = readingsOf(QStringLiteral("00-040"));
    dialogs().expectMessage(QStringLiteral("This Chainage is Locked.. Please unloak to EDIT.."));
    ed->cmdEdit_MouseUp(4);
    EXPECT_EQ(readingsOf(QStringLiteral("00-040")), readings);
    EXPECT_FALSE(lsect(QStringLiteral("00-040"), fld::LSect::chk).toBool());
    EXPECT_EQ(lsect(QStringLiteral("00-040"), fld::LSect::LfA).toDouble(), 7);
}

// Cancel leaves edit mode and re-enables the list but does not reload, so the typed 55 stays in
// the grid.
TEST_F(Cycle, CancelKeepsWhatWasTyped) {
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    ed->grid.setText(2, Grl, QStringLiteral("55"));
    ed->env.unSaved = true;
    ed->cmdCancel_Click();
    EXPECT_FALSE(ed->EdtMode);
    EXPECT_TRUE(ed->lstChn->isEnabled());
    EXPECT_EQ(ed->grid.text(2, Grl), QStringLiteral("55"));
    // unSaved is still set, so loading another chainage asks first; answering No keeps 00-020
    // loaded.
    dialogs().expectMessage(QStringLiteral("Are You sure to See another Chainage???"), ui::Answer::No);
    load(QStringLiteral("00-040"));
    // The list is not loaded from while a section is being edited.
    ed->cmdEdit_Click();
    ed->list.setCurrent(ed->list.indexOf(QStringLiteral("00-060")));
    ed->DoubleClick();
    EXPECT_EQ(ed->tpl.txtChn, QStringLiteral("00-020"));
}

// ---- Check and Cal ------------------------------------------------------------------------------

TEST_F(Cycle, CheckTestsTheTemplateInOrder) {
    // Each case breaks one template input, expects exactly the message for it, and is undone
    // before the next case, so each message is the first refusal Check reaches with only that
    // input wrong.
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    design::TemplatePanel& t = ed->tpl;
    const struct {
        std::function<void()> change;
        const char* message;
    } cases[] = {
        {[&] { t.setText(t.cboFill[0], QStringLiteral("0.0"), "cboFill", 0); }, "1st Fill the Filling Slope..."},
        {[&] { t.setText(t.cboCut[1], QString(), "cboCut", 1); }, "1st Fill the CUTTING Slope..."},
        {[&] { t.setText(t.txtGSlp[0], QStringLiteral("0"), "txtGSlp", 0); }, "1st Fill the Gutter Inner Slope..."},
        {[&] { t.setText(t.txtLW, QString(), "txtLW"); }, "Left road width is not valid or zero"},
        {[&] {
             t.setChkExCamWt(true);
             t.setTxtExCamWt(0, QStringLiteral("4"));
             t.setTxtCamWt(0, QStringLiteral("3.5"));
         },
         "Your Existing Left CarriageWay 4m. is grater then New CarriageWay Width 3.5m.....Check It!!!"},
        {[&] { t.setTxtCamWt(0, QStringLiteral("7")); }, "Your Left CarriageWay 7m. is greator then Left Formation Width 6m..."},
        {[&] {
             t.setText(t.txtInvLvl[0], QStringLiteral("40"), "txtInvLvl", 0);
             ed->grid.setText(1, design::gc::Frl, QStringLiteral("100.5"));
         },
         "Your Frl is 100.5 & Left Drainage Inverted level is 40, So Check it..."},
    };
    for (const auto& c : cases) {
        // A copy of the panel's values taken before the change. txtLW and the existing-width
        // switch are put back from constants instead of from this copy.
        const design::TemplatePanel saved = t;
        c.change();
        dialogs().expectMessage(QString::fromLatin1(c.message));
        ed->cmdChk_Click();
        // put the template back for the next case
        for (int i = 0; i < 2; ++i) {
            t.setText(t.cboFill[i], saved.cboFill[i], "cboFill", i);
            t.setText(t.cboCut[i], saved.cboCut[i], "cboCut", i);
            t.setText(t.txtGSlp[i], saved.txtGSlp[i], "txtGSlp", i);
            t.setText(t.txtInvLvl[i], saved.txtInvLvl[i], "txtInvLvl", i);
            t.setTxtCamWt(i, saved.txtCamWt[i]);
        }
        t.setChkExCamWt(false);
        // 6 is the formation width quoted in the camber-width message above.
        t.setText(t.txtLW, QStringLiteral("6"), "txtLW");
    }
    EXPECT_TRUE(ed->env.chkMsg.isEmpty());
}

// In a batch run the refusal is not shown as a message. It goes to addNote and to Grr.grr in the
// project folder, each line prefixed with the chainage, and batchErr is set.
TEST_F(Cycle, CheckInABatchRunLogsWithTheChainage) {
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    ed->env.batchRun = true;
    QStringList notes;
    ed->env.addNote = [&](const QString& line) { notes << line; };
    ed->tpl.setText(ed->tpl.txtRW, QStringLiteral("0"), "txtRW");
    ed->cmdChk_Click();
    EXPECT_EQ(notes, QStringList{"00-020 Right road width is not valid or zero"});
    EXPECT_TRUE(ed->env.batchErr);
    EXPECT_EQ(files::readLines(folder + QStringLiteral("Grr.grr")),
              QStringList{"00-020 Right road width is not valid or zero"});
}

TEST_F(Cycle, CheckWithATotalWidthSplitsItAndMirrorCopiesTheLeft) {
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    design::TemplatePanel& t = ed->tpl;
    // In total-width mode, Check splits txtTW evenly: 13 / 2 = 6.5 for each side.
    t.setWidthMode(design::WidthMode::Total);
    t.setText(t.txtTW, QStringLiteral("13"), "txtTW");
    t.txtCrgCam[1] = QStringLiteral("9");   // hidden under Mirror
    ed->cmdChk_Click();
    EXPECT_EQ(t.txtLW, QStringLiteral("6.5"));
    EXPECT_EQ(t.txtRW, QStringLiteral("6.5"));
    // With Mirror on, Check overwrites the right value with the left one, and a passing Check
    // clears CalOnly.
    EXPECT_EQ(t.txtCrgCam[1], t.txtCrgCam[0]);
    EXPECT_FALSE(ed->CalOnly);
}

TEST_F(Cycle, CalFillsBlankLevelsAndMarksTheAreasAsCal) {
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    // Row 3's level is blanked for Cal to fill. A successful Cal sets CalOnly and puts the Cal
    // label text into lblFT.
    ed->grid.setText(3, Grl, QString());
    EXPECT_TRUE(ed->cmdCal_Click());
    EXPECT_FALSE(ed->grid.text(3, Grl).isEmpty());
    EXPECT_TRUE(ed->CalOnly);
    EXPECT_EQ(ed->lblFT->text(), ed->labels.lblFT);
}

// Single precision tops out near 3.4E+38, so 1E+39 cannot be held. Cal shows an error ending in ",
// Overflow", returns false and still leaves the grid shown.
TEST_F(Cycle, CalTellsALevelItCannotFill) {
    // A bound beyond the Single range: the blank level between cannot be held.
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    ed->grid.setText(2, Grl, QStringLiteral("1E+39"));
    ed->grid.setText(3, Grl, QString());
    // Only part of the message text is given here; its ending is checked from the dialog's last
    // message below.
    dialogs().expectMessage(QStringLiteral("OrvaneMain-"));
    EXPECT_FALSE(ed->cmdCal_Click());
    EXPECT_TRUE(dialogs().lastMessage().endsWith(QStringLiteral(", Overflow")));
    EXPECT_TRUE(ed->CalOnly);
    EXPECT_TRUE(ed->grid.isVisible());
}

// CalOnly follows the last Check: false after it passes and true after it refuses. Saving after a
// refusal stores chk as false.
TEST_F(Cycle, RefusedCheckLeavesTheSectionUnchecked) {
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    EXPECT_TRUE(ed->cmdChk_Click());
    EXPECT_FALSE(ed->CalOnly);
    ed->tpl.setText(ed->tpl.txtLW, QStringLiteral("0"), "txtLW");
    dialogs().expectMessage(QStringLiteral("Left road width is not valid or zero"));
    EXPECT_FALSE(ed->cmdChk_Click());
    EXPECT_TRUE(ed->CalOnly);
    saveOver(ui::Answer::Yes);
    EXPECT_FALSE(lsect(QStringLiteral("00-020"), fld::LSect::chk).toBool());
}

// ---- grid rows ------------------------------------------------------------------------------------

TEST_F(Cycle, AddAndDeleteRows) {
    // Add Row at row 2 inserts a row with an empty offset there, pushes the old row 2 down to row
    // 3, moves the cursor to the Offset cell and marks the section unsaved.
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    ui::GridModel& g = ed->grid;
    const int rows = g.rows();
    const QString second = g.text(2, Offset);
    g.setCurrent(2, Grl);
    ed->cmdAddRow_Click();
    EXPECT_EQ(g.rows(), rows + 1);
    EXPECT_EQ(g.text(2, Side), QStringLiteral("Left"));
    EXPECT_TRUE(g.text(2, Offset).isEmpty());
    EXPECT_EQ(g.text(3, Offset), second);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), Offset);
    EXPECT_TRUE(ed->UnSaved());
    // On the first right reading after a left one, the new row is a left one.
    int firstRight = 2;
    while (!g.text(firstRight, Side).startsWith(u'R')) ++firstRight;
    g.setCurrent(firstRight, Grl);
    ed->cmdAddRow_Click();
    EXPECT_EQ(g.text(firstRight, Side), QStringLiteral("Left"));
    // Delete Row on that new row brings the right reading back to firstRight.
    ed->cmdDelRow_Click();
    EXPECT_TRUE(g.text(firstRight, Side).startsWith(u'R'));
    g.setCurrent(2, Grl);
    // Deleting the row added at 2 returns the grid to its original size and order.
    ed->cmdDelRow_Click();
    EXPECT_EQ(g.rows(), rows);
    EXPECT_EQ(g.text(2, Offset), second);
    // The centre row is never deleted; Add Row there puts a right reading beyond the formation.
    g.setCurrent(1, Grl);
    ed->cmdDelRow_Click();
    EXPECT_EQ(g.rows(), rows);
    // From the centre row the grid grows by two rows. The last row is the right reading at 7,
    // whose level is the centre level passed through Val and CStr.
    ed->cmdAddRow_Click();
    EXPECT_EQ(g.rows(), rows + 2);
    EXPECT_EQ(g.text(rows + 1, Side), QStringLiteral("Right"));
    EXPECT_EQ(g.text(rows + 1, Offset), QStringLiteral("7"));   // formation width 6 + 1
    EXPECT_EQ(g.text(rows + 1, Grl), vb::CStr(vb::Val(g.text(1, Grl))));
    // The last row deleted leaves the new last row current.
    g.setCurrent(g.rows() - 1, Grl);
    ed->cmdDelRow_Click();
    EXPECT_EQ(g.row(), g.rows() - 1);
}

// Check adds computed rows and Clear removes them all. A second Clear, with none left to remove,
// still leaves the grid shown.
TEST_F(Cycle, ClearTakesOutTheCheckedRows) {
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    ed->cmdChk_Click();
    auto computed = [&] {
        int n = 0;
        for (int r = 1; r < ed->grid.rows(); ++r) n += design::isComputed(ed->grid, r);
        return n;
    };
    ASSERT_GT(computed(), 0);
    ed->cmdClr_Click();
    EXPECT_EQ(computed(), 0);
    EXPECT_TRUE(ed->grid.isVisible());
    ed->cmdClr_Click();
    EXPECT_TRUE(ed->grid.isVisible());
}

// ---- settings frame -------------------------------------------------------------------------------

TEST_F(Cycle, SettingsFrame) {
    // Settings shows its frame in place of MSFG. OK hides the frame again and applies the round
    // step typed into cboRound, here 0.01.
    ed->mnuSettings_Click();
    EXPECT_FALSE(ed->settingsFrame->isHidden());
    EXPECT_TRUE(ed->MSFG->isHidden());
    ed->fraSet->cboRound->setEditText(QStringLiteral("0.01"));
    // Key code 7 on OK reveals the alignment check box and records it in alignmentShown; the frame
    // stays open until the click.
    int key = 7;
    ed->cmdOK_KeyPress(key);
    EXPECT_TRUE(ed->opts.alignmentShown);
    EXPECT_FALSE(ed->fraSet->chkAlignment->isHidden());
    ed->cmdOK_Click();
    EXPECT_TRUE(ed->settingsFrame->isHidden());
    EXPECT_FALSE(ed->MSFG->isHidden());
    EXPECT_FLOAT_EQ(ed->RndStep, 0.01f);

    // Colours: the spinners write the boxes; the box check refuses numbers beyond 0 to 256.
    ed->fraSet->UpDn[2]->setValue(7);
    EXPECT_EQ(state.values.txtCol[2], QStringLiteral("7"));
    // A spinner value of 0 is written as ByBlock rather than as a number.
    ed->fraSet->UpDn[3]->setValue(0);
    EXPECT_EQ(state.values.txtCol[3], QStringLiteral("ByBlock"));
    // cmdcolor sets the spinner-written boxes back to ByLayer.
    ed->cmdcolor_Click();
    EXPECT_EQ(state.values.txtCol[2], QStringLiteral("ByLayer"));
    EXPECT_EQ(state.values.txtCol[3], QStringLiteral("ByLayer"));
    // 257 is outside 0 to 256, so the box check warns and resets the box to ByLayer. 255.5 is
    // inside the range and is kept as typed, fraction included.
    state.values.txtCol[4] = QStringLiteral("257");
    dialogs().expectMessage(QStringLiteral("Color Number is Between 0 to 256 Only!!"));
    ed->txtCol_LostFocus(4);
    EXPECT_EQ(state.values.txtCol[4], QStringLiteral("ByLayer"));
    state.values.txtCol[4] = QStringLiteral("255.5");
    ed->txtCol_LostFocus(4);
    EXPECT_EQ(state.values.txtCol[4], QStringLiteral("255.5"));

    // Dashed lines exclude each other.
    EXPECT_TRUE(state.values.chkFLD);
    // Clicking one dashed-line box clears the other in the shared state.
    ed->fraSet->chkGLD->click();
    EXPECT_TRUE(state.values.chkGLD);
    EXPECT_FALSE(state.values.chkFLD);
    ed->fraSet->chkFLD->click();
    EXPECT_FALSE(state.values.chkGLD);
}

// Setting Work complete shows fWC and hides the slope frame FSlp; clearing it hides fWC again.
TEST_F(Cycle, WorkCompleteSwitchesTheFrames) {
    ed->cmdNew_Click();
    ed->panel->chkWC->click();
    EXPECT_TRUE(ed->tpl.chkWC);
    EXPECT_FALSE(ed->panel->fWC->isHidden());
    EXPECT_TRUE(ed->panel->FSlp->isHidden());
    ed->panel->chkWC->click();
    EXPECT_TRUE(ed->panel->fWC->isHidden());
}

// ---- panel widgets --------------------------------------------------------------------------------

TEST_F(Cycle, PanelWidgetsFollowTheLoadAndWriteEdits) {
    // The stored TKper 0, Mir '0' and Rem1 'T' come through the load as chkPer and chkMirror clear
    // and chkExCamWt set.
    exec(QStringLiteral("UPDATE LSect SET TKper = 0, Mir = '0', Rem1 = 'T' WHERE chn = '00-040'"));
    load(QStringLiteral("00-040"));
    edit::TemplatePanelView& p = *ed->panel;
    EXPECT_FALSE(p.chkPer->isChecked());
    EXPECT_FALSE(p.chkMirror->isChecked());
    EXPECT_TRUE(p.chkExCamWt->isChecked());
    EXPECT_EQ(p.txtLW->text(), ed->tpl.txtLW);
    EXPECT_FALSE(p.txtCamber[1]->isHidden());   // Mirror clear: the right boxes show
    EXPECT_FALSE(p.F4->isEnabled());            // outside edit mode
    ed->cmdEdit_Click();
    EXPECT_TRUE(p.F4->isEnabled());
    // In edit mode the camber height box is open for typing, while the carriageway camber box
    // stays disabled.
    EXPECT_TRUE(p.txtCamHt[0]->isEnabled());
    EXPECT_FALSE(p.txtCrgCam[0]->isEnabled());
    // Focus and a full selection make the typed text replace the box contents. The filter drops
    // the second '.' and the 'x', leaving 3.52, which also reaches the template.
    p.txtCamWt[0]->setFocus();
    p.txtCamWt[0]->selectAll();
    typeInto(p.txtCamWt[0], QStringLiteral("3.5.2x"));   // a second "." and letters are refused
    EXPECT_EQ(ed->tpl.txtCamWt[0], QStringLiteral("3.52"));
    // Mirror copies the left camber width to the right and hides the right box.
    p.chkMirror->click();
    EXPECT_TRUE(ed->tpl.chkMirror);
    EXPECT_EQ(ed->tpl.txtCamWt[1], QStringLiteral("3.52"));
    EXPECT_TRUE(p.txtCamWt[1]->isHidden());
    EXPECT_EQ(ed->txtChn->text(), QStringLiteral("00-040"));
}

TEST_F(Cycle, TemplateKeyFilters) {
    design::TemplatePanel& t = ed->tpl;
    t.txtCamHt[0] = QStringLiteral("0.09");
    // templateKeyPress returns the key to pass on, or 0 when it handled or refused the key. Here
    // '-' on a camber height flips its sign each time: 0.09 to -0.09 and back.
    EXPECT_EQ(edit::templateKeyPress(t, QStringLiteral("txtCamHt"), 0, '-'), 0);
    EXPECT_EQ(t.txtCamHt[0], QStringLiteral("-0.09"));
    EXPECT_EQ(edit::templateKeyPress(t, QStringLiteral("txtCamHt"), 0, '-'), 0);
    EXPECT_EQ(t.txtCamHt[0], QStringLiteral("0.09"));
    EXPECT_EQ(edit::templateKeyPress(t, QStringLiteral("txtCamHt"), 0, '.'), 0);   // it has one
    // txtWDrn refuses letters, while txtBoxLen has no filter and passes 'a' back unchanged.
    EXPECT_EQ(edit::templateKeyPress(t, QStringLiteral("txtWDrn"), 1, 'a'), 0);
    EXPECT_EQ(edit::templateKeyPress(t, QStringLiteral("txtBoxLen"), 0, 'a'), 'a');   // no filter
    t.txtLW = QStringLiteral("3.5");
    // '+' and '-' on a width box prompt for an amount: 3.5 + 0.5 = 4, and a cancelled prompt
    // (nullopt) leaves 4.
    dialogs().expectInput(QStringLiteral("Enter Value to add"), QStringLiteral("0.5"));
    EXPECT_EQ(edit::templateKeyPress(t, QStringLiteral("txtLW"), 0, '+'), 0);
    EXPECT_EQ(t.txtLW, QStringLiteral("4"));
    dialogs().expectInput(QStringLiteral("Enter Value to Substract"), std::nullopt);
    EXPECT_EQ(edit::templateKeyPress(t, QStringLiteral("txtLW"), 0, '-'), 0);
    EXPECT_EQ(t.txtLW, QStringLiteral("4"));
    // Both prompts are logged, each titled by its box: Formation Width for txtLW and Total
    // Formation Width for txtTW, where 7 − 1 = 6.
    ASSERT_EQ(dialogs().log().size(), 2u);
    EXPECT_EQ(dialogs().log()[0].title, QStringLiteral("Formation Width"));
    t.txtTW = QStringLiteral("7");
    dialogs().expectInput(QStringLiteral("Enter Value to Substract"), QStringLiteral("1"));
    edit::templateKeyPress(t, QStringLiteral("txtTW"), 0, '-');
    EXPECT_EQ(dialogs().log().back().title, QStringLiteral("Total Formation Width"));
    EXPECT_EQ(t.txtTW, QStringLiteral("6"));
}

// Tab, Shift+Tab, the arrows, Home, End and the editing shortcuts reach the
// boxes whatever their filters let through.
TEST_F(Cycle, MovingAndEditingKeysPassTheBoxFilters) {
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    // The host is shown so the widgets can take focus; key sends each key to whichever widget
    // holds focus.
    host->show();
    edit::TemplatePanelView& p = *ed->panel;
    p.optWLR->click();   // left and right widths typed
    auto key = [&](int k, Qt::KeyboardModifiers m = {}, const QString& text = {}) {
        QWidget* w = host->focusWidget();
        ASSERT_NE(w, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, m, text);
        QApplication::sendEvent(w, &release);
    };
    auto type = [&](const QString& text) { typeInto(host->focusWidget(), text); };

    p.txtLW->setFocus();
    key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));   // select all: typing replaces
    type(QStringLiteral("3.75"));
    // Tab moves from txtLW to txtRW, and both texts reach the template as typed.
    key(Qt::Key_Tab, {}, QStringLiteral("\t"));
    EXPECT_EQ(host->focusWidget(), p.txtRW);
    key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    type(QStringLiteral("3.75"));
    EXPECT_EQ(p.txtLW->text(), QStringLiteral("3.75"));
    EXPECT_EQ(p.txtRW->text(), QStringLiteral("3.75"));
    EXPECT_EQ(ed->tpl.txtLW, QStringLiteral("3.75"));
    EXPECT_EQ(ed->tpl.txtRW, QStringLiteral("3.75"));

    // Shift+Tab returns to txtLW. Home and then typing 1 gives 13.75; End, Left and Backspace then
    // take out the 7, giving 13.5.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(host->focusWidget(), p.txtLW);
    key(Qt::Key_Home);
    type(QStringLiteral("1"));
    key(Qt::Key_End);
    key(Qt::Key_Left);
    key(Qt::Key_Backspace, {}, QStringLiteral("\b"));
    EXPECT_EQ(p.txtLW->text(), QStringLiteral("13.5"));
    key(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));   // undo the Backspace
    EXPECT_EQ(p.txtLW->text(), QStringLiteral("13.75"));
    // Cutting the selected text empties the box and pasting puts 13.75 back, so the filter lets
    // these shortcuts through.
    key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    key(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    EXPECT_EQ(p.txtLW->text(), QString());
    key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_EQ(p.txtLW->text(), QStringLiteral("13.75"));
    // The filter still refuses what a number box cannot hold.
    type(QStringLiteral("x."));
    EXPECT_EQ(p.txtLW->text(), QStringLiteral("13.75"));
}

// With every level of 00-020 set to zero, MinRL stays at 31999, and 'g' on the list sets the datum
// to 1 rather than to that value.
TEST_F(Cycle, ListDatumKeyWithoutLevels) {
    exec(QStringLiteral("UPDATE CSect SET Grl = 0, FRL = 0 WHERE chn = '00-020'"));
    exec(QStringLiteral("UPDATE LSect SET Grl = 0, FRL = 0 WHERE chn = '00-020'"));
    load(QStringLiteral("00-020"));
    EXPECT_EQ(ed->MinRL, 31999);
    int key = 'g';
    ed->lstChn_KeyPress(key);
    EXPECT_EQ(ed->tpl.txtDtm, QStringLiteral("1"));   // the datum of a section without levels
    // 00-040 has levels, so 'G' sets the datum to its MinRL; both cases of the key do this.
    load(QStringLiteral("00-040"));
    key = 'G';
    ed->lstChn_KeyPress(key);
    EXPECT_EQ(ed->tpl.txtDtm, QString::number(ed->MinRL));
}

TEST_F(Cycle, ListRefreshLeavesOutRowsWithoutAChainageAndEndsOnTheLast) {
    const QStringList all = ed->list.items();
    ASSERT_EQ(all.size(), 6);
    // A row with an empty chn is left out of the refilled list. The refill ends on the last entry,
    // which becomes current, row 5 of the widget and the only selection.
    exec(QStringLiteral("INSERT INTO LSect (chn, Grl) VALUES ('', 100)"));
    ed->list.setCurrent(1);
    ed->fillList();
    EXPECT_EQ(ed->list.items(), all);
    EXPECT_EQ(ed->list.currentText(), all.last());
    EXPECT_EQ(ed->lstChn->currentRow(), 5);
    EXPECT_EQ(ed->list.selectedTexts(), QStringList{all.last()});
    // With LSect empty, a refill leaves count 0 and current -1.
    exec(QStringLiteral("DELETE FROM LSect"));
    ed->fillList();
    EXPECT_EQ(ed->list.count(), 0);
    EXPECT_EQ(ed->list.current(), -1);
}

// The list widget and the editor's chainage list follow each other in both directions, while the
// shared state's chainageList stays empty here.
TEST_F(Cycle, TheListWidgetFollowsTheList) {
    EXPECT_EQ(ed->lstChn->count(), 6);
    ed->lstChn->setCurrentRow(2);
    EXPECT_EQ(ed->list.current(), 2);
    ed->list.setCurrent(4);
    EXPECT_EQ(ed->lstChn->currentRow(), 4);
    EXPECT_EQ(state.chainageList.size(), 0);   // the state's own list is the main window's
}

} // namespace
} // namespace edittest

namespace edittest {
namespace {

// The editor in places and controls a main window provides.
TEST_F(Cycle, WorksInTheMainWindowsPlaces) {
    QWidget window;
    auto place = [&] {
        auto* w = new QWidget(&window);
        new QVBoxLayout(w);
        return w;
    };
    edit::EditorHosts h;
    h.templatePanel = place();
    h.grid = place();
    h.areaFrame = place();
    h.settingsFrame = place();
    h.batchFrame = place();
    h.chainageButtons = place();
    h.editBars = place();
    h.fraSet = h.settingsFrame;
    h.fraSet->hide();   // the frame is hidden until Settings shows it
    h.lstChn = new QListWidget(&window);
    // The main window's list sorts itself, so an item added from outside lands in chainage order.
    h.lstChn->setSortingEnabled(true);
    h.f1 = place();
    // addToF1 inserts the editor's buttons into f1's layout at the given position, which is why
    // cmdNew ends up parented to f1.
    h.addToF1 = [&](QPushButton* b, int at) { static_cast<QVBoxLayout*>(h.f1->layout())->insertWidget(at, b); };
    h.cboRound = new QComboBox(&window);
    h.cboRound->setEditable(true);
    h.cboRound->addItems({"0.005", "0.01"});
    h.cboKmDgt = new QComboBox(&window);
    h.cboKmDgt->addItems({"2", "3"});
    h.cmdOK = new QPushButton(QStringLiteral("OK"), &window);
    QAction fileMenu(QStringLiteral("&File"), &window);
    // Actions in offInEdit are disabled while a section is edited and enabled again by Cancel.
    h.offInEdit = {&fileMenu};
    // The fixture's editor is destroyed before the new one is built on the same state.
    ed.reset();
    ed = std::make_unique<SectionEditor>(&window, state, h);
    ed->Form_Load();
    EXPECT_TRUE(ed->widget()->isHidden());
    EXPECT_EQ(ed->lstChn, h.lstChn);
    // Added straight to the sorted widget, 00-030 sits between 00-020 and 00-040, and the editor's
    // list reports it at index 2. Taking it out leaves the original six.
    h.lstChn->addItem(QStringLiteral("00-030"));   // an item put in by another window
    EXPECT_EQ(ed->list.indexOf(QStringLiteral("00-030")), 2);
    h.lstChn->takeItem(2);
    EXPECT_EQ(h.lstChn->count(), 6);
    EXPECT_EQ(ed->cmdNew->parentWidget(), h.f1);
    load(QStringLiteral("00-020"));
    ed->cmdEdit_Click();
    // Editing disables the File action and hides f1, where cmdNew lives.
    EXPECT_FALSE(fileMenu.isEnabled());
    EXPECT_TRUE(h.f1->isHidden());
    // The main window's own cboRound and cmdOK drive the template and the round step.
    h.cboRound->setEditText(QStringLiteral("0.01"));
    EXPECT_EQ(ed->tpl.cboRound, QStringLiteral("0.01"));
    h.cmdOK->click();
    EXPECT_FLOAT_EQ(ed->RndStep, 0.01f);
    ed->cmdCancel_Click();
    EXPECT_TRUE(fileMenu.isEnabled());
    ed.reset();   // before the window and its places go
}

} // namespace
} // namespace edittest
