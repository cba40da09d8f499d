// Degrees, minutes and seconds of the bearing statement.
#include "PlanTestSupport.h"
#include "plan/Dms.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>

namespace plantest {
namespace {

TEST(Dms, Texts) {
    struct Case {
        QString angle;
        QString dms;
    } cases[] = {
        {"90", "90%%d0'"},
        {"45.5", "45%%d30'"},
        {"45.51", "45%%d30'36\""},     // 0.51 × 3600 = 1836 s = 30' 36"
        {"12.0125", "12%%d0'45\""},    // 45 s
        {"30.2", "30%%d12'"},          // 720 s exactly: 12', no seconds, never 11'60"
        {"59.99999", "60%%d0'"},       // 215999.964 s rounds to 216000: carried into the degrees
        {"0.0001", "0%%d0'"},          // 0.36 s rounds to 0
        {"-10.25", "-10%%d15'"},       // sign and magnitude
        {"-0.0001", "0%%d0'"},         // no sign on a zero
        {" 7.5 ", "7%%d30'"},          // blanks around a number
        {"-", "-"},                    // not a number: unchanged
        {"F.B.", "F.B."},
        {"", ""},
        {"12abc", "12abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle.toStdString());
        EXPECT_EQ(plan::DMS(c.angle), c.dms);
    }
}

TEST(Dms, OneDecimalBearingsNeverShowSixtySecondsAndReadBack) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> tenths(-3600, 3600);
    for (int i = 0; i < 2000; ++i) {
        const double a = tenths(rng) / 10.0;
        const QString t = plan::DMS(a);
        SCOPED_TRACE(t.toStdString());
        const qsizetype deg = t.indexOf(QStringLiteral("%%d")), min = t.indexOf(QLatin1Char('\''));
        ASSERT_GT(deg, 0);
        ASSERT_GT(min, deg);
        const double d = t.left(deg).toDouble();
        const double m = t.mid(deg + 3, min - deg - 3).toDouble();
        const double s = min + 1 < t.size() ? t.mid(min + 1, 2).toDouble() : 0;
        EXPECT_LT(m, 60);
        EXPECT_LT(s, 60);
        const double back = (std::fabs(d) + m / 60 + s / 3600) * (t.startsWith(QLatin1Char('-')) ? -1 : 1);
        EXPECT_NEAR(back, a, 0.5 / 3600);
    }
}

TEST(Dms, AtoRInSinglePrecision) {
    EXPECT_EQ(plan::AtoR(180), float(3.14159265358979));
    EXPECT_EQ(plan::AtoR(-90), -float(3.14159265358979 / 2));
}

} // namespace
} // namespace plantest
