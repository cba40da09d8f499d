// The drawing window serving picks: points, entities and selections picked
// with the mouse, and cancelling with Esc.
#include "platform/cad/Application.h"
#include "platform/cadview/DrawingWindow.h"
#include "platform/cadview/ViewPickService.h"
#include "tests/support/ScriptedDialogsFixture.h"
#include "tests/support/UserKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace cad;

namespace {

// Sends the press and then the release straight to the widget with sendEvent, so the view has
// handled the whole click before this returns; the press names the button as held and the release
// names none.
void click(QWidget& w, QPointF pos, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, pos, w.mapToGlobal(pos), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, w.mapToGlobal(pos), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &release);
}

// Only a key press is sent, with no release; the view is expected to act on the press alone.
void key(QWidget& w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
}

// The fixture holds a polyline from (0,0) to (100,0) to (100,50), a circle of radius 5 around
// (50,25), and a line along y = 25 on a layer that is switched off.
class DrawingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc_.ModelSpace().AddLightWeightPolyline({0, 0, 100, 0, 100, 50});
        doc_.ModelSpace().AddCircle({50, 25, 0}, 5);
        Layer* hidden = doc_.Layers().Add("Hidden");
        hidden->setLayerOn(false);
        // The hidden layer is made active before AddLine so that the line added next lands on it;
        // the later tests rely on that line being invisible to picks.
        doc_.setActiveLayer(hidden);
        doc_.ModelSpace().AddLine({0, 25, 0}, {100, 25, 0});
        view_.resize(800, 600);
        view_.setDocument(&doc_);
        // zoomExtents runs after both the resize and setDocument, so the scale fits the whole
        // drawing into the 800 by 600 view.
        view_.zoomExtents();
    }
    Document doc_;
    DrawingView view_;
};

} // namespace

// Drawing to screen and back must give the same point to within 1e-9, so the two mappings are
// exact inverses.
TEST_F(DrawingViewTest, ScreenAndDrawingPositionsAgree) {
    const QPointF s = view_.toScreen(100, 50);
    const Point3 w = view_.toWorld(s);
    EXPECT_NEAR(w.x, 100, 1e-9);
    EXPECT_NEAR(w.y, 50, 1e-9);
    // Y runs up on the drawing and down on the screen.
    EXPECT_LT(view_.toScreen(0, 50).y(), view_.toScreen(0, 0).y());
    EXPECT_GT(view_.scale(), 0);
}

// A point is accepted to within half a drawing unit, which allows for the click being rounded to a
// pixel; one pick ends point mode and sets the mode back to None.
TEST_F(DrawingViewTest, PicksAPointAndAnEntity) {
    Point3 picked{-1, -1, -1};
    QObject::connect(&view_, &DrawingView::pointPicked, [&](Point3 p) { picked = p; });
    view_.beginPick(DrawingView::Mode::Point, "Pick");
    click(view_, view_.toScreen(30, 40));
    EXPECT_NEAR(picked.x, 30, 0.5);
    EXPECT_NEAR(picked.y, 40, 0.5);
    EXPECT_EQ(view_.mode(), DrawingView::Mode::None);

    Entity* entity = nullptr;
    QObject::connect(&view_, &DrawingView::entityPicked, [&](Entity* e, Point3) { entity = e; });
    view_.beginPick(DrawingView::Mode::Entity, "Select");
    // At (40,25) the circle is out of reach, since it spans x 45 to 55; only the line on the
    // switched-off layer lies there, and it cannot be picked.
    click(view_, view_.toScreen(40, 25)); // only the line of the layer switched off is there
    EXPECT_EQ(entity, nullptr);
    // (100,30) lies on the leg from (100,0) to (100,50).
    click(view_, view_.toScreen(100, 30)); // on the polyline's second leg
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->ObjectName(), "AcDbPolyline");
}

