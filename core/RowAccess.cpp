#include "core/RowAccess.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace store {

QVariant value(const db::Recordset& rs, const fld::Field& f) {
    if (!rs.HasField(f.view())) return {};
    return G2().IsN(rs.Fields(f.view()));
}

bool isSet(const db::Recordset& rs, const fld::Field& f) {
    const QVariant v = value(rs, f);
    if (!v.isValid()) return false;
    if (v.typeId() == QMetaType::QString) return !v.toString().isEmpty();
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return v.toDouble() != 0;
}

double number(const db::Recordset& rs, const fld::Field& f) { return value(rs, f).toDouble(); }

QString text(const db::Recordset& rs, const fld::Field& f) { return value(rs, f).toString(); }

bool flag(const db::Recordset& rs, const fld::Field& f) { return value(rs, f).toBool(); }

QString valueText(const db::Recordset& rs, const fld::Field& f) {
    const QVariant v = value(rs, f);
    if (!v.isValid()) return QStringLiteral("0");
    if (v.typeId() == QMetaType::QString) return v.toString();
    if (rs.Fields(f.view()).Type() == db::FieldType::Single) return vb::CStr(float(v.toDouble()));
    return vb::CStr(v.toDouble());
}

void set(db::Recordset& rs, const fld::Field& f, const QVariant& v) {
    if (!rs.HasField(f.view())) return;
    rs.Fields(f.view()).SetValue(v);
}

bool seekSection(db::Recordset& lsect, const QString& chn) {
    lsect.SetIndex(QStringLiteral("Chn"));
    lsect.Seek(u"=", {chn});
    return !lsect.NoMatch();
}

void cancelPending(db::Recordset& rs) {
    try {
        if (rs.IsOpen() && rs.Mode() != db::EditMode::None) rs.CancelUpdate();
    } catch (const vb::Error&) {
    }
}

} // namespace store
