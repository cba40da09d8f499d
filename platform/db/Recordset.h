#pragma once
// Recordsets and fields with the legacy engine's behaviour.
//
// A table-type recordset (Database::OpenTable) works on a live table: select an
// index by name (case ignored), Seek on one to three keys ("=", ">=", ">", "<=",
// "<"), walk with the Move operations, and AddNew / Edit / Update / Delete rows
// in place. With no index selected the rows come in the order they were added.
// Every recordset on a database sees every change at once. After Delete the
// deleted row stays current (its fields raise 3167) and MoveNext goes on with
// the row after it; after an Update of an edited key the row stays current at
// its new place; after AddNew + Update the row current before stays current
// (LastModified gives the new row's bookmark).
//
// A query recordset (Database::OpenQuery) shows the rows of a SELECT, forward
// and back; changing them is refused (3027).
//
// Errors (vb::Error): 3021 no current row; 3167 the current row was deleted;
// 3265 no such field; 3020 a change without AddNew/Edit; 3022 duplicate key;
// 3058 Null key; 3421 a value the field's type cannot take; 3163 a text longer
// than its field; 3019 Seek without an index; 3800 no such index; 3420 the
// recordset was closed; 91 an unset Recordset or Database.
#include "platform/db/TableDef.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>

namespace db {

namespace detail {
class CursorBase;
}
// What a table-type recordset has pending.
enum class EditMode { None, Edit, AddNew };

// One field of a recordset's current row (or of its pending new or edited row).
class Field {
public:
    QString Name() const;
    FieldType Type() const;
    int Size() const;
    const FieldDef& Definition() const;
    // The value; Null is an invalid QVariant. 3021 without a current row.
    QVariant Value() const;
    // Sets the pending value (after AddNew or Edit), converted to the field's type.
    void SetValue(const QVariant& v);
    bool IsNull() const { return !Value().isValid(); }
    // The value a Null of this field reads as null-safely (False, 0, "").
    QVariant Blank() const;

    Field& operator=(const QVariant& v) {
        SetValue(v);
        return *this;
    }
    // Assigning one field to another copies the value.
    Field& operator=(const Field& other) {
        SetValue(other.Value());
        return *this;
    }
    Field(const Field&) = default;

private:
    friend class Recordset;
    Field(std::shared_ptr<detail::CursorBase> rs, int col) : rs_(std::move(rs)), col_(col) {}
    std::shared_ptr<detail::CursorBase> rs_;
    int col_;
};

class Recordset {
public:
    Recordset() = default;  // not set: every operation raises 91
    bool IsSet() const { return bool(d_); }
    bool IsOpen() const;
    bool IsTable() const;
    void Close();
    QString Name() const;   // the table's name or the SQL text

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool Bof() const;
    bool Eof() const;
    long long RecordCount() const;
    float PercentPosition() const;   // 0 to 100

    int FieldCount() const;
    QStringList FieldNames() const;
    bool HasField(QAnyStringView name) const;
    Field Fields(int index) const;
    Field Fields(QAnyStringView name) const;   // 3265 when absent
    Field operator[](QAnyStringView name) const { return Fields(name); }
    QVariant Value(QAnyStringView name) const { return Fields(name).Value(); }

    // Table-type recordsets.
    QString Index() const;
    QStringList IndexNames() const;            // the table's indexes as stored
    void SetIndex(const QString& name);        // "" for the order rows were added
    void Seek(QStringView op, const QVariantList& keys);
    void Seek(QStringView op, std::initializer_list<QVariant> keys) { Seek(op, QVariantList(keys)); }
    bool NoMatch() const;
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    EditMode Mode() const;
    qint64 Bookmark() const;
    void SetBookmark(qint64 bookmark);
    qint64 LastModified() const;

private:
    friend class Database;
    explicit Recordset(std::shared_ptr<detail::CursorBase> d) : d_(std::move(d)) {}
    detail::CursorBase& cursor() const;
    std::shared_ptr<detail::CursorBase> d_;
};

} // namespace db
