// Scripted mouse runs on the preview sheet: hover, pick, drag, write-back,
// ortho, pan, close, the read-out.
#include "DrawFixture.h"
#include "xsection/draw/PreviewMouse.h"
#include "xsection/draw/PreviewSheet.h"

#include <cmath>

namespace drawtest {
namespace {

using draw::PreviewMouse;
namespace btn = draw::button;

class Mouse : public SectionInEditor {
protected:
    draw::SheetInput in;
    draw::SheetModel sheet;
    PreviewMouse mouse;

    // A 930 × 704 sheet: 31 pixels a centimetre and, at 1:100, a metre;
    // origin (186, 412), centre line at x 558. Datum 100.
    void SetUp() override {
        SectionInEditor::SetUp();
        centre("100.5", "100.5");
        left("2", "101");          // at (496, 381)
        left("3.125", "101.2");
        right("2", "100.8");
        in.grid = &grid;
        in.picture = {930, 704};
        in.txtDtm = "100";
        build();
    }
    void build() {
        sheet = draw::buildSheet(in);
        mouse.setSheet(&sheet);
    }
    // Hover, press, glide through the given points in steps of a pixel or
    // two (as a hand moves the mouse) and release, with the left button.
    PreviewMouse::Release drag(QPointF from, std::initializer_list<QPointF> path) {
        mouse.move(0, from);
        mouse.press(btn::Left, from);
        QPointF at = from;
        for (QPointF to : path) {
            const int steps = int(std::ceil(std::max(std::fabs(to.x() - at.x()), std::fabs(to.y() - at.y())) / 2));
            for (int i = 1; i <= steps; ++i) mouse.move(btn::Left, at + (to - at) * (double(i) / steps));
            at = to;
        }
        return mouse.release(btn::Left, at);
    }
    int writeBack(bool ortho = true) { return draw::writeDraggedReading(grid, mouse.released, "0.005", ortho); }
    QString row(int r) const { return grid.text(r, gc::Offset) + " " + grid.text(r, gc::Grl).trimmed(); }
};

TEST_F(Mouse, ThePlaceOfTheFirstReading) {
    ASSERT_EQ(sheet.u, 31);
    ASSERT_EQ(sheet.PxM, 31);
    const draw::DragEnd& e = sheet.ground[0].end[0];   // L3.125 at 101.2
    EXPECT_NEAR(e.at.x(), std::round(558 - 3.125 * 31), 1e-9);
    const draw::DragEnd& l2 = sheet.ground[0].end[1];
    EXPECT_EQ(l2.at, QPointF(496, 381));
}

TEST_F(Mouse, APickReachesSixPixelsButNotSeven) {
    mouse.move(0, {502, 387});
    EXPECT_TRUE(mouse.marker.visible);
    EXPECT_EQ(mouse.marker.topLeft, QPointF(493, 378));
    mouse.press(btn::Left, {502, 387});
    EXPECT_TRUE(mouse.pick.active);
    EXPECT_FLOAT_EQ(mouse.pick.offset, -2);
    EXPECT_TRUE(mouse.marker.red);
    EXPECT_EQ(mouse.tip.text, "L2.00, 101.00");
    EXPECT_EQ(mouse.tip2.text, "Ht 1.00");
    mouse.release(btn::Left, {502, 387});
    EXPECT_FALSE(mouse.marker.red);

    PreviewMouse fresh;
    fresh.setSheet(&sheet);
    fresh.move(0, {503, 381});
    EXPECT_FALSE(fresh.marker.visible);
    fresh.press(btn::Left, {503, 381});
    EXPECT_FALSE(fresh.pick.active);
    // The marker goes when the pointer is more than 25 pixels from it.
    fresh.move(0, {496, 381});   // the marker's corner at (493, 378)
    fresh.move(0, {518, 403});
    EXPECT_TRUE(fresh.marker.visible);
    fresh.move(0, {519, 381});
    EXPECT_FALSE(fresh.marker.visible);
}

TEST_F(Mouse, LiftingByOneMetreWritesOneMetreMore) {
    // 31 pixels up at 31 pixels a metre: 101 becomes 102, the offset stays.
    EXPECT_EQ(drag({496, 381}, {{496, 350}}), PreviewMouse::Release::Recalculate);
    EXPECT_FLOAT_EQ(mouse.released.newLevel, 102);
    EXPECT_EQ(writeBack(), 1);
    EXPECT_EQ(row(2), "2 102");
    EXPECT_EQ(grid.text(2, gc::Grl), " 102");
    EXPECT_FALSE(mouse.pick.active);
}

TEST_F(Mouse, OrthoKeepsTheOffsetAsWrittenAndOffWritesTheNewOne) {
    // Ortho on: L3.125 keeps "3.125" (not rounded to 3.13); the vertex keeps its x.
    const QPointF v = sheet.ground[0].end[0].at;
    drag(v, {v + QPointF(4, -6)});
    EXPECT_EQ(sheet.ground[0].end[0].at.x(), v.x());
    EXPECT_EQ(writeBack(true), 1);
    EXPECT_EQ(grid.text(3, gc::Offset), "3.125");
    // 101.2 + 6 / 31 = 101.3935..., rounded to 0.005.
    EXPECT_EQ(grid.text(3, gc::Grl), " 101.395");

    // Ortho off: the reading goes 31 pixels right, 1 m nearer the centre.
    build();
    mouse.toggleOrtho();
    EXPECT_EQ(drag({496, 381}, {{527, 381}}), PreviewMouse::Release::Recalculate);
    EXPECT_EQ(mouse.tip.text, "L1.00, 101.00");
    EXPECT_EQ(writeBack(false), 1);
    EXPECT_EQ(row(2), "1.00 101");
}

TEST_F(Mouse, ALeftReadingStopsAtTheCentre) {
    mouse.toggleOrtho();
    mouse.move(0, {496, 381});
    mouse.press(btn::Left, {496, 381});
    for (double x = 498; x <= 620; x += 2) mouse.move(btn::Left, {x, 381});
    // The pointer ran past the centre line (558): the vertex waits there.
    EXPECT_EQ(sheet.ground[0].end[1].at.x(), 558);
    mouse.release(btn::Left, {620, 381});
    EXPECT_FLOAT_EQ(mouse.released.newOffset, 0);
    writeBack(false);
    EXPECT_EQ(grid.text(2, gc::Side), "Left");
    EXPECT_EQ(row(2), "0.00 101");
}

TEST_F(Mouse, TheCentreReadingCanBeDragged) {
    // x 558, level 100.5 at y 396.5: lowered to y 412, the datum.
    const QPointF c = sheet.ground[1].end[1].at;
    ASSERT_EQ(c, QPointF(558, 396.5));
    drag(c, {{558, 412}});
    EXPECT_EQ(writeBack(), 1);
    EXPECT_EQ(row(1), "0 100");
}

TEST_F(Mouse, NothingIsWrittenWithoutAPickAndAMove) {
    // A click on a vertex without moving.
    EXPECT_EQ(drag({496, 381}, {}), PreviewMouse::Release::Recalculate);
    EXPECT_EQ(writeBack(), 0);
    // A press on empty sheet, then a drag across a vertex.
    mouse.press(btn::Left, {300, 200});
    mouse.move(btn::Left, {496, 381});
    mouse.move(btn::Left, {496, 370});
    mouse.release(btn::Left, {496, 370});
    EXPECT_EQ(writeBack(), 0);
    EXPECT_EQ(row(2), "2 101");
}

TEST_F(Mouse, TwoRowsOfTheSameReadingBothChange) {
    left("2", "99");   // a second left reading at 2 m
    build();
    drag({496, 381}, {{496, 350}});
    EXPECT_EQ(writeBack(), 2);
    EXPECT_EQ(grid.text(5, gc::Grl), " 102");
}

TEST_F(Mouse, ButtonsPanCloseAndEscape) {
    EXPECT_EQ(mouse.release(btn::Right, {10, 10}), PreviewMouse::Release::Close);
    mouse.press(btn::Middle, {100, 100});
    EXPECT_TRUE(mouse.panOn);
    EXPECT_EQ(mouse.move(btn::Middle, {130, 90}), QPointF(30, -10));
    EXPECT_EQ(mouse.move(btn::Left, {120, 100}), QPointF(20, 0));   // pan mode: the left button pans too
    EXPECT_EQ(mouse.release(btn::Middle, {120, 100}), PreviewMouse::Release::Nothing);
    EXPECT_FALSE(mouse.panOn);
    EXPECT_EQ(mouse.move(btn::Left | btn::Middle, {130, 90}), QPointF());
    mouse.press(btn::Middle, {0, 0});
    mouse.move(0, {496, 381});
    mouse.escape();
    EXPECT_FALSE(mouse.panOn);
    EXPECT_FALSE(mouse.marker.visible);
    // The frame follows the pointer step by step.
    mouse.framePress({50, 50});
    EXPECT_EQ(mouse.frameMove(btn::Middle, {60, 55}), QPointF(10, 5));
    EXPECT_EQ(mouse.frameMove(btn::Middle, {61, 55}), QPointF(1, 0));
}

TEST_F(Mouse, ReadOutUsesTheSheetsDatum) {
    // The datum box 99.5 draws at 100: the read-out says so too.
    in.txtDtm = "99.5";
    build();
    mouse.move(0, {589, 381});
    EXPECT_EQ(mouse.readout, "R 1.000, 101.000");
    mouse.move(0, {527, 412});
    EXPECT_EQ(mouse.readout, "L 1.000, 100.000");
    // At 1:200 a pointer PxM pixels right of the centre is 1 m.
    in.cboScale = "200";
    build();
    mouse.move(0, {558.0 + sheet.PxM, 300});
    EXPECT_TRUE(mouse.readout.startsWith("R 1.000, ")) << mouse.readout.toStdString();
    mouse.frameMove(0, {31 * 13, 62});
    EXPECT_EQ(mouse.readout, "R 13.000, 2.000");
}

} // namespace
} // namespace drawtest
