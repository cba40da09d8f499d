#pragma once
// The named tables of a drawing: layers, line types, text styles, dimension
// styles and registered application names. Each keeps its records in creation
// order and finds them by name without regard to case.
#include "platform/cad/CadTypes.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace cad {

class Document;

// A name the drawing can hold as a layer, line type, style or block name:
// not empty, at most 255 characters, none of <>/\":;?*|,=` and no control
// characters.
bool isValidSymbolName(const QString& name);
// A valid name made from any text (a typed chainage, a remark from a file):
// forbidden and control characters become "_", the text is cut to 255
// characters, and an empty text becomes "_".
QString validSymbolName(const QString& text);

// Records shared by every table: a name and a handle.
class TableRecord {
public:
    explicit TableRecord(const QString& name) : name_(name) {}
    virtual ~TableRecord() = default;
    QString Name() const { return name_; }
    uint64_t handle() const { return handle_; }
    void setHandle(uint64_t h) { handle_ = h; }

private:
    QString name_;
    uint64_t handle_ = 0;
};

class Layer : public TableRecord {
public:
    using TableRecord::TableRecord;
    bool LayerOn() const { return on_; }
    void setLayerOn(bool on) { on_ = on; }
    bool Freeze() const { return frozen_; }
    void setFreeze(bool frozen) { frozen_ = frozen; }
    bool Lock() const { return locked_; }
    void setLock(bool locked) { locked_ = locked; }
    // 1 to 255.
    int Color() const { return color_; }
    void setColor(int color);
    QString Linetype() const { return linetype_; }
    void setLinetypeUnchecked(const QString& name) { linetype_ = name; }
    bool visible() const { return on_ && !frozen_; }

private:
    bool on_ = true, frozen_ = false, locked_ = false;
    int color_ = ColorWhite;
    QString linetype_ = QStringLiteral("Continuous");
};

class Linetype : public TableRecord {
public:
    Linetype(const QString& name, const QString& description, std::vector<double> pattern)
        : TableRecord(name), description_(description), pattern_(std::move(pattern)) {}
    QString Description() const { return description_; }
    // Dash lengths: positive a dash, negative a gap, 0 a dot.
    const std::vector<double>& pattern() const { return pattern_; }
    double patternLength() const;

private:
    QString description_;
    std::vector<double> pattern_;
};

class TextStyle : public TableRecord {
public:
    using TableRecord::TableRecord;
    double Height() const { return height_; }
    void setHeight(double h) { height_ = h; }
    double Width() const { return width_; }
    void setWidth(double w) { width_ = w; }
    QString fontFile() const { return font_; }
    void setFontFile(const QString& f) { font_ = f; }

private:
    double height_ = 0, width_ = 1;
    QString font_ = QStringLiteral("txt");
};

class DimStyle : public TableRecord {
public:
    using TableRecord::TableRecord;
};

class RegisteredApplication : public TableRecord {
public:
    using TableRecord::TableRecord;
};

// A table of records of one kind.
template <class R>
class Table {
public:
    explicit Table(Document& document) : document_(&document) {}
    int Count() const { return int(items_.size()); }
    // By position (0-based); out of range raises InvalidArgument.
    R* Item(int index) const;
    // By name, case ignored; a missing name raises KeyNotFound.
    R* Item(const QString& name) const;
    R* find(const QString& name) const {
        auto it = index_.constFind(name.toCaseFolded());
        return it == index_.constEnd() ? nullptr : *it;
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // Adds a record without checks (the file reader and the defaults).
    R& insert(std::unique_ptr<R> record);

protected:
    Document& document() const { return *document_; }

private:
    Document* document_;
    std::vector<std::unique_ptr<R>> items_;
    QHash<QString, R*> index_;
};

class Layers : public Table<Layer> {
public:
    using Table::Table;
    // The layer of that name, made when new; an invalid name raises InvalidInput.
    Layer* Add(const QString& name);
    // A name no layer has yet (case ignored): `base` made valid (see
    // validSymbolName), then with "X" appended until it is free.
    QString uniqueName(const QString& base) const;
};

class Linetypes : public Table<Linetype> {
public:
    using Table::Table;
    // Loads a line type of the standard line-type library (the file name, such
    // as "acad.lin", names the library). A line type already in the drawing
    // raises DuplicateRecord ("Duplicate record name"); a name the library does
    // not hold raises InvalidInput.
    void Load(const QString& name, const QString& fileName);
    // The names the standard library holds.
    static QStringList libraryNames();
};

class TextStyles : public Table<TextStyle> {
public:
    using Table::Table;
    TextStyle* Add(const QString& name);
};

class DimStyles : public Table<DimStyle> {
public:
    using Table::Table;
    DimStyle* Add(const QString& name);
};

class RegisteredApplications : public Table<RegisteredApplication> {
public:
    using Table::Table;
    RegisteredApplication* Add(const QString& name);
};

} // namespace cad
