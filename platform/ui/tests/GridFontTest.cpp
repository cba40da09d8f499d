/*
 * Checks that nextFontSize cycles through three sizes back to 8.25 and keeps an unlisted size such
 * as 10, and that stepFontSize applies this to a grid.
 */
#include "platform/ui/GridFont.h"

#include <gtest/gtest.h>

namespace {

TEST(GridFont, F12Cycles) {
    EXPECT_EQ(ui::nextFontSize(ui::nextFontSize(ui::nextFontSize(8.25f))), 8.25f);
    EXPECT_EQ(ui::nextFontSize(8.25f), 9.75f);
    EXPECT_EQ(ui::nextFontSize(10.0f), 10.0f);

    ui::GridModel g;
    g.setFontSize(12.0f);
    ui::stepFontSize(g);
    EXPECT_EQ(g.fontSize(), 8.25f);
    g.setFontSize(10.0f);
    ui::stepFontSize(g);
    EXPECT_EQ(g.fontSize(), 10.0f);
}

} // namespace
