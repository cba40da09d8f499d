#include "alterations/RangeBoxes.h"

#include "core/MdlRoad.h"
#include "core/SectionStore.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>

namespace alter {

std::optional<QStringList> rangeChoices(db::Database& db) {
    std::optional<QStringList> items = MdlRoad::FillChn(db);
    if (items && items->isEmpty()) return std::nullopt;   // a failure, already shown
    return items;
}

void fillRangeBoxes(db::Database& db, QComboBox* from, QComboBox* to) {
    const std::optional<QStringList> items = rangeChoices(db);
    if (!items) return;
    ui::fillChainageBoxes(from, to, *items);
}

void renewRangeBoxes(db::Database& db, QComboBox* from, QComboBox* to) {
    QStringList items;
    try {
        items = MdlRoad::lastOfRuns(store::sectionChainages(db));
    } catch (const vb::Error&) {
        return;   // the boxes keep what they show
    }
    ui::renewChainageBoxes(from, to, items);
}

RangeChoice rangeOf(const QCheckBox* takeAll, const QComboBox* from, const QComboBox* to) {
    return RangeChoice{from->currentText(), to->currentText(), takeAll && takeAll->isChecked()};
}

} // namespace alter
