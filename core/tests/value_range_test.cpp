#include "core/ChainageText.h"
#include "core/ValueRange.h"

#include <clocale>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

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
    EXPECT_TRUE(std::isinf(*core::numberText(QString(400, u'9'))));
    EXPECT_LT(*core::numberText("-1e999"), 0);
    EXPECT_EQ(core::numberText("1e-999"), 0.0);
    // Whatever the user's number format: "." is the point, "," no number.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE")) {
        EXPECT_EQ(core::numberText("12.5"), 12.5);
        EXPECT_EQ(core::numberText("12,5"), std::nullopt);
    }
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(ValueRange, ARefusalNamesWhereTheValueWasTypedOrRead) {
    EXPECT_EQ(core::checkNumber("1e308", core::kLevelShift, "\"+/-  All GRL's\"").message,
              "\"+/-  All GRL's\": \"1e308\" is out of range (-9999.999 to 9999.999).");
    EXPECT_EQ(core::checkNumber("abc", core::kRate, "line 3 of Rate.qz1").message,
              "line 3 of Rate.qz1: \"abc\" is not a number.");
    EXPECT_EQ(core::checkNumber("-5", core::kChainage, "Chainage").message,
              "Chainage: \"-5\" is out of range (0.000 to 9999999.999).");
    EXPECT_EQ(core::checkNumber(QString(400, u'9'), core::kRate, "Rate").message,
              "Rate: \"9999999999999999999999999999999999999...\" is out of range (0.00 to 99999999.99).");
    const core::CheckedNumber good = core::checkNumber(" 9999.999", core::kLevel, "R.L.");
    ASSERT_TRUE(good);
    EXPECT_EQ(*good.value, 9999.999);
    EXPECT_FALSE(core::checkNumber("10000", core::kLevel, "R.L."));
    EXPECT_FALSE(core::inRange(std::nan(""), core::kOffset));
}

TEST(ValueRange, AChainageIsWrittenWithTheDigitsZeroToNineAndWithinTheWidestText) {
    EXPECT_EQ(core::normalChainage("9999-999.999", 2), "9999-999.999");
    for (const char* text : {"\u0660\u0660-\u0660\u0662\u0660", "10000-000", "99999999999-000", "abc",
                             "'; DROP TABLE LSect;--", "00-1e3", "-5"})
        EXPECT_EQ(core::normalChainage(QString::fromUtf8(text), 2), std::nullopt) << text;
}
