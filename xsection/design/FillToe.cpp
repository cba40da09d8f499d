// Beyond the toe of a fill: the meet point becomes the slope start, and the
// walk over the readings beyond it lays, when the side has a gutter, a berm
// along the ground, the berm-end row, a catch drain cut into the ground and,
// when the drain's outer top lies in cutting, a cut slope back up to the ground.
#include "xsection/design/CheckRun.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"

namespace design::detail {

void CheckRun::fillToe() {
    cur_ = cur_ - 1;   // the meet row
    off(10) = sng(num(g_, cur_, gc::Offset));
    grl(10) = lvl(10) = sng(num(g_, cur_, gc::Grl));

    int r = cur_;
    for (;;) {
        readPrv(r);
        if (r == g_.rows() - 1) {   // the grid ends: continue the ground level 2 m out
            appendExtension(r);
            cur_ = r;
            continue;
        }
        cur_ = r + 1;
        NxtSd = sideOf(g_, cur_);
        NxtGrl = sng(num(g_, cur_, gc::Grl));
        NxtOft = sng(num(g_, cur_, gc::Offset));
        if (NxtSd != PrvSd) {   // row r was the side's last: a row 2 m further out
            insRow(r + 1);
            g_.setText(r + 1, gc::Offset, rondText(sng(num(g_, r, gc::Offset) + 2), offsetStep()));
            LLastOft = sng(num(g_, r + 1, gc::Offset));
            g_.setText(r + 1, gc::Grl, g_.text(r, gc::Grl));
            markExtension(r + 1);
            cur_ = r;
            continue;
        }
        if (bermStep() == Walk::SideDone) return;
        r = cur_;
    }
}

CheckRun::Walk CheckRun::bermStep() {
    const int s = CurSd;
    if (!t_.gutter(s)) return Walk::SideDone;
    off(11) = sng(off(10) + vb::Val(t_.txtDGNp[s]));

    if (NxtOft <= off(11)) {   // on the berm: level, or following the ground down
        if (PrvFrl < NxtGrl) {
            g_.setText(cur_, gc::Frl, rondText(PrvFrl, levelStep()));
        } else {
            g_.setText(cur_, gc::Frl, rondText(NxtGrl, levelStep()));
            lvl(10) = NxtGrl;
        }
        return Walk::Next;
    }

    // The berm ends before this reading.
    insRow(cur_);
    const int bermRow = cur_;
    g_.setText(bermRow, gc::Offset, rondText(off(11), offsetStep()));
    intpGrl();
    grl(11) = sng(num(g_, bermRow, gc::Grl));
    lvl(11) = grl(11) < lvl(10) ? grl(11) : lvl(10);
    g_.setText(bermRow, gc::Frl, rondText(lvl(11), levelStep()));
    writeHeight(bermRow, grl(11), lvl(11));
    g_.setText(bermRow, gc::Rem, QStringLiteral("20"));

    // The catch drain's depth from an invert level: the berm end's level less
    // the invert, unrounded. An invert above the berm end turns the side's
    // gutter off and no drain is built (there is no ground to cut it into).
    // The drain at a cutting's slope start follows another rule (ProfileFit.cpp:
    // drainInCut): rounded to 0.001, and a wrong invert falls back to the depth box.
    const double invert = vb::Val(t_.txtInvLvl[s]);
    if (invert != 0) {
        DrnDepth = sng(double(lvl(11)) - invert);
        if (DrnDepth < 0) {
            message(drainHead() + QStringLiteral(" INVERTED LEVEL is WRONG.., CHECK it....(Here Drain is going OFF)"));
            t_.setGutter(s, false);
            return Walk::SideDone;
        }
        if (DrnDepth > 0 && DrnDepth < 0.3f)
            message(drainHead() + QStringLiteral(" Height is less then 0.3, CHECK it...."));
        t_.setTxtDDrn(s, vb::CStr(DrnDepth));
    } else {
        DrnDepth = sng(vb::Val(t_.txtDDrn[s]));
    }

    drainPoints();

    if (s == 0 && LLastOft < off(14)) {
        const float beyond = G2().Rond(sng(double(off(14)) + 1), offsetStep());
        addLeftRowBeyond(beyond);
        cur_ = bermRow;
    }

    SdRow = bermRow + 1;
    breakRows(11, 12);
    breakRows(12, 13);
    if (CF[s] == u'F') return Walk::SideDone;
    breakRows(13, 14);
    if (CF[s] == u'F') return Walk::SideDone;
    if (CF[s] == u'C') {
        SlpRat = -vb::Val(t_.cboCut[s]);
        slopeRun();
    }
    return Walk::SideDone;
}

} // namespace design::detail
