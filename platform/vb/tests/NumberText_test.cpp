/*
 * Checks the runtime's number-to-text and rounding helpers: CStr and Str for Singles, Doubles,
 * whole numbers and Booleans, singleValue, Round, CInt, CLng, Int and Fix. It also covers colour
 * numbers, twips, the string helpers and error descriptions. Singles are expected to show seven
 * significant digits and Doubles fifteen, with trailing zeros dropped and an exponent once the
 * digits run out. Out-of-range input is expected to raise vb::Error.
 */
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

TEST(CStr, SingleHasSevenSignificantDigitsWithoutTrailingZeros) {
    EXPECT_EQ(vb::CStr(5.8f), "5.8");
    EXPECT_EQ(vb::CStr(0.1f), "0.1");
    EXPECT_EQ(vb::CStr(101.255f), "101.255");
    // 1234567.8f needs eight digits; at seven it rounds to a whole number and the point goes.
    EXPECT_EQ(vb::CStr(1234567.8f), "1234568");
    EXPECT_EQ(vb::CStr(100.0f), "100");
    EXPECT_EQ(vb::CStr(-0.5f), "-0.5");
    EXPECT_EQ(vb::CStr(0.0f), "0");
    // Negative zero is written without its sign.
    EXPECT_EQ(vb::CStr(-0.0f), "0");
    // From 1E+07 up, seven digits cannot hold the whole part, so the text takes an exponent with a
    // sign and two digits. Small values do too, as 1E-05 shows, while 0.0001 stays plain.
    EXPECT_EQ(vb::CStr(1e7f), "1E+07");
    EXPECT_EQ(vb::CStr(0.00001f), "1E-05");
    EXPECT_EQ(vb::CStr(0.0001f), "0.0001");
}

TEST(SingleValue, AsTheSingleShows) {
    // singleValue gives the Double equal to the Single's seven-digit text: 100.55, not the longer
    // binary value of 100.55f. The last check shows that narrowing it back gives the same Single.
    EXPECT_EQ(vb::singleValue(100.55f), 100.55);
    EXPECT_EQ(vb::CStr(vb::singleValue(100.55f)), "100.55");
    EXPECT_EQ(vb::singleValue(0.1f), 0.1);
    EXPECT_EQ(vb::singleValue(-2.5f), -2.5);
    EXPECT_EQ(vb::singleValue(1234567.8f), 1234568);
    EXPECT_EQ(vb::singleValue(0.00001f), 1e-5);
    EXPECT_EQ(vb::singleValue(0.0f), 0);
    EXPECT_EQ(float(vb::singleValue(101.255f)), 101.255f);   // the same Single again
}

TEST(CStr, DoubleHasFifteenSignificantDigits) {
    EXPECT_EQ(vb::CStr(5.80), "5.8");
    EXPECT_EQ(vb::CStr(0.1 + 0.2), "0.3");
    // A Single widened without singleValue shows its binary leftovers at fifteen digits.
    EXPECT_EQ(vb::CStr(double(0.1f)), "0.100000001490116");
    EXPECT_EQ(vb::CStr(123456789012345.0), "123456789012345");
    // 1E15 needs sixteen digits, one more than a Double's text keeps, so it takes an exponent.
    EXPECT_EQ(vb::CStr(1e15), "1E+15");
    EXPECT_EQ(vb::CStr(1.5e-5), "1.5E-05");
    EXPECT_EQ(vb::CStr(2540.0), "2540");
    EXPECT_EQ(vb::CStr(-101.235), "-101.235");
}

TEST(CStr, WholeNumbersAndBooleans) {
    EXPECT_EQ(vb::CStr(42), "42");
    EXPECT_EQ(vb::CStr(int64_t(-7)), "-7");
    EXPECT_EQ(vb::CStr(true), "True");
    EXPECT_EQ(vb::CStr(false), "False");
}

TEST(Str, LeadingBlankAndNoZeroBeforeThePoint) {
    // Str puts a blank where a minus would go and drops the zero before the point: 0.005f becomes
    // " .005".
    EXPECT_EQ(vb::Str(101.255f), " 101.255");
    EXPECT_EQ(vb::Str(-101.255f), "-101.255");
    EXPECT_EQ(vb::Str(0.005f), " .005");
    EXPECT_EQ(vb::Str(-0.25), "-.25");
    EXPECT_EQ(vb::Str(0.0), " 0");
    EXPECT_EQ(vb::Str(1), " 1");
    EXPECT_EQ(vb::Str(-3), "-3");
}

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

class RoundCases : public ::testing::TestWithParam<RoundCase> {};

