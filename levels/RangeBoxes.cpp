#include "levels/RangeBoxes.h"

#include "platform/ui/DialogService.h"
#include "platform/widgets/Controls.h"

#include <QComboBox>

namespace levels {

std::optional<core::ChainageRange> readRangeBoxes(QComboBox* from, QComboBox* to, int setting, const QString& fromBox,
                                             const QString& toBox) {
    const core::CheckedRange r = core::checkRange({from->currentText(), to->currentText()}, ui::listedTexts(from),
                                                  setting, fromBox, toBox);
    if (!r) ui::MsgBox(r.message);
    else ui::showRange(from, to, r.range->from, r.range->to);
    return r.range;
}

} // namespace levels
