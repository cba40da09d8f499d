#include "platform/vb/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vb::detail {

DecimalDigits decimalDigits(double value, int significant) {
    DecimalDigits d;
    value = std::fabs(value);
    if (value == 0 || !std::isfinite(value)) return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    const char* e = std::find(buf, res.ptr, 'e');
    d.digits.reserve(size_t(significant));
    for (const char* p = buf; p < e; ++p)
        if (*p != '.') d.digits.push_back(*p);
    // The exponent: "e+05", "e-12".
    const char* x = e + 1;
    const bool negative = x < res.ptr && *x == '-';
    if (x < res.ptr && (*x == '-' || *x == '+')) ++x;
    int exponent = 0;
    std::from_chars(x, res.ptr, exponent);
    d.pointPos = (negative ? -exponent : exponent) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string generalText(double value, int significant) {
    if (value == 0) return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    std::string text(buf, res.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

} // namespace vb::detail
