#pragma once
// Numbers typed into boxes and input boxes. Most commands read the leading
// number of a text (vb::Val: an empty text reads 0); where 0 would do harm
// (a level set from another, a deletion limit) the commands first ask whether
// the text holds a number at all.
#include "core/ValueRange.h"

#include <QString>

#include <optional>

namespace alter {

// A number answered to a command's input box, read by its leading number
// ("0.5m" is 0.5) and checked by the range rule: std::nullopt for an empty
// answer (Cancel; `message` left empty) and for a text with a decimal comma or
// outside `range` (`message` names the box by its button's caption). A text
// without a number reads 0 (`none` ReadsZero: the shifts then stop without a
// word) or is refused (Refused).
std::optional<double> typedValue(const QString& answer, const core::ValueRange& range, const QString& box,
                                 core::NoNumber none, QString& message);

// The captions of the commands that ask for a number.
inline constexpr const char* kChainagesBox = "+/- Chainages";
inline constexpr const char* kGroundLevelsBox = "+/-  All GRL's";
inline constexpr const char* kFormationLevelsBox = "+/-  FRL's";
inline constexpr const char* kFormationFromGroundBox = "FRL = GRL + X?";

} // namespace alter
