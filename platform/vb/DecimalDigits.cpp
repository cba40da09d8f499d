#include "platform/vb/DecimalDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vb::detail {

namespace {

using u128 = unsigned __int128;

constexpr uint64_t pow10(int n) {
    uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// 5^0 to 5^27, the powers of five below 2^63.
constexpr auto kFives = [] {
    std::array<uint64_t, 28> f{};
    f[0] = 1;
    for (size_t i = 1; i < f.size(); ++i) f[i] = f[i - 1] * 5;
    return f;
}();

// The digits as the standard library writes them: the value rounded to
// `significant` digits, half to even, from its exact binary value.
DecimalDigits byText(double value, int significant) {
    DecimalDigits d;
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

// The same digits worked out in whole numbers, for the values a project
// holds: value = M x 2^E exactly, so value x 10^p = M x 5^p x 2^(E+p) is
// exact in 128 bits while 5^p is at most 5^27, and is rounded half to even
// as the text is. False when the value lies outside that range.
bool byWholeNumbers(double value, int significant, DecimalDigits& d) {
    if (significant < 1 || significant > 17) return false;
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = int(bits >> 52) & 0x7FF;
    if (biased == 0) return false;                                  // too small to matter here
    const uint64_t m = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    const int e = biased - 1075;                                    // value = m x 2^e
    // 2^(e+52) <= value < 2^(e+53): 10^k <= value < 10^(k+1) for this k or the next.
    int k = int(std::floor(double(e + 52) * 0.30102999566398119521));
    const uint64_t top = pow10(significant), bottom = pow10(significant - 1);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int p = significant - 1 - k;
        if (p < 0 || p > 27) return false;
        const u128 n = u128(m) * kFives[size_t(p)];
        const int shift = e + p;
        u128 whole, rest = 0, half = 0;
        if (shift >= 0) {
            if (shift >= 64 || (n >> (127 - shift)) != 0) {   // far beyond 10^significant
                ++k;
                continue;
            }
            whole = n << shift;
        } else {
            if (-shift >= 127) return false;
            whole = n >> -shift;
            rest = n & ((u128(1) << -shift) - 1);
            half = u128(1) << (-shift - 1);
        }
        if (whole >= top) {   // k was one too small
            ++k;
            continue;
        }
        if (whole < bottom) {   // k was one too large
            --k;
            continue;
        }
        uint64_t q = uint64_t(whole);
        if (rest > half || (rest == half && half != 0 && (q & 1))) ++q;
        d.pointPos = k + 1;
        if (q == top) {   // rounded up to the next power of ten
            q = bottom;
            ++d.pointPos;
        }
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, q);
        char* end = res.ptr;
        while (end > buf && end[-1] == '0') --end;
        d.digits.assign(buf, size_t(end - buf));
        return true;
    }
    return false;
}

} // namespace

DecimalDigits decimalDigits(double value, int significant) {
    DecimalDigits d;
    value = std::fabs(value);
    if (value == 0 || !std::isfinite(value)) return d;
    if (byWholeNumbers(value, significant, d)) return d;
    return byText(value, significant);
}

std::string generalText(double value, int significant) {
    if (value == 0) return "0";
    if (!std::isfinite(value)) {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
        return std::string(buf, res.ptr);
    }
    // The form of printf's "%.*g": fixed while the exponent is from -4 to
    // below the digits kept, else with an exponent of two digits at least;
    // no trailing zeros either way.
    const DecimalDigits d = decimalDigits(value, std::max(significant, 1));
    const std::string& digits = d.digits;
    const int exponent = d.pointPos - 1;
    std::string text;
    text.reserve(digits.size() + 8);
    if (value < 0) text += '-';
    if (exponent >= -4 && exponent < std::max(significant, 1)) {
        if (d.pointPos <= 0) {
            text += "0.";
            text.append(size_t(-d.pointPos), '0');
            text += digits;
        } else if (digits.size() <= size_t(d.pointPos)) {
            text += digits;
            text.append(size_t(d.pointPos) - digits.size(), '0');
        } else {
            text.append(digits, 0, size_t(d.pointPos));
            text += '.';
            text.append(digits, size_t(d.pointPos), std::string::npos);
        }
        return text;
    }
    text += digits[0];
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1, std::string::npos);
    }
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

} // namespace vb::detail
