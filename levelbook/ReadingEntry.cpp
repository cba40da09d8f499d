/*
 * Turns the keys typed into the level book grid into entries. Digits, points and dashes build the
 * cell text. Letters and '+' run shortcuts such as changing side, copying from the line above or
 * below, a change point or the next chainage. Return, or automatic completion, moves the cursor
 * through chainage, offset and sight cells while heights of instrument and reduced levels are
 * computed. keyPress wraps run so that any error shows the grid again and its message. The entry
 * state lives in st_ (side, height of instrument, entry count, changed flag) and the options in
 * set_.
 */
#include "levelbook/ReadingEntry.h"

#include "core/clsOrvaneG2.h"
#include "levelbook/BookGrid.h"
#include "levelbook/CellKeys.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/ui/KeyCodes.h"

namespace levelbook {

namespace {

// Matches the lower-case letter or its capital, as 't' matches 116 or 84.
bool isLetter(int key, char lower) { return key == lower || key == lower - 'a' + 'A'; }

// "1235" becomes "1.235": a point after the first character.
QString withPoint(const QString& t) { return t.left(1) + QLatin1Char('.') + t.mid(1); }

} // namespace

// A chainage that already has a dash is kept; otherwise every point becomes a dash, so "2.540"
// gives "2-540".
QString dashedChainage(const QString& text) {
    if (text.contains(u'-')) return text;
    QString out = text;
    out.replace(u'.', u'-');
    return out;
}

// Returns the key to pass on to the grid; after an error the key comes back unchanged.
int ReadingEntry::keyPress(int keyAscii) {
    try {
        return run(keyAscii);
    } catch (const vb::Error& e) {
        g_.setVisible(true);
        // A permission-denied error shows no message.
        if (e.number() != vb::err::PermissionDenied) ui::MsgBox(e.description());
        return keyAscii;
    }
}

int ReadingEntry::run(int key) {
    if (key == ui::key::Escape) return key;
    // Every 50th row, once more than 25 entries were made since the last refresh, the grid is
    // refocused and moved down a line before this key is handled.
    if (g_.row() % 50 == 0 && st_.EntCnt > 25) periodicRefresh();

    // Backspace drops the last character; an empty cell stays empty.
    if (key == ui::key::Back) {
        const QString t = g_.text();
        if (!t.isEmpty()) g_.setText(t.chopped(1));
        return key;
    }
    if (key == ui::key::CtrlC) {
        copyBlock(g_);
        return key;
    }
    if (key == ui::key::CtrlA) {
        selectAll(g_, col::Last);
        st_.Chgd = true;
        return key;
    }
    if (key == ui::key::CtrlV) {
        if (pasteClipboard(g_, col::Last)) st_.Chgd = true;
        return key;
    }
    // T writes TBM into the line's remark but does not return, so the key still goes through the
    // checks below.
    if (isLetter(key, 't') && g_.col() < col::Last) g_.setText(g_.row(), col::Remark, QStringLiteral("TBM"));
    // A '+' handled in the I.S. column goes on only when addToIntermediateSights succeeds; in
    // other columns it falls through.
    if (key == '+') {
        const int c = g_.col();
        if (c == col::Chn) {
            nextKilometre(g_);
            return key;
        }
        if (c == col::Left || c == col::Right) {
            offsetFromPrevious(g_);
            return key;
        }
        if (c == col::IS && !addToIntermediateSights(g_)) return key;
    }
    if (key == ui::key::Return) {
        enter();
        return key;
    }

    const int c = g_.col();
    const QString t = g_.text();
    // Digits are appended in every column but the remark, which takes them below as free text.
    if (key >= '0' && key <= '9' && c < col::Last) g_.setText(t + QChar(key));
    // A dash is accepted once, in the chainage only; in the sight columns it negates the sight
    // below.
    if (key == '-' && c == col::Chn) {
        if (t.contains(u'-')) return key;
        g_.setText(t + QChar(key));
    }
    // A second point is not appended, in any column but the remark.
    if (key == '.' && c != col::Last) {
        if (t.contains(u'.')) return key;
        g_.setText(t + QChar(key));
    }
    if (key == '-' && (c == col::BS || c == col::IS || c == col::FS)) negateSight(g_);

    if (c == col::Last) {
        // Free text; control characters are not kept in a remark.
        if (key >= ui::key::Space) g_.setText(t + QChar(key));
    } else {
        const int r = g_.row();
        // L carries a value typed under Right over to Left and makes L the current side; R does
        // the reverse.
        if (isLetter(key, 'l')) {
            if (c == col::Right && !t.isEmpty()) {
                g_.setText(r, col::Left, t);
                g_.setText(r, col::Right, QString());
            }
            st_.CurSide = u'L';
            g_.setCol(col::Left);
            return key;
        }
        if (isLetter(key, 'r')) {
            if (c == col::Left && !t.isEmpty()) {
                g_.setText(r, col::Right, t);
                g_.setText(r, col::Left, QString());
            }
            st_.CurSide = u'R';
            g_.setCol(col::Right);
            return key;
        }
        if (isLetter(key, 's') && r > 1) {
            g_.setText(g_.text(r - 1, c));
            return key;
        }
        if (isLetter(key, 'v') && r < lastLine(g_)) {
            g_.setText(g_.text(r + 1, c));
            return key;
        }
        if (isLetter(key, 'p')) {
            makeChangePoint(g_);
            return key;
        }
        if (isLetter(key, 'c') || key == '*') {
            nextChainage();
            return key;
        }
    }

    // Automatic completion: enough digits typed without a point end the entry.
    const int cc = g_.col();
    // With a digit count set for offsets (DecOft) or intermediate sights (DecIS), that many
    // characters without a point enter the cell: DecIS 4 and "1235" enter it. The key is then
    // returned as 13.
    const int n = int(g_.text().size());
    int digits = 0;
    if (st_.DecOft > 0 && (cc == col::Left || cc == col::Right)) digits = st_.DecOft;
    else if (st_.DecIS > 0 && cc == col::IS) digits = st_.DecIS;
    if (digits > 0 && n >= digits) {
        if (g_.text().contains(u'.')) return key;
        enter();
        return 13;
    }
    // Any key that reaches here marks the book changed.
    st_.Chgd = true;
    return key;
}

// view_ may be null, and focusing is then skipped; EntCnt restarts so the next refresh waits for
// more than 25 entries.
void ReadingEntry::periodicRefresh() {
    g_.setCol(g_.col());
    if (view_) view_->focusGrid();
    down();
    st_.EntCnt = 0;
}

void ReadingEntry::down() {
    if (view_) view_->focusGrid();
    // The cursor never moves past the last line.
    if (g_.row() < lastLine(g_)) g_.setRow(g_.row() + 1);
}

// Tidies the cell before Return is handled: a leading point gains a 0, so ".5" gives "0.5".
void ReadingEntry::selChange() {
    try {
        QString t = g_.text();
        if (t.startsWith(u'.')) {
            t = QStringLiteral("0") + t;
            g_.setText(t);
        }
        const int r = g_.row(), c = g_.col();
        // An I.S. below 10 gets the default back colour, clearing a warning left by an earlier
        // entry.
        if (c == col::IS && cellValue(t) < 10) {
            ui::CellStyle s = g_.style(r, c);
            s.back = ui::CellStyle::Default;
            g_.setStyle(r, c, s);
        }
        if (c != col::Chn) return;
        // Empty chainages, change points and dashed chainages pass; "2.540" gets the message and
        // is rewritten as "2-540".
        if (t.isEmpty() || isChangePoint(t) || t.contains(u'-')) return;
        const QString proposed = dashedChainage(t);
        ui::MsgBox(QStringLiteral("Chainage must be ") + proposed +
                   QStringLiteral(" format i.e. '-' is used between Km and Meter"));
        g_.setText(r, c, proposed);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

// Makes the current line a centre point, with Center "0" and side C. It then gives the line the
// chainage of the nearest line above that is not "CP", with cboIncr added through G2's StoF and
// FtoS.
void ReadingEntry::nextChainage() {
    st_.CurSide = u'C';
    const int r = g_.row();
    g_.setText(r, col::Center, QStringLiteral("0"));
    QString found;
    bool any = false;
    // Walks up one row at a time and leaves the cursor on the row found; a blank chainage there
    // counts as "0".
    while (g_.row() > 1) {
        g_.setRow(g_.row() - 1);
        const QString t = g_.text(g_.row(), col::Chn);
        if (t == QLatin1String("CP")) continue;
        found = t.isEmpty() ? QStringLiteral("0") : t;
        any = true;
        break;
    }
    // With no usable line above, the cursor stays on the row where the walk stopped and goes to
    // B.S.; Center keeps its "0".
    if (!any) {
        g_.setCol(col::BS);
        return;
    }
    g_.setRow(r);
    const float m = float(G2().StoF(found) + vb::Val(set_.cboIncr));
    g_.setText(r, col::Chn, G2().FtoS(double(m), 2));
    // The offsets are cleared and the cursor goes to I.S. for the centre reading.
    g_.setText(r, col::Left, QString());
    g_.setText(r, col::Right, QString());
    g_.setCol(col::IS);
}

bool ReadingEntry::startsLeft() const { return set_.sideText().left(1) == QLatin1String("L"); }

// Each Return counts towards the periodic refresh and first tidies the cell through selChange.
void ReadingEntry::enter() {
    ++st_.EntCnt;
    selChange();
    const int k = g_.col();
    const int r = g_.row();
    // With chk005, a sight that is no multiple of 0.005 is coloured as a warning: 1.237 × 200 =
    // 247.4 differs from 247, while 1.235 × 200 = 247 does not.
    if ((k == col::BS || k == col::IS || k == col::FS) && set_.chk005) {
        const double v = cellValue(g_.text());
        if (vb::Round(v * 200, 3) != vb::Round(v * 200, 0)) g_.setBackColour(r, k, colour::Warning);
    }
    switch (k) {
    // From the chainage the cursor goes to the current side's offset. With side C it goes to the
    // side sideText starts with, L or otherwise R, which becomes current.
    case col::Chn:
        if (st_.CurSide == u'L') {
            g_.setCol(col::Left);
        } else if (st_.CurSide == u'R') {
            g_.setCol(col::Right);
        } else if (startsLeft()) {
            g_.setCol(col::Left);
            st_.CurSide = u'L';
        } else {
            g_.setCol(col::Right);
            st_.CurSide = u'R';
        }
        break;
    case col::Left:
    case col::Right: offsetEnter(k); break;
    case col::BS:
    case col::IS: readingEnter(k); break;
    // After F.S. or R.L. the cursor goes back to B.S.
    case col::FS:
    case col::RL: g_.setCol(col::BS); break;
    default: break;
    }
}

void ReadingEntry::offsetEnter(int k) {
    const int r = g_.row();
    // With chkDecPtOft, an offset without a point gains one after the first digit when it is above
    // 9 or two characters long: "35" gives "3.5", "125" gives "1.25".
    if (set_.chkDecPtOft) {
        const QString t = g_.text();
        const double v = cellValue(t);
        if (!t.contains(u'.') && (v > 9 || t.size() == 2)) g_.setText(withPoint(t));
    }
    // chkAdd adds txtAdd to the offset, formatted with one to three decimals.
    if (set_.chkAdd) g_.setText(vb::Format(vb::Val(set_.txtAdd) + cellValue(g_.text()), "#0.0##"));
    const double p = cellValue(g_, r - 1, k);
    const double c = cellValue(g_.text());
    // With chkAuto, an offset not greater than the previous line's in the same column starts the
    // other side, or a new chainage.
    if (set_.chkAuto && !(c > p)) {
        const QString first = set_.sideText().left(1);
        // Left came first, so the value moves to Right and the side becomes R. A zero with chkOft
        // takes the first fixed right offset and keeps the cursor on Right; any other value sends
        // it to I.S.
        if (k == col::Left && first == QLatin1String("L")) {
            // The left side is finished: the point belongs to the right side.
            g_.setText(r, col::Left, QString());
            g_.setCol(col::Right);
            g_.setText(r, col::Right, vb::CStr(c));
            if (c == 0 && set_.chkOft) g_.setText(r, col::Right, vb::CStr(st_.offsets.ROft[1]));
            else g_.setCol(col::IS);
            st_.CurSide = u'R';
            ui::dialogs().beep();
            return;
        }
        // The right side ended on a book that does not start with R, so the line becomes the next
        // chainage's centre point.
        if (k == col::Right && first != QLatin1String("R")) {
            nextChainage();
            return;
        }
        // Right came first, so the value moves to Left and the side becomes L. A zero with chkOft
        // takes the first fixed left offset; the cursor ends on I.S. either way.
        if (k == col::Right) {
            g_.setText(r, col::Right, QString());
            g_.setCol(col::Left);
            g_.setText(r, col::Left, vb::CStr(c));
            if (c == 0 && set_.chkOft) g_.setText(r, col::Left, vb::CStr(st_.offsets.LOft[1]));
            st_.CurSide = u'L';
            ui::dialogs().beep();
            g_.setCol(col::IS);
            return;
        }
    }
    g_.setCol(col::IS);
}

float ReadingEntry::heightAbove(int row) const {
    for (int r = row - 1; r >= 1; --r)
        if (!isBlank(g_, r, col::HI)) return float(cellValue(g_, r, col::HI));
    return st_.CurHI;
}

// Entry 0 of the table holds the count and entries 1 onwards the offsets. The first offset above
// the previous line's value is written: {3, 2, 5, 8} with 5 above writes 8, and none above leaves
// the cell.
void ReadingEntry::offerFixedOffset(int column, const OffsetTable& table) {
    const int r = g_.row();
    const double above = cellValue(g_, r - 1, column);
    const int n = int(table[0]);
    for (int i = 1; i <= n && i <= kMaxFixedOffsets; ++i)
        if (table[size_t(i)] > above) {
            g_.setText(r, column, vb::CStr(table[size_t(i)]));
            return;
        }
}

void ReadingEntry::readingEnter(int k) {
    int r = g_.row();
    // The computed-offset code 99.99 typed as the offset of this point.
    bool sideFinished = false;
    if (st_.CurSide == u'L') g_.setCol(col::Left);
    else if (st_.CurSide == u'R') g_.setCol(col::Right);
    // The code 99.99 in the side's offset cell is replaced by one computed from the I.S. of this
    // line (a) and the previous one (b). It is 3.75 + 2(a − b) when a is larger, else 3.75 + (b −
    // a), to one decimal: a 1.32 and b 1.20 give 4.0.
    if (g_.text() == QLatin1String("99.99")) {
        const double a = cellValue(g_, r, col::IS);
        const double b = cellValue(g_, r - 1, col::IS);
        g_.setCol(st_.CurSide == u'L' ? col::Left : col::Right);
        const double offset = a > b ? vb::Round(3.75 + 2 * (a - b), 1) : vb::Round(3.75 + (b - a), 1);
        g_.setText(vb::CStr(offset));
        // On the left the side turns to R; on the right the side is marked finished for later.
        if (st_.CurSide == u'L') st_.CurSide = u'R';
        else sideFinished = true;
    }
    g_.setCol(k);

    // The reading itself: a point after the first digit, or the warning colour.
    QString t = g_.text();
    const double v = cellValue(t);
    // A reading above 9 without a point gains one after the first digit when chkAutoDecimal is on
    // ("1235" gives "1.235"), else it is coloured as a warning. A two-character reading without a
    // point always gains one ("15" gives "1.5").
    if (v > 9) {
        if (set_.chkAutoDecimal) {
            if (!t.contains(u'.')) g_.setText(withPoint(t));
        } else {
            g_.setBackColour(r, k, colour::Warning);
        }
    } else if (t.size() == 2 && !t.contains(u'.')) {
        g_.setText(withPoint(t));
    }

    if (r == 1) {
        st_.CurHI = float(cellValue(g_, 1, col::RL) + cellValue(g_, 1, col::BS));
        g_.setText(1, col::HI, vb::CStr(st_.CurHI));
        g_.setCol(col::HI);
    }
    const float rd = float(cellValue(g_.text()));
    if (rd != 0) {
        if (g_.col() == col::IS) {
            st_.CurHI = heightAbove(r);
            // R.L. = H.I. − I.S.: an H.I. of 101.500 and an I.S. of 1.235 give 100.265.
            g_.setText(r, col::RL, vb::CStr(vb::Round(st_.CurHI - rd, 3)));
        } else if (g_.col() == col::BS) {
            // A change point: its fore sight closes the set-up, its back sight opens the next.
            st_.CurHI = heightAbove(r);
            // R.L. = H.I. − F.S., then the new H.I. = R.L. + B.S.: H.I. 101.5, F.S. 1.2 and B.S.
            // 1.4 give R.L. 100.3 and H.I. 101.7.
            st_.CurHI = st_.CurHI - float(cellValue(g_, r, col::FS));
            g_.setText(r, col::RL, vb::CStr(st_.CurHI));
            st_.CurHI = rd + st_.CurHI;
            g_.setText(r, col::HI, vb::CStr(st_.CurHI));
        }
    } else {
        // A zero reading sends the cursor to the chainage and, unless the line is "CP", copies the
        // previous line's I.S.
        g_.setCol(col::Chn);
        if (g_.text(r, col::Chn) != QLatin1String("CP")) g_.setText(r, col::IS, g_.text(r - 1, col::IS));
    }

    // The next line, with the chainage of the nearest line above that is not a change point.
    if (r == lastLine(g_)) g_.setRows(g_.rows() + 1);
    int up = r;
    while (up > 1 && g_.text(up, col::Chn) == QLatin1String("CP")) --up;
    QString chainage = g_.text(up, col::Chn);
    if (chainage.isEmpty()) chainage = QStringLiteral("00-000");
    g_.setRow(lastLine(g_));
    r = g_.row();
    // A chainage already on that line stays.
    if (g_.isEmpty(r, col::Chn)) g_.setText(r, col::Chn, chainage);

    // Side C, after a centre point, turns into the side sideText starts with.
    if (st_.CurSide == u'C') {
        if (startsLeft()) {
            st_.CurSide = u'L';
            g_.setCol(col::Left);
        } else {
            st_.CurSide = u'R';
            g_.setCol(col::Right);
        }
    }
    if (st_.CurSide == u'L') {
        g_.setCol(col::Left);
        // With chkOft the next fixed offset beyond the line above is offered. With chkFinal as
        // well the cursor moves down, and a blank cell there switches to the right side.
        if (set_.chkOft) {
            offerFixedOffset(col::Left, st_.offsets.LOft);
            if (set_.chkFinal) {
                down();
                if (isBlank(g_.text())) st_.CurSide = u'R';
                else g_.setCol(col::IS);
            }
        }
    }
    if (st_.CurSide == u'R') {
        g_.setCol(col::Right);
        if (set_.chkOft) {
            offerFixedOffset(col::Right, st_.offsets.ROft);
            if (set_.chkFinal) {
                down();
                // A blank cell after moving down, or a side ended by 99.99, starts the next
                // chainage and ends the entry here.
                if (isBlank(g_.text()) || sideFinished) {
                    nextChainage();
                    return;
                }
                g_.setCol(col::IS);
            }
        }
    }
    if (g_.row() == 2) {
        // The second line is the centre point of the first chainage: an offered
        // fixed offset does not belong on it.
        g_.setText(2, col::Left, QString());
        g_.setText(2, col::Right, QString());
        g_.setText(2, col::Center, QStringLiteral("0"));
        g_.setCol(col::IS);
    }
    // The entry ends with the cursor one line further down.
    down();
}

} // namespace levelbook
