// The reading grid's function keys and Delete.
#include "GridKeysFixture.h"

#include "platform/ui/KeyCodes.h"

namespace edittest {
namespace {

using ui::Answer;
using FunctionKeys = GridKeysFixture;

TEST_F(FunctionKeys, MeetRowGoesWhereFillingTurnsToCutting) {
    // Filling at rows 2 to 4, cutting from row 5: one row at position 5.
    rows({{"Center", "0", "100", "101", "1", "--"},
          {"Left", "2", "100", "100.6", "0.6", "--"},
          {"Left", "4", "100", "100.4", "0.4", "--"},
          {"Left", "6", "100", "100.2", "0.2", "--"},
          {"Left", "8", "100.2", "100", "--", "0.2"},
          {"Left", "10", "100.4", "100", "--", "0.4"}});
    down(ui::key::F8);
    EXPECT_EQ(host.calls, QStringList{"clear"});
    ASSERT_EQ(grid.rows(), 8);
    EXPECT_EQ(column(gc::Offset), (QStringList{"0", "2", "4", "6", "7.00", "8", "10"}));
    EXPECT_EQ(cell(5, gc::Side), "Left");
    EXPECT_EQ(cell(5, gc::Grl), "");
    EXPECT_EQ(cell(5, gc::Frl), "");
    EXPECT_EQ(cell(6, gc::Cuting), "0.2");
    EXPECT_FALSE(host.corrected);
}

TEST_F(FunctionKeys, TwoChangesGiveTwoRowsAndTheLastPairIsNotLookedAt) {
    rows({{"Center", "0", "100", "100.5", "0.5", "--"},
          {"Left", "2", "100.5", "100", "--", "0.5"},
          {"Left", "4", "100", "100.5", "0.5", "--"},
          {"Left", "6", "100.5", "100", "--", "0.5"}});
    // Centre to row 2, row 2 to row 3, and row 3 to row 4 change; the scan
    // ends at the former last row, so the third change is not reached.
    down(ui::key::F8);
    EXPECT_EQ(column(gc::Offset), (QStringList{"0", "1.00", "2", "3.00", "4", "6"}));
}

TEST_F(FunctionKeys, MeetRowsWithEqualHeightsChangeNothing) {
    // The height columns no longer match the levels: the second change meets
    // equal heights after a first row would already have gone in.
    rows({{"Center", "0", "100", "100.5", "0.5", "--"},
          {"Left", "2", "100.5", "100", "--", "0.5"},
          {"Left", "4", "100.5", "100", "0.5", "--"},
          {"Left", "6", "100", "100.5", "--", "0.5"}});
    const ui::GridModel before = grid;
    dialogs().expectMessage("OrvaneMain-MSFG KD");
    down(ui::key::F8);
    ASSERT_EQ(grid.rows(), before.rows());
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 0; c < gc::Count; ++c) EXPECT_EQ(cell(r, c), before.text(r, c));
}

TEST_F(FunctionKeys, MeetRowsOnTheCentreAloneOnlyClear) {
    rows({{"Center", "0", "100", "100.5", "0.5", "--"}});
    down(ui::key::F8);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(host.calls, QStringList{"clear"});
}

TEST_F(FunctionKeys, FontSizeCycles) {
    grid.setFontSize(9.75f);
    QList<float> sizes;
    for (int i = 0; i < 3; ++i) {
        down(ui::key::F12);
        sizes << grid.fontSize();
    }
    EXPECT_EQ(sizes, (QList<float>{12.0f, 8.25f, 9.75f}));
    grid.setFontSize(10);
    down(ui::key::F12);
    EXPECT_EQ(grid.fontSize(), 10.0f);
}

TEST_F(FunctionKeys, HelpRemarkColumnAndLevelBook) {
    host.editing = false;
    down(ui::key::F1);
    down(ui::key::F11);
    EXPECT_EQ(host.calls, (QStringList{"help 1", "levelbook 00-100"}));
    down(ui::key::F2);
    EXPECT_EQ(grid.colWidth(gc::Rem), edit::RemarkWidth);
}

TEST_F(FunctionKeys, DeleteOutsideEditModeAsks) {
    host.editing = false;
    rows({{"Center", "0", "100.5"}});
    at(1, gc::Grl);
    dialogs().expectMessage("This is not in edit mode, Do you want to edit this???", Answer::No);
    down(ui::key::Delete);
    EXPECT_EQ(cell(1, gc::Grl), "100.5");
    dialogs().expectMessage("This is not in edit mode, Do you want to edit this???", Answer::Yes);
    down(ui::key::Delete);
    EXPECT_EQ(cell(1, gc::Grl), "");
    EXPECT_FALSE(host.corrected);
    press(27);
    EXPECT_EQ(cell(1, gc::Grl), "100.5");
}

} // namespace
} // namespace edittest
