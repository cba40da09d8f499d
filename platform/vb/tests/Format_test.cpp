/*
 * Checks vb::Format against a table of doubles, patterns and expected texts, then against Singles,
 * whole-number types, infinity and NaN, and text that was written with vb::CStr and read back with
 * vb::Val. It ends with vb::FormatDate and a fixed date and time. Each check compares whole
 * strings, so one wrong padding blank or sign fails it.
 */
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// One row of the table: the number, the format pattern, and the exact text vb::Format must return
// for them.
struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

class FormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatCases, Double) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(vb::Format(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.value << " " << c.pattern;
}

// The table follows the runtime's rules. Halves round away from zero: 2.5 gives "3", -2.5 gives
// "-3" and 540.5 gives "541". A "#" after the point drops a trailing zero, while "0" keeps it, and
// a point with no digit kept after it stays ("540."). "%" multiplies by 100. With sections split
// by ";", the second takes negatives without a sign and the third takes zero. With one section, a
// negative gets its "-" before any literal, as in "-(0.800)".
INSTANTIATE_TEST_SUITE_P(Table, FormatCases, ::testing::Values(
    FormatCase{0, "#0", "0"}, FormatCase{2.5, "#0", "3"}, FormatCase{-2.5, "#0", "-3"},
    FormatCase{3.5, "#0", "4"}, FormatCase{1234567, "#0", "1234567"},
    FormatCase{0, "#0.0", "0.0"}, FormatCase{0.25, "#0.0", "0.3"}, FormatCase{12.34, "#0.0", "12.3"},
    FormatCase{0.125, "#0.00", "0.13"}, FormatCase{2.675, "#0.00", "2.68"}, FormatCase{5.8, "#0.00", "5.80"},
    FormatCase{101.2525, "#0.000", "101.253"}, FormatCase{-0.0005, "#0.000", "-0.001"},
    FormatCase{1.0005, "#0.000", "1.001"}, FormatCase{100, "#0.000", "100.000"},
    FormatCase{0, "#0.0#", "0.0"}, FormatCase{2.5, "#0.0#", "2.5"}, FormatCase{2.125, "#0.0#", "2.13"},
    FormatCase{0, "#0.0##", "0.0"}, FormatCase{0.3, "#0.0##", "0.3"}, FormatCase{1.25, "#0.0##", "1.25"},
    FormatCase{2.12549, "#0.0##", "2.125"}, FormatCase{2.1255, "#0.0##", "2.126"}, FormatCase{7, "#0.0##", "7.0"},
    FormatCase{2.5, "#0.00#", "2.50"}, FormatCase{2.125, "#0.00#", "2.125"}, FormatCase{2.1254, "#0.00#", "2.125"},
    FormatCase{4.5, " #0.00#", " 4.50"},
    FormatCase{2.54, "#0.000###", "2.540"}, FormatCase{2.5405, "#0.000###", "2.5405"},
    FormatCase{1.23456789, "#0.000###", "1.234568"},
    FormatCase{0.5, "0.000", "0.500"}, FormatCase{5.5, "000.000", "005.500"},
    FormatCase{101.2, "00.000", "101.200"}, FormatCase{1.2, "00.000", "01.200"},
    FormatCase{7.4, "000", "007"}, FormatCase{540.5, "000", "541"}, FormatCase{541.5, "000", "542"},
    FormatCase{5, "#00", "05"}, FormatCase{123, "#00", "123"},
    FormatCase{540, "000.##", "540."}, FormatCase{540.456, "000.##", "540.46"}, FormatCase{5.1, "000.##", "005.1"},
    FormatCase{540, "##0.##", "540."}, FormatCase{0.5, "##0.##", "0.5"}, FormatCase{2, "#0.###", "2."},
    FormatCase{2.0625, "#0.###", "2.063"}, FormatCase{0.5, "#.##", ".5"},
    FormatCase{1.5, "#0.0000##", "1.5000"}, FormatCase{1.2345678, "#0.0000##", "1.234568"},
    FormatCase{3.14159, "#0.0000", "3.1416"}, FormatCase{3.14159, "#0.00000", "3.14159"},
    FormatCase{5, "#0.", "5."}, FormatCase{1.25, "#00.00#", "01.25"}, FormatCase{3, "#00.00#", "03.00"},
    FormatCase{1.125, "#00.00#", "01.125"},
    FormatCase{0.8, "(#0.000)", "(0.800)"}, FormatCase{-0.8, "(#0.000)", "-(0.800)"},
    FormatCase{0.025, "L #0.00%", "L 2.50%"}, FormatCase{0.03125, "R #0.00%", "R 3.13%"},
    FormatCase{0, "L #0.00%", "L 0.00%"}, FormatCase{0.5, "0%", "50%"},
    FormatCase{1234567.891, "#,##0.00", "1,234,567.89"}, FormatCase{123, "#,##0.00", "123.00"},
    FormatCase{1.5, "Fixed", "1.50"}, FormatCase{1234.5, "Standard", "1,234.50"},
    FormatCase{0.25, "Percent", "25.00%"}, FormatCase{2.5, "", "2.5"},
    FormatCase{5, "0;(0)", "5"}, FormatCase{-5, "0;(0)", "(5)"}, FormatCase{0, "0;(0);\"nil\"", "nil"},
    FormatCase{1, "\"km \"0", "km 1"}, FormatCase{-1, "\"km \"0", "-km 1"}, FormatCase{1, "0\\m", "1m"},
    FormatCase{1e20, "#0", "100000000000000000000"}, FormatCase{0.0004, "#0.000", "0.000"},
    // a negative value that rounds to zero keeps its sign, as the runtime wrote it
    FormatCase{-0.001, "#0.00", "-0.00"}, FormatCase{-0.0, "#0.00", "0.00"}));

TEST(Format, SingleTakesSevenSignificantDigitsFirst) {
    // 1.005f is 1.00499999523 in binary: seven digits make it 1.005000, a half.
    EXPECT_EQ(vb::Format(1.005f, "#0.00"), "1.01");
    // Widened to a Double, the value keeps all its binary digits and stays under the half, so it
    // rounds down: the result depends on the argument's type.
    EXPECT_EQ(vb::Format(double(1.005f), "#0.00"), "1.00");
    EXPECT_EQ(vb::Format(101.255f, "#0.000"), "101.255");
    EXPECT_EQ(vb::Format(0.1f, "#0.0000##"), "0.1000");
    // At seven digits 123456.7f reads 123456.7, so the second decimal is a padded zero.
    EXPECT_EQ(vb::Format(123456.7f, "#0.00"), "123456.70");
}

// The whole-number overloads take int, int16_t and long long alike, and a pattern's decimals are
// padded with zeros.
TEST(Format, WholeNumberTypes) {
    EXPECT_EQ(vb::Format(7, "000"), "007");
    EXPECT_EQ(vb::Format(int16_t(-3), "#0.0"), "-3.0");
    EXPECT_EQ(vb::Format(42LL, "#,##0"), "42");
}

TEST(Format, NotANumberRaisesOverflow) {
    // Infinity and NaN have no digits to format; only the thrown type, vb::Error, is checked here.
    EXPECT_THROW(vb::Format(std::numeric_limits<double>::infinity(), "#0"), vb::Error);
    EXPECT_THROW(vb::Format(std::numeric_limits<double>::quiet_NaN(), "#0"), vb::Error);
}

// A number's plain text holds the digits a format works from (15 for a
// Double, 7 for a Single): formatting the text read back gives what formatting
// the number gives. Code that once formatted vb::Val(vb::CStr(x)) formats x.
TEST(Format, ThePlainTextReadBackFormatsAsTheNumber) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> wide(-5000, 5000);
    const char* patterns[] = {"#0.00#", "#0.000", "0.0##", "#,##0.00", "#0"};
    for (int i = 0; i < 20000; ++i) {
        double d = wide(rng);
        // The result is a multiple of 0.0005. For example 1.2342 gives round(2468.4) / 2000 =
        // 1.234, plus 0.0005 makes 1.2345, an exact tie for the three-decimal patterns.
        if (i % 3 == 1) d = std::round(d * 2000) / 2000 + 0.0005;   // halves at the third decimal
        // These values shrink to at most 0.0005 in size, so most patterns round them to zero and
        // only the sign handling is left to differ.
        if (i % 3 == 2) d *= 1e-7;
        const float f = float(d);
        for (const char* p : patterns) {
            // Each value is written as plain text, read back with Val and formatted again. Floats
            // go through the Single overloads, whose text has seven digits.
            ASSERT_EQ(vb::Format(vb::Val(vb::CStr(d)), p), vb::Format(d, p)) << d << " " << p;
            ASSERT_EQ(vb::Format(vb::Val(vb::CStr(f)), p), vb::Format(f, p)) << f << " " << p;
        }
    }
}

TEST(FormatDate, Patterns) {
    const QDateTime t(QDate(2024, 3, 7), QTime(9, 5, 42));
    EXPECT_EQ(vb::FormatDate(t, "dd-MM-yyyy"), "07-03-2024");
    // Upper-case YY and DD give the same year and day as lower case.
    EXPECT_EQ(vb::FormatDate(t, "YYMMDD"), "240307");
    // "mm" right after "hh" is read as minutes (05), while "MM" before "dd" is the month.
    EXPECT_EQ(vb::FormatDate(t, "yyMMddhhmmss"), "240307090542");
    EXPECT_EQ(vb::FormatDate(t, "hh:nn"), "09:05");
    // With no hour before it, "m" after "d" is the month: 3, not the 5 minutes of 09:05. Single
    // letters drop the leading zero.
    EXPECT_EQ(vb::FormatDate(t, "d/m/yy"), "7/3/24");
    EXPECT_EQ(vb::FormatDate(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), "dd-MM-yyyy"), "01-01-2001");
}

} // namespace
