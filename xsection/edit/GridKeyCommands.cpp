/*
 * Turns the reading grid's typed characters into editing commands. keyPress calls run, which
 * returns true when the key was fully handled and false when the section must still be marked as
 * corrected. Most commands need edit mode, asked for through askToEdit, and many act through the
 * gridlevels functions and the host. oldVal in the shared key state keeps the value a cell had on
 * entry, so that Esc can restore it. enterAdvance moves the cursor on Return and appends rows at
 * the end of the grid.
 */
#include "xsection/edit/GridKeyCommands.h"

#include "core/MdlRoad.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplatePanel.h"
#include "xsection/edit/GridClipboard.h"
#include "xsection/edit/GridLevelCommands.h"
#include "platform/ui/Texts.h"

namespace edit {

using namespace design::gc;

bool askToEdit(GridKeyHost& host) {
    if (host.inEdit()) return true;
    // Only Yes starts editing. The result is whether edit mode actually began, since the host may
    // refuse it.
    if (ui::MsgBox(ui::text::kNotInEditMode, ui::Buttons::YesNoCancel) != ui::Answer::Yes) return false;
    host.edit();
    return host.inEdit();
}

namespace {

// The answer's text is read as a number at single precision.
float answerValue(const QString& prompt, const QString& title, const QString& def = {}) {
    return design::sng(vb::Val(ui::InputBox(prompt, title, def)));
}

bool isLetter(int key, char lower) { return key == lower || key == lower - 'a' + 'A'; }

QString sideFor(QChar curSide) {
    // On the centre or left side a new row goes left; otherwise it goes right.
    return curSide == u'C' || curSide == u'L' ? QStringLiteral("Left") : QStringLiteral("Right");
}

} // namespace

void GridKeyCommands::cellEntered() { state_.oldVal = float(vb::Val(g_.text())); }

bool GridKeyCommands::escapeRestores() const {
    // An old value of 0 counts as nothing to restore.
    return host_.inEdit() && state_.oldVal != 0 && float(vb::Val(g_.text())) != state_.oldVal;
}

bool GridKeyCommands::changed() {
    host_.setCorrected();
    return true;
}

void GridKeyCommands::keyPress(int keyAscii) {
    // A key already set to 0 has been handled elsewhere.
    if (keyAscii == 0) return;
    try {
        if (run(keyAscii)) return;
        host_.setCorrected();
    } catch (const vb::Error& e) {
        g_.setVisible(true);
        // A PermissionDenied error ends the command without a message.
        if (e.number() == vb::err::PermissionDenied) return;
        ui::MsgBox(QStringLiteral("OrvaneMain-MSFG KP-") + QString::number(MdlRoad::ErrLoc) + QStringLiteral(", ") +
                   e.description());
    }
}

bool GridKeyCommands::run(int key) {
    // Keys that work outside edit mode.
    if (key == ui::key::CtrlL || key == ui::key::CtrlR) {
        host_.edit();
        if (!host_.inEdit()) return true;   // Edit refused: a locked or unnamed section stays as it is
        if (key == ui::key::CtrlL)
            tpl_.setChkLG(!tpl_.chkLG);
        else
            tpl_.setChkRg(!tpl_.chkRg);
        host_.check();
        host_.save();
        return true;
    }
    if (key == ui::key::CtrlC) {
        copy();
        return true;
    }
    if (key == ui::key::CtrlV) {
        paste();
        return true;
    }
    // Preview and drawing change nothing, so they work outside edit mode.
    if (isLetter(key, 'p')) {
        host_.preview();
        return true;
    }
    if (isLetter(key, 'd')) {
        host_.draw();
        return true;
    }

    // Every other key changes the section: edit mode first.
    if (!askToEdit(host_)) return true;

    const int r = g_.row();
    const int c = g_.col();
    if (isLetter(key, 'w')) {
        host_.addRow();
        return true;
    }
    if (isLetter(key, 'o')) {
        host_.deleteRow();
        return true;
    }
    if (isLetter(key, 'c')) {
        host_.check();
        return true;
    }
    if (key == '+' || key == '-') {
        addOrSubtract(key == '+');
        return changed();
    }
    // Below this point the section is in edit mode. Commands that read neighbouring rows need
    // enough rows above them, hence r > 1 and r > 2.
    if (isLetter(key, 'a') && r > 1) {
        const float n = answerValue(QStringLiteral("Enter + or - Number to change all G.R.L's :"),
                                    QStringLiteral("Modification"));
        gridlevels::addToAllLevels(g_, n);
        return changed();
    }
    if (isLetter(key, 'z') && r > 2 && (c == Grl || c == Frl)) {
        gridlevels::extendStraight(g_, r, c, host_.rndStep());
        return changed();
    }
    if (isLetter(key, 'n') && r > 1 && c == Grl) {
        const float a = answerValue(QStringLiteral("Enter angle in degree ('-' for downward)"), QStringLiteral("Angle"));
        if (!gridlevels::levelAtAngle(g_, r, a, host_.rndStep())) {
            ui::MsgBox(QStringLiteral("Angle may not Correct"));
            return true;
        }
        return changed();
    }
    if (isLetter(key, 'q')) {
        saveAndNew();
        return true;
    }
    if (isLetter(key, 'v') || isLetter(key, 'k')) {
        nextChainage(true, isLetter(key, 'k'));
        return true;
    }

    bool skipValueCheck = false;
    // On the centre row's FRL cell, S or [ copies GRL into FRL and moves on. The length and size
    // check is skipped because the cursor has already left that cell.
    if ((isLetter(key, 's') || key == '[') && r == 1 && c == Frl) {
        g_.setText(1, Frl, g_.text(1, Grl));
        enterAdvance();
        skipValueCheck = true;
    }
    // Row and column are read again because enterAdvance may have moved the cursor.
    const int row = g_.row();
    const int col = g_.col();
    if (isLetter(key, 'b')) {
        for (int k = 1; k < g_.cols() && k <= Spare; ++k) g_.setBackColour(row, k, design::PlainBack);
        return changed();
    }
    if (isLetter(key, 'h')) {
        MdlRoad::CurRow = row;
        g_.setText(1, Frl, g_.text(1, Grl));
        g_.setCurrent(MdlRoad::CurRow, col);
        return changed();
    }
    if (isLetter(key, 'y') && col == Frl) {
        g_.setText(row, Frl, g_.text(row, Grl));
        return changed();
    }
    if (isLetter(key, 'm') && col == Grl) {
        g_.setText(row, Grl, g_.text(row, Frl));
        return changed();
    }
    if (key == ui::key::Escape && state_.oldVal != 0) {
        g_.setText(vb::CStr(state_.oldVal));
        return changed();
    }
    // S elsewhere copies the cell above and falls through to the later keys, so the section is
    // marked as corrected at the end.
    if (isLetter(key, 's') && col < Filing && row > 1) g_.setText(row, col, g_.text(row - 1, col));
    if (isLetter(key, 'l') && row > 1) {
        g_.setText(row, Side, QStringLiteral("Left"));
        if (host_.alignBySide()) g_.setAlignment(row, Offset, ui::Align::Left);
        host_.setCurSide(u'L');
        return changed();
    }
    if (isLetter(key, 'r') && row > 1) {
        g_.setText(row, Side, QStringLiteral("Right"));
        const double incr = vb::Val(host_.offsetIncrement());
        // Switching from left to right with an increment set starts the first right reading at
        // that increment.
        if (host_.curSide() == u'L' && incr != 0) g_.setText(row, Offset, vb::CStr(incr));
        if (host_.alignBySide()) g_.setAlignment(row, Offset, ui::Align::Right);
        host_.setCurSide(u'R');
        return changed();
    }
    if (key == ui::key::Back && !g_.text().isEmpty()) {
        QString t = g_.text();
        t.chop(1);
        g_.setText(t);
        return changed();
    }
    if (!skipValueCheck) {
        const QString t = g_.text();
        // The check applies to the cell before a character is added. "9999.999" already has 8
        // characters, so one more digit is refused.
        if (vb::Val(t) >= 10000 || t.size() > 8) {
            ui::MsgBox(QStringLiteral("This Value Something Wrong..."));
            return true;
        }
    }
    // A digit is appended, and a point is added only if the cell has none yet.
    if (key >= '0' && key <= '9') g_.setText(g_.text() + QChar(key));
    if (key == '.' && !g_.text().contains(u'.')) g_.setText(g_.text() + u'.');
    if (isLetter(key, 'x')) {
        // The grid stays hidden while the sides are swapped, for the lifetime of hidden.
        ui::HiddenGrid hidden(g_);
        gridlevels::swapSides(g_, tpl_);
    }
    if (isLetter(key, 'g') && g_.row() > 1) {
        const float n = answerValue(QStringLiteral("Enter + or - Number to change all G.R.L's :"),
                                    QStringLiteral("Modification"), gridlevels::groundShiftDefault(g_));
        gridlevels::addToAllGroundLevels(g_, n);
        host_.focusGrid();
        return changed();
    }
    if (isLetter(key, 'f') && g_.row() > 1) {
        const float n = answerValue(QStringLiteral("Enter + or - Number to change all F.R.L's :"),
                                    QStringLiteral("Modification"));
        gridlevels::addToAllFormationLevels(g_, n);
        host_.setCorrected();
        // F changes the formation levels and recalculates at once. It returns true because it has
        // already marked the section as corrected.
        host_.cal();
        return true;
    }
    if (isLetter(key, 'e') && g_.row() > 1) gridlevels::meetPoint(g_, g_.row());
    if (key == ui::key::Return) enterAdvance();
    if ((key == '*' || key == '/') && (g_.col() == Filing || g_.col() == Cuting)) {
        // '*' derives the ground level from FRL and a filling or cutting height given in
        // millimetres; '/' derives FRL from GRL. A missing source level stops the command with no
        // change marked.
        if (!levelFromHeight(key == '*')) return true;
    }
    return false;
}

void GridKeyCommands::addOrSubtract(bool add) {
    const float n = add ? answerValue(QStringLiteral("Enter Number to Add:"), QStringLiteral("Addition"))
                        : answerValue(QStringLiteral("Enter Number to Subtract:"), QStringLiteral("Minus Value"));
    gridlevels::addToCell(g_, add ? n : -n, float(vb::Val(tpl_.cboRound)));
}

bool GridKeyCommands::levelFromHeight(bool ground) {
    const int r0 = g_.row(), col = g_.col();
    const int from = ground ? Frl : Grl;
    if (g_.text(r0, from).isEmpty()) {
        ui::MsgBox(ground ? QStringLiteral("Here must be FRL.. please check it..")
                          : QStringLiteral("Here must be GRL.. please check it.."));
        return false;
    }
    const QString prompt = col == Filing ? QStringLiteral("Enter Value for filling in mm....")
                                         : QStringLiteral("Enter Value for Cuting in mm....");
    const float v = answerValue(prompt, QStringLiteral("Trying.."));
    // A zero, negative or non-numeric answer does nothing and marks nothing.
    if (!(v > 0)) return true;
    gridlevels::levelFromHeight(g_, r0, col, ground, v);
    host_.calcAreas();
    // The cursor moves down a row when there is one, so the next height can be entered.
    g_.setCurrent(r0 + 1 < g_.rows() ? r0 + 1 : r0, col);
    host_.focusGrid();
    return true;
}

void GridKeyCommands::enterAdvance() {
    const int r = g_.row();
    const int c = g_.col();
    const int last = g_.rows() - 1;
    const bool fixed = host_.fixedIncrement();
    const double incr = vb::Val(host_.offsetIncrement());
    auto append = [&](bool align) {
        const int n = g_.rows();
        g_.setRows(n + 1);
        g_.setText(n, Side, sideFor(host_.curSide()));
        g_.setCurrent(n, Offset);
        if (align && host_.alignBySide()) {
            const QChar s = host_.curSide();
            g_.setAlignment(n, Offset, s == u'L' ? ui::Align::Left : s == u'C' ? ui::Align::Centre : ui::Align::Right);
        }
        return n;
    };
    // On the centre row, Return moves across the row. From FRL it goes to row 2's GRL, or appends
    // row 2 when the centre is the last row.
    if (r == 1) {
        if (c != Frl) {
            if (c < Spare) g_.setCol(c + 1);
        } else if (r == last) {
            const int n = append(false);
            host_.queueDownKey();
            state_.lastOft = float(vb::Val(g_.text(n, Offset)));
            if (fixed) {
                g_.setText(n, Offset, vb::CStr(double(state_.lastOft) + incr));
                g_.setCol(Grl);
            }
        } else {
            g_.setCurrent(r + 1, Grl);
        }
        return;
    }
    if (r >= 3) {
        // From row 3 on, an offset not greater than the one above means the readings have turned
        // to the right side, unless an old section is being edited.
        if (!(vb::Val(g_.text(r, Offset)) > vb::Val(g_.text(r - 1, Offset))) && !host_.edtOld()) {
            g_.setText(r, Side, QStringLiteral("Right"));
            host_.setCurSide(u'R');
        }
        if (host_.alignBySide())
            g_.setAlignment(r, Offset, host_.curSide() == u'L' ? ui::Align::Left : ui::Align::Right);
    }
    // Return at or past GRL on the last row appends a row. With a fixed increment its offset is
    // set: last offset 4.5 and increment 1.5 give 6, and the cursor goes to GRL.
    if (r == last && c >= Grl) {
        state_.lastOft = float(vb::Val(g_.text(r, Offset)));
        const int n = append(true);
        if (fixed) {
            g_.setText(n, Offset, vb::CStr(double(state_.lastOft) + incr));
            g_.setCol(Grl);
        }
        host_.queueDownKey();
    } else if (c < Spare) {
        g_.setCol(c + 1);
    }
}

void GridKeyCommands::saveAndNew() {
    if (host_.inEdit()) host_.save();
    // A refused save keeps the section in edit mode, and then no new section is started.
    if (!host_.inEdit()) host_.newSection();
    g_.setCol(Grl);
    host_.focusGrid();
}

void GridKeyCommands::nextChainage(bool save, bool warnAtEnd) {
    if (save && host_.inEdit()) {
        host_.save();
        // A save that was refused or cancelled keeps the section in the editor.
        if (host_.inEdit()) return;
    }
    const int cur = host_.listCurrent();
    const int count = host_.listCount();
    // At the last chainage the list stays where it is, and only K says so. The section is opened
    // again and put into edit mode either way.
    if (cur < count - 1)
        host_.setListCurrent(cur + 1);
    else if (warnAtEnd)
        ui::MsgBox(QStringLiteral("Last Section"));
    host_.focusList();
    host_.openCurrent();
    host_.edit();
}

void GridKeyCommands::copy() {
    // The clipboard is emptied first, so a failing copy does not leave older text to paste.
    ui::dialogs().setClipboardText(QString());
    ui::dialogs().setClipboardText(copyBlock(g_));
}

void GridKeyCommands::paste() {
    const QString text = ui::dialogs().clipboardText();
    if (text.isEmpty()) return;
    // A paste asks for edit mode only when the clipboard holds text.
    if (!askToEdit(host_)) return;
    const PasteResult r = pasteBlock(g_, text, host_.curSide());
    if (!r.pasted) {
        if (!r.message.isEmpty()) ui::MsgBox(r.message);
        return;
    }
    host_.setCorrected();
}

} // namespace edit
