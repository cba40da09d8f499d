/*
 * Turns mouse events on the preview sheet and its frame into changes of the public marker, tips,
 * readout and pick, and returns pan distances or a release action for the caller to apply. A left
 * press on the hovered ground vertex starts a pick. Moves with the left button held pass each
 * hovered end of the sheet's drag table to dragStep. A left release moves the pick into released,
 * which writeDraggedReading copies into the grid. press and move check sheet_ before using it, and
 * dragStep and setTips, which are reached only through them, read it unchecked.
 */
#include "xsection/draw/PreviewMouse.h"

#include "core/clsOrvaneG2.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"

#include <cmath>

namespace draw {

namespace {

// "R" for zero and positive offsets, "L" for negative ones, then the size: -2.5 gives "L2.50".
QString sideText(float o) {
    return (o >= 0 ? QStringLiteral("R") : QStringLiteral("L")) + vb::Format(std::fabs(o), u"#0.00");
}

} // namespace

double PreviewMouse::levelAt(double y) const { return sheet_->heightAt(y) + sheet_->DtmRL; }
double PreviewMouse::offsetAt(double x) const { return sheet_->offsetAt(x); }

// The second tip is the height above the gutter F.R.L. of the offset's side, with the right side
// used at offset 0: level 102.5, datum 100 and gutter 1.2 give "Ht 1.30".
void PreviewMouse::setTips(float o, float level) {
    tip.text = sideText(o) + QStringLiteral(", ") + vb::Format(level, u"#0.00");
    const float ref = o >= 0 ? sheet_->RGutFrl : sheet_->LGutFrl;
    tip2.text = QStringLiteral("Ht ") + vb::Format(double(level) - sheet_->DtmRL - ref, u"#0.00");
}

void PreviewMouse::press(int b, QPointF at) {
    down_ = {double(vb::CLng(at.x())), double(vb::CLng(at.y()))};
    if (b == button::Middle) {
        panOn = true;
        return;
    }
    // Acts only on a marker that a previous move left visible, and turns it red even when no
    // vertex is hit.
    if (b != button::Left || !marker.visible || !sheet_) return;
    marker.red = true;
    const DragHit h = firstHit(sheet_->ground, at);
    if (!h) return;
    const DragEnd& e = sheet_->ground[size_t(h.segment)].end[h.end];
    marker.topLeft = e.at - QPointF(3, 3);
    marker.visible = true;
    tip = {true, {e.at.x() + 5, e.at.y() - 11}, {}};
    tip2 = {true, {e.at.x() + 15, e.at.y() + 3}, {}};
    // After a press without a drag, the new values stay equal to the picked ones.
    pick = {};
    pick.active = true;
    pick.offset = e.offset;
    pick.level = float(levelAt(e.at.y()));
    pick.newOffset = pick.offset;
    pick.newLevel = pick.level;
    setTips(pick.offset, pick.level);
}

void PreviewMouse::dragStep(DragEnd& end, QPointF at) {
    tip.visible = tip2.visible = true;
    tip.topLeft.setY(at.y() - 11);
    tip2.topLeft.setY(at.y() + 3);
    float o = pick.offset;
    if (!ortho) {
        // A reading stays on its side: dragged past the centre it stops there.
        o = float(offsetAt(at.x()));
        if ((pick.offset < 0 && o > 0) || (pick.offset > 0 && o < 0) || (pick.active && pick.offset == 0)) o = 0;
        // When the offset is clamped to the centre (for example, picked at -2 and dragged to
        // +1.5), the end snaps to the centre column instead of following the pointer.
        end.at.setX(o == 0 && offsetAt(at.x()) != 0 ? sheet_->xOf(0) : at.x());
        tip.topLeft.setX(at.x() + 5);
        tip2.topLeft.setX(at.x() + 15);
    }
    end.at.setY(at.y());
    const float level = float(levelAt(at.y()));
    setTips(o, level);
    pick.newOffset = o;
    pick.newLevel = level;
    // A left-held move over an end with no active pick still moves that end, but leaves nothing
    // for writeDraggedReading to write back.
    if (pick.active) pick.dragged = true;
}

QPointF PreviewMouse::move(int buttons, QPointF at) {
    // The pan is the total since the press, not the step since the last move.
    if (buttons == button::Middle || (buttons == button::Left && panOn)) return at - down_;
    if (!sheet_ || sheet_->PxM == 0) return {};
    const double o = offsetAt(at.x());
    readout = (o >= 0 ? QStringLiteral("R ") : QStringLiteral("L ")) + vb::Format(std::fabs(o), u"#0.000") +
              QStringLiteral(", ") + vb::Format(levelAt(at.y()), u"#0.000");
    // A vertex is both one segment's end and the next segment's start, so this loop can move both
    // copies together.
    for (DragSegment& seg : sheet_->ground) {
        for (int e = 0; e < 2; ++e) {
            if (hits(seg.end[e].at, at)) {
                marker.topLeft = seg.end[e].at - QPointF(3, 3);
                marker.visible = true;
                if (buttons == button::Left) dragStep(seg.end[e], at);
            }
            if (e == 0 && !marker.red &&
                (std::fabs(at.x() - marker.topLeft.x()) > 25 || std::fabs(at.y() - marker.topLeft.y()) > 25))
                marker.visible = false;
        }
    }
    return {};
}

PreviewMouse::Release PreviewMouse::release(int b, QPointF) {
    if (b == button::Middle) panOn = false;
    if (b == button::Right) return Release::Close;
    tip.visible = tip2.visible = false;
    marker.red = false;
    // Even a left release that picked nothing returns Recalculate; writeDraggedReading returns 0
    // for such a pick.
    if (b != button::Left) return Release::Nothing;
    released = pick;   // the pick ends with every left release
    pick = {};
    return Release::Recalculate;
}

void PreviewMouse::framePress(QPointF at) { down2_ = {double(vb::CLng(at.x())), double(vb::CLng(at.y()))}; }

QPointF PreviewMouse::frameMove(int buttons, QPointF at) {
    // The frame pan is incremental: each move returns the step since the last one and becomes the
    // new origin.
    if (buttons == button::Middle || (buttons == button::Left && panOn)) {
        const QPointF by = at - down2_;
        down2_ = at;
        return by;
    }
    if (!sheet_ || sheet_->u == 0) return {};
    // With u 40, x 520 reads 13.000, marked "R" against centre X 12.
    const double x = at.x() / sheet_->u, y = at.y() / sheet_->u;
    readout = (x >= sheet_->CtrX ? QStringLiteral("R ") : QStringLiteral("L ")) + vb::Format(x, u"#0.000") +
              QStringLiteral(", ") + vb::Format(y, u"#0.000");
    return {};
}

void PreviewMouse::escape() {
    panOn = false;
    marker.visible = false;
}

int writeDraggedReading(ui::GridModel& g, const Pick& pick, const QString& roundStep, bool ortho) {
    using namespace design;
    if (!pick.active || !pick.dragged) return 0;
    const float step = float(vb::Val(roundStep));
    const QString level = vb::Str(G2().Rond(pick.newLevel, step));
    if (pick.offset == 0) {   // the centre reading: its level only
        g.setText(1, gc::Grl, level);
        return 1;
    }
    const bool left = pick.offset < 0;
    const float size = std::fabs(pick.offset);
    int written = 0;
    for (int r = 1; r <= g.rows() - 1; ++r) {
        if (g.text(r, gc::Side) != (left ? QLatin1String("Left") : QLatin1String("Right"))) continue;
        if (float(num(g, r, gc::Offset)) != size) continue;
        g.setText(r, gc::Grl, level);
        // Offsets are written without sign, so a left pick moved to -2.5 writes "2.50".
        if (!ortho) g.setText(r, gc::Offset, vb::Format(left ? std::fabs(pick.newOffset) : pick.newOffset, u"#0.00"));
        ++written;
    }
    return written;
}

} // namespace draw