// Clicking an entity that is already selected takes it out again, so after three clicks only the
// polyline is left; Return ends the selection.
TEST_F(DrawingViewTest, SelectionEndsWithEnterAndEscCancels) {
    bool finished = false, cancelled = false;
    QObject::connect(&view_, &DrawingView::selectionFinished, [&] { finished = true; });
    QObject::connect(&view_, &DrawingView::pickCancelled, [&] { cancelled = true; });
    view_.beginPick(DrawingView::Mode::Selection, "Select objects:");
    // (55,25) is the circle's rightmost point, at 50 + 5.
    click(view_, view_.toScreen(55, 25)); // the circle
    click(view_, view_.toScreen(50, 0));  // the polyline
    click(view_, view_.toScreen(55, 25)); // the circle again: taken out
    key(view_, Qt::Key_Return);
    EXPECT_TRUE(finished);
    ASSERT_EQ(view_.selection().size(), 1);
    EXPECT_EQ(view_.selection().front()->kind(), EntityKind::LWPolyline);
    // A new point pick is started here so that Esc has a pick to cancel, which emits
    // pickCancelled.
    view_.beginPick(DrawingView::Mode::Point, "Pick");
    key(view_, Qt::Key_Escape);
    EXPECT_TRUE(cancelled);
}

// Each service call runs the event loop until the pick ends; a zero-delay timer therefore fires
// inside that loop, once the pick is already waiting. Esc gives an empty point, and closing the
// window gives an empty selection.
TEST(ViewPickService, WaitsForTheUserInTheDrawingWindow) {
    Document doc;
    doc.ModelSpace().AddLightWeightPolyline({0, 0, 10, 0});
    ViewPickService service;
    DrawingView& view = DrawingWindow::shared().view();
    // The resize and zoomExtents happen inside the timer because the service hands the document to
    // the shared view only when the pick begins.
    QTimer::singleShot(0, [&] {
        view.resize(400, 300);
        view.zoomExtents();
        click(view, view.toScreen(5, 0));
    });
    const auto pick = service.pickEntity(doc, "Select the polyline");
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->entity->kind(), EntityKind::LWPolyline);
    QTimer::singleShot(0, [&] { key(view, Qt::Key_Escape); });
    EXPECT_FALSE(service.pickPoint(doc, "Pick a point", std::nullopt).has_value());
    QTimer::singleShot(0, [&] { DrawingWindow::shared().close(); });
    EXPECT_FALSE(service.pickSelection(doc, "Select objects:").has_value());
}

// While the pick waits, the drawing window must be the modal widget so that it can take input
// despite the modal dialog; afterwards the dialog is modal again and the window is back to
// NonModal.
TEST(ViewPickService, APickFromAModalWindowTakesInputInTheDrawing) {
    Document doc;
    doc.ModelSpace().AddLightWeightPolyline({0, 0, 10, 0});
    QWidget dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    DrawingWindow& window = DrawingWindow::shared();
    DrawingView& view = window.view();
    QWidget* modalDuringPick = nullptr;
    QTimer::singleShot(0, [&] {
        modalDuringPick = QApplication::activeModalWidget();
        view.resize(400, 300);
        view.zoomExtents();
        click(view, view.toScreen(5, 0));
    });
    ViewPickService service;
    EXPECT_TRUE(service.pickPoint(doc, "Pick a point", std::nullopt).has_value());
    EXPECT_EQ(modalDuringPick, &window);          // the drawing window was in front and took the click
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);   // and the asking window is modal again
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
    dialog.close();
}

