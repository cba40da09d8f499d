/*
 * Converts values between the program's field types, Qt variants and the engine's stored columns.
 * coerce and coerceKey run a value through convert, which uses parseNumber, numberOf, booleanOf
 * and textOf to produce what a field of that type holds, and raises a conversion error when it
 * cannot. blankValue gives each type's starting value. detail::readColumn and detail::bindValue
 * move values out of and into prepared statements, choosing the storage by field type, with dates
 * stored as ISO text.
 */
#include "platform/db/FieldValue.h"

#include "platform/db/DbError.h"
#include "platform/vb/Vb.h"

#include <QDateTime>
#include <sqlcipher/sqlite3.h>

#include <cfloat>
#include <cmath>

namespace db {

bool parseNumber(QStringView text, double* value) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == QLatin1Char(' ')) ++b;
    while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
    // Empty or all-space text is no number, not zero.
    if (b == e) return false;
    QByteArray s;
    s.reserve(e - b);
    qsizetype i = b;
    if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')) s += char(text[i++].unicode());
    int digits = 0;
    bool point = false;
    for (; i < e; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            s += char(c.unicode());
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            s += '.';
            point = true;
        } else {
            // A second point or any other character ends the digits; what follows must be an
            // exponent, so "1.2.3" and "12abc" are refused.
            break;
        }
    }
    // "+" or "." alone has no digit and fails, while ".5" reads as 0.5.
    if (digits == 0) return false;
    if (i < e) {
        const QChar c = text[i];
        if (c != QLatin1Char('e') && c != QLatin1Char('E') && c != QLatin1Char('d') && c != QLatin1Char('D')) return false;
        ++i;
        s += 'e';
        if (i < e && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) s += char(text[i++].unicode());
        int expDigits = 0;
        for (; i < e && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
            s += char(text[i].unicode());
            ++expDigits;
        }
        if (expDigits == 0 || i < e) return false;
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    // An exponent too large, as in "1e999", gives infinity and is refused, so no conversion yields
    // an infinite number.
    if (!ok || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

namespace {

[[noreturn]] void conversionError() { raise(err::DataTypeConversion); }

// Round half to even, as the runtime's whole-number conversions do.
double roundEven(double v) { return std::nearbyint(v); }

// true counts as -1 and false as 0, as in the runtime. Integer and double types pass through, text
// must pass parseNumber, and any other type (a date, a list) raises. A non-finite number raises
// too.
double numberOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? -1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!std::isfinite(d)) conversionError();
        return d;
    }
    case QMetaType::Float: {
        // A Single reads as the runtime shows it, not as its binary tail.
        const float f = v.toFloat();
        if (!std::isfinite(f)) conversionError();
        return vb::singleValue(f);
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar: {
        double d = 0;
        if (!parseNumber(v.toString(), &d)) conversionError();
        return d;
    }
    default: conversionError();
    }
}

// Rounds first and checks the range after: for a Byte, 255.4 becomes 255, and 255.5 rounds to 256
// and raises. The result is always an int variant.
QVariant wholeNumber(double d, double lo, double hi) {
    const double r = roundEven(d);
    if (r < lo || r > hi) conversionError();
    return QVariant(int(r));
}

// "true", "yes", "on" and their opposites match ignoring case and surrounding spaces. Any other
// text falls through to numberOf, so "0" is false, "2" is true and "maybe" raises.
QVariant booleanOf(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray || v.typeId() == QMetaType::QChar) {
        const QString t = v.toString().trimmed();
        static const char* yes[] = {"true", "yes", "on"};
        static const char* no[] = {"false", "no", "off"};
        for (const char* w : yes)
            if (t.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return QVariant(true);
        for (const char* w : no)
            if (t.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return QVariant(false);
    }
    return QVariant(numberOf(v) != 0.0);
}

// Flags and floating numbers are written through the runtime's CStr, and dates as day-month-year
// with dashes. Any other type takes Qt's own text, and a type Qt cannot show as text raises.
QString textOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return vb::CStr(v.toBool());
    case QMetaType::Double: return vb::CStr(v.toDouble());
    case QMetaType::Float: return vb::CStr(v.toFloat());
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    default:
        if (!v.canConvert<QString>()) conversionError();
        return v.toString();
    }
}

