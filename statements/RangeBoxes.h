#pragma once
// The From and To boxes of the statement windows ("From Chn.", "To Chn."): the
// range they give, each typed end read as a chainage in the project's form.
#include "core/ChainageText.h"

#include <optional>

class QComboBox;

namespace stmt {

// The range for a command: both ends read by the chainage rule
// (core::checkRange) in the form of the chainages the boxes list, `setting`
// (the main window's kilometre digits) deciding when they do not tell, and
// shown so in the boxes; an end that is no chainage is refused with a message
// naming its box, shown here, and gives nothing.
std::optional<core::ChainageRange> readRangeBoxes(QComboBox* from, QComboBox* to, int setting);

// The range as other windows take it while the statement is open: the same
// reading when both ends are chainages, else the texts as the boxes hold them.
core::ChainageRange rangeAsTyped(const QComboBox* from, const QComboBox* to, int setting);

} // namespace stmt