// EXPECT_DOUBLE_EQ lets the result differ by up to four units in the last place.
TEST_P(RoundCases, HalvesToEven) {
    const RoundCase& c = GetParam();
    EXPECT_DOUBLE_EQ(vb::Round(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

// Halves go to the even neighbour: 0.5 to 0, 2.5 to 2, 0.125 at two decimals to 0.12, 1234.5 to
// 1234 and 1235.5 to 1236. 1e300, past any whole-number range, comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Table, RoundCases, ::testing::Values(
    RoundCase{0.5, 0, 0}, RoundCase{1.5, 0, 2}, RoundCase{2.5, 0, 2}, RoundCase{3.5, 0, 4},
    RoundCase{-2.5, 0, -2}, RoundCase{-3.5, 0, -4}, RoundCase{2.51, 0, 3},
    RoundCase{0.125, 2, 0.12}, RoundCase{0.375, 2, 0.38}, RoundCase{5.8, 1, 5.8},
    RoundCase{101.2537, 3, 101.254}, RoundCase{1234.5, 0, 1234}, RoundCase{1235.5, 0, 1236},
    RoundCase{2.675, 2, 2.68}, RoundCase{1e300, 3, 1e300}));

TEST(Round, FloatRoundsInFloat) {
    // The float overload returns a float, which is compared exactly.
    EXPECT_EQ(vb::Round(2.5f), 2.0f);
    EXPECT_EQ(vb::Round(3.5f), 4.0f);
    EXPECT_EQ(vb::Round(0.125f, 2), 0.12f);
    EXPECT_EQ(vb::Round(101.2537f, 3), 101.254f);
    // Negative decimals are refused with a vb::Error.
    EXPECT_THROW(vb::Round(1.0, -1), vb::Error);
}

TEST(CIntCLng, HalvesToEvenAndOverflow) {
    EXPECT_EQ(vb::CInt(2.5), 2);
    EXPECT_EQ(vb::CInt(3.5), 4);
    EXPECT_EQ(vb::CInt(-2.5), -2);
    EXPECT_EQ(vb::CInt(32767.4), 32767);
    EXPECT_EQ(vb::CLng(1234567.5), 1234568);
    // -0.5 halves to the even neighbour, 0.
    EXPECT_EQ(vb::CLng(-0.5), 0);
    // 32767.5 halves to the even 32768, one past the Integer range, so CInt raises error 6,
    // Overflow.
    EXPECT_EQ(testsupport::errorOf([] { vb::CInt(32767.5); }), 6);
    EXPECT_THROW(vb::CLng(3e9), vb::Error);
    EXPECT_THROW(vb::CInt(std::numeric_limits<double>::quiet_NaN()), vb::Error);
    // Int takes the floor, so -2.5 gives -3; Fix drops the fraction, so -2.5 gives -2.
    EXPECT_EQ(vb::Int(-2.5), -3);
    EXPECT_EQ(vb::Fix(-2.5), -2);
}

TEST(Colours, BgrNumbers) {
    // Colours are numbers with red in the low byte: 250 + 200·256 + 200·65536 = 13158650.
    EXPECT_EQ(vb::RGB(250, 200, 200), 13158650u);
    const QColor c = vb::toQColor(13158650);
    EXPECT_EQ(c.red(), 250);
    EXPECT_EQ(c.green(), 200);
    EXPECT_EQ(c.blue(), 200);
    EXPECT_EQ(vb::fromQColor(QColor(255, 0, 0)), vb::vbRed);
    EXPECT_EQ(vb::fromQColor(Qt::white), vb::vbWhite);
    EXPECT_EQ(vb::fromQColor(vb::toQColor(0x123456)), 0x123456u);
}

TEST(Twips, FifteenAPixel) {
    // 1500 twips are 100 pixels at fifteen a pixel; 2 twips, under one pixel, give 0.
    EXPECT_EQ(vb::twipsToPixels(1500), 100);
    EXPECT_EQ(vb::twipsToPixels(2), 0);
    EXPECT_EQ(vb::pixelsToTwips(64), 960);
}

TEST(TextHelpers, RuntimeRules) {
    // Trim removes spaces only; the tab stays.
    EXPECT_EQ(vb::Trim("  a b \t "), "a b \t");
    EXPECT_EQ(vb::LTrim("  x "), "x ");
    EXPECT_EQ(vb::RTrim("  x "), "  x");
    EXPECT_EQ(vb::Left("02-540", 2), "02");
    EXPECT_EQ(vb::Left("ab", 5), "ab");
    EXPECT_EQ(vb::Right("02-540", 3), "540");
    EXPECT_EQ(vb::Right("ab", 5), "ab");
    // Positions count from 1, so Mid from 4 in "02-540" starts at "5".
    EXPECT_EQ(vb::Mid("02-540", 4), "540");
    EXPECT_EQ(vb::Mid("02-540", 4, 2), "54");
    // A start past the end gives empty text, but a start of 0 or a negative length raises a
    // vb::Error, as the throws below show.
    EXPECT_EQ(vb::Mid("ab", 9), "");
    EXPECT_EQ(vb::InStr("02-540", "-"), 3);
    EXPECT_EQ(vb::InStr("02-540", "x"), 0);
    EXPECT_EQ(vb::InStr("a-b-c", "-", 3), 4);
    // An empty search text is found at the start position.
    EXPECT_EQ(vb::InStr("abc", "", 2), 2);
    EXPECT_EQ(vb::UCase("l"), "L");
    EXPECT_EQ(vb::Space(3), "   ");
    EXPECT_EQ(vb::String(3, u'0'), "000");
    EXPECT_THROW(vb::Mid("ab", 0), vb::Error);
    EXPECT_THROW(vb::Left("ab", -1), vb::Error);
    EXPECT_THROW(vb::InStr("ab", "a", 0), vb::Error);
}

TEST(Errors, NumberAndDescription) {
    try {
        vb::raise(53);
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 53);
        EXPECT_EQ(e.description(), "File not found");
        EXPECT_STREQ(e.what(), "File not found");
    }
    // Database descriptions end with a full stop; runtime ones have none.
    EXPECT_EQ(vb::describe(3021), "No current record.");
    EXPECT_EQ(vb::describe(11), "Division by zero");
}

} // namespace
