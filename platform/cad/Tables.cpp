/*
 * Checks and repairs symbol names, checks layer colours, measures line-type patterns, and
 * implements the named tables. Table::insert is the only way records enter items_ and the
 * case-folded index, and it gives each record a handle through the owning Document. The Add
 * methods share addNamed: it returns an existing record first and checks the name only when a
 * record must be made. Linetypes::Load copies records out of the built-in library() rather than
 * reading a file, and Layers::uniqueName probes find() with growing suffixes.
 */
#include "platform/cad/Tables.h"

#include "platform/cad/Document.h"

#include <cmath>

namespace cad {

namespace {
// Code points below 0x20 and 0x7F count as control characters; the rest of the set is the
// punctuation in the literal.
bool forbiddenInName(QChar c) {
    static const QString forbidden = QStringLiteral("<>/\\\":;?*|,=`");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c);
}
} // namespace

bool isValidSymbolName(const QString& name) {
    // The 255 limit counts QChar UTF-16 units, as QString::size does, so a character outside the
    // BMP uses two.
    if (name.isEmpty() || name.size() > 255) return false;
    for (QChar c : name)
        if (forbiddenInName(c)) return false;
    return true;
}

QString validSymbolName(const QString& text) {
    // The text is cut before replacing, and replacement keeps the length, so the result never
    // exceeds 255; for example "a/b:c" becomes "a_b_c".
    QString out = text.left(255);
    for (QChar& c : out)
        if (forbiddenInName(c)) c = u'_';
    if (out.isEmpty()) out = QStringLiteral("_");
    return out;
}

void Layer::setColor(int color) {
    // The check comes before the assignment, so a refused colour such as 0 leaves the old one in
    // place.
    if (color < 1 || color > 255) raise(err::InvalidArgument);
    color_ = color;
}

double Linetype::patternLength() const {
    double total = 0;
    // Gaps are negative, so fabs makes them count; for {1.25, -0.25, 0.25, -0.25} the length is
    // 2.0. A dot (0) adds nothing.
    for (double d : pattern_) total += std::fabs(d);
    return total;
}

template <class R>
R* Table<R>::Item(int index) const {
    if (index < 0 || index >= int(items_.size())) raise(err::InvalidArgument);
    return items_[size_t(index)].get();
}

template <class R>
R* Table<R>::Item(const QString& name) const {
    R* r = find(name);
    if (!r) raise(err::KeyNotFound);
    return r;
}

template <class R>
R& Table<R>::insert(std::unique_ptr<R> record) {
    // The raw pointer is taken before the unique_ptr is moved into items_, where it stays valid.
    R* r = record.get();
    // Handle 0 means not yet given, so the document hands out a new one. A record read with a
    // handle keeps it and reports it to the document.
    if (r->handle() == 0) r->setHandle(document_->newHandle());
    else document_->noteHandle(r->handle());
    items_.push_back(std::move(record));
    // No duplicate check happens here; callers such as addNamed call find() first. The key is
    // case-folded, so "Plan" and "PLAN" share one entry.
    index_.insert(r->Name().toCaseFolded(), r);
    document_->touch();
    return *r;
}

// The member templates are defined only in this file, so these five instantiations are what other
// translation units link against.
template class Table<Layer>;
template class Table<Linetype>;
template class Table<TextStyle>;
template class Table<DimStyle>;
template class Table<RegisteredApplication>;

namespace {

// The record of that name, made when new; an invalid name raises InvalidInput.
template <class R>
R* addNamed(Table<R>& table, const QString& name) {
    // The lookup comes before validation, so asking for an existing name in other case returns
    // that record with its first spelling.
    if (R* existing = table.find(name)) return existing;
    if (!isValidSymbolName(name)) raise(err::InvalidInput);
    return &table.insert(std::make_unique<R>(name));
}

} // namespace

Layer* Layers::Add(const QString& name) { return addNamed(*this, name); }

QString Layers::uniqueName(const QString& base) const {
    const QString name = validSymbolName(base);
    // "X" appended until free; past 64 of them (only a drawing made for it gets
    // there) a counted suffix, so every try is a new name even at full length.
    for (int n = 0;; ++n) {
        // For n = 0..64 the suffix is n "X"s, and n = 0 tries the base itself. After that it is
        // "X" plus the number, e.g. n = 65 gives "X65".
        const QString suffix = n <= 64 ? QString(n, u'X') : QStringLiteral("X") + QString::number(n);
        // The base is cut so the candidate stays at 255 or under. For 255 "X"s every n up to 64
        // gives the same string, which is why the counted suffix exists.
        const QString candidate = name.left(255 - int(suffix.size())) + suffix;
        if (!find(candidate)) return candidate;
    }
}

