// The level book's keys pressed as a user presses them: the book grid's typing,
// letter commands, Enter and function keys, F1's help page, the key buttons,
// and Esc, which closes only a book with nothing unsaved.
#include "levelbook/frmCP.h"
#include "levelbook/LevelBookWindows.h"
#include "levelbook/frmFB.h"
#include "levelbook/frmGrl.h"

#include "BookFixture.h"
#include "BookWindowFixture.h"

#include "platform/widgets/GridView.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/UserKeys.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace booktest;
using namespace levelbook;
using testsupport::UserKeys;

namespace {

class BookKeys : public BookWindowFixture {};

TEST_F(BookKeys, TheBookGridsKeys) {
    frmGrl& g = open();
    UserKeys keys(&g);
    QWidget* help = nullptr;
    hooks().openHelp = [&](QWidget* parent) { help = parent; };
    ui::GridView* grid = g.MSFG[0];
    ui::GridModel& b = g.books[0];

    // F1 shows the level book's help page over the book; the book is not changed.
    keys.press(grid, Qt::Key_F1);
    EXPECT_EQ(help, &g);
    EXPECT_FALSE(g.st.Chgd);

    // Typing appends to the cell; Backspace takes the last character off.
    keys.type(grid, "00-0200");
    keys.press(grid, Qt::Key_Backspace);
    EXPECT_EQ(b.text(1, Chn), "00-020");
    EXPECT_TRUE(g.st.Chgd);
    // Enter on a chainage goes to the starting side's offset ("Left").
    keys.press(grid, Qt::Key_Return);
    EXPECT_EQ(b.col(), Left);
    // "r" moves a typed offset to the right side; "l" back to the left.
    keys.type(grid, "2.5r");
    EXPECT_EQ(b.text(1, Right), "2.5");
    EXPECT_EQ(b.col(), Right);
    keys.type(grid, "l");
    EXPECT_EQ(b.text(1, Left), "2.5");
    EXPECT_EQ(b.col(), Left);
    // "t" writes TBM in the remark and leaves the cell where it is.
    keys.type(grid, "t");
    EXPECT_EQ(b.text(1, Remark), "TBM");
    EXPECT_EQ(b.col(), Left);
    // "p" makes the line a change point and goes to its F.S.
    keys.type(grid, "p");
    EXPECT_EQ(b.text(1, Chn), "CP");
    EXPECT_EQ(b.col(), FS);

    // Delete empties the cell; F12 steps the font.
    b.setText(1, FS, "1.5");
    keys.press(grid, Qt::Key_Delete);
    EXPECT_EQ(b.text(1, FS), "");
    keys.press(grid, Qt::Key_F12);
    EXPECT_FLOAT_EQ(b.fontSize(), 9.75f);
    // F2 asks for the cell's new value.
    dialogs().expectInput("Enter New Value ", "1.25");
    keys.press(grid, Qt::Key_F2);
    EXPECT_EQ(b.text(1, FS), "1.25");

    // Esc in the book does nothing: the line stays, the window stays open.
    keys.press(grid, Qt::Key_Escape);
    EXPECT_EQ(b.text(1, FS), "1.25");
    EXPECT_TRUE(g.isVisible());
}

TEST_F(BookKeys, KeyButtonsEnterAndEsc) {
    frmGrl& g = open();
    UserKeys keys(&g);
    ui::GridModel& b = g.books[0];

    // The key buttons send their letters to the book in front.
    b.setCurrent(1, IS);
    keys.press(g.cmdP, Qt::Key_Space);
    EXPECT_EQ(b.text(1, Chn), "CP");
    EXPECT_FALSE(g.st.Chgd);   // a command letter changes no reading
    keys.type(g.MSFG[0], "1.5");
    EXPECT_EQ(b.text(1, FS), "1.5");
    // Enter on a button or in a settings box presses nothing: no line saved, the window open.
    for (QWidget* control : std::initializer_list<QWidget*>{g.cmdSave, g.cmdCal, g.cmdUpdate[1], g.cboSide}) {
        SCOPED_TRACE(control->objectName().toStdString());
        if (control == g.cboSide) keys.press(g.cmdList, Qt::Key_Space);   // the settings frame, which holds the box
        keys.press(control, Qt::Key_Return);
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(testsupport::rowCount(db(), "Grl"), 0);
    }
    keys.press(g.cmdOK, Qt::Key_Space);   // the settings frame closed

    // Esc with lines not saved asks first; Cancel keeps the window open.
    dialogs().expectMessage("Do you want to Save the changes you made to this file", ui::Answer::Cancel);
    keys.press(g.cmdSave, Qt::Key_Escape);
    EXPECT_TRUE(g.isVisible());
    // Saved, Esc closes at once.
    keys.press(g.cmdSave, Qt::Key_Space);
    EXPECT_FALSE(g.st.Chgd);
    keys.press(g.cmdCal, Qt::Key_Escape);
    EXPECT_FALSE(g.isVisible());
}

} // namespace

namespace {

// From the book's "CP" to its change-point list: Enter in the list jumps
// nowhere, Esc closes it; the field book review closes on Esc too.
TEST_F(BookKeys, ChangePointListAndReviewCloseOnEsc) {
    frmGrl& g = open();
    g.books[0] = book({{"00-000", "", "0", "", "1.5", "", "", "", "100", "BM"},
                     {"CP", "", "", "", "1.3", "", "1.1", "", "100.4"},
                     {"00-020", "", "0", "", "", "1.0"}});
    UserKeys keys(&g);
    bool listShown = false;
    dialogs().expectModal("frmCP", [&](QWidget& window) {
        auto& cp = static_cast<frmCP&>(window);
        UserKeys listKeys(&cp);
        listShown = true;
        cp.list.setCurrent(2, Chn);
        listKeys.press(cp.MSFG, Qt::Key_Return);
        EXPECT_TRUE(cp.isVisible());
        EXPECT_FALSE(cp.jumpRow.has_value());
        listKeys.type(cp.MSFG, "t");   // the list's own keys still work
        EXPECT_EQ(cp.list.text(2, Remark), "TBM");
        listKeys.press(cp.MSFG, Qt::Key_Escape);
        EXPECT_FALSE(cp.isVisible());
        return 0;
    });
    keys.press(g.cmdCP, Qt::Key_Space);
    EXPECT_TRUE(listShown);
    EXPECT_EQ(g.books[0].text(2, Remark), "");   // the book is not changed by the list

    dialogs().expectModal("frmFB", [&](QWidget& window) {
        auto& fb = static_cast<frmFB&>(window);
        UserKeys fbKeys(&fb);
        fbKeys.press(fb.MSFG, Qt::Key_F12);
        EXPECT_FLOAT_EQ(fb.grid.fontSize(), 9.75f);
        fbKeys.press(fb.MSFG, Qt::Key_Escape);
        EXPECT_FALSE(fb.isVisible());
        return 0;
    });
    openFieldBookReview(nullptr, db(), folder);
}

} // namespace
