/*
 * Computes plan (x, y) extents only, and z is never used. entityBounds measures one entity, and
 * listBounds combines a list and descends into block references through blockTransform. A depth
 * count stops deep nesting. Texts have no font metrics here, so textOutline estimates their box
 * from height, character count and alignment.
 */
#include "platform/cad/Geometry.h"

#include "platform/cad/Block.h"

#include <cmath>
#include <utility>

namespace cad {

QTransform blockTransform(const BlockReference& ref, int column, int row) {
    const Point3 base = ref.block().Origin();
    const Point3 ins = ref.InsertionPoint();
    // QTransform applies the last call to a point first: the block origin is subtracted, then come
    // scaling, the grid offset, rotation and finally the insertion point. Example: base (10,0),
    // insertion (100,50), scale 2, no rotation and column 1 with spacing 5 map (11,0) to (1,0),
    // (2,0), (7,0) and then (107,50).
    QTransform t;
    t.translate(ins.x, ins.y);
    t.rotateRadians(ref.Rotation());
    // The grid offset is applied after scaling, so spacings are in drawing units but follow the
    // rotation.
    if (column || row) t.translate(column * ref.ColumnSpacing(), row * ref.RowSpacing());
    t.scale(ref.XScaleFactor(), ref.YScaleFactor());
    t.translate(-base.x, -base.y);
    return t;
}

std::array<QPointF, 4> textOutline(const Text& text) {
    const double h = text.Height();
    // At least one character is counted, so an empty text still has width. Example: "ABC" with
    // height 2 and scale factor 1 gives 3 × 2 × 0.8 = 4.8.
    const double w = std::max<qsizetype>(1, text.TextString().size()) * h * 0.8 * text.ScaleFactor();
    double dx = 0, dy = 0;
    switch (text.HorizontalAlignment()) {
    case AlignCenter: case AlignMiddle: dx = -w / 2; break;
    case AlignRight: dx = -w; break;
    default: break;
    }
    // Middle centres the text both ways; any vertical alignment handled below replaces this dy.
    if (text.HorizontalAlignment() == AlignMiddle) dy = -h / 2;
    switch (text.VerticalAlignment()) {
    case AlignVMiddle: dy = -h / 2; break;
    case AlignTop: dy = -h; break;
    // Bottom puts the box 0.2 of the height below the anchor, so it spans −0.2h to 0.8h.
    case AlignBottom: dy = -0.2 * h; break;
    default: break;
    }
    const Point3 a = text.anchor();
    QTransform t;
    t.translate(a.x, a.y);
    t.rotateRadians(text.Rotation());
    // In the text's own frame the corners run bottom-left, bottom-right, top-right, top-left
    // before rotation.
    return {t.map(QPointF(dx, dy)), t.map(QPointF(dx + w, dy)), t.map(QPointF(dx + w, dy + h)),
            t.map(QPointF(dx, dy + h))};
}

Bounds entityBounds(const Entity& entity, int depth) {
    Bounds b;
    switch (entity.kind()) {
    case EntityKind::Line: {
        auto& l = static_cast<const Line&>(entity);
        b.add(l.StartPoint().x, l.StartPoint().y);
        b.add(l.EndPoint().x, l.EndPoint().y);
        break;
    }
    case EntityKind::LWPolyline: {
        const auto& xy = static_cast<const LWPolyline&>(entity).xy();
        // The loop stops at the last full pair, so an odd trailing value is not used.
        for (size_t i = 0; i + 1 < xy.size(); i += 2) b.add(xy[i], xy[i + 1]);
        break;
    }
    case EntityKind::Polyline3D: {
        const auto& v = static_cast<const Polyline3D&>(entity).xyz();
        for (size_t i = 0; i + 2 < v.size(); i += 3) b.add(v[i], v[i + 1]);
        break;
    }
    case EntityKind::Text: case EntityKind::Attribute: case EntityKind::AttributeDefinition:
        for (const QPointF& p : textOutline(static_cast<const Text&>(entity))) b.add(p.x(), p.y());
        break;
    case EntityKind::MText: {
        auto& m = static_cast<const MText&>(entity);
        const Point3 p = m.InsertionPoint();
        // Without a set width, the width is estimated like single-line text. The height counts
        // lines at 1.5 times the text height, and the box hangs right and down from the insertion
        // point.
        const double w = m.Width() > 0 ? m.Width() : m.TextString().size() * m.Height() * 0.8;
        const double h = m.Height() * (m.TextString().count(QLatin1Char('\n')) + 1) * 1.5;
        b.add(p.x, p.y);
        b.add(p.x + w, p.y - h);
        break;
    }
    case EntityKind::Point: {
        const Point3 p = static_cast<const Point&>(entity).Coordinates3();
        b.add(p.x, p.y);
        break;
    }
    // An arc is boxed as its full circle.
    case EntityKind::Circle: case EntityKind::Arc: {
        const Point3 c = entity.kind() == EntityKind::Circle ? static_cast<const Circle&>(entity).Center()
                                                             : static_cast<const Arc&>(entity).Center();
        const double r = entity.kind() == EntityKind::Circle ? static_cast<const Circle&>(entity).Radius()
                                                             : static_cast<const Arc&>(entity).Radius();
        b.add(c.x - r, c.y - r);
        b.add(c.x + r, c.y + r);
        break;
    }
    case EntityKind::BlockReference: {
        auto& ref = static_cast<const BlockReference&>(entity);
        // Passing depth + 1 lets listBounds stop once nesting passes kMaxBlockNesting, which also
        // ends a block that inserts itself.
        const Bounds inner = listBounds(ref.block(), depth + 1);
        if (inner.valid()) {
            // The copies of a grid lie between those at its four corners.
            const QRectF box(QPointF(inner.minX, inner.minY), QPointF(inner.maxX, inner.maxY));
            // With one column and one row, c and r are 0 and all four corners are the same copy.
            // mapRect returns the axis-aligned box of each rotated copy.
            const int c = ref.Columns() - 1, r = ref.Rows() - 1;
            for (const auto& [column, row] : {std::pair{0, 0}, std::pair{c, 0}, std::pair{0, r}, std::pair{c, r}}) {
                const QRectF m = blockTransform(ref, column, row).mapRect(box);
                b.add(m.left(), m.top());
                b.add(m.right(), m.bottom());
            }
        } else {
            // An empty or too deeply nested block still contributes its insertion point.
            b.add(ref.InsertionPoint().x, ref.InsertionPoint().y);
        }
        // Attribute references are measured directly, without the block transformation.
        for (AttributeReference* a : ref.GetAttributes()) b.add(entityBounds(*a));
        break;
    }
    case EntityKind::Raw:
        break;
    }
    return b;
}

Bounds listBounds(const EntityList& list, int depth) {
    Bounds b;
    // Returns an invalid Bounds, which Bounds::add(const Bounds&) ignores.
    if (depth > kMaxBlockNesting) return b;
    for (const auto& e : list)
        if (e->kind() != EntityKind::AttributeDefinition) b.add(entityBounds(*e, depth));
    return b;
}

} // namespace cad
