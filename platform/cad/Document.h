#pragma once
// One drawing: its tables, model space, block definitions, system variables,
// selection sets and the utility object for picks. Saved and read as DXF.
#include "platform/cad/Block.h"
#include "platform/cad/Tables.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>

namespace cad {

class Document;

// A named set of entities chosen by the user.
class SelectionSet {
public:
    SelectionSet(Document& document, const QString& name) : document_(&document), name_(name) {}
    QString Name() const { return name_; }
    int Count() const { return int(items_.size()); }
    Entity* Item(int index) const; // 0-based
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // Lets the user pick entities through the pick service; the set holds
    // them afterwards. False, with the set left empty, when the user cancels.
    bool SelectOnScreen();
    bool cancelled() const { return cancelled_; }
    void Clear() { items_.clear(); }
    void AddItems(const std::vector<Entity*>& items);

private:
    Document* document_;
    QString name_;
    std::vector<Entity*> items_;
    bool cancelled_ = false;
};

class SelectionSets {
public:
    explicit SelectionSets(Document& document) : document_(&document) {}
    int Count() const { return int(sets_.size()); }
    SelectionSet* Item(const QString& name) const; // missing raises KeyNotFound
    // A new set; a name in use raises DuplicateRecord.
    SelectionSet* Add(const QString& name);
    void Delete(const QString& name);

private:
    Document* document_;
    std::vector<std::unique_ptr<SelectionSet>> sets_;
};

// Lets the user pick entities on screen into a selection set of its own, under
// the first free name of "SS1", "SS2", ..., deleted again afterwards so that no
// name is used up. Empty when the user cancels.
std::vector<Entity*> selectOnScreen(Document& document);

// The user-input object of a drawing.
class Utility {
public:
    explicit Utility(Document& document) : document_(&document) {}
    // A point picked by the user; a cancelled pick raises PickCancelled.
    Point3 GetPoint(const QString& prompt, const std::optional<Point3>& base = std::nullopt);
    // An entity picked by the user and the point it was picked at; a
    // cancelled pick raises PickCancelled.
    Entity* GetEntity(const QString& prompt, Point3* pickedAt = nullptr);

private:
    Document* document_;
};

// What a drawing read from a file holds that the drawing model does not, kept
// as it was read (group codes and values, handles included, text in
// Windows-1252) and written back when the drawing is saved.
struct KeptParts {
    using Tag = std::pair<int, QByteArray>;
    // A layout's block: its block record and layout object in the file, and
    // the entities of its block, every one with its codes.
    struct Layout {
        QString name;         // "*Model_Space", "*Paper_Space", "*Paper_Space0" ...
        uint64_t record = 0;  // handle of its block record
        uint64_t layout = 0;  // handle of its layout object (group 340 of the record), 0 when none
        std::vector<Tag> entities;
    };
    std::vector<Tag> classes;           // the CLASSES section
    std::vector<Tag> objects;           // the OBJECTS section
    std::vector<Layout> layouts;        // *Model_Space and *Paper_Space first when the file has them
    std::vector<std::pair<QByteArray, std::vector<Tag>>> sections; // other sections by name (ACDSDATA ...)
    // What the file held that cannot be written back; saving over the file
    // would lose it.
    QStringList lost;
    const Layout* layout(const QString& name) const;
};

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Reads a DXF drawing; a file that cannot be read raises FilerError.
    static std::unique_ptr<Document> open(const QString& path);

    // File name with extension, its folder (ending with a separator) and both.
    QString Name() const;
    QString Path() const;
    QString FullName() const { return fullName_; }
    void setFullName(const QString& path) { fullName_ = path; }

