// The rules of the L-section window's boxes.
#include "LSectTestSupport.h"

namespace lsecttest {
namespace {

// The layer name is "G-" plus the trimmed start, "-" and the end. The vertical scale is a tenth of
// the horizontal one, and empty or overflowing text reads "0".
TEST(LSectOptions, LayerNameAndVerticalScaleFollowTheBoxes) {
    EXPECT_EQ(layerNameFor(" 02-000 ", "03-500"), "G-02-000-03-500");
    EXPECT_EQ(layerNameFor("", ""), "G--");
    for (const auto& [h, v] : {std::pair{"500", "50"}, {"1000", "100"}, {"2500", "250"}, {"", "0"}, {"1e999", "0"}})
        EXPECT_EQ(verticalScaleFor(QString::fromLatin1(h)), v) << h;
}

// Any value outside 1 to 255, and both names, read 256. The second argument stands in for ByLayer,
// as 126 shows.
TEST(LSectOptions, ColourBoxesReadByTheColourRule) {
    for (const auto& [value, text] : {std::pair{256, "ByLayer"}, {0, "ByBlock"}, {3, "3"}, {255, "255"}})
        EXPECT_EQ(spinColourText(value), text);
    for (const auto& [box, colour] : {std::pair{"ByLayer", 256}, {"ByBlock", 256}, {"0", 256}, {"256", 256},
                                      {"300", 256}, {"-5", 256}, {"3", 3}, {"255", 255}, {"1e999", 256}})
        EXPECT_EQ(colourOf(QString::fromLatin1(box)), colour) << box;
    EXPECT_EQ(colourOf("ByLayer", 126), 126);
}

// Only empty text or the exact hint counts as missing, so "type" and text with a leading space do
// not.
TEST(LSectOptions, NameOfWorkMissingWhenEmptyOrATypingHint) {
    EXPECT_TRUE(needsNameOfWork(""));
    EXPECT_TRUE(needsNameOfWork("Type the name of work"));
    EXPECT_FALSE(needsNameOfWork(" Road from A to B"));
    EXPECT_FALSE(needsNameOfWork("type"));
}

} // namespace
} // namespace lsecttest
