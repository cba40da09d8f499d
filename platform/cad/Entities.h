#pragma once
// The entity kinds of the drawing model, with the properties the automation
// interface gives them. Angles are in radians, points in drawing units.
#include "platform/cad/Entity.h"

#include <QByteArray>
#include <memory>
#include <optional>
#include <utility>

namespace cad {

class Block;

class Line : public Entity {
public:
    Line(Document& d, Point3 start, Point3 end) : Entity(d, EntityKind::Line), start_(start), end_(end) {}
    QString ObjectName() const override { return QStringLiteral("AcDbLine"); }
    QString dxfType() const override { return QStringLiteral("LINE"); }
    Point3 StartPoint() const { return start_; }
    Point3 EndPoint() const { return end_; }
    void setStartPoint(Point3 p) { start_ = p; }
    void setEndPoint(Point3 p) { end_ = p; }

private:
    Point3 start_, end_;
};

// Lightweight polyline: 2D vertices x0, y0, x1, y1, ... at one elevation.
class LWPolyline : public Entity {
public:
    LWPolyline(Document& d, std::vector<double> xy);
    QString ObjectName() const override { return QStringLiteral("AcDbPolyline"); }
    QString dxfType() const override { return QStringLiteral("LWPOLYLINE"); }
    std::vector<double> Coordinates() const override { return xy_; }
    const std::vector<double>& xy() const { return xy_; }
    void setCoordinates(std::vector<double> xy); // at least two vertices
    int NumberOfVertices() const { return int(xy_.size() / 2); }
    bool Closed() const { return closed_; }
    void setClosed(bool closed) { closed_ = closed; }
    // The line-type pattern runs on over the vertices instead of restarting.
    bool LinetypeGeneration() const { return plinegen_; }
    void setLinetypeGeneration(bool on) { plinegen_ = on; }
    double Elevation() const { return elevation_; }
    void setElevation(double z) { elevation_ = z; }

private:
    std::vector<double> xy_;
    double elevation_ = 0;
    bool closed_ = false;
    bool plinegen_ = false;
};

// 3D polyline: vertices x0, y0, z0, x1, y1, z1, ...
class Polyline3D : public Entity {
public:
    Polyline3D(Document& d, std::vector<double> xyz);
    QString ObjectName() const override { return QStringLiteral("AcDb3dPolyline"); }
    QString dxfType() const override { return QStringLiteral("POLYLINE"); }
    std::vector<double> Coordinates() const override { return xyz_; }
    const std::vector<double>& xyz() const { return xyz_; }
    void setCoordinates(std::vector<double> xyz); // at least two vertices
    int NumberOfVertices() const { return int(xyz_.size() / 3); }
    bool Closed() const { return closed_; }
    void setClosed(bool closed) { closed_ = closed; }

private:
    std::vector<double> xyz_;
    bool closed_ = false;
};

// Single-line text. With a horizontal alignment other than left or a vertical
// one other than baseline the text is placed by its alignment point.
class Text : public Entity {
public:
    Text(Document& d, const QString& text, Point3 insertion, double height, EntityKind kind = EntityKind::Text);
    QString ObjectName() const override { return QStringLiteral("AcDbText"); }
    QString dxfType() const override { return QStringLiteral("TEXT"); }

