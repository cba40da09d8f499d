// Formation levels of the readings along one segment of the profile, from
// break point a to break point b, walking the side's readings outward from
// SdRow: readings inside the segment are interpolated, a reading at b becomes
// b's row, and when the first reading lies beyond b a computed row is put in
// for b. Where ground and formation cross between two readings a meet row goes
// in. IntpGrl gives a put-in row its ground level from its neighbours.
#include "xsection/design/CheckRun.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"

namespace design::detail {

void CheckRun::breakRows(int a, int b) {
    const QString bText = QString::number(b);
    for (;;) {
        if (SdRow >= g_.rows()) appendExtension(SdRow - 1);
        cur_ = SdRow;
        readPrv(SdRow - 1);
        CF[CurSd] = PrvGrl > PrvFrl ? u'C' : u'F';
        NxtSd = sideOf(g_, SdRow);
        NxtGrl = sng(num(g_, SdRow, gc::Grl));
        NxtOft = sng(num(g_, SdRow, gc::Offset));
        if (PrvSd != NxtSd) {   // first reading of its side: the centre stands in
            readPrv(1);
            CF[CurSd] = PrvGrl > PrvFrl ? u'C' : u'F';
        }
        const float rb = G2().Rond(off(b), offsetStep());

        if (NxtOft < rb) {   // inside the segment
            const double span = double(off(b)) - off(a);
            const double along = double(NxtOft) - off(a);
            if (span * along != 0) {
                const double level = lvl(a) + divide(double(lvl(b)) - lvl(a), span) * along;
                NxtFrl = sng(vb::Val(vb::Format(level, u"0.000")));
            }
            g_.setText(SdRow, gc::Frl, rondText(NxtFrl, levelStep()));
            if (NxtGrl <= NxtFrl && CF[CurSd] == u'C') {
                meetRow();
                CF[CurSd] = u'F';
                ++SdRow;
                if (b > 12) {   // a drain segment running out into fill ends at its meet row
                    g_.setText(cur_, gc::Rem, bText);
                    g_.setText(SdRow, gc::Frl, QStringLiteral("--"));
                    MeetFnd = true;
                    return;
                }
            }
            if (NxtGrl > NxtFrl && CF[CurSd] == u'F') {
                meetRow();
                CF[CurSd] = u'C';
                ++SdRow;
            }
            ++SdRow;
            continue;
        }

        if (NxtOft == rb) {   // the reading becomes b's row
            grl(b) = NxtGrl;
            g_.setText(SdRow, gc::Frl, rondText(lvl(b), levelStep()));
            NxtFrl = lvl(b);
            ++SdRow;
            flag(b) = 1;
            writeHeight(cur_, grl(b), lvl(b));
            g_.setText(cur_, gc::Rem, bText);
            if (NxtGrl < NxtFrl && CF[CurSd] == u'C') {
                meetRow();
                g_.setText(cur_, gc::Rem, bText);
                CF[CurSd] = u'F';
                ++SdRow;
                if (b >= 13) {
                    g_.setText(cur_ + 1, gc::Frl, QStringLiteral("--"));
                    g_.setText(cur_ + 1, gc::Rem, QString());
                    MeetFnd = true;
                }
            }
            return;
        }

        // The reading lies beyond b.
        if (flag(b) == 0) {
            insRow(SdRow);
            g_.setText(cur_, gc::Offset, rondText(off(b), offsetStep()));
            intpGrl();
            grl(b) = sng(num(g_, cur_, gc::Grl));
            g_.setText(cur_, gc::Frl, rondText(lvl(b), levelStep()));
            writeHeight(cur_, grl(b), lvl(b));
            g_.setText(cur_, gc::Rem, bText);
            flag(b) = 1;
            NxtSd = sideOf(g_, cur_);
            NxtOft = sng(num(g_, cur_, gc::Offset));
            NxtGrl = sng(num(g_, cur_, gc::Grl));
            NxtFrl = sng(num(g_, cur_, gc::Frl));
            if (grl(b) < lvl(b) && CF[CurSd] == u'C') {
                meetRow();
                if (b > 10) {   // a drain point in fill: the drain ends at the meet row
                    g_.setText(cur_, gc::Rem, bText);
                    const int meet = cur_;
                    deleteRow(meet + 1);
                    SdRow = meet;
                    MeetFnd = true;
                    return;
                }
                CF[CurSd] = u'F';
                ++SdRow;
            } else if (grl(b) >= lvl(b) && CF[CurSd] == u'F') {
                meetRow();
                CF[CurSd] = u'C';
                ++SdRow;
            }
        }
        ++SdRow;
        return;
    }
}

void CheckRun::intpGrl() {
    const int r = cur_;
    const QChar s1 = sideOf(g_, r - 1);
    float g1 = sng(num(g_, r - 1, gc::Grl));
    float x1 = sng(num(g_, r - 1, gc::Offset));
    const float x = sng(num(g_, r, gc::Offset));
    const float x2 = sng(num(g_, r + 1, gc::Offset));
    const QChar s2 = sideOf(g_, r + 1);
    const float g2 = sng(num(g_, r + 1, gc::Grl));
    if (s1 != s2) {
        x1 = sng(num(g_, 1, gc::Offset));
        g1 = sng(num(g_, 1, gc::Grl));
    }
    const double span = double(x2) - x1;
    const double along = double(x) - x1;
    if (span * along != 0)
        g_.setText(r, gc::Grl, rondText(sng(g1 + divide(double(g2) - g1, span) * along), levelStep()));
    else
        g_.setText(r, gc::Grl, vb::CStr(g1));
    cur_ = r;
}

} // namespace design::detail
