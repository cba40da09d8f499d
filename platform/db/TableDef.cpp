/*
 * Converts table descriptions to SQL and back. The builders make FieldDef and IndexDef values.
 * columnSql, createTableSql and createIndexSql turn them into CREATE statements with quoted names,
 * typed columns, the text collation, NOT NULL and DEFAULT clauses. fieldFromDeclaration goes the
 * other way: it turns a column's declared type, NOT NULL flag and default text back into a
 * FieldDef. Index names are stored with the table name and a colon in front, and logicalIndexName
 * takes that prefix off again.
 */
#include "platform/db/TableDef.h"

#include "platform/db/TextCompare.h"

namespace db {

// Boolean, Date, Text, Memo and Variant all fall to the default and count as not numeric.
bool isNumeric(FieldType t) {
    switch (t) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Single:
    case FieldType::Double: return true;
    default: return false;
    }
}

bool isTextual(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

// Uses fieldPosition, so field and fieldPosition match names the same way, ignoring case, and the
// first of two same-named fields wins.
const FieldDef* TableDef::field(QStringView n) const {
    const int i = fieldPosition(n);
    return i < 0 ? nullptr : &fields[i];
}

// Linear search in list order; the first name that matches ignoring case is returned.
const IndexDef* TableDef::index(QStringView n) const {
    for (const auto& i : indexes)
        if (i.name.compare(n, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

int TableDef::fieldPosition(QStringView n) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The size is kept as given; a size of 0 or less becomes 255 only when typeSql renders the column.
FieldDef textField(const QString& name, int size, const QVariant& def, bool required) {
    return FieldDef{name, FieldType::Text, size, def, required};
}
FieldDef memoField(const QString& name) { return FieldDef{name, FieldType::Memo, 0, {}, false}; }
// The type is not checked, so any FieldType passed in is stored, always with size 0 and not
// required.
FieldDef numberField(const QString& name, FieldType type, const QVariant& def) {
    return FieldDef{name, type, 0, def, false};
}
FieldDef boolField(const QString& name, const QVariant& def) { return FieldDef{name, FieldType::Boolean, 0, def, false}; }
IndexDef index(const QString& name, const QStringList& fields, bool unique) { return IndexDef{name, fields, unique}; }

// Doubles each embedded double quote and wraps the UTF-8 bytes in quotes, e.g. a"b becomes "a""b".
QByteArray quoteName(QStringView name) {
    QByteArray out = "\"";
    out += name.toUtf8().replace("\"", "\"\"");
    out += '"';
    return out;
}

namespace {

// Variant yields an empty type, and columnSql then writes the column with no declared type. The
// final return covers values outside the enum.
QByteArray typeSql(const FieldDef& f) {
    switch (f.type) {
    case FieldType::Boolean: return "BOOLEAN";
    case FieldType::Byte: return "TINYINT";
    case FieldType::Integer: return "SMALLINT";
    case FieldType::Long: return "INTEGER";
    case FieldType::Single: return "FLOAT";
    case FieldType::Double: return "DOUBLE";
    case FieldType::Date: return "DATETIME";
    // A size of 12 gives VARCHAR(12); a size of 0 or a negative size gives VARCHAR(255).
    case FieldType::Text: return "VARCHAR(" + QByteArray::number(f.size > 0 ? f.size : 255) + ")";
    case FieldType::Memo: return "LONGTEXT";
    case FieldType::Variant: return "";
    }
    return "";
}

// Text, Memo and Date defaults are quoted with single quotes doubled, e.g. O'Brien becomes
// 'O''Brien'. Booleans become 1 or 0. Every other type, Variant included, is written as a number
// with 17 significant digits so a double reads back to the same value.
QByteArray literalSql(const QVariant& v, FieldType t) {
    if (!v.isValid()) return "NULL";
    if (isTextual(t) || t == FieldType::Date) {
        QByteArray s = v.toString().toUtf8();
        s.replace("'", "''");
        return "'" + s + "'";
    }
    if (t == FieldType::Boolean) return v.toBool() ? "1" : "0";
    return QByteArray::number(v.toDouble(), 'g', 17);
}

} // namespace

// Clauses come in a fixed order: name, type, COLLATE (only for Text and Memo), NOT NULL, DEFAULT.
// For example, textField("chn", 12, {}, true) gives "chn" VARCHAR(12) COLLATE ORVTEXT NOT NULL.
QByteArray columnSql(const FieldDef& f) {
    QByteArray sql = quoteName(f.name);
    const QByteArray type = typeSql(f);
    if (!type.isEmpty()) sql += ' ' + type;
    if (isTextual(f.type)) sql += QByteArray(" COLLATE ") + textCollationName();
    if (f.required) sql += " NOT NULL";
    if (f.defaultValue.isValid()) sql += " DEFAULT " + literalSql(f.defaultValue, f.type);
    return sql;
}

// Only the columns are written, in list order; indexes must be created afterwards with
// createIndexSql. An empty field list gives CREATE TABLE "x" ().
QByteArray createTableSql(const TableDef& t) {
    QByteArray sql = "CREATE TABLE " + quoteName(t.name) + " (";
    for (int i = 0; i < t.fields.size(); ++i) {
        if (i) sql += ", ";
        sql += columnSql(t.fields[i]);
    }
    sql += ')';
    return sql;
}

// For example, table Rd and index CSO give Rd:CSO.
QString storedIndexName(const QString& table, const QString& index) { return table + QLatin1Char(':') + index; }

// The prefix is matched ignoring case, so table Rd with stored name rd:CSO gives CSO. A name
// without the prefix comes back unchanged.
QString logicalIndexName(const QString& table, const QString& stored) {
    const QString prefix = table + QLatin1Char(':');
    if (stored.startsWith(prefix, Qt::CaseInsensitive)) return stored.mid(prefix.size());
    return stored;
}

// The index columns have no COLLATE clause, so SQLite orders them by each column's own collation,
// which for text columns is the one columnSql set.
QByteArray createIndexSql(const QString& table, const IndexDef& i) {
    QByteArray sql = i.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    sql += quoteName(storedIndexName(table, i.name)) + " ON " + quoteName(table) + " (";
    for (int k = 0; k < i.fields.size(); ++k) {
        if (k) sql += ", ";
        sql += quoteName(i.fields[k]);
    }
    sql += ')';
    return sql;
}

// The declared type is upper-cased and split into a base name and the first number inside the
// parentheses. varchar(12) gives Text of size 12, DECIMAL(10,2) gives Double, TEXT with no size
// gives Memo, VARCHAR with no size gives Text of size 255, and any unknown base, the empty one
// included, gives Variant.
FieldDef fieldFromDeclaration(const QString& name, const QString& declared, bool notNull, const QString& defaultSql) {
    FieldDef f;
    f.name = name;
    f.required = notNull;
    const QString d = declared.trimmed().toUpper();
    const int paren = d.indexOf(QLatin1Char('('));
    const QString base = (paren >= 0 ? d.left(paren) : d).trimmed();
    int size = 0;
    // Takes the text up to the first ')' and then its first comma-separated item; a failed toInt
    // leaves size at 0.
    if (paren >= 0) size = d.mid(paren + 1).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(','), 0, 0).trimmed().toInt();
    if (base == QLatin1String("BOOLEAN") || base == QLatin1String("BIT") || base == QLatin1String("YESNO")) f.type = FieldType::Boolean;
    else if (base == QLatin1String("TINYINT") || base == QLatin1String("BYTE")) f.type = FieldType::Byte;
    else if (base == QLatin1String("SMALLINT") || base == QLatin1String("SHORT")) f.type = FieldType::Integer;
    else if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") || base == QLatin1String("LONG")) f.type = FieldType::Long;
    else if (base == QLatin1String("FLOAT") || base == QLatin1String("SINGLE")) f.type = FieldType::Single;
    else if (base == QLatin1String("DOUBLE") || base == QLatin1String("REAL") || base == QLatin1String("NUMERIC")
             || base == QLatin1String("DECIMAL") || base == QLatin1String("CURRENCY")) f.type = FieldType::Double;
    else if (base == QLatin1String("DATETIME") || base == QLatin1String("DATE")) f.type = FieldType::Date;
    else if ((base == QLatin1String("VARCHAR") || base == QLatin1String("CHAR") || base == QLatin1String("TEXT")) && size > 0) {
        f.type = FieldType::Text;
        f.size = size;
    } else if (base == QLatin1String("VARCHAR") || base == QLatin1String("CHAR")) {
        f.type = FieldType::Text;
        f.size = 255;
    } else if (base == QLatin1String("LONGTEXT") || base == QLatin1String("MEMO") || base == QLatin1String("TEXT")
               || base == QLatin1String("CLOB")) f.type = FieldType::Memo;
    else f.type = FieldType::Variant;

    // Empty text or NULL means no default. A quoted literal becomes its inner text with '' turned
    // back into ', e.g. 'It''s' becomes It's. Any other text is stored as a double if it parses
    // (e.g. 0 becomes 0.0) and otherwise kept as raw text. A lone ' passes both quote tests but
    // fails the size test, so it falls through to the number branch.
    const QString dv = defaultSql.trimmed();
    if (dv.isEmpty() || dv.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        f.defaultValue = QVariant();
    } else if (dv.startsWith(QLatin1Char('\'')) && dv.endsWith(QLatin1Char('\'')) && dv.size() >= 2) {
        f.defaultValue = dv.mid(1, dv.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    } else {
        bool ok = false;
        const double v = dv.toDouble(&ok);
        f.defaultValue = ok ? QVariant(v) : QVariant(dv);
    }
    return f;
}

} // namespace db
