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

// Each end of a typed range is read by the chainage rule and written in the
// form of the project's chainages, so it compares with the stored texts as
// chainages compare; an end that is no chainage refuses the range naming its
// box. A project without chainages has nothing to compare with.
TEST(CheckRange, EachEndInTheProjectsFormOrRefusedNamingItsBox) {
    const struct {
        const char* typed;
        const char* read;      // in a project of two kilometre digits; nullptr: refused
        const char* message;   // the refusal as From
    } cases[] = {
        {"1-000", "01-000", nullptr},
        {"01-000", "01-000", nullptr},                 // the project's form stays as it is
        {"1-000.5", "01-000.5", nullptr},
        {"0-40", "00-040", nullptr},
        {"01-000X", "01-000X", nullptr},               // a repeated chainage keeps its mark
        {"01-000x", "01-000X", nullptr},
        {" 01-000 ", "01-000", nullptr},
        {"40", nullptr, "From Chn.: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)..."},
        {"abc", nullptr, "From Chn.: \"abc\" is not a Chainage, give it as Km-Metres (like 02-540)..."},
        {"", nullptr, "From Chn.: \"\" is not a Chainage, give it as Km-Metres (like 02-540)..."},
        {"99999-000", nullptr, "From Chn.: \"99999-000\" is out of range (0.000 to 9999999.999)."},
    };
    const QStringList listed{"00-000", "00-980", "01-000", "09-980"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const core::CheckedRange asFrom = core::checkRange({c.typed, "02-000"}, listed, 3, "From Chn.", "To Chn.");
        const core::CheckedRange asTo = core::checkRange({"00-000", c.typed}, listed, 3, "From Chn.", "To Chn.");
        if (c.read) {
            ASSERT_TRUE(asFrom && asTo) << asFrom.message.toStdString();
            EXPECT_EQ(*asFrom.range, (core::ChainageRange{c.read, "02-000"}));
            EXPECT_EQ(asTo.range->to, c.read);
            EXPECT_TRUE(asFrom.message.isEmpty());
        } else {
            EXPECT_FALSE(asFrom.range);
            EXPECT_EQ(asFrom.message, c.message);
            EXPECT_FALSE(asTo.range);
            EXPECT_EQ(asTo.message, QString::fromUtf8(c.message).replace("From Chn.", "To Chn."));
        }
    }
    // The digits of the project's chainages; a From refused is named before a To.
    EXPECT_EQ(core::checkRange({"1-000", "12-040X"}, {"000-000", "000-020"}, 2, "From", "To").range,
              (core::ChainageRange{"001-000", "012-040X"}));
    EXPECT_EQ(core::checkRange({"x", "y"}, listed, 2, "From", "To").message,
              "From: \"x\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    EXPECT_EQ(core::checkRange({"x", " y"}, {}, 2, "From", "To").range, (core::ChainageRange{"x", " y"}));

    // An empty To, where the row at From is always taken: kept empty; a From
    // that is no chainage, or a To that is one neither, is still refused.
    using core::EmptyTo;
    EXPECT_EQ(core::checkRange({"1-0", " "}, listed, 2, "From", "To", EmptyTo::FromAlone).range,
              (core::ChainageRange{"01-000", ""}));
    EXPECT_EQ(core::checkRange({"x", ""}, listed, 2, "From", "To", EmptyTo::FromAlone).message,
              "From: \"x\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    EXPECT_EQ(core::checkRange({"1-0", "40"}, listed, 2, "From", "To", EmptyTo::FromAlone).message,
              "To: \"40\" is not a Chainage, give it as Km-Metres (like 02-540)...");
    EXPECT_EQ(core::checkRange({"1-0", ""}, listed, 2, "From", "To").message,
              "To: \"\" is not a Chainage, give it as Km-Metres (like 02-540)...");
}