    cad::ModelSpace& ModelSpace() { return modelSpace_; }
    const cad::ModelSpace& ModelSpace() const { return modelSpace_; }
    cad::Layers& Layers() { return layers_; }
    const cad::Layers& Layers() const { return layers_; }
    cad::Linetypes& Linetypes() { return linetypes_; }
    const cad::Linetypes& Linetypes() const { return linetypes_; }
    cad::TextStyles& TextStyles() { return textStyles_; }
    const cad::TextStyles& TextStyles() const { return textStyles_; }
    cad::DimStyles& DimStyles() { return dimStyles_; }
    const cad::DimStyles& DimStyles() const { return dimStyles_; }
    cad::RegisteredApplications& RegisteredApplications() { return regApps_; }
    const cad::RegisteredApplications& RegisteredApplications() const { return regApps_; }
    cad::Blocks& Blocks() { return blocks_; }
    const cad::Blocks& Blocks() const { return blocks_; }
    cad::SelectionSets& SelectionSets() { return selectionSets_; }
    cad::Utility& Utility() { return utility_; }

    // The current layer: new entities go on it.
    cad::Layer* ActiveLayer() const { return activeLayer_; }
    void setActiveLayer(cad::Layer* layer);

    // System variables by name (case ignored): PDMODE, PDSIZE, TEXTSIZE,
    // LTSCALE, CLAYER, CELTYPE, TEXTSTYLE, DIMSTYLE, INSBASE, SDI, FILEDIA,
    // CMDECHO, OSMODE, ORTHOMODE, ATTREQ, ATTDIA. An unknown name or a value of
    // the wrong type raises InvalidInput.
    void SetVariable(const QString& name, const QVariant& value);
    QVariant GetVariable(const QString& name) const;
    // Variables kept in the file's header.
    const std::map<QString, QVariant>& variables() const { return variables_; }

    // Writes the drawing to its file (atomically); a drawing without a file
    // name raises FilerError.
    void Save();
    // Writes to another file and takes that name (".dwg" becomes ".dxf").
    void SaveAs(const QString& path);
    bool Saved() const { return revision_ == savedRevision_; }
    // Asks the drawing views to redraw.
    void Regen(int which = 0);

    // Change tracking for views and the saved state.
    uint64_t revision() const { return revision_; }
    void touch() { ++revision_; }
    void markSaved() { savedRevision_ = revision_; }
    int addListener(std::function<void()> onChange);
    void removeListener(int id);
    void notify();
    // Called when the document is destroyed (views let go of it).
    int addCloseListener(std::function<void()> onClose);
    void removeCloseListener(int id);

    // Handles. A handle read from a file at or beyond kHandleLimit is not
    // taken (the counter would run out); the reader gives such objects new ones.
    static constexpr uint64_t kHandleLimit = uint64_t(1) << 48;
    uint64_t newHandle() { return handseed_++; }
    void noteHandle(uint64_t h) {
        if (h >= handseed_ && h < kHandleLimit) handseed_ = h + 1;
    }
    uint64_t handseed() const { return handseed_; }
    // Entity by handle (model space and block references' attributes); null when none.
    Entity* entityByHandle(uint64_t handle) const;

    // Paper-space entities of a file read, kept for saving.
    std::vector<std::unique_ptr<Entity>>& paperSpace() { return paperSpace_; }
    const std::vector<std::unique_ptr<Entity>>& paperSpace() const { return paperSpace_; }

    // What the file read held that the model does not (empty for a new drawing).
    KeptParts& kept() { return kept_; }
    const KeptParts& kept() const { return kept_; }

private:
    void addDefaults();

    QString fullName_;
    uint64_t handseed_ = 0x20;
    cad::Layers layers_;
    cad::Linetypes linetypes_;
    cad::TextStyles textStyles_;
    cad::DimStyles dimStyles_;
    cad::RegisteredApplications regApps_;
    cad::Blocks blocks_;
    cad::ModelSpace modelSpace_;
    cad::SelectionSets selectionSets_;
    cad::Utility utility_;
    cad::Layer* activeLayer_ = nullptr;
    std::map<QString, QVariant> variables_;
    std::vector<std::unique_ptr<Entity>> paperSpace_;
    KeptParts kept_;
    uint64_t revision_ = 0, savedRevision_ = 0;
    std::map<int, std::function<void()>> listeners_;
    std::map<int, std::function<void()>> closeListeners_;
    int nextListener_ = 1;
};

// The ".dxf" file for a drawing path given with ".dwg" (the legacy extension);
// other paths are returned unchanged.
QString drawingPath(const QString& path);

} // namespace cad
