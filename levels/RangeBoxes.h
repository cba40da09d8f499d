#pragma once
// The From and To boxes of the level list and the L-section: the range they give, each
// typed end read as a chainage in the project's form.
#include "core/ChainageText.h"

#include <QString>

#include <optional>

class QComboBox;

namespace levels {

// The range for a command: both ends read by the chainage rule
// (core::checkRange) in the form of the chainages the boxes list, `setting`
// (the main window's kilometre digits) deciding when they do not tell, and
// shown so in the boxes; an end that is no chainage is refused with a message
// naming its box (`fromBox`, `toBox`), shown here, and gives nothing.
std::optional<core::ChainageRange> readRangeBoxes(QComboBox* from, QComboBox* to, int setting,
                                             const QString& fromBox = QStringLiteral("From Chn."),
                                             const QString& toBox = QStringLiteral("To Chn."));
// The same range read and shown in the boxes, or its refusal kept in the
// outcome's message for the caller to show.
core::CheckedRange takeRangeBoxes(QComboBox* from, QComboBox* to, int setting,
                                  const QString& fromBox = QStringLiteral("From Chn."),
                                  const QString& toBox = QStringLiteral("To Chn."));

} // namespace levels
