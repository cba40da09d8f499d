/*
 * Carries the behaviour of a drawing: its system variables, file names, saving and change
 * notification, and its selection sets and picks. Variables are checked against a fixed table of
 * names, types and initial values; only values that have been set are stored. A new Document gets
 * its default table records at construction and counts as saved. open fills such a document from a
 * DXF file, and Save and SaveAs write it back. Listeners are told of changes by notify, and close
 * listeners run when the document is destroyed. Picks go through the pick service and turn a
 * cancelled pick into an empty result or a PickCancelled error.
 */
#include "platform/cad/Document.h"

#include "platform/cad/DxfReader.h"
#include "platform/cad/DxfWriter.h"
#include "platform/cad/PickService.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFileInfo>

namespace cad {

namespace {

// Forward slashes, and ".dxf" for the legacy ".dwg".
QString dxfName(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The suffix test ignores case, so "C:\work\Plan.DWG" becomes "C:/work/Plan.dxf".
    if (p.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive)) p = p.left(p.size() - 4) + QStringLiteral(".dxf");
    return p;
}

} // namespace

const KeptParts::Layout* KeptParts::layout(const QString& name) const {
    for (const Layout& l : layouts)
        if (l.name.compare(name, Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

// A path that exists, or an empty one, comes back cleaned but otherwise as given. For a missing
// file, the first entry of its folder whose name matches apart from letter case is returned
// instead. When nothing matches, the cleaned path is returned, and reading it fails later.
QString drawingPath(const QString& path) {
    const QString p = QDir::cleanPath(dxfName(path));
    if (!p.isEmpty() && !QFileInfo::exists(p)) {
        // Names in the legacy program ignore letter case; find the file so.
        const QFileInfo info(p);
        const QDir dir = info.absoluteDir();
        if (dir.exists()) {
            const QStringList entries = dir.entryList(QDir::Files);
            for (const QString& e : entries)
                if (e.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(e);
        }
    }
    return p;
}

// ---------------------------------------------------------------- variables

namespace {

enum class VarType { Int, Double, String, Point };

struct VarSpec {
    VarType type;
    QVariant initial;
    bool inHeader; // written to and read from the DXF header
};

// Each name's value type, the value GetVariable returns before any SetVariable call, and whether
// the value belongs to the DXF header. Keys are in capitals because callers look them up after
// toUpper.
const QHash<QString, VarSpec>& varSpecs() {
    static const QHash<QString, VarSpec> specs = {
        {QStringLiteral("PDMODE"), {VarType::Int, 0, true}},
        {QStringLiteral("PDSIZE"), {VarType::Double, 0.0, true}},
        {QStringLiteral("TEXTSIZE"), {VarType::Double, 2.5, true}},
        {QStringLiteral("LTSCALE"), {VarType::Double, 1.0, true}},
        {QStringLiteral("CELTYPE"), {VarType::String, QStringLiteral("ByLayer"), true}},
        {QStringLiteral("TEXTSTYLE"), {VarType::String, QStringLiteral("Standard"), true}},
        {QStringLiteral("DIMSTYLE"), {VarType::String, QStringLiteral("Standard"), true}},
        {QStringLiteral("INSBASE"), {VarType::Point, QVariantList{0.0, 0.0, 0.0}, true}},
        {QStringLiteral("SDI"), {VarType::Int, 0, false}},
        {QStringLiteral("FILEDIA"), {VarType::Int, 1, false}},
        {QStringLiteral("CMDECHO"), {VarType::Int, 1, false}},
        {QStringLiteral("OSMODE"), {VarType::Int, 0, false}},
        {QStringLiteral("ORTHOMODE"), {VarType::Int, 0, false}},
        {QStringLiteral("ATTREQ"), {VarType::Int, 1, false}},
        {QStringLiteral("ATTDIA"), {VarType::Int, 0, false}},
    };
    return specs;
}

// Text is refused for the numeric types even when it holds a number, so the QString "3" raises
// InvalidInput for PDMODE. A point takes two or three elements and gets z = 0 when given two, so
// {1, 2} becomes {1.0, 2.0, 0.0}.
QVariant converted(VarType type, const QVariant& value) {
    bool ok = false;
    switch (type) {
    case VarType::Int: {
        const int v = value.toInt(&ok);
        if (!ok || value.typeId() == QMetaType::QString) raise(err::InvalidInput);
        return v;
    }
    case VarType::Double: {
        const double v = value.toDouble(&ok);
        if (!ok || value.typeId() == QMetaType::QString) raise(err::InvalidInput);
        return v;
    }
    case VarType::String:
        if (value.typeId() != QMetaType::QString) raise(err::InvalidInput);
        return value.toString();
    case VarType::Point: {
        const QVariantList l = value.toList();
        if (l.size() < 2 || l.size() > 3) raise(err::InvalidInput);
        return QVariantList{l[0].toDouble(), l[1].toDouble(), l.size() > 2 ? l[2].toDouble() : 0.0};
    }
    }
    // Only reached for a type outside the enum; raise never returns, so no value is needed here.
    raise(err::InvalidInput);
}

} // namespace

void Document::SetVariable(const QString& name, const QVariant& value) {
    const QString key = name.toUpper();
    // CLAYER is not in the variable table. The layer is looked up by name and made active instead
    // of being stored in variables_.
    if (key == QLatin1String("CLAYER")) {
        if (value.typeId() != QMetaType::QString) raise(err::InvalidInput);
        setActiveLayer(layers_.Item(value.toString()));
        return;
    }
    auto it = varSpecs().constFind(key);
    if (it == varSpecs().constEnd()) raise(err::InvalidInput);
    // The type is checked before the name checks below, and variables_ changes only after every
    // check passes, so a refused value leaves the old one in place.
    QVariant v = converted(it->type, value);
    // Either special name is accepted in any letter case; any other name must already be in the
    // linetype table.
    if (key == QLatin1String("CELTYPE")) {
        const QString s = v.toString();
        if (s.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) != 0 &&
            s.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) != 0 && !linetypes_.find(s))
            raise(err::InvalidInput);
    }
    if (key == QLatin1String("TEXTSTYLE") && !textStyles_.find(v.toString())) raise(err::InvalidInput);
    if (key == QLatin1String("DIMSTYLE") && !dimStyles_.find(v.toString())) raise(err::InvalidInput);
    variables_[key] = v;
    // Raises the revision, so Saved() turns false until the next save.
    touch();
}

QVariant Document::GetVariable(const QString& name) const {
    const QString key = name.toUpper();
    // With no active layer the default layer's name "0" is reported.
    if (key == QLatin1String("CLAYER")) return activeLayer_ ? activeLayer_->Name() : QStringLiteral("0");
    auto found = variables_.find(key);
    // A stored value takes precedence over the table's initial value; the key is in capitals, as
    // SetVariable stores it.
    if (found != variables_.end()) return found->second;
    auto it = varSpecs().constFind(key);
    if (it == varSpecs().constEnd()) raise(err::InvalidInput);
    return it->initial;
}

// ---------------------------------------------------------------- document

Document::Document()
    : layers_(*this), linetypes_(*this), textStyles_(*this), dimStyles_(*this), regApps_(*this), blocks_(*this),
      modelSpace_(*this), selectionSets_(*this), utility_(*this) {
    // Adds the records that later lookups expect to find: layer "0", the linetypes ByBlock,
    // ByLayer and Continuous, and the Standard text and dimension styles.
    addDefaults();
    // A fresh drawing counts as saved, even if adding its defaults raised the revision.
    markSaved();
}

Document::~Document() {
    // Works on a copy, so a listener that removes itself or another one while it runs does not
    // disturb the loop.
    const auto copy = closeListeners_;
    for (const auto& [id, fn] : copy) fn();
}

void Document::addDefaults() {
    // Layer "0" becomes the active layer. It is also where entities on invalid layer names are put
    // when a file is read.
    activeLayer_ = layers_.Add(QStringLiteral("0"));
    // These three names are looked up by SetVariable for CELTYPE and by the reader, which skips
    // LTYPE records with these names.
    linetypes_.insert(std::make_unique<cad::Linetype>(QStringLiteral("ByBlock"), QString(), std::vector<double>{}));
    linetypes_.insert(std::make_unique<cad::Linetype>(QStringLiteral("ByLayer"), QString(), std::vector<double>{}));
    linetypes_.insert(
        std::make_unique<cad::Linetype>(QStringLiteral("Continuous"), QStringLiteral("Solid line"), std::vector<double>{}));
    textStyles_.Add(QStringLiteral("Standard"));
    dimStyles_.Add(QStringLiteral("Standard"));
    regApps_.Add(QStringLiteral("ACAD"));
}

std::unique_ptr<Document> Document::open(const QString& path) {
    const QString file = drawingPath(path);
    auto doc = std::make_unique<Document>();
    // The document already holds its defaults, and the file's records are added to them. If
    // readDxf throws, the unique_ptr frees the partly read document.
    readDxf(file, *doc); // raises FilerError
    doc->setFullName(QFileInfo(file).absoluteFilePath());
    // Reading raised the revision; the drawing as read matches its file, so it counts as saved.
    doc->markSaved();
    return doc;
}

QString Document::Name() const { return QFileInfo(fullName_).fileName(); }

QString Document::Path() const {
    if (fullName_.isEmpty()) return {};
    const QString dir = QFileInfo(fullName_).absolutePath();
    // absolutePath has no trailing separator except at the root: "/a/b.dxf" gives "/a/", while
    // "/b.dxf" gives "/" unchanged.
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

void Document::setActiveLayer(cad::Layer* layer) {
    if (!layer) raise(err::InvalidArgument);
    activeLayer_ = layer;
    touch();
}

void Document::Save() {
    // A name without any folder part, such as "Drawing1.dxf", is refused just like an empty one.
    // Names set by open and SaveAs are absolute and pass this test.
    if (fullName_.isEmpty() || QFileInfo(fullName_).fileName() == fullName_) raise(err::FilerError);
    writeDxf(*this, fullName_);
    markSaved();
    notify();
}

void Document::SaveAs(const QString& path) {
    QString file = dxfName(path);
    // Any other extension gets ".dxf" added, so "plan.txt" is written as "plan.txt.dxf".
    if (!file.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive)) file += QStringLiteral(".dxf");
    writeDxf(*this, file);
    // The name changes only after writeDxf returns, so a write that throws leaves the old name in
    // place.
    fullName_ = QFileInfo(file).absoluteFilePath();
    markSaved();
    notify();
}

// The argument is not used; every Regen only notifies the listeners.
void Document::Regen(int) { notify(); }

int Document::addListener(std::function<void()> onChange) {
    // Change listeners and close listeners share one counter, so an id is never given to both
    // kinds.
    const int id = nextListener_++;
    listeners_[id] = std::move(onChange);
    return id;
}

void Document::removeListener(int id) { listeners_.erase(id); }

int Document::addCloseListener(std::function<void()> onClose) {
    const int id = nextListener_++;
    closeListeners_[id] = std::move(onClose);
    return id;
}

void Document::removeCloseListener(int id) { closeListeners_.erase(id); }

void Document::notify() {
    // Iterates over a copy, so listeners may add or remove listeners while being called.
    const auto copy = listeners_;
    for (const auto& [id, fn] : copy) fn();
}

// A linear search of model-space entities and the attributes of block references. Entities inside
// block definitions and in paper space are not searched.
Entity* Document::entityByHandle(uint64_t handle) const {
    for (const auto& e : modelSpace_) {
        if (e->handle() == handle) return e.get();
        if (e->kind() == EntityKind::BlockReference)
            for (AttributeReference* a : static_cast<BlockReference&>(*e).GetAttributes())
                if (a->handle() == handle) return a;
    }
    return nullptr;
}

// ---------------------------------------------------------------- selection sets and picks

Entity* SelectionSet::Item(int index) const {
    // The index is 0-based: valid values run from 0 to Count() - 1.
    if (index < 0 || index >= int(items_.size())) raise(err::InvalidArgument);
    return items_[size_t(index)];
}

bool SelectionSet::SelectOnScreen() {
    // Reset first, so cancelled() reports only the latest pick.
    cancelled_ = false;
    auto chosen = picks().pickSelection(*document_, QStringLiteral("Select objects:"));
    if (!chosen) {
        cancelled_ = true;
        return false;
    }
    // The picked entities are added to those the set already holds; Clear empties it first if
    // needed.
    AddItems(*chosen);
    return true;
}

void SelectionSet::AddItems(const std::vector<Entity*>& items) {
    // Null entries and entities already in the set are skipped, and the order of first appearance
    // is kept.
    for (Entity* e : items)
        if (e && std::find(items_.begin(), items_.end(), e) == items_.end()) items_.push_back(e);
}

SelectionSet* SelectionSets::Item(const QString& name) const {
    for (const auto& s : sets_)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0) return s.get();
    raise(err::KeyNotFound);
}

SelectionSet* SelectionSets::Add(const QString& name) {
    if (name.isEmpty()) raise(err::InvalidInput);
    for (const auto& s : sets_)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0) raise(err::DuplicateRecord);
    sets_.push_back(std::make_unique<SelectionSet>(*document_, name));
    return sets_.back().get();
}

