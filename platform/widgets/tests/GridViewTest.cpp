/*
 * Tests GridView, the widget that draws a GridModel, keeps its column widths, scroll range and
 * visibility in step with the model, and turns keys and mouse input into model moves and handler
 * calls. The fixture builds one window holding a 10-column, 5-row grid whose last three columns
 * are 2 twips wide and so hidden. Most tests drive the view through sendKey, typeText or synthetic
 * Qt events and read the result back from the model or from a grabbed image. The fixture's
 * scripted dialogs let the error test catch the message the view shows. The lifetime tests build
 * their own models and views to check what happens when either side is destroyed while they are
 * still linked.
 */
#include "platform/widgets/GridView.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using ui::GridModel;
using ui::GridView;
namespace key = ui::key;

namespace {

// A window holding a grid laid out like the section grid: 10 columns, the last
// three 2 twips wide.
class GridViewTest : public testsupport::ScriptedDialogsFixture {
protected:
    // The base SetUp runs first so the scripted dialogs are in place before any widget exists.
    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(900, 400);
        // The layout makes the view fill the window, so later window resizes change the viewport
        // width that the stretch test measures.
        auto* layout = new QVBoxLayout(window.get());
        view = new GridView(window.get());
        layout->addWidget(view);
        GridModel& g = view->model();
        g.setCols(10);
        g.setRows(5);
        // Widths are in twips; the three 2-twip columns come out 0 pixels wide and so are hidden.
        const int widths[] = {700, 900, 990, 990, 900, 900, 970, 2, 2, 2};
        for (int c = 0; c < 10; ++c) g.setColWidth(c, widths[c]);
        window->show();
        // Lets the show and layout happen, so viewport sizes are real before any test reads them.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window owns the view, so resetting it destroys the view before the base fixture is
        // torn down.
        window.reset();
        ScriptedDialogsFixture::TearDown();
    }
    // Grabs only the viewport, so pixel coordinates match the viewport coordinates cellRect
    // returns.
    QImage snapshot() { return view->viewport()->grab().toImage(); }
    // Colour at a cell's centre, shifted dx pixels sideways; each call takes a fresh snapshot, so
    // it sees the latest paint.
    QColor pixel(int row, int col, int dx = 0) {
        const QRect r = view->cellRect(row, col);
        return snapshot().pixelColor(r.center() + QPoint(dx, 0));
    }

    std::unique_ptr<QWidget> window;
    GridView* view = nullptr;
};

} // namespace

TEST_F(GridViewTest, ColumnWidthsInTwipsAndHiddenColumns) {
    // The test expects about 15 twips to a pixel, rounded: 700 twips gives 47 pixels, 900 gives
    // 60, 15 gives 1, and 2 gives 0, which hides the column.
    EXPECT_EQ(view->colWidthPixels(0), 47);
    EXPECT_EQ(view->colWidthPixels(1), 60);
    EXPECT_EQ(view->colWidthPixels(7), 0);
    EXPECT_TRUE(view->cellRect(1, 7).isEmpty());
    // A negative width stands for the default column width, which the test expects to be 64
    // pixels.
    EXPECT_EQ(GridView::twipsToColumnPixels(-1), 64);
    EXPECT_EQ(GridView::twipsToColumnPixels(2), 0);
    EXPECT_EQ(GridView::twipsToColumnPixels(15), 1);
    // F2 widens the remark column: the view follows the model.
    view->model().setColWidth(7, 300);
    // 300 twips at 15 to a pixel gives 20 pixels, so the column shows again.
    EXPECT_EQ(view->colWidthPixels(7), 20);
    EXPECT_FALSE(view->cellRect(1, 7).isEmpty());
    // The font-size cycle of the section grid: rows grow with the font.
    view->model().setFontSize(8.25f);
    const int small = view->rowHeightPixels();
    view->model().setFontSize(12);
    EXPECT_GT(view->rowHeightPixels(), small);
    EXPECT_FLOAT_EQ(float(view->gridFont().pointSizeF()), 12.0f);
}

