/*
 * Recordset and Field are thin handles onto a shared cursor, which is either a table cursor or a
 * query cursor. Nearly every Recordset call goes through cursor(), which raises 91 when no cursor
 * is set and then lets the cursor raise if it was closed. The call is then forwarded unchanged, so
 * the behaviour described in the header lives in the cursor. A Field keeps the cursor and a column
 * number instead of a value. Each read or write therefore acts on whatever row or pending buffer
 * is current at that moment.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Cursor.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"

namespace db {

// ---- Field ------------------------------------------------------------------

QString Field::Name() const { return Definition().name; }
FieldType Field::Type() const { return Definition().type; }
int Field::Size() const { return Definition().size; }
// A Field reads no copy: it indexes the cursor's field list by its column at each call.
const FieldDef& Field::Definition() const { return rs_->fields()[size_t(col_)]; }
QVariant Field::Value() const { return rs_->value(col_); }
void Field::SetValue(const QVariant& v) { rs_->setValue(col_, v); }
QVariant Field::Blank() const { return blankValue(Type()); }

// ---- Recordset --------------------------------------------------------------

detail::CursorBase& Recordset::cursor() const {
    // 91 comes before any other check. Only then does the cursor check that it is still open.
    if (!d_) raise(err::ObjectNotSet);
    d_->ensureOpen();
    return *d_;
}

// IsOpen never raises: an unset recordset is simply not open.
bool Recordset::IsOpen() const { return d_ && !d_->closed(); }
bool Recordset::IsTable() const { return cursor().isTable(); }

void Recordset::Close() {
    // Close checks only that a cursor is set, not that it is still open.
    if (!d_) raise(err::ObjectNotSet);
    d_->close();
}

QString Recordset::Name() const { return cursor().source(); }
void Recordset::MoveFirst() { cursor().moveFirst(); }
void Recordset::MoveLast() { cursor().moveLast(); }
void Recordset::MoveNext() { cursor().moveNext(); }
void Recordset::MovePrevious() { cursor().movePrevious(); }
bool Recordset::Bof() const { return cursor().bof(); }
bool Recordset::Eof() const { return cursor().eof(); }
long long Recordset::RecordCount() const { return cursor().recordCount(); }
float Recordset::PercentPosition() const { return cursor().percentPosition(); }

int Recordset::FieldCount() const { return int(cursor().fields().size()); }

QStringList Recordset::FieldNames() const {
    QStringList names;
    for (const auto& f : cursor().fields()) names << f.name;
    return names;
}

bool Recordset::HasField(QAnyStringView name) const { return cursor().fieldIndex(name) >= 0; }

Field Recordset::Fields(int index) const {
    // Only the index is checked here. The Field keeps working as the recordset moves, always
    // reading the current row.
    if (index < 0 || index >= FieldCount()) raise(err::ItemNotFound);
    return Field(d_, index);
}

// A name lookup raises 3265 through the cursor when no field has that name.
Field Recordset::Fields(QAnyStringView name) const { return Field(d_, cursor().fieldIndexOrRaise(name)); }

QString Recordset::Index() const { return cursor().indexName(); }
QStringList Recordset::IndexNames() const { return cursor().indexNames(); }
void Recordset::SetIndex(const QString& name) { cursor().setIndex(name); }
void Recordset::Seek(QStringView op, const QVariantList& keys) { cursor().seek(op, keys); }
bool Recordset::NoMatch() const { return cursor().noMatch(); }
void Recordset::AddNew() { cursor().addNew(); }
void Recordset::Edit() { cursor().edit(); }
void Recordset::Update() { cursor().update(); }
void Recordset::CancelUpdate() { cursor().cancelUpdate(); }
void Recordset::Delete() { cursor().remove(); }
EditMode Recordset::Mode() const { return cursor().editMode(); }
qint64 Recordset::Bookmark() const { return cursor().bookmark(); }
void Recordset::SetBookmark(qint64 bookmark) { cursor().setBookmark(bookmark); }
qint64 Recordset::LastModified() const { return cursor().lastModified(); }

} // namespace db
