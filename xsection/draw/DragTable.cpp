/*
 * Writes the text tag of a ground segment and hit-tests the pointer against the ends of the
 * segments.
 */
#include "xsection/draw/DragTable.h"

#include "platform/vb/Vb.h"

#include <cmath>

namespace draw {

QString DragSegment::tag() const {
    const bool left = this->left;
    // On the left the offsets lose their minus sign, so an offset of -12.5 reads L12.5.
    auto off = [left](float o) { return vb::CStr(left ? std::fabs(o) : o); };
    const QString letter = left ? QStringLiteral("L") : QStringLiteral("R");
    return letter + off(end[0].offset) + u',' + vb::CStr(end[0].height) + u',' + letter + off(end[1].offset) + u',' +
           vb::CStr(end[1].height);
}

bool hits(QPointF end, QPointF pointer) {
    // The reach is a square, strictly under 7 pixels each way, not a circle.
    return std::fabs(pointer.x() - end.x()) < HitReach && std::fabs(pointer.y() - end.y()) < HitReach;
}

DragHit firstHit(const std::vector<DragSegment>& table, QPointF pointer) {
    for (size_t i = 0; i < table.size(); ++i)
        for (int e = 0; e < 2; ++e)
            if (hits(table[i].end[e].at, pointer)) return {int(i), e};
    return {};
}

} // namespace draw
