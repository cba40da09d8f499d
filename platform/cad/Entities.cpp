/*
 * Implements the constructors and checking setters of the drawing's entity kinds. Each constructor
 * hands the document and its kind to Entity, then sends its coordinates, sizes and angles through
 * the same setter a later change uses, so a bad value raises err::InvalidArgument before the
 * object exists. The local finite helpers reject NaN and infinity in every such check. A
 * BlockReference owns its attribute references, and a RawEntity works out its object name from the
 * DXF tags it keeps.
 */
#include "platform/cad/Entities.h"

#include "platform/cad/Block.h"
#include "platform/cad/Document.h"

#include <cmath>

namespace cad {

namespace {
bool finite(double v) { return std::isfinite(v); }
bool finite(const Point3& p) { return finite(p.x) && finite(p.y) && finite(p.z); }
// An empty vector passes here; the callers' size checks are what reject it.
bool allFinite(const std::vector<double>& v) {
    for (double d : v)
        if (!finite(d)) return false;
    return true;
}
} // namespace

LWPolyline::LWPolyline(Document& d, std::vector<double> xy) : Entity(d, EntityKind::LWPolyline) {
    setCoordinates(std::move(xy));
}

void LWPolyline::setCoordinates(std::vector<double> xy) {
    // Needs an even count of at least 4, which is two vertices: 6 values give 3 vertices, while 5
    // or 2 values raise.
    if (xy.size() < 4 || xy.size() % 2 != 0 || !allFinite(xy)) raise(err::InvalidArgument);
    xy_ = std::move(xy);
}

Polyline3D::Polyline3D(Document& d, std::vector<double> xyz) : Entity(d, EntityKind::Polyline3D) {
    setCoordinates(std::move(xyz));
}

void Polyline3D::setCoordinates(std::vector<double> xyz) {
    // Needs a multiple of three of at least 6: 9 values give three xyz vertices, while 8 raise.
    if (xyz.size() < 6 || xyz.size() % 3 != 0 || !allFinite(xyz)) raise(err::InvalidArgument);
    xyz_ = std::move(xyz);
}

Text::Text(Document& d, const QString& text, Point3 insertion, double height, EntityKind kind)
    : Entity(d, kind), text_(text), insertion_(insertion), alignment_(insertion), height_(height) {
    // alignment_ starts equal to the insertion point, so setting an alignment without setting a
    // point leaves the text in place. The height goes through setHeight so that it gets the same
    // check as a later change.
    if (!finite(insertion)) raise(err::InvalidArgument);
    setHeight(height);
}

void Text::setHeight(double h) {
    // !(h > 0) also rejects NaN, because NaN compares false; finite() catches positive infinity.
    if (!(h > 0) || !finite(h)) raise(err::InvalidArgument);
    height_ = h;
}

void Text::setScaleFactor(double factor) {
    if (!(factor > 0) || !finite(factor)) raise(err::InvalidArgument);
    scale_ = factor;
}

void Text::setHorizontalAlignment(int value) {
    if (value < 0 || value > 5) raise(err::InvalidArgument);
    halign_ = value;
}

void Text::setVerticalAlignment(int value) {
    if (value < 0 || value > 3) raise(err::InvalidArgument);
    valign_ = value;
}

void Text::setStyleName(const QString& name) {
    // The name must exist among the document's text styles, and the style's own Name() is stored
    // rather than the argument. setStyleNameUnchecked skips this lookup.
    const TextStyle* style = document().TextStyles().find(name);
    if (!style) raise(err::KeyNotFound);
    style_ = style->Name();
}

AttributeDefinition::AttributeDefinition(Document& d, const QString& tag, const QString& prompt,
                                         const QString& defaultText, Point3 insertion, double height)
    : Text(d, defaultText, insertion, height, EntityKind::AttributeDefinition), tag_(tag), prompt_(prompt) {}

AttributeReference::AttributeReference(Document& d, const QString& tag, const QString& text, Point3 insertion,
                                       double height)
    : Text(d, text, insertion, height, EntityKind::Attribute), tag_(tag) {}

MText::MText(Document& d, Point3 insertion, double width, const QString& text)
    : Entity(d, EntityKind::MText), text_(text), insertion_(insertion), width_(0), height_(2.5) {
    if (!finite(insertion)) raise(err::InvalidArgument);
    setWidth(width);
    // A TEXTSIZE that is missing, not numeric or not positive converts to a value of 0 or less, so
    // the height falls back to 2.5. The width passed is still checked first.
    const QVariant size = d.GetVariable(QStringLiteral("TEXTSIZE"));
    height_ = size.toDouble() > 0 ? size.toDouble() : 2.5;
}

void MText::setWidth(double w) {
    // Unlike the height, a width of zero is accepted.
    if (w < 0 || !finite(w)) raise(err::InvalidArgument);
    width_ = w;
}

void MText::setHeight(double h) {
    if (!(h > 0) || !finite(h)) raise(err::InvalidArgument);
    height_ = h;
}

void MText::setAttachmentPoint(int value) {
    if (value < 1 || value > 9) raise(err::InvalidArgument);
    attachment_ = value;
}

Circle::Circle(Document& d, Point3 centre, double radius) : Entity(d, EntityKind::Circle), centre_(centre), radius_(0) {
    if (!finite(centre)) raise(err::InvalidArgument);
    setRadius(radius);
}

void Circle::setRadius(double r) {
    if (!(r > 0) || !finite(r)) raise(err::InvalidArgument);
    radius_ = r;
}

Arc::Arc(Document& d, Point3 centre, double radius, double startAngle, double endAngle)
    : Entity(d, EntityKind::Arc), centre_(centre), radius_(radius), start_(0), end_(0) {
    // The radius is checked inline here, because the arc has no radius setter.
    if (!finite(centre) || !(radius > 0) || !finite(radius)) raise(err::InvalidArgument);
    setAngles(startAngle, endAngle);
}

void Arc::setAngles(double startAngle, double endAngle) {
    if (!finite(startAngle) || !finite(endAngle)) raise(err::InvalidArgument);
    // Angles are kept within [0, 2π) as the automation interface reports them.
    auto norm = [](double a) {
        // std::fmod keeps the sign of a, so a negative angle is shifted up by 2π. For example,
        // -π/2 gives 3π/2, and 7π/2 gives 3π/2.
        a = std::fmod(a, 2 * Pi);
        return a < 0 ? a + 2 * Pi : a;
    };
    start_ = norm(startAngle);
    end_ = norm(endAngle);
}

BlockReference::BlockReference(Document& d, Block& block, Point3 insertion, double xs, double ys, double zs,
                               double rotation)
    : Entity(d, EntityKind::BlockReference), block_(&block), insertion_(insertion), xs_(xs), ys_(ys), zs_(zs),
      rotation_(rotation) {
    // Negative scale factors pass and only zero is rejected. A rotation of any finite size is kept
    // as given and not normalised.
    if (!finite(insertion) || !finite(xs) || !finite(ys) || !finite(zs) || !finite(rotation) || xs == 0 || ys == 0 ||
        zs == 0)
        raise(err::InvalidArgument);
}

BlockReference::~BlockReference() = default;

void BlockReference::setArray(int columns, int rows, double columnSpacing, double rowSpacing) {
    // The counts are capped at 32767, the largest signed 16-bit value.
    if (columns < 1 || rows < 1 || columns > 32767 || rows > 32767 || !std::isfinite(columnSpacing) ||
        !std::isfinite(rowSpacing))
        raise(err::InvalidArgument);
    columns_ = columns;
    rows_ = rows;
    columnSpacing_ = columnSpacing;
    rowSpacing_ = rowSpacing;
}

QString BlockReference::Name() const { return block_->Name(); }

// The pointers stay owned by attributes_ and are valid only while this reference lives.
std::vector<AttributeReference*> BlockReference::GetAttributes() const {
    std::vector<AttributeReference*> out;
    out.reserve(attributes_.size());
    for (const auto& a : attributes_) out.push_back(a.get());
    return out;
}

AttributeReference& BlockReference::addAttribute(std::unique_ptr<AttributeReference> attribute) {
    attributes_.push_back(std::move(attribute));
    // Each attribute lives on the heap, so the returned reference stays valid when later
    // attributes make the vector grow.
    return *attributes_.back();
}

RawEntity::RawEntity(Document& d, const QString& type, std::vector<Tag> tags, bool paperSpace)
    : Entity(d, EntityKind::Raw), type_(type), tags_(std::move(tags)), paperSpace_(paperSpace) {}

QString RawEntity::ObjectName() const {
    // A heavy POLYLINE is named by its kind, as the automation interface names
    // it: kept as "AcDbPolyline" it would pass for a lightweight one.
    if (type_ == QLatin1String("POLYLINE")) {
        int flags = 0;
        // Only the header tags before the first sub-entity's code 0 are read, and the last code 70
        // there wins.
        for (const Tag& t : tags_) {
            if (t.first == 0) break;   // the vertices follow
            if (t.first == 70) flags = t.second.trimmed().toInt();
        }
        // The bits are tested in order, so flags 24 (8 and 16) report a 3D polyline, and flags 0
        // give a 2D one.
        if (flags & 8) return QStringLiteral("AcDb3dPolyline");
        if (flags & 16) return QStringLiteral("AcDbPolygonMesh");
        if (flags & 64) return QStringLiteral("AcDbPolyFaceMesh");
        return QStringLiteral("AcDb2dPolyline");
    }
    // "HATCH" -> "AcDbHatch": the usual naming of the automation interface.
    QString name = type_.toLower();
    // Only the first letter is raised, so "MLINE" becomes "AcDbMline", and an empty type yields
    // just "AcDb".
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return QStringLiteral("AcDb") + name;
}

} // namespace cad