// Stretched, the shown columns share the view's width by their own widths;
// hidden columns stay hidden, and the cells under the mouse follow.
TEST_F(GridViewTest, StretchedColumnsFillTheView) {
    // Sum of every column's pixel width; hidden columns add 0.
    auto total = [&] {
        int sum = 0;
        for (int c = 0; c < 10; ++c) sum += view->colWidthPixels(c);
        return sum;
    };
    const int natural = total();
    // The stretch checks mean something only when the viewport is wider than the columns' natural
    // total.
    ASSERT_GT(view->viewport()->width(), natural);
    const QSize hint = view->sizeHint();
    view->setStretchColumns(true);
    EXPECT_EQ(total(), view->viewport()->width());
    EXPECT_EQ(view->colWidthPixels(7), 0);
    // Stretching keeps the columns' proportions: 900 to 700 is about 1.29, with a small tolerance
    // for rounding.
    EXPECT_NEAR(double(view->colWidthPixels(1)) / view->colWidthPixels(0), 900.0 / 700.0, 0.05);
    EXPECT_EQ(view->sizeHint(), hint);   // the hint stays the columns' own width
    const QRect last = view->cellRect(2, 6);
    // Hit-testing uses the stretched geometry, and the last shown column ends exactly at the
    // viewport's right edge.
    EXPECT_EQ(view->cellAt(last.center()), std::make_pair(2, 6));
    EXPECT_EQ(last.right() + 1, view->viewport()->width());

    window->resize(1200, 400);
    QApplication::processEvents();
    EXPECT_EQ(total(), view->viewport()->width());
    // Column 7 was 0 pixels wide; at 900 twips it now takes a share of the width, more than its
    // natural 60 pixels.
    view->model().setColWidth(7, 900);   // a column shown later takes its share
    EXPECT_EQ(total(), view->viewport()->width());
    EXPECT_GT(view->colWidthPixels(7), 60);

    // Narrower than the columns: their own widths and a scroll bar.
    window->resize(300, 400);
    QApplication::processEvents();
    // Below the natural total, stretching gives way: column 1 keeps its 60 pixels and a horizontal
    // scroll bar covers the rest.
    EXPECT_EQ(view->colWidthPixels(1), 60);
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
    // With stretching off, a wide window leaves the natural widths unchanged.
    view->setStretchColumns(false);
    window->resize(1200, 400);
    QApplication::processEvents();
    EXPECT_EQ(view->colWidthPixels(1), 60);
}

TEST_F(GridViewTest, ArrowsMoveTheCurrentCellIntoHiddenColumnsButNotIntoFixedOnes) {
    GridModel& g = view->model();
    // Row 0 and column 0 are fixed and never become current, while the hidden columns 7 to 9 can
    // still be entered.
    g.setCurrent(1, 6);
    view->sendKey(key::Right);
    EXPECT_EQ(g.col(), 7);
    // Right stops at the last column: three presses from column 7 end at 9.
    view->sendKey(key::Right);
    view->sendKey(key::Right);
    view->sendKey(key::Right);
    EXPECT_EQ(g.col(), 9);
    // Home goes to the first column that is not fixed, column 1.
    view->sendKey(key::Home);
    EXPECT_EQ(g.col(), 1);
    view->sendKey(key::Left);
    EXPECT_EQ(g.col(), 1);
    view->sendKey(key::Up);
    EXPECT_EQ(g.row(), 1);
    view->sendKey(key::Down);
    // With Shift held, the current row stays at 2 and only the selection end moves, to row 3.
    view->sendKey(key::Down, key::ShiftMask);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.rowSel(), 3);
    // Ctrl+End goes to the last row and column and collapses the selection onto the new cell.
    view->sendKey(key::End, key::CtrlMask);
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), 9);
    EXPECT_EQ(g.rowSel(), 4);
}

