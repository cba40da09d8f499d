/*
 * Checks the shared clsOrvaneG2 helper, reached through G2(), against tables of inputs and
 * expected outputs. The areas covered are rounding to a step, number and chainage formatting,
 * reading chainage text back to metres, filtering keys for number boxes, normalising degrees, and
 * hyperbolic functions. Each table-driven test streams its input into the failure message, so a
 * failing row can be identified. Error cases go through errorOf, which yields the VB error number
 * a call raised and 0 when it raised none.
 */
#include "core/clsOrvaneG2.h"
#include "platform/vb/VbError.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using testsupport::errorOf;

namespace {

// Converts to std::string so that EXPECT_EQ compares against plain literals and prints readable
// text on failure.
std::string s(const QString& text) { return text.toStdString(); }

// Both accessors must yield one object; every other test reaches the helper only through G2().
TEST(clsOrvaneG2, OneSharedInstance) {
    EXPECT_EQ(&G2(), &clsOrvaneG2::instance());
}

// One row of the Rond table: the input, the step it is rounded to, and the exact Single result
// expected.
struct RondCase {
    float value;
    float step;
    float expected;
};

class RondCases : public ::testing::TestWithParam<RondCase> {};

// Exact float equality is intended. For example, 101.2537 with step 0.005 is 20250.74 steps, which
// rounds to 20251 steps, or 101.255.
TEST_P(RondCases, ToTheStepThenToItsDecimals) {
    const RondCase& c = GetParam();
    EXPECT_EQ(G2().Rond(c.value, c.step), c.expected) << c.value << " step " << c.step;
}

INSTANTIATE_TEST_SUITE_P(Table, RondCases, ::testing::Values(
    RondCase{101.2537f, 0.005f, 101.255f}, RondCase{101.2512f, 0.005f, 101.25f},
    RondCase{-101.2537f, 0.005f, -101.255f}, RondCase{0.123456f, 0.005f, 0.125f},
    // 101.2525 / 0.005 is exactly 20250.5 in Single: the half goes to the even 20250
    RondCase{101.2525f, 0.005f, 101.25f},
    RondCase{12.36f, 0.05f, 12.35f}, RondCase{12.34f, 0.1f, 12.3f}, RondCase{1.23456f, 0.001f, 1.235f},
    RondCase{2.5f, 1.0f, 2.0f}, RondCase{3.5f, 1.0f, 4.0f}, RondCase{0.25f, 0.5f, 0.0f},
    RondCase{0.75f, 0.5f, 1.0f}, RondCase{7.3f, 2.5f, 7.5f}, RondCase{1234.4f, 1.0f, 1234.0f},
    RondCase{1234.56f, 0.01f, 1234.56f},
    RondCase{101.2537f, 0.0f, 101.2537f}, RondCase{0.0f, 0.005f, 0.0f}));

// Frmt shows exact zero, including negative zero, as dashes, and otherwise one to three decimals.
// So 0.0001 gives 0.0, not dashes. Fm2 and Fm3 cap the decimals at two and three but keep at least
// one, and Fm3 prints 0.0 for zero.
TEST(Frmt, DashesForZeroElseOneToThreeDecimals) {
    EXPECT_EQ(s(G2().Frmt(0.0f)), "--");
    EXPECT_EQ(s(G2().Frmt(-0.0f)), "--");
    EXPECT_EQ(s(G2().Frmt(0.0001f)), "0.0");
    EXPECT_EQ(s(G2().Frmt(2.5f)), "2.5");
    EXPECT_EQ(s(G2().Frmt(1.2345f)), "1.235");
    EXPECT_EQ(s(G2().Frmt(-12.0f)), "-12.0");
    EXPECT_EQ(s(G2().Fm2(1.255f)), "1.26");
    EXPECT_EQ(s(G2().Fm2(3.0f)), "3.0");
    EXPECT_EQ(s(G2().Fm3(2.12549f)), "2.125");
    EXPECT_EQ(s(G2().Fm3(0.0f)), "0.0");
}

// Fm5 changes its argument: it rounds the variable in place to a step of 0.005 and returns it with
// exactly three decimals. A second call on the rounded value must give the same text and leave it
// unchanged. The value -0.0025 must print 0.000 with no minus sign.
TEST(Fm5, RoundsTheVariableToHalfCentimetres) {
    struct Case { float in; float out; const char* text; };
    const Case cases[] = {
        {101.2537f, 101.255f, "101.255"}, {101.2512f, 101.25f, "101.250"},
        {101.2525f, 101.25f, "101.250"},  // 20250.5 two-hundredths: to the even one
        {0.0025f, 0.0f, "0.000"}, {0.0075f, 0.01f, "0.010"}, {-0.0025f, 0.0f, "0.000"},
        {-5.0037f, -5.005f, "-5.005"}, {100.0f, 100.0f, "100.000"},
    };
    for (const Case& c : cases) {
        float x = c.in;
        EXPECT_EQ(s(G2().Fm5(x)), c.text) << c.in;
        EXPECT_EQ(x, c.out) << c.in;
        float again = x;
        EXPECT_EQ(s(G2().Fm5(again)), c.text) << "second call " << c.in;
        EXPECT_EQ(again, x);
    }
}

// A count n of 1 or less gives no decimals; otherwise there are n-1 decimals, so 2.345 with n=3
// gives 2.35. With n=9 the text has six decimals.
TEST(FmT, PatternByDigitCount) {
    struct Case { float x; int n; const char* text; };
    const Case cases[] = {
        {2.345f, -1, "2"}, {2.345f, 1, "2"}, {2.345f, 2, "2.3"}, {2.345f, 3, "2.35"},
        {2.345f, 4, "2.345"}, {1.5f, 5, "1.5000"}, {1.2345678f, 9, "1.234568"},
        {-3.0f, 0, "-3"}, {0.0f, 3, "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(s(G2().FmT(c.x, c.n)), c.text) << c.x << " n " << c.n;
}

// Metres are written as kilometres, a dash, three-digit metres, and only the decimals needed. The
// digits argument sets the minimum width of the kilometre part, which widens for large values
// (123456.789 gives 123). Negative metres give the zero chainage. Rounding to millimetres comes
// first, so 2999.9996 becomes 3000.000 and carries into the kilometres as 03-000.
TEST(FtoS, ChainageTexts) {
    struct Case { double metres; int digits; const char* text; };
    const Case cases[] = {
        {113.333, 2, "00-113.333"}, {1025.5, 2, "01-025.5"}, {8, 3, "000-008"}, {0.5, 2, "00-000.5"},
        {25, 2, "00-025"}, {2005, 2, "02-005"}, {540.5, 2, "00-540.5"}, {2550, 3, "002-550"},
        {1234, 2, "01-234"}, {2540, 2, "02-540"}, {0, 2, "00-000"}, {-5, 2, "00-000"},
        {123456.789, 2, "123-456.789"}, {540.25, 0, "0-540.25"},
        // rounded to millimetres before the kilometres are split off
        {2999.9996, 2, "03-000"}, {2999.9994, 2, "02-999.999"}, {999.9999, 2, "01-000"},
        // a double keeps millimetres far beyond what a Single could
        {16000.123, 2, "16-000.123"}, {250000.001, 2, "250-000.001"},
        {double(2540.1f), 2, "02-540.1"}, {double(113.333f), 2, "00-113.333"},
    };
    for (const Case& c : cases) EXPECT_EQ(s(G2().FtoS(c.metres, c.digits)), c.text) << c.metres;
}

// A NaN reads as the zero chainage, while 1e20 metres raises Overflow instead of producing text.
TEST(FtoS, NaNIsTheZeroChainageAndHugeValuesOverflow) {
    EXPECT_EQ(s(G2().FtoS(std::nan(""), 2)), "00-000");
    EXPECT_EQ(errorOf([] { G2().FtoS(1e20, 2); }), vb::err::Overflow);
}

// Digits before the dash are kilometres and digits after it are metres; text with no dash is whole
// kilometres, so 540 is 540000. Other characters are skipped, so 1-2a3 is 1023 and 02 -540 is
// 2540. A second point ends the number. A leading dash leaves the kilometres empty, and text
// without digits reads as 0.
TEST(StoF, MetresOfChainageTexts) {
    struct Case { const char* text; double metres; };
    const Case cases[] = {
        {"02-540", 2540}, {"00-540.5", 540.5}, {"0", 0}, {"00-000", 0}, {"540", 540000}, {"5", 5000},
        {"02-540X", 2540}, {"02-540xX", 2540}, {"001-250.75", 1250.75}, {"Total", 0}, {"Chainage", 0},
        {"", 0}, {"1-2a3", 1023}, {"-250", 250}, {"02 -540", 2540}, {"02-5 40", 2540},
        {"02-540.5.2", 2540.5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(G2().StoF(QString::fromUtf8(c.text)), c.metres) << c.text;
}

// StoF trims the caller's string itself, removing the surrounding spaces but keeping the trailing
// X.
TEST(StoF, TrimsTheTextInPlace) {
    QString text = "  02-540.5X  ";
    EXPECT_DOUBLE_EQ(G2().StoF(text), 2540.5);
    EXPECT_EQ(s(text), "02-540.5X");
}

// FtoS followed by StoF must return the metres to within 1e-9, including a kilometre part wider
// than two digits.
TEST(StoF, ReadsBackWhatFtoSWrites) {
    for (double m : {0.0, 0.5, 25.0, 540.5, 1025.5, 2540.0, 113.333, 99999.999, 123456.789})
        EXPECT_NEAR(G2().StoF(G2().FtoS(m, 2)), m, 1e-9) << m;
}

// Only trailing X or x marks are stripped, so an inner X stays. Remvxslsh also turns every dash
// into a slash.
TEST(RemvX, TrailingRepeatMarks) {
    EXPECT_EQ(s(G2().RemvX("02-540X")), "02-540");
    EXPECT_EQ(s(G2().RemvX("02-540xX")), "02-540");
    EXPECT_EQ(s(G2().RemvX("02-540")), "02-540");
    EXPECT_EQ(s(G2().RemvX("X")), "");
    EXPECT_EQ(s(G2().RemvX("")), "");
    EXPECT_EQ(s(G2().RemvX("0X2")), "0X2");
    EXPECT_EQ(s(G2().Remvxslsh("01-250X")), "01/250");
    EXPECT_EQ(s(G2().Remvxslsh("01-250")), "01/250");
    EXPECT_EQ(s(G2().Remvxslsh("1-2-3x")), "1/2/3");
}

// The key is judged against the box's current text. Digits and backspace (8) pass, and a point
// passes only when the text holds none. Minus, Enter (13), space, and '/' and ':' (just outside
// '0'..'9') all give 0.
TEST(tXtN, NumberBoxKeyFilter) {
    struct Case { int key; const char* text; int result; };
    const Case cases[] = {
        {'0', "", '0'}, {'9', "12", '9'}, {'.', "12", '.'}, {'.', "1.2", 0}, {'.', "", '.'},
        {8, "1.2", 8}, {'a', "", 0}, {'-', "", 0}, {13, "", 0}, {' ', "", 0}, {'/', "", 0}, {':', "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(G2().tXtN(c.key, c.text), c.result) << c.key << " " << c.text;
}

// dTor normalises its argument in place into [0, 360) and returns the radians of the normalised
// angle. For example, -400 becomes 320 and 400 becomes 40.
TEST(dTor, NormalisesIntoOneTurnAndConverts) {
    struct Case { float in; float normalised; };
    const Case cases[] = {
        {-45, 315}, {0, 0}, {90, 90}, {180, 180}, {359.5f, 359.5f}, {360, 0}, {720, 0}, {400, 40},
        {-400, 320}, {-360, 0}, {-0.0f, 0},
    };
    for (const Case& c : cases) {
        float deg = c.in;
        const float rad = G2().dTor(deg);
        EXPECT_FLOAT_EQ(deg, c.normalised) << c.in;
        EXPECT_FLOAT_EQ(rad, float(double(c.normalised) * 3.14159265358979 / 180.0)) << c.in;
        EXPECT_GE(deg, 0.0f);
        EXPECT_LT(deg, 360.0f);
    }
    // 360 - 1e-6 rounds to 360 in a Single, so this checks that the normalised result still ends
    // up below 360.
    float tiny = -1e-6f;
    G2().dTor(tiny);
    EXPECT_LT(tiny, 360.0f);
    float right = 90;
    EXPECT_NEAR(G2().dTor(right), 1.5707963, 1e-6);
}

// dGt and Fm22 must agree. Both use two decimals, keep the last three integer digits together and
// group pairs before them, so 1234567.891 gives 12,34,567.89. Rounding comes before grouping, so
// 999.999 becomes 1,000.00.
TEST(dGt, IndianGroupingOfDigitsOnly) {
    struct Case { double x; const char* text; };
    const Case cases[] = {
        {1234567.891, "12,34,567.89"}, {-123.45, "-123.45"}, {-1234567.891, "-12,34,567.89"},
        {0, "0.00"}, {999.994, "999.99"}, {999.999, "1,000.00"}, {1234.5, "1,234.50"},
        {123456.78, "1,23,456.78"}, {123456789.1, "12,34,56,789.10"}, {-1234.5, "-1,234.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s(G2().dGt(c.x)), c.text) << c.x;
        EXPECT_EQ(s(G2().Fm22(c.x)), c.text) << c.x;
    }
}

// SinH(1e-10) must equal its argument to 1e-24, which a plain difference of exponentials would
// miss through cancellation.
TEST(Hyperbolic, Values) {
    EXPECT_DOUBLE_EQ(G2().SinH(0), 0);
    EXPECT_NEAR(G2().SinH(1), 1.1752011936438014, 1e-15);
    EXPECT_NEAR(G2().SinH(-2), -3.626860407847019, 1e-14);
    EXPECT_NEAR(G2().SinH(1e-10), 1e-10, 1e-24);
    EXPECT_DOUBLE_EQ(G2().CosH(0), 1);
    EXPECT_NEAR(G2().CosH(1), 1.5430806348152437, 1e-15);
    EXPECT_NEAR(G2().CosH(-1), 1.5430806348152437, 1e-15);
    EXPECT_NEAR(G2().ATanH(0.5), 0.5493061443340549, 1e-15);
    EXPECT_NEAR(G2().ATanH(-0.5), -0.5493061443340549, 1e-15);
    EXPECT_NEAR(G2().ASinH(1), 0.881373587019543, 1e-15);
    EXPECT_NEAR(G2().ASinH(-1e10), -23.718998110500402, 1e-12);
}

// Out-of-range inputs must raise VB errors instead of returning infinity or NaN. SinH and CosH
// overflow at 710 while 709 passes, but CosH(-800) reports DivisionByZero. ATanH gives
// DivisionByZero at 1 and InvalidCall at -1 and beyond ±1.
TEST(Hyperbolic, ErrorsInsteadOfInfinityOrNaN) {
    struct Case { const char* what; int number; std::function<void()> call; };
    const Case cases[] = {
        {"SinH(710)", vb::err::Overflow, [] { G2().SinH(710); }},
        {"SinH(-710)", vb::err::Overflow, [] { G2().SinH(-710); }},
        {"SinH(-800)", vb::err::Overflow, [] { G2().SinH(-800); }},
        {"CosH(710)", vb::err::Overflow, [] { G2().CosH(710); }},
        {"CosH(-720)", vb::err::Overflow, [] { G2().CosH(-720); }},
        {"CosH(-800)", vb::err::DivisionByZero, [] { G2().CosH(-800); }},
        {"ATanH(1)", vb::err::DivisionByZero, [] { G2().ATanH(1); }},
        {"ATanH(-1)", vb::err::InvalidCall, [] { G2().ATanH(-1); }},
        {"ATanH(2)", vb::err::InvalidCall, [] { G2().ATanH(2); }},
        {"ATanH(-3)", vb::err::InvalidCall, [] { G2().ATanH(-3); }},
        {"ASinH(1e200)", vb::err::Overflow, [] { G2().ASinH(1e200); }},
        {"ASinH(-1e200)", vb::err::Overflow, [] { G2().ASinH(-1e200); }},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.call), c.number) << c.what;
    EXPECT_EQ(errorOf([] { G2().SinH(709); }), 0);
    EXPECT_EQ(errorOf([] { G2().CosH(-709); }), 0);
}

} // namespace
