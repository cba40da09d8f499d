/*
 * Keeps the properties every entity shares and checks each value before storing it. Layers and
 * line types are looked up in the owning Document, colours are range-checked, and extended data is
 * validated item by item. Each checked setter calls document_->touch(), while the Ref and
 * Unchecked setters store directly. Extended data is one flat list in which each 1001 item opens a
 * group for an application; SetXData replaces whole groups and GetXData reads them back.
 */
#include "platform/cad/Entity.h"

#include "platform/cad/Document.h"

namespace cad {

// Accepts 1000–1005, 1010–1013, 1040–1042, 1070 and 1071, so codes such as 1006, 1020 or 1043
// return false.
bool isXDataCode(int code) {
    return (code >= 1000 && code <= 1005) || (code >= 1010 && code <= 1013) || (code >= 1040 && code <= 1042) ||
           code == 1070 || code == 1071;
}

Entity::Entity(Document& document, EntityKind kind) : document_(&document), kind_(kind) {}

Entity::~Entity() = default;

// Hexadecimal in upper case with no padding: handle 255 gives "FF" and handle 0 gives "0".
QString Entity::Handle() const { return QString::number(handle_, 16).toUpper(); }

// An entity with no layer pointer reports layer "0".
QString Entity::Layer() const { return layer_ ? layer_->Name() : QStringLiteral("0"); }

void Entity::setLayer(const QString& name) {
    cad::Layer* layer = document_->Layers().find(name);
    // An unknown name raises before anything is stored, so the entity keeps its old layer.
    if (!layer) raise(err::KeyNotFound);
    layer_ = layer;
    document_->touch();
}

void Entity::setLayerRef(cad::Layer* layer) { layer_ = layer; }

void Entity::setColor(int color) {
    // The accepted range 0 to 256 fits int16_t, so the cast loses nothing.
    if (color < 0 || color > 256) raise(err::InvalidArgument);
    color_ = int16_t(color);
    document_->touch();
}

QString Entity::Linetype() const { return linetype_.isEmpty() ? QStringLiteral("ByLayer") : linetype_; }

void Entity::setLinetype(const QString& name) {
    // ByLayer is stored as an empty string, which Linetype() turns back into "ByLayer". ByBlock is
    // stored in one fixed spelling, whatever case was passed.
    if (name.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0) {
        linetype_.clear();
    } else if (name.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0) {
        linetype_ = QStringLiteral("ByBlock");
    } else {
        const cad::Linetype* lt = document_->Linetypes().find(name);
        if (!lt) raise(err::KeyNotFound);
        // Stores the drawing's own spelling of the name rather than the caller's.
        linetype_ = lt->Name();
    }
    document_->touch();
}

namespace {

// Checks one item and brings its value to the stored type.
QVariant checkedValue(int code, const QVariant& value) {
    bool ok = true;
    // Text-like codes accept anything convertible to QString and store it as a string.
    if (code == 1000 || code == 1001 || code == 1003 || code == 1005 || code == 1004) {
        if (!value.canConvert<QString>()) raise(err::InvalidInput);
        return value.toString();
    }
    if (code == 1002) {
        const QString s = value.toString();
        // A brace item must be exactly "{" or "}".
        if (s != QLatin1String("{") && s != QLatin1String("}")) raise(err::InvalidInput);
        return s;
    }
    if (code >= 1010 && code <= 1013) {
        const QVariantList list = value.toList();
        // Points take two or three numbers, and a missing z becomes 0, so [1.5, 2] is stored as
        // [1.5, 2.0, 0.0].
        if (list.size() < 2 || list.size() > 3) raise(err::InvalidInput);
        QVariantList p;
        for (int i = 0; i < 3; ++i) {
            double v = i < list.size() ? list[i].toDouble(&ok) : 0.0;
            if (!ok) raise(err::InvalidInput);
            p << v;
        }
        return p;
    }
    if (code >= 1040 && code <= 1042) {
        double v = value.toDouble(&ok);
        if (!ok) raise(err::InvalidInput);
        return v;
    }
    if (code == 1070) {
        int v = value.toInt(&ok);
        // 1070 must fit in 16 bits, so 40000 raises.
        if (!ok || v < -32768 || v > 32767) raise(err::InvalidInput);
        return v;
    }
    if (code == 1071) {
        qlonglong v = value.toLongLong(&ok);
        // The value is read as 64 bits so that out-of-range values are caught before narrowing;
        // 3000000000 raises.
        if (!ok || v < INT32_MIN || v > INT32_MAX) raise(err::InvalidInput);
        return int(v);
    }
    raise(err::InvalidInput);
}

} // namespace

void Entity::SetXData(const QList<int16_t>& codes, const QVariantList& values) {
    // The first code must be 1001 so that groups.back() below always has a group to append to.
    if (codes.size() != values.size() || codes.isEmpty() || codes.front() != 1001) raise(err::InvalidInput);
    // Split the input into groups, one per application, checking every item first.
    std::vector<XData> groups;
    // Every item is converted and checked in this loop before xdata_ is touched.
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const int code = codes[i];
        if (!isXDataCode(code)) raise(err::InvalidInput);
        QVariant v = checkedValue(code, values[i]);
        if (code == 1001) {
            if (!isValidSymbolName(v.toString())) raise(err::InvalidInput);
            groups.emplace_back();
        }
        groups.back().push_back({int16_t(code), v});
    }
    for (XData& group : groups) {
        const QString app = group.front().value.toString();
        RegisteredApplication* reg = document_->RegisteredApplications().Add(app);
        // The stored group takes the registered name's spelling, while the matching below uses the
        // caller's spelling without regard to case.
        group.front().value = reg->Name();
        // Drop the earlier group of the same application.
        XData kept;
        bool skipping = false;
        for (const XDataItem& item : xdata_) {
            // Each 1001 item turns skipping on or off, so a whole matching group is dropped.
            // Example: xdata_ [1001 A, 1000 x, 1001 B, 1070 5] with a new group for "a" keeps
            // [1001 B, 1070 5] and appends the new group. If one call holds two groups for the
            // same application, the later one wins.
            if (item.code == 1001) skipping = item.value.toString().compare(app, Qt::CaseInsensitive) == 0;
            if (!skipping) kept.push_back(item);
        }
        kept.insert(kept.end(), group.begin(), group.end());
        xdata_ = std::move(kept);
    }
    document_->touch();
}

void Entity::GetXData(const QString& application, QList<int16_t>& codes, QVariantList& values) const {
    codes.clear();
    values.clear();
    // Taking starts false, so items before the first 1001 are never returned. Each 1001 item
    // decides whether its group is taken.
    bool taking = false;
    for (const XDataItem& item : xdata_) {
        if (item.code == 1001)
            taking = application.isEmpty() || item.value.toString().compare(application, Qt::CaseInsensitive) == 0;
        if (taking) {
            codes << item.code;
            values << item.value;
        }
    }
}

// Raises NotSupported for any entity kind that does not override it.
std::vector<double> Entity::Coordinates() const { raise(err::NotSupported); }

} // namespace cad
