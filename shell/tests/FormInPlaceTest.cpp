// The main window's section form stays where it is on the screen when edit
// mode starts and ends: a user who presses Edit and at once clicks a cell of
// the reading grid clicks the cell that was under the pointer. Run on the
// 1280x800 screen at 100 % and at 150 % (the shell_screens runs), where the
// window's controls scroll.
#include "ShellFixture.h"

#include "platform/widgets/GridView.h"
#include "shell/frmMain.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/UserKeys.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/edit/SectionEditor.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

namespace gc = design::gc;

class FormInPlace : public shelltest::ShellFixture {
protected:
    QString project;

    void SetUp() override {
        ShellFixture::SetUp();
        if (!testsupport::onA1280x800Screen()) GTEST_SKIP() << "on the 1280x800 screen of the shell_screens runs only";
        project = makeGeneratedProject("Road1", 12, 15);
    }

    // Each nested widget asks its parent for a new layout in a posted event
    // of its own: enough rounds for the deepest nesting.
    static void settle() {
        for (int i = 0; i < 12; ++i) QApplication::processEvents();
    }
    // Where a widget lies on the screen: "x,y wxh".
    static QString onScreen(const QWidget* w) {
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        return QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height());
    }
};

// Edit, then Cancel, each pressed as a user does: by its key (Alt+E with the
// chainage list holding the focus, as after a section is chosen; Esc in the
// grid), and by a click on the button, the body scrolled to bring it into
// view as a user scrolls to reach it. The grid stays where it was, and a
// click at the place a cell had lands on that cell.
TEST_F(FormInPlace, EditAndCancelLeaveTheGridUnderThePointer) {
    frmMain* m = openThroughChooser(project);
    ASSERT_NE(m, nullptr);
    m->show();
    edit::SectionEditor& ed = *m->editor;
    doubleClickEntry(m->lstChn, "00-060");
    ASSERT_EQ(ed.tpl.txtChn, "00-060");
    auto* body = m->findChild<QScrollArea*>("scrolledBody");
    ASSERT_NE(body, nullptr);
    testsupport::UserKeys keys(m);

    // A way of pressing a button: what the user does to reach it, then the press.
    struct Press {
        std::function<void()> reach, press;
    };
    // The buttons lie at the bottom right: where the controls scroll, the
    // user scrolls both ways to the end to reach them.
    const auto clicking = [&](QPushButton* const& button) {
        return Press{[&] {
                         for (QScrollBar* bar : {body->horizontalScrollBar(), body->verticalScrollBar()})
                             bar->setValue(bar->maximum());
                         settle();
                         ASSERT_EQ(QApplication::widgetAt(button->mapToGlobal(button->rect().center())), button)
                             << "the button is in view";
                     },
                     [&] { QTest::mouseClick(button, Qt::LeftButton); }};
    };
    const struct {
        const char* how;
        Press edit, cancel;
    } ways[] = {
        {"by the keys",
         {[] {}, [&] { keys.press(m->lstChn, Qt::Key_E, Qt::AltModifier); }},
         {[] {}, [&] { keys.press(ed.MSFG, Qt::Key_Escape); }}},
        {"by a click on the button", clicking(ed.cmdEdit), clicking(ed.cmdCancel)},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        m->lstChn->setFocus();
        for (const bool editing : {true, false}) {
            SCOPED_TRACE(editing ? "Edit" : "Cancel");
            const Press& button = editing ? way.edit : way.cancel;
            button.reach();
            settle();
            const QString grid = onScreen(ed.MSFG);
            // The second reading's ground level: its cell's middle on the screen.
            const QPoint cell = ed.MSFG->viewport()->mapToGlobal(ed.MSFG->cellRect(2, gc::Grl).center());
            ASSERT_EQ(QApplication::widgetAt(cell), ed.MSFG->viewport()) << "the cell is in view";
            button.press();
            settle();
            ASSERT_EQ(ed.EdtMode, editing);
            // Shift and Layer show in either mode, switched on in edit mode only.
            EXPECT_TRUE(ed.cmdShifting->isVisible() && ed.cmdLayer->isVisible());
            EXPECT_EQ(ed.cmdShifting->isEnabled(), editing);
            EXPECT_EQ(onScreen(ed.MSFG), grid);
            // A click where the cell was.
            ed.grid.setCurrent(1, gc::Offset);
            QWidget* under = QApplication::widgetAt(cell);
            ASSERT_NE(under, nullptr);
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(cell));
            EXPECT_EQ(std::make_pair(ed.grid.row(), ed.grid.col()), std::make_pair(2, int(gc::Grl)));
        }
    }
}

} // namespace
