#include "platform/widgets/Controls.h"

#include "platform/ui/GridFont.h"
#include "platform/widgets/GridView.h"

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

TEST(GridHeadings, NarrowColumnsWidenedToTheirHeadingOthersKept) {
    ui::GridModel g(2, 4);
    ui::GridView view(g);
    const QString longHeading = QStringLiteral("A heading longer than its column");
    g.setText(0, 0, longHeading);
    g.setColWidth(0, 300);
    g.setText(0, 1, longHeading);
    g.setColWidth(1, 1);   // hidden
    g.setText(0, 2, QStringLiteral("Chn."));
    g.setColWidth(2, 5000);
    g.setText(0, 3, QStringLiteral("x"));   // at the default width

    ui::fitColumnsToHeadings(view);
    const int fitted = g.colWidth(0);
    EXPECT_GT(fitted, 300);
    EXPECT_EQ(g.colWidth(1), 1);
    EXPECT_EQ(g.colWidth(2), 5000);
    EXPECT_EQ(g.colWidth(3), -1);

    // A larger font needs more room; fitting again widens the column again.
    ui::stepFontSize(g);
    ui::stepFontSize(g);
    ui::fitColumnsToHeadings(view);
    EXPECT_GT(g.colWidth(0), fitted);
}

} // namespace
