#pragma once
// Table definitions: fields with their types, sizes and defaults, and indexes.
// The same description creates a table, and is read back from an open file.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

enum class FieldType {
    Boolean,  // Yes/No: stored 1 or 0
    Byte,     // 0 to 255
    Integer,  // 16-bit whole number
    Long,     // 32-bit whole number
    Single,   // single-precision number (stored as its double value)
    Double,
    Date,     // stored as ISO text
    Text,     // text of at most `size` characters
    Memo,     // text without a size limit
    Variant   // a query column without a declared type
};

bool isNumeric(FieldType t);
bool isTextual(FieldType t);

struct FieldDef {
    QString name;
    FieldType type = FieldType::Double;
    int size = 0;             // Text: the most characters (255 when 0)
    QVariant defaultValue;    // invalid: no default (Null)
    bool required = false;    // a Null is refused (error 3058)
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    // Look-ups ignore case; nullptr when absent.
    const FieldDef* field(QStringView name) const;
    const IndexDef* index(QStringView name) const;
    int fieldPosition(QStringView name) const;   // -1 when absent
};

// Short builders for schema code.
FieldDef textField(const QString& name, int size = 50, const QVariant& def = {}, bool required = false);
FieldDef memoField(const QString& name);
FieldDef numberField(const QString& name, FieldType type = FieldType::Double, const QVariant& def = {});
FieldDef boolField(const QString& name, const QVariant& def = {});
IndexDef index(const QString& name, const QStringList& fields, bool unique = false);

// SQL texts of definitions ("ORVTEXT" collation on every text field).
QByteArray quoteName(QStringView name);
QByteArray columnSql(const FieldDef& f);
QByteArray createTableSql(const TableDef& t);
QByteArray createIndexSql(const QString& table, const IndexDef& i);
// The name an index is stored under ("<table>:<name>": index names are global in the file).
QString storedIndexName(const QString& table, const QString& index);
QString logicalIndexName(const QString& table, const QString& stored);

// A field definition from a column's declared type, NOT NULL flag and default text.
FieldDef fieldFromDeclaration(const QString& name, const QString& declared, bool notNull, const QString& defaultSql);

} // namespace db
