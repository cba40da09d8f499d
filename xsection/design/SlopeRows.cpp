// Row insertion, meet points and side slopes of the section check.
//
// InsRow puts a computed row in; MeetRow puts in the point where the straight
// ground and formation lines through a pair of rows cross; SlopeRun runs a side
// slope outward (X horizontal to 1 vertical: negative in cutting, rising; positive
// in filling, falling) until it meets the ground, continuing the ground level
// beyond the side's last reading 2 m at a time.
#include "xsection/design/CheckRun.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"

namespace design::detail {

void CheckRun::insRow(int r) {
    g_.insertRow(r);
    g_.copyRow(r - 1, r);   // the new row starts as a copy of the row above
    if (g_.text(r, gc::Side).startsWith(u'C')) g_.setText(r, gc::Side, sideName());
    for (int c = 1; c < g_.cols(); ++c) {
        g_.setText(r, c, QString());
        g_.setBackColour(r, c, ComputedBack);
    }
    g_.setText(r, gc::Insrt, QStringLiteral("C"));
    if (CurSd == 1) g_.setText(r, gc::Side, QStringLiteral("Right"));
    cur_ = r;
}

void CheckRun::meetRow() {
    const int keep = cur_;
    if (PrvSd == u'L' && NxtSd == u'R') {   // the pair straddles the centre line
        PrvOft = 0;
        PrvGrl = sng(num(g_, 1, gc::Grl));
        PrvFrl = sng(num(g_, 1, gc::Frl));
    }
    cur_ = keep;
    const float dx = sng(double(NxtOft) - PrvOft);
    float gG = 0, gF = 0;
    if (dx != 0) {
        gG = sng(divide(double(NxtGrl) - PrvGrl, dx));
        gF = sng(divide(double(NxtFrl) - PrvFrl, dx));
    }
    const float h0 = sng(double(PrvFrl) - PrvGrl);
    const float dg = sng(double(gG) - gF);
    const float t = dg != 0 ? sng(divide(h0, dg)) : 0.0f;
    MeetX = sng(double(PrvOft) + t);
    MeetY = sng((double(MeetX) - PrvOft) * gG + PrvGrl);
    env_.meetX = MeetX;

    insRow(cur_);
    g_.setText(cur_, gc::Offset, rondText(MeetX, offsetStep()));
    const QString level = rondText(MeetY, levelStep());
    g_.setText(cur_, gc::Grl, level);
    g_.setText(cur_, gc::Frl, level);
    g_.setText(cur_, gc::Insrt, QStringLiteral("C"));

    if (CF[CurSd] == u'F') {
        CF[CurSd] = u'C';
    } else {
        CF[CurSd] = u'F';
        SlpRat = vb::Val(t_.cboFill[CurSd]);
    }
}

void CheckRun::slopeRun() {
    inSlope_ = true;
    for (;;) {
        if (SdRow < g_.rows())
            cur_ = SdRow;
        else {
            appendExtension(SdRow - 1);   // the side's readings end at the grid's last row
            cur_ = SdRow;
        }
        NxtSd = sideOf(g_, SdRow);
        NxtOft = sng(num(g_, SdRow, gc::Offset));
        NxtGrl = sng(num(g_, SdRow, gc::Grl));
        readPrv(SdRow - 1);

        if (PrvSd != NxtSd) {
            // The side's readings ended: a row 2 m further out on the side's
            // last ground level.
            insRow(SdRow);
            g_.setText(SdRow, gc::Offset,
                       rondText(sng(num(g_, SdRow - 1, gc::Offset) + 2), offsetStep()));
            g_.setText(SdRow, gc::Grl, g_.text(SdRow - 1, gc::Grl));
            markExtension(SdRow);
            continue;
        }

        NxtFrl = sng(double(PrvFrl) - divide(double(NxtOft) - PrvOft, SlpRat));
        g_.setText(SdRow, gc::Frl, rondText(NxtFrl, levelStep()));
        const bool cutMeets = SlpRat < 0 && NxtFrl > NxtGrl;
        const bool fillMeets = SlpRat >= 0 && NxtFrl < NxtGrl;
        if (cutMeets || fillMeets) {
            MeetFnd = true;
            meetRow();
            g_.setText(cur_, gc::Rem, cutMeets ? QStringLiteral("16") : QStringLiteral("11"));
            g_.setText(cur_ + 1, gc::Frl, QStringLiteral("--"));
            cur_ = cur_ + 1;
            inSlope_ = false;
            return;
        }
        ++SdRow;
    }
}

} // namespace design::detail
