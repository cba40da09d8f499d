/*
 * Fills a drawing's entity lists and block table. Every Add method passes through add and then
 * append, so each entity lands on the active layer, gets a handle and marks the drawing as
 * changed. InsertBlock resolves the name to a block, building it from a drawing file's blocks and
 * model space the first time it is needed. It then makes a reference carrying one attribute for
 * each non-constant definition, placed by scaling and rotating about the block's origin. Blocks
 * keeps a case-folded name index alongside the vector that owns the blocks.
 */
#include "platform/cad/Block.h"

#include "platform/cad/Document.h"
#include "platform/cad/EntityCopy.h"

#include <QFileInfo>
#include <cmath>

namespace cad {

EntityList::~EntityList() = default;

Entity* EntityList::Item(int index) const {
    if (index < 0 || index >= int(entities_.size())) raise(err::InvalidArgument);
    return entities_[size_t(index)].get();
}

Entity& EntityList::append(std::unique_ptr<Entity> entity) {
    // A layer that is already set, as from the file reader, is kept.
    if (!entity->layerRef()) entity->setLayerRef(document_->ActiveLayer());
    // Handle 0 means none yet, so such an entity gets newHandle; a nonzero handle is kept and
    // passed to noteHandle.
    if (entity->handle() == 0) entity->setHandle(document_->newHandle());
    else document_->noteHandle(entity->handle());
    entities_.push_back(std::move(entity));
    document_->touch();
    return *entities_.back();
}

// The match is by pointer, and erasing destroys the entity, so the caller's pointer dangles
// afterwards; a miss leaves the drawing unmarked.
bool EntityList::erase(Entity* entity) {
    for (auto it = entities_.begin(); it != entities_.end(); ++it) {
        if (it->get() == entity) {
            entities_.erase(it);
            document_->touch();
            return true;
        }
    }
    return false;
}

template <class E>
E* EntityList::add(std::unique_ptr<E> e) {
    E* raw = e.get();
    // Unlike append, add always sets the active layer, even over a layer the entity already has.
    e->setLayerRef(document_->ActiveLayer());
    const QString celtype = document_->GetVariable(QStringLiteral("CELTYPE")).toString();
    // A CELTYPE such as "Dashed" is applied; an empty value or "ByLayer" in any case leaves the
    // entity's own linetype.
    if (!celtype.isEmpty() && celtype.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) != 0)
        e->setLinetypeUnchecked(celtype);
    // raw is taken before the move, because e is empty afterwards.
    append(std::move(e));
    return raw;
}

Line* EntityList::AddLine(Point3 start, Point3 end) { return add(std::make_unique<Line>(*document_, start, end)); }

LWPolyline* EntityList::AddLightWeightPolyline(const std::vector<double>& xy) {
    return add(std::make_unique<LWPolyline>(*document_, xy));
}

Polyline3D* EntityList::Add3DPoly(const std::vector<double>& xyz) {
    return add(std::make_unique<Polyline3D>(*document_, xyz));
}

Text* EntityList::AddText(const QString& text, Point3 insertion, double height) {
    auto t = std::make_unique<Text>(*document_, text, insertion, height);
    const QString style = document_->GetVariable(QStringLiteral("TEXTSTYLE")).toString();
    // The style is set only when TEXTSTYLE names an existing style, using that style's stored
    // Name.
    if (document_->TextStyles().find(style)) t->setStyleNameUnchecked(document_->TextStyles().find(style)->Name());
    return add(std::move(t));
}

MText* EntityList::AddMText(Point3 insertion, double width, const QString& text) {
    return add(std::make_unique<MText>(*document_, insertion, width, text));
}

Point* EntityList::AddPoint(Point3 p) { return add(std::make_unique<Point>(*document_, p)); }

Circle* EntityList::AddCircle(Point3 centre, double radius) {
    return add(std::make_unique<Circle>(*document_, centre, radius));
}

Arc* EntityList::AddArc(Point3 centre, double radius, double startAngle, double endAngle) {
    return add(std::make_unique<Arc>(*document_, centre, radius, startAngle, endAngle));
}

AttributeDefinition* EntityList::AddAttribute(double height, int mode, const QString& prompt, Point3 insertion,
                                              const QString& tag, const QString& value) {
    // A tag such as "pole no" is refused; "PoleNo" is stored as "POLENO".
    if (tag.isEmpty() || tag.contains(QLatin1Char(' '))) raise(err::InvalidInput);
    auto a = std::make_unique<AttributeDefinition>(*document_, tag.toUpper(), prompt, value, insertion, height);
    a->setFlags(mode);
    return add(std::move(a));
}

namespace {

// A slash, a backslash or a ".dwg"/".dxf" ending in any case marks the name as a file.
bool looksLikeFile(const QString& name) {
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
           name.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive);
}

