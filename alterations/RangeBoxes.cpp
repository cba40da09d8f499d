/*
 * Fills and reads the From and To chainage combo boxes. rangeChoices gets the entry list from the
 * project. fillRangeBoxes and renewRangeBoxes put that list into the boxes. rangeOf turns the
 * boxes and the Take All tick into a RangeChoice, or into nothing after a refusal.
 */
#include "alterations/RangeBoxes.h"

#include "core/ChainageText.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/SectionStore.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>

namespace alter {

std::optional<QStringList> rangeChoices(db::Database& db) {
    std::optional<QStringList> items = MdlRoad::FillChn(db);
    // An empty list is turned into nullopt, so fillRangeBoxes treats it like a failure and leaves
    // the boxes untouched.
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
        // Each chainage is listed once, by the last text of its run of repeats. A read error
        // leaves the boxes as they were, with no message.
        items = MdlRoad::lastOfRuns(store::sectionChainages(db));
    } catch (const vb::Error&) {
        return;   // the boxes keep what they show
    }
    ui::renewChainageBoxes(from, to, items);
}

std::optional<RangeChoice> rangeOf(const QCheckBox* takeAll, QComboBox* from, QComboBox* to, const QString& fromBox,
                                   const QString& toBox, core::EmptyTo emptyTo) {
    // With Take All ticked, the box texts are returned as they stand, without any check.
    if (takeAll && takeAll->isChecked()) return RangeChoice{from->currentText(), to->currentText(), true};
    const MainState* main = mainState();
    const std::optional<core::ChainageRange> range =
        ui::takeRange(from, to,
                      core::checkRange({from->currentText(), to->currentText()}, ui::listedTexts(from),
                                       main ? main->kmDigits() : 2, fromBox, toBox, emptyTo));
    if (!range) return std::nullopt;
    return RangeChoice{range->from, range->to, false};
}

} // namespace alter