namespace {

struct LibraryLinetype {
    const char* name;
    const char* description;
    std::vector<double> pattern;
};

// The standard line-type library (units of the imperial library).
const std::vector<LibraryLinetype>& library() {
    // Built once on first call. Lengths follow Linetype::pattern's rule: positive a dash, negative
    // a gap, 0 a dot.
    static const std::vector<LibraryLinetype> lib = {
        {"BORDER", "Border __ __ . __ __ . __ __ . __ __ . __ __ .", {0.5, -0.25, 0.5, -0.25, 0, -0.25}},
        {"BORDER2", "Border (.5x) __.__.__.__.__.__.__.__.__.__.__.", {0.25, -0.125, 0.25, -0.125, 0, -0.125}},
        {"BORDERX2", "Border (2x) ____  ____  .  ____  ____  .  ___", {1.0, -0.5, 1.0, -0.5, 0, -0.5}},
        {"CENTER", "Center ____ _ ____ _ ____ _ ____ _ ____ _ ____", {1.25, -0.25, 0.25, -0.25}},
        {"CENTER2", "Center (.5x) ___ _ ___ _ ___ _ ___ _ ___ _ ___", {0.75, -0.125, 0.125, -0.125}},
        {"CENTERX2", "Center (2x) ________  __  ________  __  _____", {2.5, -0.5, 0.5, -0.5}},
        {"DASHDOT", "Dash dot __ . __ . __ . __ . __ . __ . __ . __", {0.5, -0.25, 0, -0.25}},
        {"DASHDOT2", "Dash dot (.5x) _._._._._._._._._._._._._._._.", {0.25, -0.125, 0, -0.125}},
        {"DASHDOTX2", "Dash dot (2x) ____  .  ____  .  ____  .  ___", {1.0, -0.5, 0, -0.5}},
        {"DASHED", "Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _", {0.5, -0.25}},
        {"DASHED2", "Dashed (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", {0.25, -0.125}},
        {"DASHEDX2", "Dashed (2x) ____  ____  ____  ____  ____  ___", {1.0, -0.5}},
        {"DIVIDE", "Divide ____ . . ____ . . ____ . . ____ . . ____", {0.5, -0.25, 0, -0.25, 0, -0.25}},
        {"DIVIDE2", "Divide (.5x) __..__..__..__..__..__..__..__.._", {0.25, -0.125, 0, -0.125, 0, -0.125}},
        {"DIVIDEX2", "Divide (2x) ________  .  .  ________  .  .  _", {1.0, -0.5, 0, -0.5, 0, -0.5}},
        {"DOT", "Dot . . . . . . . . . . . . . . . . . . . . . . . .", {0, -0.25}},
        {"DOT2", "Dot (.5x) ........................................", {0, -0.125}},
        {"DOTX2", "Dot (2x) .  .  .  .  .  .  .  .  .  .  .  .  .  .", {0, -0.5}},
        {"HIDDEN", "Hidden __ __ __ __ __ __ __ __ __ __ __ __ __ __", {0.25, -0.125}},
        {"HIDDEN2", "Hidden (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", {0.125, -0.0625}},
        {"HIDDENX2", "Hidden (2x) ____ ____ ____ ____ ____ ____ ____ ", {0.5, -0.25}},
        {"PHANTOM", "Phantom ______  __  __  ______  __  __  ______ ", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
        {"PHANTOM2", "Phantom (.5x) ___ _ _ ___ _ _ ___ _ _ ___ _ _", {0.625, -0.125, 0.125, -0.125, 0.125, -0.125}},
        {"PHANTOMX2", "Phantom (2x)____________    ____    ____    _", {2.5, -0.5, 0.5, -0.5, 0.5, -0.5}},
    };
    return lib;
}

} // namespace

QStringList Linetypes::libraryNames() {
    QStringList names;
    for (const auto& lt : library()) names << QString::fromLatin1(lt.name);
    return names;
}

void Linetypes::Load(const QString& name, const QString& fileName) {
    // Every call reads the built-in library whatever the file name.
    Q_UNUSED(fileName);
    // The duplicate check comes before the library lookup, so any name already in the drawing
    // raises DuplicateRecord, even one the library lacks.
    if (find(name)) raise(err::DuplicateRecord);
    for (const auto& lt : library()) {
        // Matched without regard to case, and the record takes the library's spelling: "dashed"
        // loads as "DASHED".
        if (name.compare(QLatin1String(lt.name), Qt::CaseInsensitive) == 0) {
            insert(std::make_unique<Linetype>(QString::fromLatin1(lt.name), QString::fromLatin1(lt.description),
                                              lt.pattern));
            return;
        }
    }
    // Reached only when no library entry matched.
    raise(err::InvalidInput);
}

TextStyle* TextStyles::Add(const QString& name) { return addNamed(*this, name); }

DimStyle* DimStyles::Add(const QString& name) { return addNamed(*this, name); }

RegisteredApplication* RegisteredApplications::Add(const QString& name) { return addNamed(*this, name); }

} // namespace cad
