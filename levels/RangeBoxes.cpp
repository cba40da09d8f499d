#include "levels/RangeBoxes.h"

#include "platform/widgets/Controls.h"

#include <QComboBox>

namespace levels {

std::optional<core::ChainageRange> readRangeBoxes(QComboBox* from, QComboBox* to, int setting, const QString& fromBox,
                                             const QString& toBox) {
    return ui::takeRange(from, to,
                         core::checkRange({from->currentText(), to->currentText()}, ui::listedTexts(from), setting,
                                          fromBox, toBox));
}

} // namespace levels