    QString TextString() const { return text_; }
    void setTextString(const QString& text) { text_ = text; }
    Point3 InsertionPoint() const { return insertion_; }
    void setInsertionPoint(Point3 p) { insertion_ = p; }
    double Height() const { return height_; }
    void setHeight(double h);            // > 0
    double Rotation() const { return rotation_; }
    void setRotation(double radians) { rotation_ = radians; }
    double ObliqueAngle() const { return oblique_; }
    void setObliqueAngle(double radians) { oblique_ = radians; }
    double ScaleFactor() const { return scale_; }
    void setScaleFactor(double factor);  // > 0
    int HorizontalAlignment() const { return halign_; }
    void setHorizontalAlignment(int value); // 0 to 5
    int VerticalAlignment() const { return valign_; }
    void setVerticalAlignment(int value);   // 0 to 3
    Point3 TextAlignmentPoint() const { return alignment_; }
    void setTextAlignmentPoint(Point3 p) { alignment_ = p; }
    QString StyleName() const { return style_; }
    void setStyleName(const QString& name);
    void setStyleNameUnchecked(const QString& name) { style_ = name; }
    // True when the text is placed by its alignment point.
    bool isAligned() const { return halign_ != AlignLeft || valign_ != AlignBaseline; }
    // The point the text is placed by: the alignment point when aligned.
    Point3 anchor() const { return isAligned() ? alignment_ : insertion_; }

private:
    QString text_;
    QString style_ = QStringLiteral("Standard");
    Point3 insertion_, alignment_;
    double height_, rotation_ = 0, oblique_ = 0, scale_ = 1;
    int halign_ = AlignLeft, valign_ = AlignBaseline;
};

// Attribute definition of a block: a tag, a prompt and a default text.
class AttributeDefinition : public Text {
public:
    AttributeDefinition(Document& d, const QString& tag, const QString& prompt, const QString& defaultText,
                        Point3 insertion, double height);
    QString ObjectName() const override { return QStringLiteral("AcDbAttributeDefinition"); }
    QString dxfType() const override { return QStringLiteral("ATTDEF"); }
    QString TagString() const { return tag_; }
    void setTagString(const QString& tag) { tag_ = tag; }
    QString PromptString() const { return prompt_; }
    void setPromptString(const QString& prompt) { prompt_ = prompt; }
    int flags() const { return flags_; }
    void setFlags(int flags) { flags_ = flags; }

private:
    QString tag_, prompt_;
    int flags_ = 0;
};

// Attribute of a block reference; TextString holds its value.
class AttributeReference : public Text {
public:
    AttributeReference(Document& d, const QString& tag, const QString& text, Point3 insertion, double height);
    QString ObjectName() const override { return QStringLiteral("AcDbAttribute"); }
    QString dxfType() const override { return QStringLiteral("ATTRIB"); }
    QString TagString() const { return tag_; }
    void setTagString(const QString& tag) { tag_ = tag; }
    int flags() const { return flags_; }
    void setFlags(int flags) { flags_ = flags; }

private:
    QString tag_;
    int flags_ = 0;
};

// Multiline text: a width for word wrapping and an attachment point. Line
// breaks are kept as line breaks in TextString. A text read from a file also
// keeps its coded text as read (formatting codes, non-breaking spaces, stacked
// fractions, which TextString leaves out), written back in place of the plain
// text until the text is set to another.
class MText : public Entity {
public:
    MText(Document& d, Point3 insertion, double width, const QString& text);
    QString ObjectName() const override { return QStringLiteral("AcDbMText"); }
    QString dxfType() const override { return QStringLiteral("MTEXT"); }
    QString TextString() const { return text_; }
    // Another text drops the coded text kept; the same one keeps it.
    void setTextString(const QString& text) {
        if (text != text_) coded_.reset();
        text_ = text;
    }
    // The coded text as read from a file (its chunks and last part joined,
    // escapes as written); none for a text the program made or changed.
    const std::optional<QString>& codedText() const { return coded_; }
    void setCodedText(std::optional<QString> coded) { coded_ = std::move(coded); }
    Point3 InsertionPoint() const { return insertion_; }
    void setInsertionPoint(Point3 p) { insertion_ = p; }
    double Width() const { return width_; }
    void setWidth(double w);
    double Height() const { return height_; }
    void setHeight(double h);
    double Rotation() const { return rotation_; }
    void setRotation(double radians) { rotation_ = radians; }
    int AttachmentPoint() const { return attachment_; }
    void setAttachmentPoint(int value); // 1 to 9
    QString StyleName() const { return style_; }
    void setStyleNameUnchecked(const QString& name) { style_ = name; }

private:
    QString text_;
    std::optional<QString> coded_;
    QString style_ = QStringLiteral("Standard");
    Point3 insertion_;
    double width_, height_, rotation_ = 0;
    int attachment_ = AttachTopLeft;
};

class Point : public Entity {
public:
    Point(Document& d, Point3 p) : Entity(d, EntityKind::Point), p_(p) {}
    QString ObjectName() const override { return QStringLiteral("AcDbPoint"); }
    QString dxfType() const override { return QStringLiteral("POINT"); }
    Point3 Coordinates3() const { return p_; }
    std::vector<double> Coordinates() const override { return {p_.x, p_.y, p_.z}; }
    void setPosition(Point3 p) { p_ = p; }

private:
    Point3 p_;
};

class Circle : public Entity {
public:
    Circle(Document& d, Point3 centre, double radius);
    QString ObjectName() const override { return QStringLiteral("AcDbCircle"); }
    QString dxfType() const override { return QStringLiteral("CIRCLE"); }
    Point3 Center() const { return centre_; }
    void setCenter(Point3 p) { centre_ = p; }
    double Radius() const { return radius_; }
    void setRadius(double r);

private:
    Point3 centre_;
    double radius_;
};

// Arc drawn anticlockwise from the start angle to the end angle (radians).
class Arc : public Entity {
public:
    Arc(Document& d, Point3 centre, double radius, double startAngle, double endAngle);
    QString ObjectName() const override { return QStringLiteral("AcDbArc"); }
    QString dxfType() const override { return QStringLiteral("ARC"); }
    Point3 Center() const { return centre_; }
    double Radius() const { return radius_; }
    double StartAngle() const { return start_; }
    double EndAngle() const { return end_; }
    void setAngles(double startAngle, double endAngle);

private:
    Point3 centre_;
    double radius_, start_, end_;
};

// Insertion of a block with its attributes.
class BlockReference : public Entity {
public:
    BlockReference(Document& d, Block& block, Point3 insertion, double xs, double ys, double zs, double rotation);
    ~BlockReference() override;
    QString ObjectName() const override { return QStringLiteral("AcDbBlockReference"); }
    QString dxfType() const override { return QStringLiteral("INSERT"); }
    QString Name() const;
    Block& block() const { return *block_; }
    Point3 InsertionPoint() const { return insertion_; }
    double XScaleFactor() const { return xs_; }
    double YScaleFactor() const { return ys_; }
    double ZScaleFactor() const { return zs_; }
    double Rotation() const { return rotation_; }
    // A grid of insertions: columns along the block's X axis and rows along
    // its Y axis (after rotation), the spacings in drawing units; 1 by 1 is a
    // plain insertion.
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    double ColumnSpacing() const { return columnSpacing_; }
    double RowSpacing() const { return rowSpacing_; }
    bool isArray() const { return columns_ > 1 || rows_ > 1; }
    void setArray(int columns, int rows, double columnSpacing, double rowSpacing); // counts 1 to 32767
    bool HasAttributes() const { return !attributes_.empty(); }
    // The attributes in the order of the block's attribute definitions.
    std::vector<AttributeReference*> GetAttributes() const;
    AttributeReference& addAttribute(std::unique_ptr<AttributeReference> attribute);

private:
    Block* block_;
    Point3 insertion_;
    double xs_, ys_, zs_, rotation_;
    int columns_ = 1, rows_ = 1;
    double columnSpacing_ = 0, rowSpacing_ = 0;
    std::vector<std::unique_ptr<AttributeReference>> attributes_;
};

// An entity of a kind this program does not model, kept with its group codes
// (handle and owner left out) so that saving the drawing does not lose it.
// Sub-entities (vertices, attributes, end of sequence) follow in the same list,
// each starting with its code 0.
class RawEntity : public Entity {
public:
    using Tag = std::pair<int, QByteArray>;
    RawEntity(Document& d, const QString& type, std::vector<Tag> tags, bool paperSpace);
    QString ObjectName() const override;
    QString dxfType() const override { return type_; }
    const std::vector<Tag>& tags() const { return tags_; }
    bool paperSpace() const { return paperSpace_; }

private:
    QString type_;
    std::vector<Tag> tags_;
    bool paperSpace_;
};

} // namespace cad
