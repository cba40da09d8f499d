/*
 * Reads and writes a recordset's current row by field name. value answers an invalid QVariant for
 * a field the table lacks, so isSet, number, text, flag and valueText all read such a field as
 * blank, and set skips it. seekSection moves a section recordset by its Chn index, and
 * cancelPending drops a pending edit without throwing.
 */
#include "xsection/edit/RowFields.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace edit::fields {

QVariant value(const db::Recordset& rs, const char* name) {
    if (!rs.HasField(QLatin1String(name))) return {};
    return G2().IsN(rs.Fields(QLatin1String(name)));
}

bool isSet(const db::Recordset& rs, const char* name) {
    const QVariant v = value(rs, name);
    if (!v.isValid()) return false;
    if (v.typeId() == QMetaType::QString) return !v.toString().isEmpty();
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return v.toDouble() != 0;
}

double number(const db::Recordset& rs, const char* name) { return value(rs, name).toDouble(); }

QString text(const db::Recordset& rs, const char* name) { return value(rs, name).toString(); }

bool flag(const db::Recordset& rs, const char* name) { return value(rs, name).toBool(); }

QString valueText(const db::Recordset& rs, const char* name) {
    const QVariant v = value(rs, name);
    // A missing field reads as "0", not as an empty text.
    if (!v.isValid()) return QStringLiteral("0");
    if (v.typeId() == QMetaType::QString) return v.toString();
    // Narrowing to float first keeps a Single's text to the float value, since 0.1f widened to
    // double is 0.10000000149011612.
    if (rs.Fields(QLatin1String(name)).Type() == db::FieldType::Single) return vb::CStr(float(v.toDouble()));
    return vb::CStr(v.toDouble());
}

void set(db::Recordset& rs, const char* name, const QVariant& v) {
    if (!rs.HasField(QLatin1String(name))) return;
    rs.Fields(QLatin1String(name)).SetValue(v);
}

bool seekSection(db::Recordset& lsect, const QString& chn) {
    // The index is left on "Chn" after the call.
    lsect.SetIndex(QStringLiteral("Chn"));
    lsect.Seek(u"=", {chn});
    return !lsect.NoMatch();
}

void cancelPending(db::Recordset& rs) {
    try {
        // Any vb::Error is swallowed, so this can run during cleanup after a failure.
        if (rs.IsOpen() && rs.Mode() != db::EditMode::None) rs.CancelUpdate();
    } catch (const vb::Error&) {
    }
}

} // namespace edit::fields
