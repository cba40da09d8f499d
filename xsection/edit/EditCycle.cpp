// The edit cycle of the editor: the grid layout, edit mode on and off, New,
// Edit and Cancel, Check and Cal, and the grid's row commands.
#include "xsection/edit/SectionEditor.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/SectionStore.h"
#include "core/clsOrvaneG2.h"
#include "platform/ui/DialogService.h"
#include "platform/widgets/GridView.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/CheckLog.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/edit/LockedMessage.h"
#include "xsection/edit/SettingsFrame.h"
#include "xsection/edit/TemplatePanelView.h"

#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace edit {

using design::gc::Grl;
using design::gc::Offset;
using design::gc::Rem;
using design::gc::Side;

// Sets up the reading grid's column widths and the header row: cells up to the Area column are
// centred and bold, later ones left-aligned, and the last three columns get a width of 2. Errors
// are shown, not passed on.
void SectionEditor::Initl() {
    try {
        design::initReadingGrid(grid);
        static const int widths[design::gc::Count] = {700, 900, 990, 990, 900, 900, 970, 2, 2, 2};
        for (int c = 0; c < design::gc::Count; ++c) {
            grid.setColWidth(c, widths[c]);
            grid.setAlignment(0, c, c <= design::gc::Area ? ui::Align::Centre : ui::Align::Left);
            grid.setBold(0, c, c <= design::gc::Area);
        }
        // Only row 1's Offset cell follows the alignment option; the other rows keep whatever
        // alignment initReadingGrid gave them.
        grid.setAlignment(1, Offset, opts.chkAlignment ? ui::Align::Centre : ui::Align::Right);
        // A fresh grid starts on the left side, with the cursor on row 1's Rem column.
        CurSide = u'L';
        grid.setCurrent(1, Rem);
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

// True when nothing is unsaved, or when the user answers Yes. No, the default button, and Cancel
// both keep the section that is shown.
bool SectionEditor::correctionsMayGo() {
    if (!env.unSaved) return true;
    return ui::MsgBox(
               QStringLiteral("You make corrections & not to check or Save!! Are You sure to See another Chainage???"),
               ui::Buttons::YesNoCancel, ui::Answer::No) == ui::Answer::Yes;
}

// EdtMode is the flag the bridge reports as inEdit and counts in busy; refreshMode brings the
// widgets in line with it.
void SectionEditor::Enb() {
    EdtMode = true;
    refreshMode();
}

void SectionEditor::Dsb() {
    EdtMode = false;
    refreshMode();
}

// Starts a new section. After the unsaved-changes question it forgets the loaded chainage and its
// readings as read, clears or rebuilds the grid, unlocks, enters edit mode and proposes a
// chainage.
void SectionEditor::cmdNew_Click() {
    try {
        if (!correctionsMayGo()) return;
        env.unSaved = false;
        EdtOpen = false;
        loadedChn_.clear();   // the chainage of a new section is typed (or proposed)
        asRead_.reset();
        // With chkNewSame the template stays: only the cells from the Grl column onward are
        // blanked in each reading row, and the columns before Grl keep their text. Without it,
        // Initl rebuilds the grid layout.
        if (opts.chkNewSame) {
            design.Clr();
            ui::HiddenGrid hidden(grid);
            for (int r = 1; r < grid.rows(); ++r)
                for (int c = Grl; c < grid.cols(); ++c) grid.setText(r, c, QString());
            grid.setCurrent(1, Grl);
        } else {
            Initl();
        }
        locked = false;
        grid.setGridForeColour(vb::vbBlack);
        refreshLock();
        Enb();
        // The proposal steps from the last stored chainage by the increment, or from the first one
        // when the increment is negative. For example, a last chainage of 01-200 with an increment
        // of 20 gives 1220 metres, written 01-220 with two kilometre digits.
        const float incr = float(vb::Val(main_.settings().cboCIncr));
        const QStringList chainages = store::sectionChainages(MdlRoad::DbRoad);
        if (!chainages.isEmpty()) {
            // The next chainage after the last (or before the first) in index order.
            const float next = float(G2().StoF(incr >= 0 ? chainages.last() : chainages.first())) + incr;
            tpl.setText(tpl.txtChn, G2().FtoS(next, kmDigits()), "txtChn");
        }
        // An empty list overrides any proposal with chainage 0, even when the store returned
        // chainages.
        if (list.count() == 0) tpl.setText(tpl.txtChn, G2().FtoS(0, kmDigits()), "txtChn");
        focusGrid();
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

// Opens the section shown for editing. It is refused without a chainage, when the section is
// locked, and while the settings frame is showing.
void SectionEditor::cmdEdit_Click() {
    grid.setVisible(true);
    if (vb::Trim(tpl.txtChn).isEmpty()) {
        ui::MsgBox(QStringLiteral("1st Select Chainage which you want to EDIT..."));
        return;
    }
    if (locked) {
        ui::MsgBox(lockedMessage());
        return;
    }
    // The grid cannot take the focus while the settings frame lies over it.
    if (settingsFrame && !settingsFrame->isHidden()) {
        // Edit mode is on only while this message shows and is switched off again before
        // returning.
        Enb();
        ui::MsgBox(QStringLiteral("1st Close the Setting Box..."));
        Dsb();
        return;
    }
    Enb();
    MdlRoad::CurCol = grid.col();
    const int row = grid.row();
    if (grid.rows() > 2) {
        // CurSide comes from the side of the last grid row. With only the header and centre rows
        // (two rows), CurSide and the cursor are left as they are.
        CurSide = grid.text(grid.rows() - 1, Side) == QLatin1String("Left") ? u'L' : u'R';
        grid.setCurrent(row, MdlRoad::CurCol);
    }
    // EdtOpen marks that an existing section was opened; cmdNew clears it, and the bridge reports
    // it as edtOld.
    EdtOpen = true;
    focusGrid();
}

void SectionEditor::cmdEdit_MouseUp(int button) {
    // Only button value 4 acts here; any other button does nothing.
    if (button != 4) return;
    // Check and Save of the section shown; a locked section, or a locked
    // stored section the save would overwrite, is refused before the Check.
    if (locked || savesOverLocked()) {
        ui::MsgBox(lockedMessage());
        return;
    }
    // The save runs after the check whatever the check returned.
    cmdChk_Click();
    cmdSave_Click();
}

void SectionEditor::cmdCancel_Click() {
    Dsb();
    if (cmdNew && root_->window()->isVisible()) cmdNew->setFocus();
}

void SectionEditor::cmdCancel1_Click() {
    if (ff5) ff5->hide();
}

// ---- Check and Cal ------------------------------------------------------------------------------

QString SectionEditor::validateTemplate(QWidget*& focus) {
    // Returns the first failed test's message, or an empty string when everything passes. The
    // focus is set only by failures that name a box, so the road-width and FRL failures leave it
    // null. Passing also writes derived values into the template: the mirrored right camber values
    // and the total or half widths.
    focus = nullptr;
    auto v = [](const QString& t) { return vb::Val(t); };
    // A failed test: the box to take the focus, and the message.
    auto fail = [&](const char* control, int index, const QString& message) {
        // Without a panel no box is named, but the message is still returned.
        focus = panel ? panel->focusTarget(control, index) : nullptr;
        return message;
    };
    const QString fillWord = QStringLiteral("1st Fill the ") + tpl.txtFillTxt + QStringLiteral(" Slope...");
    const QString cutWord = QStringLiteral("1st Fill the CUTTING Slope...");
    // A value of 0, including text that Val reads as 0, counts as unfilled. The tests run in this
    // order: left fill, left cut, right fill, right cut, then the two gutter slopes.
    if (v(tpl.cboFill[0]) == 0) return fail("cboFill", 0, fillWord);
    if (v(tpl.cboCut[0]) == 0) return fail("cboCut", 0, cutWord);
    if (v(tpl.cboFill[1]) == 0) return fail("cboFill", 1, fillWord);
    if (v(tpl.cboCut[1]) == 0) return fail("cboCut", 1, cutWord);
    if (v(tpl.txtGSlp[0]) == 0)
        return fail("txtGSlp", 0, QStringLiteral("1st Fill the Gutter Inner Slope..."));
    if (v(tpl.txtGSlp[1]) == 0)
        return fail("txtGSlp", 1, QStringLiteral("1st Fill the Right Gutter Inner Slope..."));
    // With chkMirror, the left values (index 0) are copied over the right ones before any width
    // test, so the right-side tests below see the mirrored values.
    if (tpl.chkMirror) {
        tpl.setText(tpl.txtCamber[1], tpl.txtCamber[0], "txtCamber", 1);
        tpl.setText(tpl.txtCamHt[1], tpl.txtCamHt[0], "txtCamHt", 1);
        tpl.setText(tpl.txtCamWt[1], tpl.txtCamWt[0], "txtCamWt", 1);
        tpl.setText(tpl.txtCrgCam[1], tpl.txtCrgCam[0], "txtCrgCam", 1);
        tpl.setText(tpl.txtSldCam[1], tpl.txtSldCam[0], "txtSldCam", 1);
        if (tpl.chkExCamWt) tpl.setText(tpl.txtExCamWt[1], tpl.txtExCamWt[0], "txtExCamWt", 1);
        if (tpl.chkMid) tpl.setText(tpl.txtMidA[1], tpl.txtMidA[0], "txtMidA", 1);
    }
    const bool sides = tpl.widthMode == design::WidthMode::Sides;
    if (sides) {
        if (v(tpl.txtLW) == 0) return QStringLiteral("Left road width is not valid or zero");
        if (v(tpl.txtRW) == 0) return QStringLiteral("Right road width is not valid or zero");
    } else if (v(tpl.txtTW) == 0) {
        return QStringLiteral("Road width is not valid or zero");
    }
    if (tpl.chkExCamWt) {
        static const char* names[2] = {"Your Existing Left CarriageWay ", "Your Existing Right CarriageWay "};
        for (int i = 0; i < 2; ++i)
            if (v(tpl.txtCamWt[i]) < v(tpl.txtExCamWt[i]))
                return fail("txtExCamWt", i, QString::fromLatin1(names[i]) + tpl.txtExCamWt[i] +
                           QStringLiteral("m. is grater then New CarriageWay Width ") + tpl.txtCamWt[i] +
                           QStringLiteral("m.....Check It!!!"));
    }
    // In side mode the total becomes left plus right (3.5 and 4 give 7.5); otherwise each side
    // gets half of the total (7 gives 3.5 each). Either way, the carriageway tests below compare
    // against these derived widths.
    if (sides) {
        tpl.setText(tpl.txtTW, vb::CStr(v(tpl.txtLW) + v(tpl.txtRW)), "txtTW");
    } else {
        const QString half = vb::CStr(v(tpl.txtTW) / 2);
        tpl.setText(tpl.txtLW, half, "txtLW");
        tpl.setText(tpl.txtRW, half, "txtRW");
    }
    if (v(tpl.txtCamWt[0]) > v(tpl.txtLW))
        return QStringLiteral("Your Left CarriageWay ") + tpl.txtCamWt[0] +
               QStringLiteral("m. is greator then Left Formation Width ") + tpl.txtLW + QStringLiteral("m...");
    if (v(tpl.txtCamWt[1]) > v(tpl.txtRW))
        return QStringLiteral("Your Right CarriageWay ") + tpl.txtCamWt[1] +
               QStringLiteral("m. is greator then Right Formation Width ") + tpl.txtRW + QStringLiteral("m...");
    // The cursor is moved to row 1's Frl cell before the drain test runs.
    grid.setCurrent(1, design::gc::Frl);
    static const char* drains[2] = {" & Left Drainage Inverted level is ", " & Right Drainage Inverted level is "};
    for (int i = 0; i < 2; ++i) {
        const double invert = v(tpl.txtInvLvl[i]);
        // A side is tested only when it has a gutter and an invert level above 0.
        if (!tpl.gutter(i) || !(invert > 0)) continue;
        bool ok = false;
        const QString centre = grid.text(1, design::gc::Frl);
        const double f = vb::Trim(centre).toDouble(&ok);
        // A centre FRL that is not a number raises a type mismatch, which cmdChk's catch shows
        // while leaving CalOnly set.
        if (!ok) vb::raise(vb::err::TypeMismatch);
        // The FRL may exceed the invert by at most 50: an FRL of 151 over an invert of 100 is
        // refused, while 150 passes.
        if (f - 50 > invert)
            return QStringLiteral("Your Frl is ") + centre + QString::fromLatin1(drains[i]) + vb::CStr(invert) +
                   QStringLiteral(", So Check it...");
    }
    return {};
}

// An empty message says nothing. In a batch run the message, prefixed with the chainage, goes to
// the check report instead of a message box.
void SectionEditor::reportCheck(const QString& message) {
    if (message.isEmpty()) return;
    if (env.batchRun)
        design::reportCheckMessage(env, tpl.txtChn + QStringLiteral(" ") + message);
    else
        ui::MsgBox(message);
}

// Returns true only when ChkMe designed the section or found no readings. Every other path,
// including a refused template and a raised error, leaves CalOnly true.
bool SectionEditor::cmdChk_Click() {
    env.chkMsg.clear();
    env.sectionChainage = tpl.txtChn;
    env.projectFolder = main_.projectFolder();
    env.errLoc = MdlRoad::ErrLoc;
    try {
        QWidget* focus = nullptr;
        const QString msg = validateTemplate(focus);
        if (!msg.isEmpty()) {
            // A refused check leaves the section unchecked, as a failed one.
            CalOnly = true;
            // The focus moves only in an interactive run with the window showing.
            if (focus && root_->window()->isVisible() && !env.batchRun) focus->setFocus();
            reportCheck(msg);
            env.chkMsg.clear();
            return false;
        }
        const design::CheckResult r = design.ChkMe();
        // FndDtm runs whatever ChkMe returned.
        design.FndDtm();
        // A check that failed or stopped at its message leaves the section unchecked.
        const bool designed = r == design::CheckResult::Designed || r == design::CheckResult::NoReadings;
        CalOnly = !designed;
        refreshLabels();
        if (grid.isVisible()) focusGrid();
        reportCheck(env.chkMsg);
        env.chkMsg.clear();
        return designed;
    } catch (const vb::Error& e) {
        CalOnly = true;
        showError("OrvaneMain-", e.description());
        return false;
    }
}

// CalOnly is set before any work, so a Cal always leaves the section marked as not checked. The
// result is CalCal's, or false when CalMis raises.
bool SectionEditor::cmdCal_Click() {
    env.sectionChainage = tpl.txtChn;
    env.projectFolder = main_.projectFolder();
    env.errLoc = MdlRoad::ErrLoc;
    CalOnly = true;
    try {
        design.CalMis();
    } catch (const vb::Error& e) {
        // A level the filling cannot hold (beyond a Single): told as the
        // check tells its failures, and nothing is measured.
        design::reportFailure(env, QStringLiteral("OrvaneMain-"), e.description());
        refreshLabels();
        return false;
    }
    const bool measured = design.CalCal();
    refreshLabels();
    // The focus goes to txtDtm only when it and the window are visible.
    if (txtDtm && txtDtm->isVisible() && root_->window()->isVisible()) txtDtm->setFocus();
    design.FndDtm();
    return measured;
}

// ---- grid rows ------------------------------------------------------------------------------------

void SectionEditor::cmdAddRow_Click() {
    try {
        const int r = grid.row();
        ui::HiddenGrid hidden(grid);
        // On the header or centre row, two rows are appended. The last one becomes a Right reading
        // one metre beyond the right width (txtRW 3.5 gives offset 4.5) with row 1's Grl, and the
        // row between them stays empty.
        if (r <= 1) {
            const double v = vb::Val(grid.text(1, Grl));
            const int n = grid.rows();
            grid.setRows(n + 2);
            grid.setText(n + 1, Side, QStringLiteral("Right"));
            grid.setText(n + 1, Offset, vb::CStr(vb::Val(tpl.txtRW) + 1));
            grid.setText(n + 1, Grl, vb::CStr(v));
            grid.setCurrent(n + 1, Grl);
        } else {
            // The new row takes the current row's side text when that starts with L. Otherwise it
            // is Left when the row above starts with L, and Right in every other case.
            const QString side = grid.text(r, Side).startsWith(u'L')       ? grid.text(r, Side)
                                 : grid.text(r - 1, Side).startsWith(u'L') ? QStringLiteral("Left")
                                                                           : QStringLiteral("Right");
            const int last = grid.rows() - 1;
            grid.setRows(last + 2);
            // Rows are copied from the bottom up so that each one is moved before the row above
            // overwrites it. The computed or plain background of Offset..Area moves with the text.
            for (int k = last; k >= r; --k) {
                const bool calc = design::isComputed(grid, k);
                for (int c = Side; c <= Rem; ++c) grid.setText(k + 1, c, grid.text(k, c));
                for (int c = Offset; c <= design::gc::Area; ++c)
                    grid.setBackColour(k + 1, c, calc ? design::ComputedBack : design::PlainBack);
            }
            // The row at the cursor becomes the new empty reading: its side is set and everything
            // from Offset onward is cleared.
            grid.setText(r, Side, side);
            for (int c = Offset; c <= Rem; ++c) {
                grid.setText(r, c, QString());
                grid.setBackColour(r, c, design::PlainBack);
            }
            grid.setCurrent(r, Offset);
        }
        // unSaved makes the next New or a change of chainage ask first.
        env.unSaved = true;
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

void SectionEditor::cmdDelRow_Click() {
    try {
        const int r = grid.row();
        // The header and centre rows (0 and 1) cannot be deleted.
        if (r <= 1) return;
        MdlRoad::CurRow = r;
        ui::HiddenGrid hidden(grid);
        struct Copy {
            QString cells[Rem + 1];
            bool calc = false;
        };
        // The rows below are saved before the grid shrinks, because setRows drops the last row and
        // its text with it.
        std::vector<Copy> below;
        for (int k = r + 1; k < grid.rows(); ++k) {
            Copy c;
            for (int j = Side; j <= Rem; ++j) c.cells[j] = grid.text(k, j);
            c.calc = design::isComputed(grid, k);
            below.push_back(c);
        }
        grid.setRows(grid.rows() - 1);
        for (size_t i = 0; i < below.size(); ++i) {
            const int k = r + int(i);
            for (int j = Side; j <= Rem; ++j) {
                grid.setText(k, j, below[i].cells[j]);
                if (j >= Offset) grid.setBackColour(k, j, below[i].calc ? design::ComputedBack : design::PlainBack);
            }
        }
        // Deleting the last row leaves r equal to the new row count, so the cursor falls back to
        // the new last row.
        grid.setCurrent(r < grid.rows() ? r : grid.rows() - 1, grid.col());
        env.unSaved = true;
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

void SectionEditor::cmdClr_Click() {
    ui::HiddenGrid hidden(grid);
    design.Clr();
}

} // namespace edit
