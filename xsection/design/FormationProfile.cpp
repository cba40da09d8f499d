// Break points 4 to 10 of one side's formation from the road template: the
// carriageway at its camber (rising on the superelevated side), an existing
// carriageway kept at its ground levels, a box cut beside it, the shoulder to
// the formation edge and the slope start.
//
// Every value is worked out in double precision and stored as a Single; the
// cross-slope drops are rounded to 3 decimals, halves to even.
#include "xsection/design/CheckRun.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"

namespace design::detail {

void CheckRun::buildProfile() {
    const int s = CurSd;
    const double wc = vb::Val(t_.txtCamWt[s]);
    const double sc = vb::Val(t_.txtCrgCam[s]);
    const double ss = vb::Val(t_.txtSldCam[s]);
    const double sigma = t_.optL(s) ? 1.0 : -1.0;
    auto drop = [](double run, double percent) { return vb::Round(run * percent / 100, 3); };

    off(6) = sng(double(off(3)) + wc);
    if (wc == 0) flag(6) = -1;
    off(9) = sng(vb::Val(t_.formationWidth(s)));

    if (!t_.chkExCamWt) {
        flag(4) = flag(5) = flag(7) = flag(8) = flag(9) = -1;
        lvl(6) = sng(lvl(3) + sigma * drop(double(off(6)) - off(3), sc));
        lvl(9) = sng(lvl(6) + sigma * drop(double(off(9)) - off(6), ss));
        off(10) = off(9);
        lvl(10) = lvl(9);
        return;
    }

    // Readings on the existing carriageway keep their ground as formation.
    const double wx = vb::Val(t_.txtExCamWt[s]);
    off(4) = sng(wx);
    while (SdRow < g_.rows() && sng(num(g_, SdRow, gc::Offset)) < off(4)) {
        g_.setText(SdRow, gc::Frl, g_.text(SdRow, gc::Grl));
        ++SdRow;
    }
    if (SdRow < g_.rows() && sng(num(g_, SdRow, gc::Offset)) == off(4)) {
        grl(4) = sng(num(g_, SdRow, gc::Grl));
        g_.setText(SdRow, gc::Frl, rondText(grl(4), levelStep()));
        lvl(4) = grl(4);
        g_.setText(SdRow, gc::Rem, QStringLiteral("4"));
        ++SdRow;
    }
    if (sng(wx) == sng(wc)) flag(6) = -1;
    lvl(6) = sng(lvl(4) + sigma * drop(double(off(6)) - off(4), sc));
    lvl(9) = sng(lvl(6) + sigma * drop(double(off(9)) - off(6), ss));

    if (t_.chkMid) {
        const double d = vb::Val(t_.txtMidA[s]);
        off(5) = sng(double(off(4)) + 0.01);
        lvl(5) = sng(lvl(4) - d);
        lvl(6) = sng(lvl(6) - d);
        if (!t_.chkBCS) {
            const double b = vb::Val(t_.txtBoxLen[s]);
            off(7) = sng(off(5) + b);
            lvl(7) = sng(lvl(6) + sigma * drop(double(off(7)) - off(6), ss));
            off(8) = sng(double(off(7)) + 0.01);
            lvl(8) = sng(lvl(7) + d);
            off(10) = sng(off(9) + 2 * d);
            lvl(10) = sng(lvl(9) - d);
        } else {
            flag(7) = flag(8) = flag(9) = -1;
            off(10) = off(9);
            lvl(10) = sng(lvl(9) - d);
        }
        return;
    }
    flag(5) = flag(7) = flag(8) = flag(9) = -1;
    off(10) = off(9);
    lvl(10) = lvl(9);
}

} // namespace design::detail
