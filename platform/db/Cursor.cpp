/*
 * Holds the part shared by every recordset cursor: signing on and off with the connection,
 * closing, field lookup by name, and default refusals for table-type operations a cursor does not
 * override. A cursor adds itself to its connection when built and removes itself when closed or
 * destroyed. releaseConnection drops its share of the connection, after which ensureOpen raises.
 * setFields builds a lower-cased, sorted name list that fieldIndex searches by binary search.
 * DbObject keeps weak references to the recordsets opened through one Database handle.
 */
#include "platform/db/Cursor.h"

#include "platform/db/DbError.h"

#include <QVarLengthArray>

#include <algorithm>

namespace db::detail {

CursorBase::CursorBase(std::shared_ptr<Connection> conn) : conn_(std::move(conn)) { conn_->addCursor(this); }

CursorBase::~CursorBase() {
    if (conn_) conn_->removeCursor(this);
}

// removeCursor runs before reset so the connection is still held while the pointer is taken out; a
// second call does nothing because conn_ is then empty.
void CursorBase::releaseConnection() {
    if (conn_) {
        conn_->removeCursor(this);
        conn_.reset();
    }
}

void CursorBase::close() {
    closed_ = true;
    releaseConnection();
}

void CursorBase::ensureOpen() const {
    if (closed_ || !conn_) raise(err::ObjectInvalid);
}

void CursorBase::setFields(std::vector<FieldDef> fields) {
    fields_ = std::move(fields);
    names_.clear();
    // Ties keep field order under stable_sort, so names that differ only in case resolve to the
    // first field: "ID","Name","id" sort to ("id",0),("id",2),("name",1), and lower_bound on "id"
    // returns 0.
    for (int i = 0; i < int(fields_.size()); ++i) names_.emplace_back(fields_[size_t(i)].name.toLower(), i);
    std::stable_sort(names_.begin(), names_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

int CursorBase::fieldIndex(QAnyStringView name) const {
    // Lower-cases ASCII one unit at a time into a stack buffer, avoiding a QString allocation for
    // the usual plain names.
    QVarLengthArray<QChar, 64> low;
    bool ascii = true;
    name.visit([&](auto s) {
        for (auto c : s) {
            char16_t u;
            // A Latin-1 or UTF-8 view yields bytes; a UTF-8 multi-byte character gives units of
            // 0x80 or more and sends the lookup to the slow path.
            if constexpr (std::is_same_v<std::decay_t<decltype(c)>, QChar>) u = c.unicode();
            else u = static_cast<unsigned char>(c);
            if (u >= 0x80) ascii = false;
            if (u >= 'A' && u <= 'Z') u = char16_t(u + 32);
            low.append(QChar(u));
        }
    });
    QString slow;
    QStringView key(low.data(), low.size());
    // Any non-ASCII unit uses QString::toLower on the whole name, the same lowering setFields
    // applied, so both sides compare alike.
    if (!ascii) {
        slow = name.toString().toLower();
        key = slow;
    }
    auto it = std::lower_bound(names_.begin(), names_.end(), key,
                               [](const auto& e, QStringView k) { return QStringView(e.first) < k; });
    if (it != names_.end() && QStringView(it->first) == key) return it->second;
    return -1;
}

int CursorBase::fieldIndexOrRaise(QAnyStringView name) const {
    const int i = fieldIndex(name);
    if (i < 0) raise(err::ItemNotFound);
    return i;
}

// Defaults for a cursor without table operations: writes raise ReadOnly, update and cancelUpdate
// raise UpdateWithoutEdit because no edit can be pending, and editMode reports None.
void CursorBase::setValue(int, const QVariant&) { raise(err::ReadOnly); }
QString CursorBase::indexName() const { raise(err::NotSupported); }
QStringList CursorBase::indexNames() const { raise(err::NotSupported); }
void CursorBase::setIndex(const QString&) { raise(err::NotSupported); }
void CursorBase::seek(QStringView, const QVariantList&) { raise(err::NotSupported); }
bool CursorBase::noMatch() const { raise(err::NotSupported); }
void CursorBase::addNew() { raise(err::ReadOnly); }
void CursorBase::edit() { raise(err::ReadOnly); }
void CursorBase::update() { raise(err::UpdateWithoutEdit); }
void CursorBase::cancelUpdate() { raise(err::UpdateWithoutEdit); }
void CursorBase::remove() { raise(err::ReadOnly); }
EditMode CursorBase::editMode() const { return EditMode::None; }
qint64 CursorBase::bookmark() { raise(err::NotSupported); }
void CursorBase::setBookmark(qint64) { raise(err::NotSupported); }
qint64 CursorBase::lastModified() const { raise(err::NotSupported); }

void DbObject::track(const std::shared_ptr<CursorBase>& c) {
    // Expired entries are pruned on each add, so the list does not keep growing with recordsets
    // already destroyed.
    recordsets.erase(std::remove_if(recordsets.begin(), recordsets.end(), [](const auto& w) { return w.expired(); }),
                     recordsets.end());
    recordsets.push_back(c);
}

} // namespace db::detail
