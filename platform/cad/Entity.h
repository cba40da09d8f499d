#pragma once
// The common part of every drawing entity: its handle, layer, colour, line type
// and extended data (registered application names with their typed items).
#include "platform/cad/CadTypes.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace cad {

class Document;
class Layer;

// One extended-data item: a group code (1000 text, 1001 application name,
// 1002 brace, 1003 layer name, 1005 handle, 1010-1013 point, 1040-1042 real,
// 1070 16-bit and 1071 32-bit whole number) and its value. A point is a
// QVariantList of three doubles.
struct XDataItem {
    int16_t code = 0;
    QVariant value;
    friend bool operator==(const XDataItem&, const XDataItem&) = default;
};
using XData = std::vector<XDataItem>;

// Is this code one the drawing model stores? (Others raise InvalidInput.)
bool isXDataCode(int code);

class Entity {
public:
    Entity(Document& document, EntityKind kind);
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    EntityKind kind() const { return kind_; }
    Document& document() const { return *document_; }

    // The class name the automation interface reports ("AcDbPolyline" for a
    // lightweight polyline, "AcDb3dPolyline", "AcDbText" ...).
    virtual QString ObjectName() const = 0;
    QString EntityName() const { return ObjectName(); }
    // The DXF entity type ("LWPOLYLINE", "TEXT" ...).
    virtual QString dxfType() const = 0;

    uint64_t handle() const { return handle_; }
    void setHandle(uint64_t handle) { handle_ = handle; }
    QString Handle() const;

    // Layer by name: setting a name the drawing does not hold raises KeyNotFound.
    QString Layer() const;
    cad::Layer* layerRef() const { return layer_; }
    void setLayer(const QString& name);
    void setLayerRef(cad::Layer* layer);

    // 0 by block, 1 to 255, 256 by layer; anything else raises InvalidArgument.
    int Color() const { return color_; }
    void setColor(int color);

    // "ByLayer", "ByBlock" or a line type of the drawing (case ignored);
    // another name raises KeyNotFound.
    QString Linetype() const;
    void setLinetype(const QString& name);
    void setLinetypeUnchecked(const QString& name) { linetype_ = name; }

    // Extended data as two parallel lists. Each group starts with a 1001 item
    // naming its application (registered in the drawing when new); setting a
    // group replaces the entity's earlier group of that application.
    void SetXData(const QList<int16_t>& codes, const QVariantList& values);
    // The group of the named application (empty name: every group); empty
    // lists when there is none.
    void GetXData(const QString& application, QList<int16_t>& codes, QVariantList& values) const;
    const XData& xdata() const { return xdata_; }
    void setXDataUnchecked(XData data) { xdata_ = std::move(data); }

    // Vertex list of polylines; other kinds raise NotSupported.
    virtual std::vector<double> Coordinates() const;
    // Repaint request of the automation interface; nothing to do here.
    void Update() {}

private:
    Document* document_;
    cad::Layer* layer_ = nullptr;
    uint64_t handle_ = 0;
    EntityKind kind_;
    int16_t color_ = ColorByLayer;
    QString linetype_; // empty: by layer
    XData xdata_;
};

} // namespace cad
