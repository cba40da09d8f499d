#include "core/ChainageText.h"

#include <gtest/gtest.h>

TEST(ProjectKmDigits, TheStoredChainagesTellAndTheSettingDecidesTheRest) {
    const struct {
        QStringList chainages;
        int setting;
        int digits;
    } cases[] = {
        {{}, 3, 3},                                            // nothing stored: the setting
        {{"00-000", "00-020"}, 3, 2},                          // the chainages win over the setting
        {{"000-000", "000-020X", "00-040"}, 2, 3},             // most of them
        {{"00-980", "123-000", "01-020"}, 4, 2},               // a kilometre beyond the width
        {{"00-000", "000-020"}, 3, 3},                         // equally common: the setting
        {{"00-000", "000-020"}, 4, 2},                         // ... else the smaller
        {{"0-000", "12345-000", "junk", ""}, 3, 3},            // widths no project has
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::projectKmDigits(c.chainages, c.setting), c.digits) << c.chainages.join(",").toStdString();
}

TEST(ProjectKmDigits, OtherDigitsKeepTheRepeatMarks) {
    EXPECT_EQ(core::withKmDigits("02-540X", 3), "002-540X");
    EXPECT_EQ(core::withKmDigits("002-540.5", 2), "02-540.5");
    EXPECT_EQ(core::withKmDigits("no chainage", 2), "no chainage");
}