void SelectionSets::Delete(const QString& name) {
    for (auto it = sets_.begin(); it != sets_.end(); ++it) {
        if ((*it)->Name().compare(name, Qt::CaseInsensitive) == 0) {
            sets_.erase(it);
            return;
        }
    }
    raise(err::KeyNotFound);
}

std::vector<Entity*> selectOnScreen(Document& document) {
    SelectionSets& sets = document.SelectionSets();
    // One of the first Count() + 1 names is free.
    SelectionSet* set = nullptr;
    // With Count() sets there are Count() + 1 candidate names, so at least one is free. With SS1
    // and SS3 taken (Count 2), SS1 raises DuplicateRecord and SS2 is created.
    for (int i = 1; !set && i <= sets.Count() + 1; ++i) {
        try {
            set = sets.Add(QStringLiteral("SS") + QString::number(i));
        } catch (const vb::Error& e) {
            // Only a taken name moves on to the next candidate; any other error is passed on.
            if (e.number() != err::DuplicateRecord) throw;
        }
    }
    // The name is copied first because Delete destroys the set.
    const QString name = set->Name();
    std::vector<Entity*> out;
    try {
        // The entities are copied out before the set is deleted; a cancel leaves out empty.
        if (set->SelectOnScreen()) out.assign(set->begin(), set->end());
    } catch (...) {
        // The temporary set is deleted on every path, thrown errors included, so its name is freed
        // again.
        sets.Delete(name);
        throw;
    }
    sets.Delete(name);
    return out;
}

Point3 Utility::GetPoint(const QString& prompt, const std::optional<Point3>& base) {
    auto p = picks().pickPoint(*document_, prompt, base);
    if (!p) raise(err::PickCancelled);
    return *p;
}

Entity* Utility::GetEntity(const QString& prompt, Point3* pickedAt) {
    auto pick = picks().pickEntity(*document_, prompt);
    // A pick that returns no entity counts as cancelled too.
    if (!pick || !pick->entity) raise(err::PickCancelled);
    // The pick point is written only when a pick succeeds.
    if (pickedAt) *pickedAt = pick->point;
    return pick->entity;
}

} // namespace cad
