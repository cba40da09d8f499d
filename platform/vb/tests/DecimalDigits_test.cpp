// The digits a number is formatted from and its general text, against the
// standard library's texts of the same precision: the same for every kind of
// value a Single or Double takes, ties and powers of ten included.
#include "platform/vb/DecimalDigits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

namespace {

// The digits and point of the value's scientific text at that precision.
vb::detail::DecimalDigits reference(double value, int significant) {
    vb::detail::DecimalDigits d;
    value = std::fabs(value);
    if (value == 0) return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    const char* e = std::find(buf, res.ptr, 'e');
    for (const char* p = buf; p < e; ++p)
        if (*p != '.') d.digits.push_back(*p);
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), res.ptr, exponent);
    d.pointPos = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The general text: printf's "%.*g" with an upper-case exponent letter.
std::string referenceGeneral(double value, int significant) {
    if (value == 0) return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    std::string text(buf, res.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

void expectSame(double value, int significant) {
    const vb::detail::DecimalDigits got = vb::detail::decimalDigits(value, significant);
    const vb::detail::DecimalDigits want = reference(value, significant);
    ASSERT_EQ(got.digits, want.digits) << value << " to " << significant;
    ASSERT_EQ(got.pointPos, want.pointPos) << value << " to " << significant;
    ASSERT_EQ(vb::detail::generalText(value, significant), referenceGeneral(value, significant))
        << value << " to " << significant;
}

TEST(DecimalDigits, AsTheStandardTextOfThatPrecision) {
    std::mt19937_64 random(1213);
    std::uniform_real_distribution<double> exponent(-22, 22), unit(0, 1);
    for (int i = 0; i < 200000; ++i) {
        const double magnitude = std::pow(10.0, exponent(random));
        const double d = (random() & 1 ? -1 : 1) * magnitude * (0.5 + unit(random));
        expectSame(d, 15);
        expectSame(double(float(d)), 7);   // a Single as a Double
        expectSame(d, int(1 + random() % 17));
    }
    // Ties: halves, quarters ... of whole numbers, exact in binary, with one
    // digit more than is kept (1024.0625 to 7 digits).
    for (int i = 0; i < 200000; ++i) {
        const double d = std::ldexp(double(random() % 100000000), -int(random() % 12));
        expectSame(d, 7);
        expectSame(d, int(1 + random() % 9));
        expectSame(double(float(d)), 7);
    }
    // Around the powers of ten, where a value rounds up to the next one.
    for (int k = -20; k <= 20; ++k) {
        double p = std::pow(10.0, k);
        for (int step = 0; step < 40; ++step) {
            for (const int s : {1, 6, 7, 15, 17}) {
                expectSame(p, s);
                expectSame(double(float(p)), s);
            }
            p = std::nextafter(p, step < 20 ? 0.0 : 1e300);
        }
        for (const double near : {0.99999995, 0.999999999999999, 0.9999994999, 0.99999949999999})
            for (const int s : {7, 15}) expectSame(std::pow(10.0, k) * near, s);
    }
    // Values beyond the whole-number range take the long way.
    for (const double d : {1e-300, 5e-324, 1e300, 1.7976931348623157e308, 123456789012345678.0, -0.0, 0.0})
        for (const int s : {7, 15}) expectSame(d, s);
}

} // namespace
