// Fitting one side's formation profile into its readings: a reading beyond the
// slope start on the left side, the break rows segment by segment, cut or fill
// at the slope start, and in cutting the side's drain (gutter).
#include "xsection/design/CheckRun.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"

namespace design::detail {

void CheckRun::fitProfile() {
    cur_ = SdRow < g_.rows() - 1 ? SdRow : g_.rows() - 1;

    // The left readings are followed by the right ones, so the left side needs a
    // reading beyond its slope start before the rows are walked.
    if (CurSd == 0 && LLastOft < off(10)) {
        const int at = LLastRw + 1;
        insRow(at);
        g_.setText(at, gc::Offset, rondText(sng(double(off(10)) + 1), offsetStep()));
        g_.setText(at, gc::Grl, g_.text(at - 1, gc::Grl));
    }

    if (SdRow >= g_.rows()) throw StopCheck{false};   // no readings left on this side
    cur_ = SdRow;

    if (flag(4) == -1) {
        if (flag(6) != -1) breakRows(3, 6);
        breakRows(6, 10);
    } else {
        if (flag(5) == -1) {
            if (off(4) < off(6)) breakRows(4, 6);
        } else {
            breakRows(4, 5);
            if (off(5) < off(6)) breakRows(5, 6);
        }
        if (flag(7) == -1) {
            breakRows(6, 10);
        } else {
            breakRows(6, 7);
            breakRows(7, 8);
            breakRows(8, 9);
            breakRows(9, 10);
        }
    }

    // Cut or fill at the slope start's row. A reading on the slope start in
    // fill after a reading in cut has the meet row put in before it, marked
    // "10" as well: the slope start is the reading, not the meet row.
    const QLatin1String start("10");
    if (g_.text(cur_, gc::Rem) != start ||
        (cur_ + 1 < g_.rows() && g_.text(cur_ + 1, gc::Rem) == start && isComputed(g_, cur_) &&
         !isComputed(g_, cur_ + 1)))
        ++cur_;
    NxtGrl = sng(num(g_, cur_, gc::Grl));
    NxtFrl = sng(num(g_, cur_, gc::Frl));
    if (NxtGrl != NxtFrl)
        CF[CurSd] = NxtGrl < NxtFrl ? u'F' : u'C';
    else
        CF[CurSd] = PrvGrl > PrvFrl ? u'C' : u'F';
}

QString CheckRun::drainHead() const {
    return QStringLiteral("Chn. ") + t_.txtChn + QStringLiteral(", ") +
           (CurSd == 0 ? QStringLiteral("Left Side Drainage ") : QStringLiteral("Right Side Drainage "));
}

bool CheckRun::addLeftRowBeyond(float offset) {
    int at = 1;
    while (at < g_.rows() && sideOf(g_, at) != u'R') ++at;
    // A left row already at or beyond the offset: a row put in after it would
    // break the offset order of the side.
    if (sideOf(g_, at - 1) == u'L' && num(g_, at - 1, gc::Offset) >= offset) return false;
    insRow(at);
    g_.setText(at, gc::Grl, g_.text(at - 1, gc::Grl));
    g_.setText(at, gc::Frl, g_.text(at - 1, gc::Frl));
    g_.setText(at, gc::Offset, vb::CStr(offset));
    return true;
}

void CheckRun::drainPoints() {
    const int s = CurSd;
    off(12) = sng(off(11) + double(DrnDepth) * vb::Val(t_.txtGSlp[s]));
    off(13) = sng(off(12) + vb::Val(t_.txtWDrn[s]));
    off(14) = sng(off(13) + double(DrnDepth) * vb::Val(t_.txtGOSlp[s]));
    lvl(12) = sng(double(lvl(11)) - DrnDepth);
    lvl(13) = lvl(12);
    lvl(14) = sng(double(lvl(12)) + DrnDepth);
}

void CheckRun::drainInCut() {
    const int s = CurSd;
    off(11) = off(10);
    lvl(11) = lvl(10);
    // The drain's depth from an invert level: the slope start's level less the
    // invert, rounded to 0.001; an invert above the slope start is reported and
    // the depth box's value is used, so the cutting keeps its drain. The catch
    // drain beyond a fill's toe follows another rule (FillToe.cpp): unrounded,
    // and a wrong invert turns that side's gutter off.
    const double invert = vb::Val(t_.txtInvLvl[s]);
    if (invert != 0) {
        DrnDepth = sng(vb::Round(double(lvl(11)) - invert, 3));
        if (DrnDepth < 0) {
            message(drainHead() + QStringLiteral(" INVERTED LEVEL is WRONG.., CHECK it...."));
            DrnDepth = sng(vb::Val(t_.txtDDrn[s]));
        }
        if (DrnDepth > 0 && DrnDepth < 0.3f)
            message(drainHead() + QStringLiteral(" Height is less then 0.3, CHECK it...."));
        t_.setTxtDDrn(s, vb::CStr(DrnDepth));
    } else {
        DrnDepth = sng(vb::Val(t_.txtDDrn[s]));
    }
    drainPoints();

    if (CurSd == 0 && LLastOft < off(14)) {
        const int savRow = cur_;
        const float beyond = sng(vb::Round(double(off(14)) + 1, 2));
        if (addLeftRowBeyond(beyond)) LLastOft = beyond;
        cur_ = savRow;
    }

    breakRows(10, 11);
    SdRow = cur_;
    breakRows(11, 12);
    breakRows(12, 13);
    if (CF[s] == u'F' && !MeetFnd) meetRow();
    if (CF[s] == u'C' && !MeetFnd) breakRows(13, 14);
}

} // namespace design::detail
