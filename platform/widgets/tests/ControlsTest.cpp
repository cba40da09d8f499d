/*
 * Tests the helpers that build controls. Chainage boxes take the first and last chainage, and
 * refilling replaces their lists. Column fitting widens narrow columns to their headings, with
 * options for merged, fixed and empty cells. Made controls carry their name, a width in twips, a
 * font and a frame. A ProgressScope puts back the bar and the widgets it hid when an exception
 * leaves it. A scrolled body sizes the window to its controls, within the screen.
 */
#include "platform/widgets/Controls.h"

#include "platform/ui/GridFont.h"
#include "platform/widgets/GridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QCoreApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ChainageBoxes, FilledFromTheFirstToTheLastAndRefilledWhole) {
    QWidget parent;
    QComboBox* from = ui::makeChainageBox(&parent, "cboFrChn");
    QComboBox* to = ui::makeChainageBox(&parent);
    EXPECT_EQ(from->objectName(), "cboFrChn");
    EXPECT_TRUE(from->isEditable());
    EXPECT_EQ(from->insertPolicy(), QComboBox::NoInsert);

    // Three chainages: the from box stands on the first ("00-000") and the to box on the last
    // ("00-040").
    ui::fillChainageBoxes(from, to, {"00-000", "00-020", "00-040"});
    EXPECT_EQ(from->currentText(), "00-000");
    EXPECT_EQ(to->currentText(), "00-040");

    // A second fill replaces the lists; none leaves both boxes empty.
    ui::fillChainageBoxes(from, to, {"01-000", "01-020"});
    EXPECT_EQ(to->count(), 2);
    EXPECT_EQ(to->currentText(), "01-020");
    // An empty list clears both boxes, so the current text of each is empty.
    ui::fillChainageBoxes(from, to, {});
    EXPECT_EQ(from->count(), 0);
    EXPECT_EQ(to->currentText(), "");
}

// Only a column narrower than its heading text widens. A column of width 1 is treated as hidden
// and kept, one far wider is kept, and one left at the default width (-1) keeps -1.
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

    ui::fitColumns(view);
    const int fitted = g.colWidth(0);
    EXPECT_GT(fitted, 300);
    EXPECT_EQ(g.colWidth(1), 1);
    EXPECT_EQ(g.colWidth(2), 5000);
    EXPECT_EQ(g.colWidth(3), -1);

    // A larger font needs more room; fitting again widens the column again.
    ui::stepFontSize(g);
    ui::stepFontSize(g);
    ui::fitColumns(view);
    EXPECT_GT(g.colWidth(0), fitted);
}

// Widths in twips become pixels at 15 twips a pixel: 1200 gives 80, 1575 gives 105 and 750 gives
// 50. AtMost sets the maximum width and Exactly sets the width itself. Left unset, as with the
// button and the label, the minimum width is set.
TEST(WindowKit, ControlsCarryTheirNamesWidthsAndLooks) {
    QWidget parent;
    QLineEdit* t = ui::makeLineEdit(&parent, "txtChn", "00-000",
                                    {.widthTwips = 1200, .width = ui::Look::Width::AtMost, .tip = "Chainage"});
    EXPECT_EQ(t->objectName(), "txtChn");
    EXPECT_EQ(t->text(), "00-000");
    EXPECT_EQ(t->maximumWidth(), 80);   // 1200 twips at 15 twips a pixel
    EXPECT_EQ(t->toolTip(), "Chainage");

    QPushButton* b = ui::makeButton(&parent, "cmdShow", "&Show", {.widthTwips = 1575, .points = 9.75});
    EXPECT_EQ(b->objectName(), "cmdShow");
    // Not autoDefault, so a button that takes the focus does not become the dialog's default for
    // Enter.
    EXPECT_FALSE(b->autoDefault());
    EXPECT_EQ(b->minimumWidth(), 105);
    EXPECT_DOUBLE_EQ(b->font().pointSizeF(), 9.75);

    QCheckBox* c = ui::makeCheckBox(&parent, "chkFill", "Filling Qty.", {.checked = true});
    QRadioButton* o = ui::makeOption(&parent, "optSd0", "Both");
    EXPECT_TRUE(c->isChecked());
    EXPECT_FALSE(o->isChecked());
    EXPECT_EQ(o->objectName(), "optSd0");

    // An empty name leaves objectName empty. The editable box shows "1.3" without adding it to its
    // two items.
    QComboBox* box = ui::makeComboBox(&parent, {}, "1.3", {.editable = true, .items = {"1.0", "1.5"}, .hidden = true});
    EXPECT_TRUE(box->objectName().isEmpty());
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), "1.3");
    EXPECT_TRUE(box->isHidden());

    QLabel* l = ui::makeLabel(&parent, "lblF", {},
                              {.widthTwips = 1200, .bold = true, .align = Qt::AlignCenter, .framed = true});
    EXPECT_EQ(l->minimumWidth(), 80);
    EXPECT_TRUE(l->font().bold());
    EXPECT_EQ(l->alignment(), Qt::AlignCenter);
    EXPECT_EQ(l->frameShape(), QFrame::Box);
    EXPECT_EQ(ui::makeLineEdit(&parent, "txtLap", {}, {.widthTwips = 750, .width = ui::Look::Width::Exactly})->width(),
              50);
}

