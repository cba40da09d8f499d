/*
 * Reads and writes single fields of a recordset's current row through field constants, and also
 * seeks a section row and drops a pending edit. Every reader goes through value(), which gives an
 * invalid QVariant for a field the table lacks, so number, text and flag then return 0, an empty
 * text or false.
 */
#include "core/RowAccess.h"

#include "core/StoredRow.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/VbError.h"

namespace store {

QVariant value(const db::Recordset& rs, const fld::Field& f) {
    if (!rs.HasField(f.view())) return {};
    return G2().IsN(rs.Fields(f.view()));
}

bool isSet(const db::Recordset& rs, const fld::Field& f) { return isSetValue(value(rs, f)); }

double number(const db::Recordset& rs, const fld::Field& f) { return value(rs, f).toDouble(); }

QString text(const db::Recordset& rs, const fld::Field& f) { return value(rs, f).toString(); }

bool flag(const db::Recordset& rs, const fld::Field& f) { return value(rs, f).toBool(); }

QString valueText(const db::Recordset& rs, const fld::Field& f) {
    const QVariant v = value(rs, f);
    // A missing field is passed with the Variant type, so Fields is never called for a name the
    // table lacks.
    return plainText(v, v.isValid() ? rs.Fields(f.view()).Type() : db::FieldType::Variant);
}

void set(db::Recordset& rs, const fld::Field& f, const QVariant& v) {
    if (!rs.HasField(f.view())) return;
    rs.Fields(f.view()).SetValue(v);
}

bool seekSection(db::Recordset& lsect, const QString& chn) {
    // Seek searches on the current index, so the Chn index is chosen before it.
    lsect.SetIndex(QStringLiteral("Chn"));
    lsect.Seek(u"=", {chn});
    return !lsect.NoMatch();
}

void cancelPending(db::Recordset& rs) {
    try {
        // A vb::Error from a closed or failing recordset is swallowed, so this can run during
        // cleanup.
        if (rs.IsOpen() && rs.Mode() != db::EditMode::None) rs.CancelUpdate();
    } catch (const vb::Error&) {
    }
}

} // namespace store