// Esc in the drawing window cancels a pick that waits there and leaves the
// window open; with no pick it closes the window, as its Close button does.
TEST(DrawingWindowKeys, EscCancelsAPickFirstThenClosesTheWindow) {
    // The first Esc arrives during a pick and only cancels it, leaving the window open. The second
    // Esc comes with no pick waiting and hides the window, just as the cmdClose button does after
    // showShared.
    Document doc;
    doc.ModelSpace().AddLightWeightPolyline({0, 0, 10, 0});
    DrawingWindow& window = DrawingWindow::shared();
    ViewPickService service;
    bool visibleAfterCancel = false;
    QTimer::singleShot(0, [&] {
        testsupport::UserKeys keys(&window);
        keys.press(&window.view(), Qt::Key_Escape);
        visibleAfterCancel = window.isVisible();
    });
    EXPECT_FALSE(service.pickPoint(doc, "Pick a point", std::nullopt).has_value());
    EXPECT_TRUE(visibleAfterCancel);
    ASSERT_TRUE(window.isVisible());
    testsupport::UserKeys keys(&window);
    keys.press(&window.view(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());

    auto* close = window.findChild<QToolButton*>("cmdClose");
    ASSERT_NE(close, nullptr);
    DrawingWindow::showShared();
    close->click();
    EXPECT_FALSE(window.isVisible());
}

// Drawings not saved are asked about one by one: Yes saves (a drawing without
// a file is given one), No closes the drawing with its changes, Cancel stops.
TEST(DrawingWindowKeys, DrawingsNotSavedAreSavedDiscardedOrKept) {
    // The scripted answers go in order: Cancel stops at once and keeps all three drawings. Then No
    // closes LRod.dxf without saving its line, so the file still holds 0 entities. Yes on the
    // unnamed drawing asks for a file, Survey.dxf, and writes its circle there. The third drawing
    // has no changes and is never asked about.
    testsupport::ScopedDialogs dialogs;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Documents& docs = Application::instance().Documents();
    docs.CloseAll();
    Document* named = docs.Add();
    named->SaveAs(dir.filePath("LRod.dxf"));
    named->ModelSpace().AddLine({0, 0, 0}, {10, 0, 0});
    Document* unnamed = docs.Add();   // a drawing made in the program, without a file
    unnamed->ModelSpace().AddCircle({0, 0, 0}, 2);
    docs.Add();                       // saved: not asked about
    const QString about = "has changes that are not saved.\n\nYes: save them\nNo: discard them\nCancel: go back";

    dialogs->expectMessage("The drawing LRod.dxf " + about, ui::Answer::Cancel);
    EXPECT_FALSE(DrawingWindow::askAboutUnsavedDrawings());
    EXPECT_EQ(docs.Count(), 3);

    dialogs->expectMessage("The drawing LRod.dxf " + about, ui::Answer::No);
    dialogs->expectMessage("The drawing Drawing2.dxf " + about, ui::Answer::Yes);
    dialogs->expectSaveFile(dir.filePath("Survey.dxf"));
    EXPECT_TRUE(DrawingWindow::askAboutUnsavedDrawings());
    EXPECT_EQ(docs.Count(), 2);
    EXPECT_EQ(docs.find(dir.filePath("LRod.dxf")), nullptr);
    EXPECT_EQ(Document::open(dir.filePath("LRod.dxf"))->ModelSpace().Count(), 0);
    EXPECT_TRUE(unnamed->Saved());
    EXPECT_EQ(Document::open(dir.filePath("Survey.dxf"))->ModelSpace().Count(), 1);
    // With no unsaved drawing left, no dialog is expected and the call returns true.
    EXPECT_TRUE(DrawingWindow::askAboutUnsavedDrawings());   // nothing left to ask about
    docs.CloseAll();
}

// Destroying the document clears the view's pointer to it, so the view never refers to a deleted
// document.
TEST(ViewPickService, AClosedDrawingLeavesTheWindow) {
    auto doc = std::make_unique<Document>();
    DrawingView view;
    view.setDocument(doc.get());
    doc.reset();
    EXPECT_EQ(view.document(), nullptr);
}

// An array of 3 columns spaced 10 apart places copies of the 4-unit bar at x 0 to 4, 10 to 14 and
// 20 to 24. The samples at x 2, 12 and 22 must therefore be drawn, while x 7 falls in a gap.
TEST(DrawingViewBlocks, EachCopyOfAGridIsDrawnAndASelfInsertionEnds) {
    Document doc;
    Block* bar = doc.Blocks().Add({0, 0, 0}, "Bar");
    bar->AddLine({0, 0, 0}, {4, 0, 0});
    doc.ModelSpace().InsertBlock({0, 0, 0}, "Bar", 1, 1, 1, 0)->setArray(3, 1, 10, 0);
    // A block that inserts itself stops at the nesting depth.
    Block* loop = doc.Blocks().Add({0, 0, 0}, "Loop");
    loop->AddCircle({0, 0, 0}, 1);
    // Each level of this self-insertion is scaled by 0.99; drawing it ends only because the view
    // stops at its nesting depth.
    loop->InsertBlock({0, 0, 0}, "Loop", 0.99, 0.99, 1, 0);
    doc.ModelSpace().InsertBlock({12, -20, 0}, "Loop", 1, 1, 1, 0);
    DrawingView view;
    view.resize(600, 600);
    view.setDocument(&doc);
    view.zoomExtents();
    const QImage image = view.grab().toImage();
    // The reference background colour is sampled at (7,-10), a point that no bar and no Loop
    // circle around (12,-20) covers.
    const QColor blank = image.pixelColor(view.toScreen(7, -10).toPoint());
    for (double x : {2.0, 12.0, 22.0})
        EXPECT_NE(image.pixelColor(view.toScreen(x, 0).toPoint()), blank) << x;
    EXPECT_EQ(image.pixelColor(view.toScreen(7, 0).toPoint()), blank);
}