struct Placement {
    Point3 insertion, base;
    double xs, ys, zs, cosr, sinr;
    // Example: base (0,0,0), insertion (10,5,0), xs = ys = 2, rotation 90 degrees: (1,0,0) scales
    // to (2,0), rotates to (0,2) and ends at (10,7,0).
    Point3 map(Point3 p) const {
        const double x = (p.x - base.x) * xs, y = (p.y - base.y) * ys;
        return {insertion.x + x * cosr - y * sinr, insertion.y + x * sinr + y * cosr, insertion.z + (p.z - base.z) * zs};
    }
};

} // namespace

BlockReference* EntityList::InsertBlock(Point3 insertion, const QString& name, double xs, double ys, double zs,
                                        double rotation) {
    Block* block = nullptr;
    if (looksLikeFile(name)) {
        const QString path = drawingPath(name);
        const QString blockName = QFileInfo(path).completeBaseName();
        if (!isValidSymbolName(blockName)) raise(err::InvalidInput);
        // A block already named after the file, for example "Tree" from ".../Tree.dxf", is reused
        // without reading the file again.
        block = document_->Blocks().find(blockName);
        if (!block) {
            std::unique_ptr<Document> source = Document::open(path); // raises FilerError
            // The file's blocks first, so that its insertions find them.
            for (const auto& b : source->Blocks()) copyBlock(*b, *document_);
            block = document_->Blocks().Add(Point3{}, blockName);
            const QVariant base = source->GetVariable(QStringLiteral("INSBASE"));
            const QVariantList bl = base.toList();
            // The block's origin stays zero unless the file's INSBASE holds exactly three values.
            if (bl.size() == 3) block->setOrigin({bl[0].toDouble(), bl[1].toDouble(), bl[2].toDouble()});
            for (const auto& e : source->ModelSpace()) block->append(copyEntity(*e, *document_));
        }
    } else {
        // An unknown block name raises KeyNotFound here.
        block = document_->Blocks().Item(name);
    }
    auto ref = std::make_unique<BlockReference>(*document_, *block, insertion, xs, ys, zs, rotation);
    ref->setLayerRef(document_->ActiveLayer());
    const Placement place{insertion, block->Origin(), xs, ys, zs, std::cos(rotation), std::sin(rotation)};
    for (AttributeDefinition* def : block->attributeDefinitions()) {
        if (def->flags() & 2) continue; // constant attributes stay in the block
        auto att = std::make_unique<AttributeReference>(*document_, def->TagString(), def->TextString(),
                                                        place.map(def->InsertionPoint()),
                                                        def->Height() * std::fabs(ys));
        att->setRotation(def->Rotation() + rotation);
        att->setObliqueAngle(def->ObliqueAngle());
        att->setScaleFactor(def->ScaleFactor() * std::fabs(xs / ys));
        att->setHorizontalAlignment(def->HorizontalAlignment());
        att->setVerticalAlignment(def->VerticalAlignment());
        att->setTextAlignmentPoint(place.map(def->TextAlignmentPoint()));
        att->setStyleNameUnchecked(def->StyleName());
        att->setFlags(def->flags());
        att->setColor(def->Color());
        // A ByLayer linetype is stored as an empty string.
        att->setLinetypeUnchecked(def->Linetype() == QLatin1String("ByLayer") ? QString() : def->Linetype());
        // Definitions on layer "0" follow the reference's layer, while the rest keep their own
        // layer.
        att->setLayerRef(def->Layer() == QLatin1String("0") ? ref->layerRef() : def->layerRef());
        // Each attribute gets its handle here, before the reference, which receives its own in
        // append.
        att->setHandle(document_->newHandle());
        ref->addAttribute(std::move(att));
    }
    BlockReference* raw = ref.get();
    append(std::move(ref));
    return raw;
}

std::vector<AttributeDefinition*> Block::attributeDefinitions() const {
    std::vector<AttributeDefinition*> defs;
    for (const auto& e : *this)
        if (e->kind() == EntityKind::AttributeDefinition) defs.push_back(static_cast<AttributeDefinition*>(e.get()));
    return defs;
}

Block* Blocks::Item(const QString& name) const {
    Block* b = find(name);
    if (!b) raise(err::KeyNotFound);
    return b;
}

Block* Blocks::find(const QString& name) const {
    // Names are case-folded, so "Tree" and "TREE" find the same block.
    auto it = index_.constFind(name.toCaseFolded());
    return it == index_.constEnd() ? nullptr : *it;
}

Block* Blocks::Add(Point3 origin, const QString& name) {
    // An existing name returns that block unchanged, and the origin passed in is ignored.
    if (Block* b = find(name)) return b;
    // Names starting with '*' are accepted even when they are not valid symbol names.
    if (!isValidSymbolName(name) && !name.startsWith(QLatin1Char('*'))) raise(err::InvalidInput);
    blocks_.push_back(std::make_unique<Block>(*document_, name, origin));
    Block* b = blocks_.back().get();
    b->setHandle(document_->newHandle());
    index_.insert(name.toCaseFolded(), b);
    document_->touch();
    return b;
}

} // namespace cad
