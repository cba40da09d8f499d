#pragma once
// Numbers typed into boxes and input boxes. Most commands read the leading
// number of a text (vb::Val: an empty text reads 0); where 0 would do harm
// (a level set from another, a deletion limit) the commands first ask whether
// the text holds a number at all.
#include <QString>

#include <optional>

namespace alter {

// The leading number of the text, as vb::Val reads it; std::nullopt when the
// text does not begin with one (blanks skipped): "", "abc", ".", "-".
std::optional<double> enteredNumber(const QString& text);

} // namespace alter
