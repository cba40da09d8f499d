/*
 * Shifts the section's centre line on the reading grid in two phases. First every row is read into
 * an array of records, which are given a new side and offset and sorted again. Only once all of
 * that, and the new centre level, is worked out is the grid rewritten. A cell that is not a number
 * raises before the grid is touched, so a failure leaves the grid as it was. Slot 0 of the array
 * is kept for a new centre reading, which is used only when no reading lands exactly on the new
 * line.
 */
#include "xsection/edit/CentreLineShift.h"

#include "core/MdlRoad.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/ReadingGrid.h"

#include <cmath>
#include <vector>

namespace edit {

using namespace design::gc;

namespace {

// One grid row in transit: the levels stay as text so that blank cells stay blank, and key is the
// sort order given to it after the shift.
struct Record {
    QChar side;
    double offset = 0;
    QString grl, frl;
    double key = 0;
};

// A number where arithmetic is done on a cell: a text that is not one is a type mismatch.
double number(const QString& text) {
    // Stricter than vb::Val: the whole trimmed text must parse, so "12a" or an empty cell raises
    // instead of reading as a number.
    bool ok = false;
    const double v = vb::Trim(text).toDouble(&ok);
    if (!ok || !std::isfinite(v)) vb::raise(vb::err::TypeMismatch);
    return v;
}

QString sideName(QChar s) {
    if (s == u'L') return QStringLiteral("Left");
    if (s == u'R') return QStringLiteral("Right");
    if (s == u'C') return QStringLiteral("Center");
    return {};
}

// A blank level stays blank; any other text goes through vb::Val, so it never raises, and is
// rounded to three decimals.
QString levelText(const QString& text) {
    if (vb::Trim(text).isEmpty()) return {};
    return vb::CStr(vb::Round(vb::Val(text), 3));
}

// The side cell is written only for L, R or C, so a record with any other side leaves whatever
// text the target row already held.
void writeRecord(ui::GridModel& g, int row, const Record& r) {
    const QString side = sideName(r.side);
    if (!side.isEmpty()) g.setText(row, Side, side);
    g.setText(row, Offset, vb::CStr(vb::Round(r.offset, 3)));
    g.setText(row, Grl, levelText(r.grl));
    g.setText(row, Frl, levelText(r.frl));
}

} // namespace

ShiftOutcome shiftCentreLine(ui::GridModel& g, ShiftSide side, const QString& distanceText, bool alignBySide) {
    ShiftOutcome out;
    if (side == ShiftSide::None) {
        out.message = QStringLiteral("Select Side 1st...");
        return out;
    }
    // This check and the next line both read the text with vb::Val, so text that reads as 0 is
    // refused here.
    if (vb::Val(distanceText) == 0) {
        out.message = QStringLiteral("Enter Shifting Distance ....");
        out.focusDistance = true;
        return out;
    }
    // The distance is held at single precision; "0.1" becomes 0.100000001490116, which still
    // rounds to 0.1 in the three-decimal test below.
    const double s = double(float(vb::Val(distanceText)));
    const int curRow = g.row(), curCol = g.col();
    // Row 0 is the header, so data rows run 1..n and recs[0] stays free for a new centre reading.
    const int n = g.rows() - 1;
    try {
        std::vector<Record> recs(size_t(n) + 1);
        QString centreFrl;
        for (int i = 1; i <= n; ++i) {
            Record& r = recs[size_t(i)];
            const QString t = g.text(i, Side);
            r.side = t.isEmpty() ? QChar() : t.at(0);
            r.grl = g.text(i, Grl);
            r.frl = g.text(i, Frl);
            // If more than one row says C, the last one's FRL is kept.
            if (r.side == u'C') centreFrl = r.frl;
        }
        // Which side moves across: the readings on the side of the new centre line.
        const QChar near = side == ShiftSide::Left ? u'L' : u'R';
        const QChar far = side == ShiftSide::Left ? u'R' : u'L';
        bool onCentre = false;
        for (int i = 1; i <= n; ++i) {
            Record& r = recs[size_t(i)];
            double o = number(g.text(i, Offset));
            // Example, shifting 5 to the left: L 8 becomes L 3, L 2 crosses to become R 3, the old
            // centre C 0 becomes R 5, and R 4 becomes R 9.
            if (r.side == near || r.side == u'C') {
                // Compared at three decimals, so a reading at 5.0004 lands on the new centre line
                // and gets offset 0.
                if (vb::Round(o, 3) == vb::Round(s, 3)) {
                    r.side = u'C';
                    o = 0;
                    onCentre = true;
                } else if (o < s) {
                    r.side = far;
                    o = s - o;
                }
                // Reached only by a reading beyond the new line on its own side. A crossed
                // reading's new offset s - o is below s for any positive o, so it skips this step.
                if (o > s) o -= s;
            } else {
                o += s;
            }
            r.offset = o;
            // The keys sort the centre first, then left readings from the line outward, then right
            // ones. Anything without an L or R side gets 0 and sorts with the centre.
            r.key = r.side == u'L' ? 10000 + o : r.side == u'R' ? 20000 + o : 0;
        }
        // A plain exchange sort over rows 1..n; slot 0 is not part of it.
        for (int i = 1; i < n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (recs[size_t(i)].key > recs[size_t(j)].key) std::swap(recs[size_t(i)], recs[size_t(j)]);

        // A reading already sits on the new line, so no row is added; it takes the old centre's
        // FRL only when its own is blank.
        if (onCentre) {
            for (int i = 1; i <= n; ++i) {
                Record& r = recs[size_t(i)];
                if (r.side == u'C' && vb::Trim(r.frl).isEmpty()) r.frl = centreFrl;
            }
        } else {
            // The nearest reading on each side; with none on one side, the
            // nearest reading on the other gives the level.
            int left = 0, right = 0;
            // After the sort the first L and the first R are the readings nearest the new line on
            // each side.
            for (int i = 1; i <= n; ++i) {
                if (!left && recs[size_t(i)].side == u'L') left = i;
                if (!right && recs[size_t(i)].side == u'R') right = i;
            }
            Record centre;
            centre.side = u'C';
            centre.frl = centreFrl;
            float level = 0;
            if (left && right) {
                const float y1 = float(number(recs[size_t(left)].grl));
                const float yk = float(number(recs[size_t(right)].grl));
                const float a1 = float(recs[size_t(left)].offset), ak = float(recs[size_t(right)].offset);
                // The straight line between the two nearest readings, a1 to the left and ak to the
                // right. Example: GRL 100 at 2 left and 104 at 6 right give ratio (100-104)/8 =
                // -0.5 and level 100 + 0.5*2 = 101.
                const float ratio = design::sng(design::divide(double(y1 - yk), double(a1 + ak)));
                level = y1 - ratio * a1;
            } else if (left || right) {
                // A blank or non-numeric GRL on the nearest reading raises here, which ends the
                // shift before any cell is written.
                level = float(number(recs[size_t(left ? left : right)].grl));
            }
            centre.grl = vb::CStr(G2().Rond(level, 0.005f));
            recs[0] = centre;
        }

        // Everything is known: the grid is rewritten.
        ui::HiddenGrid hidden(g);
        if (onCentre) {
            for (int i = 1; i <= n; ++i) writeRecord(g, i, recs[size_t(i)]);
        } else {
            // One more row than before, for the new centre; records 0..n go to grid rows 1..n+1.
            g.setRows(n + 2);
            for (int i = 0; i <= n; ++i) {
                writeRecord(g, i + 1, recs[size_t(i)]);
                if (alignBySide)
                    g.setAlignment(i + 1, Offset,
                                   i == 0                        ? ui::Align::Centre
                                   : recs[size_t(i)].side == u'L' ? ui::Align::Left
                                                                  : ui::Align::Right);
            }
        }
        // The cell that was current before the shift is set again, through the shared MdlRoad
        // position.
        MdlRoad::CurRow = curRow;
        MdlRoad::CurCol = curCol;
        g.setCurrent(MdlRoad::CurRow, MdlRoad::CurCol);
        out.shifted = true;
    } catch (const vb::Error& e) {
        // Same form as the other failure messages: "OrvaneMain-", the ErrLoc step, then the
        // error's description.
        out.message = QStringLiteral("OrvaneMain-") + QString::number(MdlRoad::ErrLoc) + QStringLiteral(", ") +
                      e.description();
    }
    return out;
}

} // namespace edit
