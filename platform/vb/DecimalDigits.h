#pragma once
// Decimal digits of a binary number taken to a number of significant digits,
// the way the runtime turned Single and Double values into text.
#include <string>

namespace vb::detail {

// value = 0.digits x 10^pointPos; digits has no leading or trailing zeros and
// is empty for zero. The sign is not kept.
struct DecimalDigits {
    std::string digits;
    int pointPos = 0;
    bool isZero() const { return digits.empty(); }
};

DecimalDigits decimalDigits(double value, int significant);

// Plain number text with the runtime's general form: up to `significant`
// digits, no trailing zeros, exponent form ("1E+15", "1.5E-05") when the
// decimal exponent is below -4 or not below `significant`.
std::string generalText(double value, int significant);

} // namespace vb::detail