// An invalid or null variant stays Null for every field type. checkSize is true for coerce and
// false for coerceKey, so a key sought may be longer than the field holds.
QVariant convert(const QVariant& v, const FieldDef& f, bool checkSize) {
    if (!v.isValid() || v.typeId() == QMetaType::Nullptr) return QVariant();
    switch (f.type) {
    case FieldType::Boolean: return booleanOf(v);
    case FieldType::Byte: return wholeNumber(numberOf(v), 0, 255);
    case FieldType::Integer: return wholeNumber(numberOf(v), -32768, 32767);
    case FieldType::Long: return wholeNumber(numberOf(v), -2147483648.0, 2147483647.0);
    case FieldType::Single: {
        // Any other value must fit a float's range: 1e39 raises.
        if (v.typeId() == QMetaType::Float) return v;   // the Single itself
        const double d = numberOf(v);
        if (std::fabs(d) > double(FLT_MAX)) conversionError();
        return QVariant(float(d));
    }
    case FieldType::Double: return QVariant(numberOf(v));
    case FieldType::Date: {
        // A date passes through as a QDateTime. Text must be ISO, so "2020-12-31" is taken and any
        // other form raises.
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return QVariant(v.toDateTime());
        const QDateTime dt = QDateTime::fromString(v.toString().trimmed(), Qt::ISODate);
        if (!dt.isValid()) conversionError();
        return QVariant(dt);
    }
    case FieldType::Text:
    case FieldType::Memo: {
        const QString s = textOf(v);
        // A Text field's limit is its size, or 255 when the size is 0 or less, counted in UTF-16
        // units; a Memo has no limit.
        if (checkSize && f.type == FieldType::Text && s.size() > (f.size > 0 ? f.size : 255)) raise(err::FieldTooSmall);
        return QVariant(s);
    }
    case FieldType::Variant: return v;
    }
    return v;
}

} // namespace

QVariant coerce(const QVariant& v, const FieldDef& field) { return convert(v, field, true); }
QVariant coerceKey(const QVariant& v, const FieldDef& field) { return convert(v, field, false); }

QVariant blankValue(FieldType type) {
    switch (type) {
    case FieldType::Boolean: return QVariant(false);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: return QVariant(0);
    case FieldType::Single: return QVariant(0.0f);
    case FieldType::Double: return QVariant(0.0);
    // The blank date is a text, not a QDateTime.
    case FieldType::Date: return QVariant(QStringLiteral("01-01-2001"));
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Variant: return QVariant(QString());
    }
    return QVariant();
}

namespace detail {

// A Null column gives an invalid variant whatever the type. Otherwise the engine converts the
// stored value to what the type asks: a flag is true for any nonzero number, and a date is parsed
// from ISO text, giving an invalid QDateTime for any other text. A Variant follows the storage
// class, and integers come back as int when they fit, else as long long.
QVariant readColumn(sqlite3_stmt* stmt, int col, FieldType type) {
    const int storage = sqlite3_column_type(stmt, col);
    if (storage == SQLITE_NULL) return QVariant();
    switch (type) {
    case FieldType::Boolean: return QVariant(sqlite3_column_double(stmt, col) != 0.0);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: return QVariant(int(sqlite3_column_int64(stmt, col)));
    case FieldType::Single: return QVariant(float(sqlite3_column_double(stmt, col)));
    case FieldType::Double: return QVariant(sqlite3_column_double(stmt, col));
    case FieldType::Text:
    case FieldType::Memo: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(stmt, col)));
    }
    case FieldType::Date: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return QVariant(QDateTime::fromString(QString::fromUtf8(t, sqlite3_column_bytes(stmt, col)), Qt::ISODate));
    }
    case FieldType::Variant:
        switch (storage) {
        case SQLITE_INTEGER: {
            const qint64 i = sqlite3_column_int64(stmt, col);
            if (i >= INT_MIN && i <= INT_MAX) return QVariant(int(i));
            return QVariant(qlonglong(i));
        }
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, col));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col)));
        default: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(stmt, col)));
        }
        }
    }
    return QVariant();
}

// An invalid variant binds Null. Otherwise the field type, not the value's own type, picks the
// binding. SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because each local
// buffer ends with its block.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v, FieldType type) {
    if (!v.isValid()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (type) {
    // A true flag is stored as 1 and read back as true by readColumn's nonzero test.
    case FieldType::Boolean: sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0); return;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: sqlite3_bind_int64(stmt, index, v.toLongLong()); return;
    case FieldType::Single:
    case FieldType::Double: sqlite3_bind_double(stmt, index, v.toDouble()); return;
    case FieldType::Date: {
        const QByteArray t = v.toDateTime().toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case FieldType::Text:
    case FieldType::Memo: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case FieldType::Variant:
        // A Variant binds by the value's own type: integers as 64-bit, floats as double, byte
        // arrays as a blob, and anything else (a date, a QChar) as its text.
        switch (v.typeId()) {
        case QMetaType::Bool: sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0); return;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong: sqlite3_bind_int64(stmt, index, v.toLongLong()); return;
        case QMetaType::Double:
        case QMetaType::Float: sqlite3_bind_double(stmt, index, v.toDouble()); return;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            return;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            return;
        }
        }
    }
}

} // namespace detail
} // namespace db