TEST_F(GridViewTest, KeysReachTheHandlersInTheLegacyOrder) {
    std::vector<std::string> seen;
    // Records each KeyDown as code/shift and each KeyPress as its character code, so the test can
    // compare how the two interleave.
    view->onKeyDown = [&](int& code, int shift) { seen.push_back("down " + std::to_string(code) + "/" + std::to_string(shift)); };
    view->onKeyPress = [&](int& ascii) { seen.push_back("press " + std::to_string(ascii)); };
    // Each typed character gives a KeyDown and then a KeyPress; the carriage return arrives as 13
    // in both.
    view->typeText(QStringLiteral("5w.\r"));
    view->sendKey('C', key::CtrlMask);
    view->sendKey(key::F12);
    view->sendKey(key::Delete);
    // Ctrl+C arrives with shift 2 and the character 3 as its press; F12 and Delete give a KeyDown
    // but no KeyPress.
    const std::vector<std::string> want = {"down 53/0", "press 53", "down 87/0", "press 119", "down 190/0", "press 46",
                                           "down 13/0", "press 13",  "down 67/2", "press 3",   "down 123/0", "down 46/0"};
    EXPECT_EQ(seen, want);
    // The grid itself never writes a character into a cell.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(view->model().text(1, c), QString());
}

TEST_F(GridViewTest, AKeyTheGridWantsWinsOverTheWindowsShortcuts) {
    // Before a window's shortcut fires, the focused widget is asked with a
    // shortcut-override event: accepting it keeps the key for the grid.
    bool wanted = true;
    std::vector<int> asked;
    view->wantsKey = [&](int code, int shift) {
        // Records code times ten plus shift, so 270 is code 27 with no shift.
        asked.push_back(code * 10 + shift);
        return code == key::Escape && wanted;
    };
    auto overridden = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::ShortcutOverride, k, m);
        // The event starts out ignored, so isAccepted reports only what the view decided.
        e.ignore();
        QApplication::sendEvent(view, &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(overridden(Qt::Key_Escape));
    EXPECT_FALSE(overridden(Qt::Key_F9));
    wanted = false;
    EXPECT_FALSE(overridden(Qt::Key_Escape));
    // The handler is asked on every override, even for keys it then declines: F9 shows as 1200.
    EXPECT_EQ(asked, (std::vector<int>{270, 1200, 270}));
}

TEST_F(GridViewTest, AKeyDownHandlerThatClearsTheCodeKeepsTheCellWhereItIs) {
    GridModel& g = view->model();
    g.setCurrent(1, 2);
    // Setting the code to 0 cancels the key's built-in move.
    view->onKeyDown = [](int& code, int) {
        if (code == key::Down) code = 0;
    };
    view->sendKey(key::Down);
    EXPECT_EQ(g.row(), 1);
    // Other keys are left alone, so Right still moves the cell.
    view->sendKey(key::Right);
    EXPECT_EQ(g.col(), 3);
}

TEST_F(GridViewTest, CellEventsFollowTheModelWhetherCodeOrKeysMoveIt) {
    GridModel& g = view->model();
    g.setCurrent(1, 1);
    std::vector<std::string> seen;
    view->onLeaveCell = [&](int r, int c) { seen.push_back("leave " + std::to_string(r) + "," + std::to_string(c)); };
    view->onRowColChange = [&] { seen.push_back("rowcol " + std::to_string(g.row()) + "," + std::to_string(g.col())); };
    view->onEnterCell = [&] { seen.push_back("enter"); };
    view->onSelChange = [&] { seen.push_back("sel"); };
    // A move to another cell fires, in order: leave with the old cell, the row/col change with the
    // new one, enter, and then the selection change.
    g.setCurrent(2, 3);
    // Shift+Down only extends the selection, so it fires just the selection event.
    view->sendKey(key::Down, key::ShiftMask);
    g.setCurrent(3, 3);  // same cell: only the selection collapses
    const std::vector<std::string> want = {"leave 1,1", "rowcol 2,3", "enter", "sel", "sel", "leave 2,3", "rowcol 3,3", "enter", "sel"};
    EXPECT_EQ(seen, want);
}

TEST_F(GridViewTest, PostedKeyRunsAfterTheCurrentHandler) {
    GridModel& g = view->model();
    g.setCurrent(1, 1);
    // The handler grows the grid and posts Down; the post is queued, so the row must not change
    // while the handler is still running.
    view->onKeyPress = [&](int& ascii) {
        if (ascii == 13) {
            g.setRows(g.rows() + 1);
            view->postKey(key::Down);
            EXPECT_EQ(g.row(), 1);
        }
    };
    view->sendKey(key::Return);
    EXPECT_EQ(g.row(), 1);
    // Delivering the posted events runs the Down, after the handler has added the row it moves
    // into.
    QCoreApplication::sendPostedEvents(view);
    EXPECT_EQ(g.row(), 2);
}

