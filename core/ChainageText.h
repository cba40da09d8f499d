#pragma once
// Chainage texts as the editor stores them: kilometres and metres joined by
// "-", the kilometres zero-filled to the project's number of kilometre digits,
// the metres to three digits with their decimals, and the trailing "X"s of a
// repeated chainage kept. Chainage fields are compared as texts, so every
// stored chainage must have the project's width.
#include <QString>
#include <optional>

namespace core {

// A chainage as typed ("2-540", " 02-540.5 ", "02-540x") in the project's form
// ("02-540", "02-540.5", "02-540X"); std::nullopt when the text is not a
// chainage: kilometres, "-", metres (digits with at most one "."), then only
// "X"s. Blanks around the text are dropped.
std::optional<QString> normalChainage(const QString& typed, int kmDigits);

// The message shown for a text that is not a chainage.
QString badChainageMessage(const QString& typed);

} // namespace core
