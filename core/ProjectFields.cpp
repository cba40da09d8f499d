/*
 * Finds declared fields and tables by name, case ignored, by scanning the constexpr lists, and
 * range-checks the NLay slot number.
 */
#include "core/ProjectFields.h"

#include "platform/vb/VbError.h"

namespace fld {

const Field* Table::find(QStringView field) const {
    for (const Field& f : *this)
        if (field.compare(f.view(), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

const Table* findTable(QStringView name) {
    for (const Table* t : projectTables)
        if (name.compare(QLatin1StringView(t->name), Qt::CaseInsensitive) == 0) return t;
    return nullptr;
}

namespace NLay {

const Slot& slot(int k) {
    // Checked before indexing, so -1 or 16 raise instead of reading outside slotFields.
    if (k < 0 || k >= layerSlots) vb::raise(vb::err::SubscriptRange);
    return slotFields[k];
}

} // namespace NLay

} // namespace fld