TEST_F(GridViewTest, DownOnTheLastRowBringsItIntoView) {
    GridModel& g = view->model();
    g.setRows(2000);
    g.setCurrent(1500, 2);  // code moves the cell without scrolling
    // Moving the cell from code leaves the top row at the first scrollable row.
    EXPECT_EQ(view->topRow(), 1);
    view->sendKey(key::Down);
    EXPECT_EQ(g.row(), 1501);
    // A keyboard move scrolls so that the new row lies between topRow and the last visible row.
    EXPECT_LE(view->topRow(), 1501);
    EXPECT_GT(view->topRow() + view->visibleRows(), 1501);
    g.setCurrent(1999, 2);
    view->sendKey(key::Down);
    // Down on the last row keeps the cell there and scrolls that row to the bottom of the view.
    EXPECT_EQ(g.row(), 1999);
    EXPECT_EQ(view->topRow() + view->visibleRows() - 1, 1999);
}

TEST_F(GridViewTest, DrawsCellColoursAndSpans) {
    GridModel& g = view->model();
    g.setBackColour(1, 2, 13158650);
    g.setText(2, 2, QStringLiteral("abc"));
    // Lets the repaint happen before any pixel is read.
    QApplication::processEvents();
    EXPECT_EQ(pixel(1, 2), QColor(250, 200, 200));
    EXPECT_EQ(pixel(1, 3), QColor(255, 255, 255));

    // Two equal header texts in a merging row draw as one cell: no grid line
    // between them.
    g.setText(0, 2, QStringLiteral("Carriage"));
    g.setText(0, 3, QStringLiteral("Carriage"));
    g.setBackColour(0, 2, vb::RGB(0, 0, 255));
    const QRect a = view->cellRect(0, 2);
    // A point on the last pixel column of cell (0,2), where the boundary with column 3 is drawn.
    const QPoint boundary(a.right(), a.top() + 2);
    auto at = [&](QPoint p) { return snapshot().pixelColor(p); };
    QColor before = at(boundary);
    // While the cells are not merged, the boundary pixel is not the cell's blue.
    EXPECT_NE(before, QColor(0, 0, 255));
    g.setMergeCells(GridModel::Merge::Free);
    g.setMergeRow(0, true);
    // With free merging on and row 0 marked to merge, the two equal texts draw as one cell in the
    // first cell's blue, across the boundary and into column 3.
    EXPECT_EQ(at(boundary), QColor(0, 0, 255));
    EXPECT_EQ(at(view->cellRect(0, 3).center() + QPoint(0, -4)), QColor(0, 0, 255));
}

TEST_F(GridViewTest, HidingTheModelHidesTheViewAndShowsItAgain) {
    GridModel& g = view->model();
    // Hiding the model hides the view; changes made while it is hidden are still taken in.
    g.setVisible(false);
    EXPECT_TRUE(view->isHidden());
    for (int r = 1; r < 5; ++r) g.setText(r, 1, QString::number(r));
    g.setRows(40);
    g.setVisible(true);
    EXPECT_TRUE(view->isVisible());
    // Row 0 is fixed, so 39 rows scroll, and the bar's maximum is 39 less the rows that fit.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 39 - view->visibleRows());
    // A view someone else hid stays hidden.
    view->hide();
    g.setVisible(false);
    g.setVisible(true);
    // The view shows itself again only if the model was what hid it.
    EXPECT_TRUE(view->isHidden());
}

