/*
 * Reads the From and To boxes through one check, core::checkRange, against the chainages the From
 * box lists, and gives the result in two ways.
 */
#include "statements/RangeBoxes.h"

#include "platform/widgets/Controls.h"

#include <QComboBox>

namespace stmt {
namespace {

core::CheckedRange typed(const QComboBox* from, const QComboBox* to, int setting) {
    return core::checkRange({from->currentText(), to->currentText()}, ui::listedTexts(from), setting,
                            QStringLiteral("From Chn."), QStringLiteral("To Chn."));
}

} // namespace

std::optional<core::ChainageRange> readRangeBoxes(QComboBox* from, QComboBox* to, int setting) {
    return ui::takeRange(from, to, typed(from, to, setting));
}

core::ChainageRange rangeAsTyped(const QComboBox* from, const QComboBox* to, int setting) {
    const core::CheckedRange r = typed(from, to, setting);
    // A refused end does not stop this reading: both box texts come back exactly as typed.
    return r ? *r.range : core::ChainageRange{from->currentText(), to->currentText()};
}

} // namespace stmt