TEST(WindowKit, ProgressScopeRestoresTheBarAndWhatItHidOnAnError) {
    QWidget window;
    QProgressBar* bar = ui::makeProgressBar(&window, "pbr1");
    QWidget* grid = new QWidget(&window);
    QWidget* hiddenBefore = new QWidget(&window);
    hiddenBefore->hide();
    // The scope shows the bar and hides the grid, and its progress() callable sets the bar's
    // value. When the exception unwinds the scope, the bar is hidden again and the grid shown,
    // while hiddenBefore, hidden before the scope, stays hidden.
    EXPECT_THROW(
        {
            ui::ProgressScope shown(bar, {grid, hiddenBefore});
            EXPECT_FALSE(bar->isHidden());
            EXPECT_TRUE(grid->isHidden());
            shown.progress()(40);
            EXPECT_EQ(bar->value(), 40);
            throw std::runtime_error("failed");
        },
        std::runtime_error);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(grid->isHidden());
    EXPECT_TRUE(hiddenBefore->isHidden());

    // end() hides at once; the scope's end then leaves the bar alone.
    {
        // With no widgets to hide, the bar starts at 0.
        ui::ProgressScope shown(bar);
        EXPECT_EQ(bar->value(), 0);
        shown.end();
        EXPECT_TRUE(bar->isHidden());
        // Shown by hand after end(); the bar staying visible past the scope shows that the scope's
        // end does not hide it a second time.
        bar->show();
    }
    EXPECT_FALSE(bar->isHidden());
}

TEST(GridHeadings, MergedAndEmptyCellsCountOnlyWhenAsked) {
    ui::GridModel g(3, 3);
    ui::GridView view(g);
    // Two fixed rows, with row 0 allowed to merge, so equal texts in columns 0 and 1 of row 0 form
    // one merged heading.
    g.setFixedRows(2);
    g.setMergeCells(ui::GridModel::Merge::Free);
    g.setMergeRow(0, true);
    const QString longText = QStringLiteral("A heading longer than its column");
    g.setText(0, 0, longText);
    g.setText(0, 1, longText);   // merged with column 0
    g.setText(1, 2, longText);   // a second fixed row
    // Row 2 is a data row with twice the text, so counting all rows gives column 2 more room than
    // counting the fixed rows.
    g.setText(2, 2, longText + longText);
    for (int c = 0; c < 3; ++c) g.setColWidth(c, 300);

    // Only heading rows and no merged cells: column 0's only heading is merged, and column 2's
    // text sits in row 1.
    ui::fitColumns(view, {.mergedCells = false});
    EXPECT_EQ(g.colWidth(0), 300);   // merged headings left to their columns
    EXPECT_EQ(g.colWidth(2), 300);   // row 1 is no heading row

    // Counting the fixed rows brings in row 1, so column 2 widens.
    ui::fitColumns(view, {.rows = ui::ColumnFit::Rows::Fixed, .mergedCells = false});
    const int fixedWidth = g.colWidth(2);
    EXPECT_GT(fixedWidth, 300);
    // All rows bring in row 2's longer text for column 2. With mergedCells left at its default,
    // the merged heading now widens column 0.
    ui::fitColumns(view, {.rows = ui::ColumnFit::Rows::All});
    EXPECT_GT(g.colWidth(2), fixedWidth);
    EXPECT_GT(g.colWidth(0), 300);

    // An empty heading counts only with emptyCells set, and then it still widens a 60-pixel
    // column.
    g.setText(0, 0, QString());
    g.setColWidth(0, 60);
    ui::fitColumns(view);
    EXPECT_EQ(g.colWidth(0), 60);
    ui::fitColumns(view, {.emptyCells = true});
    EXPECT_GT(g.colWidth(0), 60);
}

// A window laid out on a scrolled body asks for what its controls need, grows
// with them, and never asks for more than the screen has.
TEST(WindowKit, AScrolledBodyAsksForItsControlsWithinTheScreen) {
    QWidget window;
    // The controls go in a layout on the body that scrolledBody returns, not on the window itself.
    QWidget* body = ui::scrolledBody(&window);
    auto* rows = new QVBoxLayout(body);
    auto* box = new QWidget;
    box->setMinimumSize(300, 200);
    rows->addWidget(box);
    window.show();
    QCoreApplication::processEvents();
    const QSize room = window.screen()->availableGeometry().size();
    EXPECT_GE(window.minimumSizeHint().width(), 300);
    EXPECT_GE(window.minimumSizeHint().height(), 200);

    // Controls that grow past the screen: the window stops at the screen and scrolls.
    box->setMinimumSize(room.width() * 2, room.height() * 2);
    QCoreApplication::processEvents();
    EXPECT_LT(window.minimumSizeHint().width(), room.width());
    EXPECT_LT(window.minimumSizeHint().height(), room.height());
    EXPECT_LE(window.width(), room.width());
    // The box stays a child of the body, not of some other widget in between.
    EXPECT_TRUE(body->findChild<QWidget*>() == box);
}

} // namespace
