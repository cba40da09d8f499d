/*
 * Pins down how typed numbers are read and checked. numberText takes only a whole text that is a
 * number in ASCII digits, with a point and an optional exponent, whatever the C numeric locale.
 * leadingNumber reads the number at the start of a text. It reports where the number ends and
 * which character cut it short. checkLeadingNumber and checkNumber test a reading against a
 * ValueRange and word any refusal with the caller's label. normalChainage refuses any chainage
 * that is not in ASCII digits or is too wide.
 */
#include "core/ChainageText.h"
#include "core/ValueRange.h"

#include <clocale>
#include <limits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

// Exponents are taken in "e" or "E" only: "1d2" and "2E" are refused, and so are hex, "nan", "inf"
// and non-ASCII digits.
TEST(ValueRange, OnlyNumbersWrittenWithTheDigitsZeroToNineRead) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5},     {" -0.25 ", -0.25}, {"+3", 3.0},     {".5", 0.5},   {"7.", 7.0},
        {"1.5e2", 150.0},   {"1E-3", 0.001},    {"", {}},        {"   ", {}},    {"abc", {}},
        {"12m", {}},        {"1 2", {}},        {"1.5.2", {}},   {"-", {}},     {".", {}},
        {"2E", {}},         {"1d2", {}},        {"&HFF", {}},    {"nan", {}},   {"inf", {}},
        {"\u0663\u0665", {}},                                            // Arabic-Indic 35
        {"'; DROP TABLE Plan;--", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::numberText(QString::fromUtf8(c.text)), c.value) << c.text;
    // Too large for a double: an infinity, out of every range.
    EXPECT_TRUE(std::isinf(*core::numberText("1e999")));
    // Four hundred nines overflow a double. They read as infinity rather than as no number, so a
    // range check refuses them later.
    EXPECT_TRUE(std::isinf(*core::numberText(QString(400, u'9'))));
    EXPECT_LT(*core::numberText("-1e999"), 0);
    // An underflowing exponent reads as zero, not as a refusal.
    EXPECT_EQ(core::numberText("1e-999"), 0.0);
    // Whatever the user's number format: "." is the point, "," no number.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null for a locale that is not installed, so the comma checks run only
    // where one of the two German names exists.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE")) {
        EXPECT_EQ(core::numberText("12.5"), 12.5);
        EXPECT_EQ(core::numberText("12,5"), std::nullopt);
    }
    // The saved locale name is put back so later tests keep the numeric locale they started with.
    std::setlocale(LC_NUMERIC, before.c_str());
}

