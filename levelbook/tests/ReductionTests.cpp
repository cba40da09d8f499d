#include "levelbook/Reduction.h"

#include "BookFixture.h"

#include <gtest/gtest.h>

using namespace booktest;
using levelbook::reduceBook;

TEST(Reduction, HeightOfInstrumentMethodDownTheBook) {
    // Line 1: bench mark RL 100.000, BS 1.500        HI 101.500
    // Line 2: IS 2.000                                RL 101.500 - 2.000 = 99.500
    // Line 3: change point FS 1.200, BS 0.800          RL 101.500 - 1.200 = 100.300, HI 100.300 + 0.800 = 101.100
    // Line 4: FS 0.650 (closing sight, no BS)          RL 101.100 - 0.650 = 100.450, HI 100.450
    // Line 5: a typed RL 98.000 with BS 1.000          HI 99.000 (a second bench mark)
    // Line 6: IS 0.500                                 RL 98.500
    // Line 7: empty last line                          HI 0.000, F.S. coloured, no message
    ui::GridModel g = book({
        {"1-000", "", "0", "", "1.500", "", "", "7.7", "100.000", "BM"},
        {"01-000", "", "0", "", "", "2.000", "", "5.5", "", ""},
        {"CP", "", "", "", "0.800", "", "1.200", "", "", ""},
        {"CP", "", "", "", "", "", "0.650", "", "", ""},
        {"1-020", "", "", "", "1.000", "", "", "", "98.000", "TBM"},
        {"01-020", "", "0", "", "", "0.500", "", "", "", ""},
        {},
    });
    float hi = 0;
    const auto out = reduceBook(g, hi);

    EXPECT_EQ(column(g, HI), QStringList({"101.500", "5.5", "101.100", "100.450", "99.000", "", "0.000"}));
    EXPECT_EQ(column(g, RL), QStringList({"100.000", "99.500", "100.300", "100.450", "98.000", "98.500", ""}));
    EXPECT_TRUE(out.missingSight.empty());
    EXPECT_EQ(g.backColour(7, FS), levelbook::colour::MissingSight);
    EXPECT_FLOAT_EQ(hi, 0.0f);
    // One-digit kilometres get their zero below the first line.
    EXPECT_EQ(column(g, Chn), QStringList({"1-000", "01-000", "CP", "CP", "01-020", "01-020", ""}));
    EXPECT_TRUE(g.isVisible());
}

TEST(Reduction, SightRulesByCase) {
    struct Case {
        const char* what;
        Line second;
        const char* rl;
        const char* hi;
    };
    // First line RL 100, BS 1.5: HI 101.5.
    const Case cases[] = {
        {"both sights: taken as an I.S.", {"", "", "", "", "0.9", "1.1", "1.3", "", "", ""}, "100.400", ""},
        {"an I.S. of 0 gives the HI", {"", "", "", "", "", "0", "", "", "", ""}, "101.500", ""},
        {"FS without BS", {"", "", "", "", "", "", "1.5", "", "", ""}, "100.000", "100.000"},
        {"FS of 0 typed", {"", "", "", "", "0.5", "", "0", "", "", ""}, "101.500", "102.000"},
        {"more decimals take part", {"", "", "", "", "", "1.2345", "", "", "", ""}, "100.266", ""},
    };
    for (const Case& c : cases) {
        ui::GridModel g = book({{"00-000", "", "0", "", "1.5", "", "", "", "100", ""}, c.second, {}});
        float hi = 0;
        reduceBook(g, hi);
        EXPECT_EQ(g.text(2, RL), c.rl) << c.what;
        EXPECT_EQ(g.text(2, HI), c.hi) << c.what;
    }
}

TEST(Reduction, LinesWithoutSightOrLevelAreCollectedForOneMessage) {
    ui::GridModel g = book({
        {"00-000", "", "0", "", "1.5", "", "", "", "100", ""},
        {"00-010", "", "", "", "0.4", "", "", "", "", ""},     // no sight, no level
        {"00-010", "", "0", "", "", "0.2", "", "", "", ""},    // reduced from HI 0.4
        {"00-020", "", "", "", "", "", "", "", "0", ""},        // level 0 counts as none
        {"00-030", "", "0", "", "", "1", "", "", "", ""},
    });
    float hi = 0;
    const auto out = reduceBook(g, hi);
    EXPECT_EQ(out.missingSight, (std::vector<int>{2, 4}));
    EXPECT_EQ(g.text(3, RL), "0.200");
    EXPECT_EQ(g.backColour(2, FS), levelbook::colour::MissingSight);
    EXPECT_EQ(levelbook::missingSightMessage(g, out), "Fore sight is missing on 2 lines: 2 (00-010), 4 (00-020)");
}

TEST(Reduction, OneLineBookIsLeftAlone) {
    ui::GridModel g = book({{"00-000", "", "0", "", "1.5", "", "", "", "100", ""}});
    float hi = 3;
    reduceBook(g, hi);
    EXPECT_EQ(g.text(1, HI), "");
    EXPECT_FLOAT_EQ(hi, 3.0f);
}
