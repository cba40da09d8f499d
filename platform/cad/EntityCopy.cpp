/*
 * Rebuilds an entity of one drawing as a new entity owned by another. A switch on the kind copies
 * the geometry and kind-specific settings, and then the shared properties are carried over. Along
 * the way, any layer, line type, text style, registered application or block the copy refers to is
 * added to the target. Resources are matched by name only, so a target that already holds a name
 * keeps its own definition. Block references recurse through copyBlock, which calls copyEntity for
 * each block member.
 */
#include "platform/cad/EntityCopy.h"

#include "platform/cad/Document.h"

namespace cad {

namespace {

Layer* targetLayer(const Entity& source, Document& target) {
    const QString name = source.Layer();
    // An existing target layer is used as it is; its colour, state and line type are not
    // overwritten.
    if (Layer* l = target.Layers().find(name)) return l;
    Layer* l = target.Layers().Add(name);
    // An entity without a layer pointer reports "0", so in that case layer "0" is added with
    // default settings.
    if (const Layer* from = source.layerRef()) {
        l->setColor(from->Color());
        l->setLayerOn(from->LayerOn());
        l->setLock(from->Lock());
        l->setFreeze(from->Freeze());
        const QString lt = from->Linetype();
        // The layer's line type is carried over only when the target already has it or it is
        // Continuous; otherwise the new layer keeps its default.
        if (target.Linetypes().find(lt) || lt.compare(QLatin1String("Continuous"), Qt::CaseInsensitive) == 0)
            l->setLinetypeUnchecked(lt);
    }
    return l;
}

QString targetLinetype(const Entity& source, Document& target) {
    const QString name = source.Linetype();
    // ByLayer and ByBlock need no definition and pass through unchanged.
    if (name.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0)
        return name;
    // A missing line type is copied from the source drawing's definition. If the source does not
    // define it either, the copy falls back to ByLayer.
    if (!target.Linetypes().find(name)) {
        if (const Linetype* lt = source.document().Linetypes().find(name))
            target.Linetypes().insert(std::make_unique<Linetype>(lt->Name(), lt->Description(), lt->pattern()));
        else
            return QStringLiteral("ByLayer");
    }
    return name;
}

void copyText(const Text& s, Text& t, Document& target) {
    t.setRotation(s.Rotation());
    t.setObliqueAngle(s.ObliqueAngle());
    t.setScaleFactor(s.ScaleFactor());
    t.setHorizontalAlignment(s.HorizontalAlignment());
    t.setVerticalAlignment(s.VerticalAlignment());
    t.setTextAlignmentPoint(s.TextAlignmentPoint());
    // Only the style name is created in the target; the source style's settings are not copied.
    if (!target.TextStyles().find(s.StyleName())) target.TextStyles().Add(s.StyleName());
    t.setStyleNameUnchecked(s.StyleName());
}

} // namespace

std::unique_ptr<Entity> copyEntity(const Entity& source, Document& target) {
    std::unique_ptr<Entity> out;
    // Each case builds the copy with the target as its document, so later setters mark the target
    // as changed, not the source.
    switch (source.kind()) {
    case EntityKind::Line: {
        auto& s = static_cast<const Line&>(source);
        out = std::make_unique<Line>(target, s.StartPoint(), s.EndPoint());
        break;
    }
    case EntityKind::LWPolyline: {
        auto& s = static_cast<const LWPolyline&>(source);
        // xy() holds flat x,y pairs. Closure, linetype generation and elevation are set after
        // construction.
        auto e = std::make_unique<LWPolyline>(target, s.xy());
        e->setClosed(s.Closed());
        e->setLinetypeGeneration(s.LinetypeGeneration());
        e->setElevation(s.Elevation());
        out = std::move(e);
        break;
    }
    case EntityKind::Polyline3D: {
        auto& s = static_cast<const Polyline3D&>(source);
        auto e = std::make_unique<Polyline3D>(target, s.xyz());
        e->setClosed(s.Closed());
        out = std::move(e);
        break;
    }
    case EntityKind::Text: {
        auto& s = static_cast<const Text&>(source);
        auto e = std::make_unique<Text>(target, s.TextString(), s.InsertionPoint(), s.Height());
        copyText(s, *e, target);
        out = std::move(e);
        break;
    }
    case EntityKind::AttributeDefinition: {
        auto& s = static_cast<const AttributeDefinition&>(source);
        auto e = std::make_unique<AttributeDefinition>(target, s.TagString(), s.PromptString(), s.TextString(),
                                                       s.InsertionPoint(), s.Height());
        copyText(s, *e, target);
        e->setFlags(s.flags());
        out = std::move(e);
        break;
    }
    case EntityKind::Attribute: {
        auto& s = static_cast<const AttributeReference&>(source);
        auto e = std::make_unique<AttributeReference>(target, s.TagString(), s.TextString(), s.InsertionPoint(),
                                                      s.Height());
        copyText(s, *e, target);
        e->setFlags(s.flags());
        out = std::move(e);
        break;
    }
    case EntityKind::MText: {
        auto& s = static_cast<const MText&>(source);
        auto e = std::make_unique<MText>(target, s.InsertionPoint(), s.Width(), s.TextString());
        e->setHeight(s.Height());
        e->setRotation(s.Rotation());
        e->setAttachmentPoint(s.AttachmentPoint());
        e->setStyleNameUnchecked(s.StyleName());
        // The coded text is carried over in addition to the plain text passed to the constructor.
        e->setCodedText(s.codedText());
        out = std::move(e);
        break;
    }
    case EntityKind::Point:
        out = std::make_unique<Point>(target, static_cast<const Point&>(source).Coordinates3());
        break;
    case EntityKind::Circle: {
        auto& s = static_cast<const Circle&>(source);
        out = std::make_unique<Circle>(target, s.Center(), s.Radius());
        break;
    }
    case EntityKind::Arc: {
        auto& s = static_cast<const Arc&>(source);
        out = std::make_unique<Arc>(target, s.Center(), s.Radius(), s.StartAngle(), s.EndAngle());
        break;
    }
    case EntityKind::BlockReference: {
        auto& s = static_cast<const BlockReference&>(source);
        // The block definition is copied, or found by name, first, because the reference is
        // constructed against the target's Block.
        Block& block = copyBlock(s.block(), target);
        auto e = std::make_unique<BlockReference>(target, block, s.InsertionPoint(), s.XScaleFactor(),
                                                  s.YScaleFactor(), s.ZScaleFactor(), s.Rotation());
        if (s.isArray()) e->setArray(s.Columns(), s.Rows(), s.ColumnSpacing(), s.RowSpacing());
        for (AttributeReference* a : s.GetAttributes()) {
            // Attributes go through copyEntity so that each gets its own layer, colour, xdata and
            // handle. The cast relies on the copy of an Attribute being built as an
            // AttributeReference.
            auto copy = copyEntity(*a, target);
            e->addAttribute(std::unique_ptr<AttributeReference>(static_cast<AttributeReference*>(copy.release())));
        }
        out = std::move(e);
        break;
    }
    case EntityKind::Raw: {
        auto& s = static_cast<const RawEntity&>(source);
        out = std::make_unique<RawEntity>(target, s.dxfType(), s.tags(), s.paperSpace());
        break;
    }
    }
    // Shared properties are applied after the switch so that every kind receives them the same
    // way.
    out->setLayerRef(targetLayer(source, target));
    // setColor checks the range again and marks the target as changed.
    out->setColor(source.Color());
    out->setLinetypeUnchecked(targetLinetype(source, target));
    if (!source.xdata().empty()) {
        // Every application named in the xdata is registered in the target before the list is
        // stored unchecked.
        for (const XDataItem& item : source.xdata())
            if (item.code == 1001) target.RegisteredApplications().Add(item.value.toString());
        out->setXDataUnchecked(source.xdata());
    }
    // A new handle is taken from the target instead of keeping the source's, which was numbered in
    // another drawing.
    out->setHandle(target.newHandle());
    return out;
}

Block& copyBlock(const Block& source, Document& target) {
    // A block already present under that name is reused without comparing its contents.
    if (Block* existing = target.Blocks().find(source.Name())) return *existing;
    // The block is added before its members are copied, so a nested reference to the same name
    // finds it instead of recursing again.
    Block* block = target.Blocks().Add(source.Origin(), source.Name());
    for (const auto& e : source) block->append(copyEntity(*e, target));
    return *block;
}

} // namespace cad
