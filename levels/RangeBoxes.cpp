/*
 * Reads the From and To chainage boxes through core::checkRange. On success the accepted ends are
 * written back into both boxes. readRangeBoxes is takeRangeBoxes plus a message box on refusal.
 */
#include "levels/RangeBoxes.h"

#include "platform/ui/DialogService.h"
#include "platform/widgets/Controls.h"

#include <QComboBox>

namespace levels {

std::optional<core::ChainageRange> readRangeBoxes(QComboBox* from, QComboBox* to, int setting, const QString& fromBox,
                                             const QString& toBox) {
    const core::CheckedRange checked = takeRangeBoxes(from, to, setting, fromBox, toBox);
    if (!checked) ui::MsgBox(checked.message);
    return checked.range;
}

core::CheckedRange takeRangeBoxes(QComboBox* from, QComboBox* to, int setting, const QString& fromBox,
                                  const QString& toBox) {
    core::CheckedRange checked =
        core::checkRange({from->currentText(), to->currentText()}, ui::listedTexts(from), setting, fromBox, toBox);
    // The boxes are rewritten only on success, so a refused entry stays as typed.
    if (checked) ui::showRange(from, to, checked.range->from, checked.range->to);
    return checked;
}

} // namespace levels
