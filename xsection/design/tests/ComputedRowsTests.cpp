// Removal of computed rows.
#include "SectionFixture.h"

namespace designtest {
namespace {

using ClrTest = SectionFixture;

void markComputed(ui::GridModel& g, int r) {
    for (int c = 1; c < gc::Count; ++c) g.setBackColour(r, c, ComputedBack);
    g.setText(r, gc::Insrt, "C");
}

TEST_F(ClrTest, WithoutComputedRowsOnlyTheRemarksGo) {
    centre("100", "100");
    left("2", "100");
    left("4", "100");
    grid.setText(2, gc::Rem, "6");
    grid.setText(3, gc::Insrt, "C");   // "C" without the colour stays a reading
    d.Clr();
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(cell(2, gc::Rem), "");
    EXPECT_FALSE(env.unSaved);
    EXPECT_FALSE(grid.isVisible());    // the caller shows it
    d.Clr();                           // a second call finds nothing either
    EXPECT_EQ(grid.rows(), 4);
}

TEST_F(ClrTest, ComputedRowsGoAndReadingsCloseUpWithTheirRemarks) {
    centre("100", "100");
    left("2", "100");
    left("3", "99");   // computed
    left("4", "98");
    right("2", "97");
    right("9", "96");  // computed, at the end
    grid.setText(2, gc::Rem, "6");
    grid.setText(4, gc::Rem, "10");
    markComputed(grid, 3);
    markComputed(grid, 6);
    d.Clr();
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(sideRows(u'L'), (QStringList{"2 100  6", "4 98  10"}));
    EXPECT_EQ(sideRows(u'R'), (QStringList{"2 97  "}));
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c <= gc::Rem; ++c) EXPECT_EQ(grid.backColour(r, c), PlainBack);
    EXPECT_TRUE(env.unSaved);
    EXPECT_TRUE(grid.isVisible());
}

} // namespace
} // namespace designtest