TEST_F(GridViewTest, MouseSelectsAndClicks) {
    GridModel& g = view->model();
    int clicks = 0, doubles = 0, ups = 0, lastButton = 0;
    view->onClick = [&] { ++clicks; };
    view->onDblClick = [&] { ++doubles; };
    // Counts releases of any button and keeps the number of the last button.
    view->onMouseUp = [&](int button, int, float, float) { ++ups; lastButton = button; };
    const QPointF p = view->cellRect(3, 2).center();
    auto send = [&](QEvent::Type t, Qt::MouseButton b, QPointF at) {
        // A release carries no held buttons, as Qt sends it; a press or move carries the given
        // button.
        QMouseEvent e(t, at, view->viewport()->mapToGlobal(at), b, t == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &e);
    };
    // A left press makes the cell under it current and sets mouseRow.
    send(QEvent::MouseButtonPress, Qt::LeftButton, p);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(view->mouseRow(), 3);
    // Dragging with the left button extends the selection to the cell under the mouse.
    send(QEvent::MouseMove, Qt::LeftButton, view->cellRect(4, 4).center());
    EXPECT_EQ(g.rowSel(), 4);
    EXPECT_EQ(g.colSel(), 4);
    // The release ends a press that started in another cell, yet it still counts as one click.
    send(QEvent::MouseButtonRelease, Qt::LeftButton, view->cellRect(4, 4).center());
    EXPECT_EQ(clicks, 1);
    // A double click fires DblClick, and its release adds no Click.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, p);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, p);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks, 1);
    // The right button moves nothing and is not a click; the fixed column is not entered.
    send(QEvent::MouseButtonPress, Qt::RightButton, view->cellRect(2, 1).center());
    send(QEvent::MouseButtonRelease, Qt::RightButton, view->cellRect(2, 1).center());
    // The right button is numbered 2 in the handler's arguments.
    EXPECT_EQ(lastButton, 2);
    EXPECT_EQ(g.row(), 3);
    // A press in fixed column 0 leaves the current column at 2, but mouseCol still reports where
    // the mouse is.
    send(QEvent::MouseButtonPress, Qt::LeftButton, view->cellRect(2, 0).center());
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(view->mouseCol(), 0);
    // Three releases were sent, one for each button-up; the last press has none.
    EXPECT_EQ(ups, 3);
}

TEST_F(GridViewTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    // The handler raises a vb error; the view shows its message, and sendKey returns normally.
    view->onKeyPress = [](int&) { vb::raise(vb::err::DivisionByZero); };
    dialogs().expectMessage(QStringLiteral("Division by zero"));
    view->sendKey('E');
    EXPECT_EQ(dialogs().lastMessage(), QStringLiteral("Division by zero"));
}

TEST(GridViewLarge, AMillionRowsCostNoMoreToShowThanAFew) {
    // 1,000,001 rows make the last row index 1,000,000; every 997th row gets a text.
    GridModel g(1000001, 12);
    for (int r = 1; r < g.rows(); r += 997) g.setText(r, 3, QString::number(r));
    QWidget w;
    w.resize(800, 500);
    auto* v = new GridView(g, &w);
    v->resize(800, 500);
    w.show();
    // Ctrl+End reaches row 1,000,000 and scrolls it to the bottom of the view.
    v->sendKey(key::End, key::CtrlMask);
    EXPECT_EQ(g.row(), 1000000);
    EXPECT_EQ(v->topRow() + v->visibleRows() - 1, 1000000);
    const QImage img = v->viewport()->grab().toImage();
    EXPECT_FALSE(img.isNull());
    // Hit-testing still maps the centre of a cell near the end back to that cell.
    EXPECT_EQ(v->cellAt(v->cellRect(999999, 3).center()), std::make_pair(999999, 3));
}

TEST(GridViewLifetime, AHandlerMayCloseTheWindowHoldingTheGrids) {
    GridModel g(5, 3);
    auto window = std::make_unique<QWidget>();
    auto* a = new GridView(g, window.get());
    new GridView(g, window.get());  // a second view on the same model
    // The handler destroys the window, and with it both views, while the model is still notifying
    // them.
    a->onEnterCell = [&] { window.reset(); };
    g.setCurrent(2, 2);  // both views go while the model is telling them
    g.setCurrent(3, 2);
    // The model must go on working once its views are gone.
    g.setText(3, 2, QStringLiteral("still works"));
    EXPECT_EQ(g.row(), 3);
}

TEST(GridViewLifetime, AViewThatOutlivesItsModelLetsGoOfIt) {
    auto model = std::make_unique<ui::GridModel>(3, 3);
    ui::GridView view(*model);
    view.resize(200, 100);
    // Frees the model while the view still refers to it.
    model.reset();
    // Painting and destroying the view must not touch the freed model.
    (void)view.grab();
    // The view then answers from a model of its own, which the test expects to hold 2 rows.
    EXPECT_EQ(view.model().rows(), 2);
}
