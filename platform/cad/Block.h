#pragma once
// Entity containers: the model space of a drawing and its block definitions.
// Entities are added with the automation interface's Add methods; each goes on
// the drawing's current layer.
#include "platform/cad/Entities.h"

#include <QHash>
#include <memory>
#include <vector>

namespace cad {

// How deep insertions of blocks in blocks are followed: a file nesting deeper
// is not read, and drawing and extents stop at this depth (a block that
// inserts itself through the automation interface ends there too).
constexpr int kMaxBlockNesting = 64;

class EntityList {
public:
    explicit EntityList(Document& document) : document_(&document) {}
    virtual ~EntityList();
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;

    Document& document() const { return *document_; }
    int Count() const { return int(entities_.size()); }
    Entity* Item(int index) const; // 0-based; out of range raises InvalidArgument
    auto begin() const { return entities_.begin(); }
    auto end() const { return entities_.end(); }
    const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }

    Line* AddLine(Point3 start, Point3 end);
    // x0, y0, x1, y1, ...: at least two vertices, an even count.
    LWPolyline* AddLightWeightPolyline(const std::vector<double>& xy);
    // x0, y0, z0, x1, ...: at least two vertices, a count divisible by 3.
    Polyline3D* Add3DPoly(const std::vector<double>& xyz);
    Text* AddText(const QString& text, Point3 insertion, double height);
    MText* AddMText(Point3 insertion, double width, const QString& text);
    Point* AddPoint(Point3 p);
    Circle* AddCircle(Point3 centre, double radius);
    Arc* AddArc(Point3 centre, double radius, double startAngle, double endAngle);
    AttributeDefinition* AddAttribute(double height, int mode, const QString& prompt, Point3 insertion,
                                      const QString& tag, const QString& value);
    // Inserts a block: `name` is a block of the drawing, or the path of a
    // drawing file (".dwg" is read as the ".dxf" of the same name) whose model
    // space becomes the block named after the file. The attributes get the
    // defaults of the block's definitions. A file that cannot be read raises
    // FilerError.
    BlockReference* InsertBlock(Point3 insertion, const QString& name, double xs, double ys, double zs,
                                double rotation);

    // Adds an entity made elsewhere (the file reader): keeps its layer and
    // handle, giving it the current layer and a new handle when it has none.
    Entity& append(std::unique_ptr<Entity> entity);
    // Removes and deletes an entity; false when it is not in this list.
    bool erase(Entity* entity);

private:
    template <class E>
    E* add(std::unique_ptr<E> e);

    Document* document_;
    std::vector<std::unique_ptr<Entity>> entities_;
};

class ModelSpace : public EntityList {
public:
    using EntityList::EntityList;
};

class Block : public EntityList {
public:
    Block(Document& document, const QString& name, Point3 base) : EntityList(document), name_(name), base_(base) {}
    QString Name() const { return name_; }
    Point3 Origin() const { return base_; }
    void setOrigin(Point3 p) { base_ = p; }
    uint64_t handle() const { return handle_; }
    void setHandle(uint64_t h) { handle_ = h; }
    std::vector<AttributeDefinition*> attributeDefinitions() const;

private:
    QString name_;
    Point3 base_;
    uint64_t handle_ = 0;
};

class Blocks {
public:
    explicit Blocks(Document& document) : document_(&document) {}
    int Count() const { return int(blocks_.size()); }
    Block* Item(const QString& name) const; // missing raises KeyNotFound
    Block* find(const QString& name) const;
    // A new empty block, or the existing one of that name.
    Block* Add(Point3 origin, const QString& name);
    auto begin() const { return blocks_.begin(); }
    auto end() const { return blocks_.end(); }

private:
    Document* document_;
    std::vector<std::unique_ptr<Block>> blocks_;
    QHash<QString, Block*> index_;
};

} // namespace cad
