/*
 * Sets up the grids of the two stratum entry forms and handles their keys. initStrataGrid and
 * initWideStrataGrid lay out the headings and the centre row. StrataKeys then edits the current
 * cell on keyPress and keyDown, moves the cursor, adds rows and, in the wide grid, fills derived
 * levels through calv. All the StrataKeys of a form share one StrataState: moveTo and selChanged
 * store the current text in prvTxt for Esc, and curSd is the side given to rows that Enter
 * appends.
 */
#include "views/StrataGrids.h"

#include "core/ValueRange.h"
#include "alterations/GridSupport.h"
#include "core/clsOrvaneG2.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridHeadings.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"

#include <cmath>

namespace views {
namespace {

void headingCell(ui::GridModel& g, int r, int c, ui::VAlign v) {
    g.setBold(r, c, true);
    g.setAlignment(r, c, ui::Align::Centre);
    g.setVAlignment(r, c, v);
}

QString plain(double v) { return vb::CStr(v); }

// The columns of the whole section, first in both grid forms.
const ui::Heading kFullSection[] = {{"Side", 650},   {"Offset", 880}, {"G.R.L.", 970}, {"F.R.L.", 970},
                                    {"Filing", 880}, {"Cuting", 880}, {"Area", 970}};

} // namespace

void initStrataGrid(ui::GridModel& g, int index) {
    static const ui::Heading stratum[] = {{"Side", 650},   {"Offset", 880}, {"Top RL", 970}, {"Bot. RL", 970},
                                          {"F.R.L.", 970}, {"Depth", 880},  {"Mean", 880},   {"Area", 970}};
    // Grid 0 shows the whole section in seven columns; every other index gets the eight stratum
    // columns.
    const ui::Heading* heads = index == 0 ? kFullSection : stratum;
    const int cols = index == 0 ? 7 : 8;
    g.setCols(cols);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setFontSize(8.25f);
    ui::writeHeadings(g, heads, cols);
    for (int c = 0; c < cols; ++c) g.setVAlignment(0, c, ui::VAlign::Centre);
    g.setText(1, 0, QStringLiteral("Center"));
    // Only columns 2 to 6 of the centre row are emptied; its offset cell keeps whatever it held.
    for (int c = 2; c <= 6; ++c) g.setText(1, c, QString());
    g.setCurrent(1, 1);
}

void initWideStrataGrid(ui::GridModel& g) {
    static const char* const strata[] = {"Soil", "S.M.", "H.M.", "HM&B", "S.R.", "H.R.", "Othr"};
    static const ui::Heading stratum[] = {{"R.L.", 880}, {"Depth", 880}, {"Area", 970}};
    g.setCols(28);
    g.setRows(3);
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.setFontSize(8.25f);
    for (int c = 0; c < 28; ++c) {
        // Columns 0 to 6 are the full section, then three per stratum: e.g. column 11 is
        // strata[(11-7)/3] "S.M." with stratum[(11-7)%3] "Depth", and 7 + 7 × 3 gives the 28
        // columns.
        const ui::Heading& h = c < 7 ? kFullSection[c] : stratum[(c - 7) % 3];
        g.setText(0, c, c == 0 ? QString() : c < 7 ? QStringLiteral("Full C/S Data") : QString::fromLatin1(strata[(c - 7) / 3]));
        g.setText(1, c, QString::fromLatin1(h.text));
        g.setColWidth(c, h.width);
        headingCell(g, 0, c, ui::VAlign::Top);
        headingCell(g, 1, c, ui::VAlign::Top);
    }
    g.setText(2, 0, QStringLiteral("Center"));
    g.setText(2, 1, QStringLiteral("0"));
    for (int c = 2; c <= 6; ++c) g.setText(2, c, QString());
    g.setMergeCells(ui::GridModel::Merge::Free);
    // Merging row 0 lets each stratum name and "Full C/S Data" span their columns.
    g.setMergeRow(0, true);
    g.setCurrent(2, 1);
}

StrataState initialStrataState(const QString& roundText) {
    StrataState s;
    // Taken as it is: text that vb::Val reads as 0 gives a step of 0, not the 0.005 default.
    s.rndStp = float(vb::Val(roundText));
    return s;
}

StrataTabs strataTabs(std::array<bool, 8> ticks) {
    StrataTabs t;
    bool any = false;
    // Only boxes 0 to 6 count, so box 7 ticked alone is treated as nothing ticked.
    for (int k = 0; k < 7; ++k) any = any || ticks[size_t(k)];
    if (!any) ticks[0] = true;
    t.ticks = ticks;
    t.available.fill(true);
    // Tabs 0, 8 and 9 stay available; e.g. only box 2 ticked makes tabs 0, 3, 8 and 9 available.
    for (int k = 0; k < 7; ++k) t.available[size_t(k + 1)] = ticks[size_t(k)];
    return t;
}

void calv(ui::GridModel& g, int row, int col) {
    // Acts only for the soil depth column; column 7 is the soil R.L., 10 and 11 the S.M. R.L. and
    // depth, and 13 the H.M. R.L.
    if (col != 8) return;
    const float top = float(vb::Val(g.text(row, 7))) - float(vb::Val(g.text(row, 8)));
    g.setText(row, 10, vb::Format(top, u"#0.00#"));
    const float smDepth = float(vb::Val(g.text(row, 11)));
    // Column 10 is read back as just written; e.g. soil top 100.5 and depth 1.2 give S.M. top
    // "99.30", and an S.M. depth of 2 then gives "97.30". An S.M. depth of 0 leaves column 13 as
    // it was.
    if (smDepth != 0) g.setText(row, 13, vb::Format(float(vb::Val(g.text(row, 10))) - smDepth, u"#0.00#"));
}

// The wide grid takes typing in column 3 and in any column that is not a multiple of 3, which
// keeps out Side and the Area columns 6, 9, 12 and on to 27.
bool StrataKeys::typingColumn(int c) const { return form_ == StrataForm::Tabbed || c == 3 || c % 3 != 0; }

void StrataKeys::moveTo(int row, int col) {
    g_.setCurrent(row, col);
    // Each move records the new cell's text so that Esc restores it.
    s_.prvTxt = g_.text();
}

void StrataKeys::appendRow() {
    const int r = g_.rows();
    g_.setRows(r + 1);
    // The new row takes the side in curSd, which "l", "r" and Enter's side check set.
    g_.setText(r, 0, s_.curSd == u'L' ? QStringLiteral("Left") : QStringLiteral("Right"));
    moveTo(r, 1);
}

void StrataKeys::plusMinus(bool add) {
    const QString answer = add ? ui::InputBox(QStringLiteral("Enter Number to Add:"), QStringLiteral("Addition"))
                               : ui::InputBox(QStringLiteral("Enter Number to Subtract:"), QStringLiteral("Minus Value"));
    const double x = vb::Val(answer), v = vb::Val(g_.text());
    // To the nearest 0.005 in double: no whole-number range to overflow.
    const double steps = std::nearbyint((add ? v + x : v - x) * 200);
    if (std::isfinite(steps)) g_.setText(plain(steps / 200));
    if (g_.row() < g_.rows() - 1) moveTo(g_.row() + 1, g_.col());
}

void StrataKeys::changeAllLevels() {
    const double x = vb::Val(ui::InputBox(QStringLiteral("Enter + or - Number to change all G.R.L's :"),
                                          QStringLiteral("Modification")));
    // Starts at the centre row, and empty level cells stay empty; e.g. an entry of -0.25 turns
    // "101.2" into "100.95".
    for (int r = centreRow(); r < g_.rows(); ++r)
        if (!g_.isEmpty(r, 2)) g_.setText(r, 2, plain(vb::Round(vb::Val(g_.text(r, 2)) + x, 3)));
    moveTo(g_.rows() - 1, 2);
}

void StrataKeys::extrapolate() {
    const int r = g_.row();
    const double x1 = vb::Val(g_.text(r - 1, 1)), y1 = vb::Val(g_.text(r - 1, 2));
    const double x2 = vb::Val(g_.text(r - 2, 1)), y2 = vb::Val(g_.text(r - 2, 2));
    const std::optional<double> x = core::leadingNumber(g_.text(r, 1)).value;
    // The line needs an offset to go to and two different offsets to run through.
    if (!x || x1 == x2) return;
    // (x2, y2) is two rows up and (x1, y1) one row up; e.g. offsets 0 and 5 with levels 100 and 99
    // give 98 at offset 10, which then goes through G2().Rond with rndStp.
    const float y = float(y2 + (*x - x2) * (y2 - y1) / (x2 - x1));
    g_.setText(r, 2, vb::CStr(G2().Rond(y, s_.rndStp)));
    moveTo(r, 2);
}

void StrataKeys::enter(int c0) {
    const int r = g_.row();
    const bool wide = form_ == StrataForm::Wide;
    const int centre = centreRow();
    // calv acts only on column 8, so for other strata columns this call changes nothing.
    if (wide && c0 > 6) calv(g_, r, c0);
    // A reading row whose offset is not beyond the one above is on the right
    // (the first reading row of the tabbed form has no reading above it).
    if (r > 2) {
        // Compared as floats; e.g. offset 4 under offset 6 sets the row and curSd to Right. This
        // check only ever switches a row to Right.
        if (float(vb::Val(g_.text(r, 1))) <= float(vb::Val(g_.text(r - 1, 1)))) {
            g_.setText(r, 0, QStringLiteral("Right"));
            s_.curSd = u'R';
        }
    }
    const bool lastRow = r == g_.rows() - 1;
    if (wide) {
        // On the last row, Enter in the last stratum's depth or area column (26, 27) appends a
        // row; otherwise the cursor steps right until the last column.
        if (lastRow && (c0 == 26 || c0 == 27)) appendRow();
        else if (c0 != lastCol()) moveTo(r, c0 + 1);
        return;
    }
    // Below the centre, Enter appends a row only from the last cell of the last row; on the centre
    // row, column 3 leads to the next row's offset. No other cell moves here.
    if (r > centre) {
        if (c0 == lastCol() && lastRow) appendRow();
    } else if (r == centre && c0 == 3) {
        if (lastRow) appendRow();
        else moveTo(r + 1, 1);
    }
}

void StrataKeys::keyPress(int keyAscii) {
    const int r = g_.row(), c0 = g_.col();
    const QChar ch = QChar(keyAscii).toLower();
    const bool wide = form_ == StrataForm::Wide;
    if (ch == u'+' || ch == u'-') {
        // In the wide grid only columns 2, 5, 8, 11 and on to 26 take + and -; elsewhere the key
        // is swallowed.
        if (!wide || c0 % 3 == 2) plusMinus(ch == u'+');
        return;
    }
    if (ch == u'a') {
        if (r > 1) changeAllLevels();
        return;
    }
    if (ch == u'z') {
        // r > 3 keeps both rows that extrapolate reads at index 2 or more, below the headings.
        if (r > 3) extrapolate();
        return;
    }
    if (ch == u's') {
        if (r > centreRow()) g_.setText(g_.text(r - 1, c0));
        return;
    }
    if (keyAscii == ui::key::Escape) {
        g_.setText(s_.prvTxt);
        return;
    }
    if (ch == u'd') {
        if (c0 < 4) g_.setText(QString());
        return;
    }
    if (ch == u'l' || ch == u'r') {
        if (r > 1) {
            g_.setText(r, 0, ch == u'l' ? QStringLiteral("Left") : QStringLiteral("Right"));
            s_.curSd = ch == u'l' ? u'L' : u'R';
        }
        return;
    }
    if (typingColumn(c0)) {
        const QString t = g_.text();
        // Backspace is handled before the length check, so a full cell can still be shortened.
        if (keyAscii == ui::key::Back && !t.isEmpty()) {
            g_.setText(t.left(t.size() - 1));
            return;
        }
        // Digits and "." stop once the text has 8 characters or reads 1000 or more; e.g. "999.5"
        // still takes a digit, "1000" does not.
        if (t.size() > 7 || vb::Val(t) >= 1000) return;
        if (ch >= u'0' && ch <= u'9') {
            g_.setText(t + ch);
            return;
        }
        if (ch == u'.') {
            if (!t.contains(u'.')) g_.setText(t + ch);
            return;
        }
    }
    if (keyAscii == ui::key::Return) enter(c0);
}

void StrataKeys::keyDown(int keyCode) {
    if (keyCode == ui::key::Delete) {
        // The Esc text becomes the deleted cell's number as vb::CStr writes it, not its raw text.
        s_.prvTxt = plain(vb::Val(g_.text()));
        g_.setText(QString());
    } else if (keyCode == ui::key::F12) {
        ui::stepFontSize(g_);
    }
}

void StrataKeys::addRow() {
    const int r = g_.row();
    if (r <= centreRow()) return;
    QString side = g_.text(r, 0);
    // The inserted row keeps a Left side from the current row; otherwise it follows the row above.
    if (!side.startsWith(u'L')) side = g_.text(r - 1, 0).startsWith(u'L') ? QStringLiteral("Left") : QStringLiteral("Right");
    g_.insertRow(r);
    g_.setText(r, 0, side);
    moveTo(r, 1);
}

void StrataKeys::deleteRow() {
    const int r = g_.row();
    if (r <= centreRow()) return;
    g_.removeRow(r);
    // After the last row is removed, the cursor goes to the new last row; otherwise it stays at
    // the same index, now the following row.
    moveTo(std::min(r, g_.rows() - 1), 1);
}

} // namespace views
