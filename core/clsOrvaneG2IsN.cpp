// The null-safe field value of the shared utility object.
#include "core/clsOrvaneG2.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogService.h"

// An invalid QVariant (a Null) becomes field.Blank(), and so does a read that raises vb::Error.
QVariant clsOrvaneG2::IsN(const db::Field& field) const {
    try {
        const QVariant v = field.Value();
        return v.isValid() ? v : field.Blank();
    } catch (const vb::Error& e) {
        // Only a missing current record passes without a message; any other error shows its number
        // and description.
        if (e.number() != db::err::NoCurrentRecord)
            ui::MsgBox(QString::number(e.number()) + QStringLiteral(" <-> ") + e.description());
        return field.Blank();
    }
}
