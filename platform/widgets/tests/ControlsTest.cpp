#include "platform/widgets/Controls.h"

#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ChainageBoxes, FilledFromTheFirstToTheLastAndRefilledWhole) {
    QWidget parent;
    QComboBox* from = ui::makeChainageBox(&parent, "cboFrChn");
    QComboBox* to = ui::makeChainageBox(&parent);
    EXPECT_EQ(from->objectName(), "cboFrChn");
    EXPECT_TRUE(from->isEditable());
    EXPECT_EQ(from->insertPolicy(), QComboBox::NoInsert);

    ui::fillChainageBoxes(from, to, {"00-000", "00-020", "00-040"});
    EXPECT_EQ(from->currentText(), "00-000");
    EXPECT_EQ(to->currentText(), "00-040");

    // A second fill replaces the lists; none leaves both boxes empty.
    ui::fillChainageBoxes(from, to, {"01-000", "01-020"});
    EXPECT_EQ(to->count(), 2);
    EXPECT_EQ(to->currentText(), "01-020");
    ui::fillChainageBoxes(from, to, {});
    EXPECT_EQ(from->count(), 0);
    EXPECT_EQ(to->currentText(), "");
}

} // namespace
