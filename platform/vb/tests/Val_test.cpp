#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace {

struct ValCase {
    const char* text;
    double expected;
};

class ValCases : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValCases, ReadsTheLeadingNumber) {
    const ValCase& c = GetParam();
    EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Short texts are read without a copy; long ones and UTF-8 beyond ASCII the
// long way: the same number either way.
TEST_P(ValCases, TheSameFromEveryTextKindAndLength) {
    const ValCase& c = GetParam();
    const QByteArray latin = QByteArray(c.text);
    const double expected = vb::Val(QString::fromUtf8(c.text));
    EXPECT_DOUBLE_EQ(vb::Val(QLatin1StringView(latin)), expected) << c.text;
    EXPECT_DOUBLE_EQ(vb::Val(QUtf8StringView(latin)), expected) << c.text;
    EXPECT_DOUBLE_EQ(vb::Val(QString(70, u' ') + QString::fromUtf8(c.text)), expected) << c.text;
    EXPECT_DOUBLE_EQ(vb::Val(QByteArray(c.text) + "\xc3\xa9"), expected) << c.text;   // a trailing "é" in UTF-8
}

INSTANTIATE_TEST_SUITE_P(Table, ValCases, ::testing::Values(
    ValCase{"", 0}, ValCase{"--", 0}, ValCase{"Total", 0}, ValCase{"Left", 0},
    ValCase{"  12.5", 12.5}, ValCase{"12.5abc", 12.5}, ValCase{"-3.25", -3.25},
    ValCase{"+4", 4}, ValCase{".5", 0.5}, ValCase{"-.5", -0.5}, ValCase{"5.", 5},
    ValCase{"1.2.3", 1.2}, ValCase{"1,234", 1}, ValCase{"1 2 3", 123},
    ValCase{" \t-1 0.5", -10.5}, ValCase{"- 5", -5}, ValCase{"02", 2},
    ValCase{"540.5X", 540.5}, ValCase{"0.000", 0}, ValCase{"101.255 m", 101.255},
    // exponents only when digits follow the letter
    ValCase{"2E5", 200000}, ValCase{"2e-2", 0.02}, ValCase{"2D2", 200}, ValCase{"1.5E+1", 15},
    ValCase{"2E", 2}, ValCase{"2E+", 2}, ValCase{"2Ex", 2}, ValCase{"3 E 2", 300},
    ValCase{"1E-400", 0},
    // radix prefixes as the runtime read them
    ValCase{"&H10", 16}, ValCase{"&HFFFF", -1}, ValCase{"&H10000", 65536}, ValCase{"&O17", 15},
    ValCase{"&", 0}, ValCase{"-", 0}, ValCase{".", 0}, ValCase{"E5", 0}));

TEST(Val, OverflowRaisesError6) {
    try {
        vb::Val(u"1E400");
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::err::Overflow);
        EXPECT_EQ(e.description(), "Overflow");
    }
    EXPECT_THROW(vb::Val(QString(400, u'9')), vb::Error);
}

TEST(Val, AcceptsEveryTextKind) {
    EXPECT_EQ(vb::Val("7.25"), 7.25);
    EXPECT_EQ(vb::Val(u"7.25"), 7.25);
    EXPECT_EQ(vb::Val(QString("7.25")), 7.25);
}

} // namespace

namespace {

// Plain decimals ("-12.345") are read in one pass; a leading blank sends the
// same text the full way. Both give the same double, bit for bit, from every
// text kind, over digits, points and lengths at and beyond the one-pass limits.
TEST(Val, PlainDecimalsReadAsTheFullWayReadsThem) {
    std::mt19937 random(20261213);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int i = 0; i < 20000; ++i) {
        QByteArray text;
        if (pick(3) == 0) text += pick(2) ? '-' : '+';
        const int whole = pick(12), fraction = pick(3) ? pick(26) : 0;
        for (int d = 0; d < whole; ++d) text += char('0' + (pick(4) ? pick(10) : 0));
        if (fraction > 0 || pick(8) == 0) text += '.';
        for (int d = 0; d < fraction; ++d) text += char('0' + pick(10));
        const double full = vb::Val(QString(u' ') + QString::fromLatin1(text));
        const double plain = vb::Val(QString::fromLatin1(text));
        ASSERT_EQ(std::bit_cast<uint64_t>(plain), std::bit_cast<uint64_t>(full)) << text.constData();
        ASSERT_EQ(std::bit_cast<uint64_t>(vb::Val(QLatin1StringView(text))), std::bit_cast<uint64_t>(full));
        ASSERT_EQ(std::bit_cast<uint64_t>(vb::Val(QUtf8StringView(text))), std::bit_cast<uint64_t>(full));
    }
}

} // namespace
