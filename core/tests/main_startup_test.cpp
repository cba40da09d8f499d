// Start-up: the strata short names and the splash window registered by the shell.
#include "core/Main.h"

#include <gtest/gtest.h>

namespace {

TEST(MainStartupTest, FillsStrataNamesAndShowsTheSplash) {
    int shown = 0;
    startup::setShowSplash([&] { ++shown; });
    Main();
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(StrNm.size(), 10);
    EXPECT_EQ(strataShortName(1), "Slush");
    EXPECT_EQ(strataShortName(3), "S.M.");
    EXPECT_EQ(strataShortName(5), "H.M.B.");
    EXPECT_EQ(strataShortName(8), "H.R. -II");
    EXPECT_EQ(strataShortName(9), "Other");
    EXPECT_EQ(strataShortName(10), "");
    EXPECT_EQ(strataShortName(-1), "");
    startup::setShowSplash({});
    Main();   // without a splash window nothing is shown, and nothing fails
    EXPECT_EQ(shown, 1);
}

} // namespace