// Where a value is read by its leading number, a number typed with its unit
// reads as that number; a number the reading would cut short (a decimal
// comma, a second point, a list) is no number of its own.
TEST(ValueRange, ALeadingNumberReadsAsTheNumberTypedBeforeItsUnit) {
    const struct {
        const char* text;
        std::optional<double> value;
        // cutAt is the character that stopped the number where the text seems to go on as part of
        // it (a comma, a second point, a semicolon), or 0 when the number simply ended.
        char cutAt;
    } cases[] = {
        {"12.5m", 12.5, 0},    {"12.5 m", 12.5, 0},  {"1 2", 12.0, 0},      {" 3 ", 3.0, 0},
        {"100.300m", 100.3, 0}, {"450/-", 450.0, 0}, {"1E2m", 100.0, 0},    {"1.5e-1 m", 0.15, 0},
        {".5m", 0.5, 0},       {"-0.5 m", -0.5, 0},  {"+3", 3.0, 0},        {"-2", -2.0, 0},
        {"7.", 7.0, 0},        {"2E", 2.0, 0},       {"2Em", 2.0, 0},       {"1d2", 100.0, 0},
        {"12,", 12.0, 0},      {"1.5.", 1.5, 0},     {"0x10", 0.0, 0},      {"1e-400", 0.0, 0},
        // no leading number
        {"", {}, 0},           {"   ", {}, 0},       {"abc", {}, 0},        {"P12", {}, 0},
        {"--", {}, 0},         {"-", {}, 0},         {".", {}, 0},          {"&HFF", {}, 0},
        {"nan", {}, 0},        {"\u0663\u0665", {}, 0},
        // cut short: a decimal comma, a second point, a list
        {"1,5", 1.0, ','},     {"2,75m", 2.0, ','},  {"1 ,5", 1.0, ','},    {"1.234,5", 1.234, ','},
        {"1.234.5", 1.234, '.'}, {"5;2000", 5.0, ';'},
    };
    // Blanks between digits are skipped, so "1 2" reads 12. A "d" works as an exponent here,
    // unlike in numberText, and "0x10" reads only its leading 0.
    for (const auto& c : cases) {
        const core::LeadingNumber n = core::leadingNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.cutAt, QChar(c.cutAt)) << c.text;
    }
    // What follows the number, the blanks within it counted as its own.
    const std::pair<const char*, const char*> rests[] = {
        {"12.5 m", " m"}, {"1 2 m", " m"}, {" 3 ", " "}, {"2Em", "Em"}, {"0+540", "+540"}, {"1,5", ",5"}, {"abc", "abc"}};
    // end is the index just past the number. It counts blanks inside the number but not the blank
    // before a unit, so " 3 " leaves " ".
    for (const auto& [text, rest] : rests) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(t.mid(core::leadingNumber(t).end), QString::fromUtf8(rest)) << text;
    }
    EXPECT_EQ(core::leadingNumber("1e400").value, std::numeric_limits<double>::infinity());
    EXPECT_EQ(core::leadingNumber("-1e400m").value, -std::numeric_limits<double>::infinity());
    // A leading number too large for a double reads as a signed infinity rather than as no number.
    EXPECT_EQ(core::leadingNumber(QString(400, u'9') + "m").value, std::numeric_limits<double>::infinity());

    // Checked against a range; a text without a number reads 0 or is refused, as the reader says.
    using core::NoNumber;
    const struct {
        const char* text;
        core::ValueRange range;
        // none chooses whether a text with no number reads as 0 or is refused. A number cut short
        // by a comma or a second point is refused either way, and a comma cut adds advice to use a
        // point.
        NoNumber none;
        std::optional<double> value;
        const char* message;
    } checks[] = {
        {"1.5m", core::kOffset, NoNumber::Refused, 1.5, ""},
        {"abc", core::kOffset, NoNumber::ReadsZero, 0.0, ""},
        {"", core::kDistance, NoNumber::ReadsZero, 0.0, ""},
        {"abc", core::kLevel, NoNumber::Refused, {}, "\"R.L.\": \"abc\" is not a number."},
        {"", core::kLevel, NoNumber::Refused, {}, "\"R.L.\": \"\" is not a number."},
        {"2,75m", core::kOffset, NoNumber::ReadsZero, {},
         "\"R.L.\": \"2,75m\" is not a number: write decimals with a point (\".\"), not a comma."},
        {"1.234.5", core::kOffset, NoNumber::ReadsZero, {}, "\"R.L.\": \"1.234.5\" is not a number."},
        {"1e400", core::kLevel, NoNumber::Refused, {}, "\"R.L.\": \"1e400\" is out of range (-9999.999 to 9999.999)."},
        {"10000m", core::kLevel, NoNumber::Refused, {},
         "\"R.L.\": \"10000m\" is out of range (-9999.999 to 9999.999)."},
        {"-5 Rs", core::kRate, NoNumber::Refused, {}, "\"R.L.\": \"-5 Rs\" is out of range (0.00 to 99999999.99)."},
        {"9999.999 m", core::kLevel, NoNumber::Refused, 9999.999, ""},
    };
    for (const auto& c : checks) {
        // The label "\"R.L.\"" is passed with its quotes and opens every message unchanged,
        // whichever range is checked.
        const core::CheckedNumber n = core::checkLeadingNumber(QString::fromUtf8(c.text), c.range, "\"R.L.\"", c.none);
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.message, QString::fromUtf8(c.message)) << c.text;
    }
}

TEST(ValueRange, ARefusalNamesWhereTheValueWasTypedOrRead) {
    EXPECT_EQ(core::checkNumber("1e308", core::kLevelShift, "\"+/-  All GRL's\"").message,
              "\"+/-  All GRL's\": \"1e308\" is out of range (-9999.999 to 9999.999).");
    EXPECT_EQ(core::checkNumber("abc", core::kRate, "line 3 of Rate.qz1").message,
              "line 3 of Rate.qz1: \"abc\" is not a number.");
    EXPECT_EQ(core::checkNumber("-5", core::kChainage, "Chainage").message,
              "Chainage: \"-5\" is out of range (0.000 to 9999999.999).");
    // A long offending text is cut short in the message and ended with "...".
    EXPECT_EQ(core::checkNumber(QString(400, u'9'), core::kRate, "Rate").message,
              "Rate: \"9999999999999999999999999999999999999...\" is out of range (0.00 to 99999999.99).");
    const core::CheckedNumber good = core::checkNumber(" 9999.999", core::kLevel, "R.L.");
    // A CheckedNumber tests true only when it holds a value; the next checks rely on that.
    ASSERT_TRUE(good);
    EXPECT_EQ(*good.value, 9999.999);
    EXPECT_FALSE(core::checkNumber("10000", core::kLevel, "R.L."));
    // NaN is in no range, since every comparison with it fails.
    EXPECT_FALSE(core::inRange(std::nan(""), core::kOffset));
}

TEST(ValueRange, AChainageIsWrittenWithTheDigitsZeroToNineAndWithinTheWidestText) {
    // With two km digits the widest accepted text has four km digits, three metre digits and three
    // decimals.
    EXPECT_EQ(core::normalChainage("9999-999.999", 2), "9999-999.999");
    for (const char* text : {"\u0660\u0660-\u0660\u0662\u0660", "10000-000", "99999999999-000", "abc",
                             "'; DROP TABLE LSect;--", "00-1e3", "-5"})
        EXPECT_EQ(core::normalChainage(QString::fromUtf8(text), 2), std::nullopt) << text;
}
