// The L-section preview: the sheet laid out from the table, and its painting
// and panning on screen.
#include "LSectTestSupport.h"
#include "lsection/LSectPreview.h"
#include "lsection/LSectPreviewView.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace lsecttest {
namespace {

// A table of the chainages from..to every `step` m, ground rising 1 m a
// kilometre from 305.1, formation 0.5 above it.
ui::GridModel tableOf(int from, int to, int step, PreviewInput& in) {
    Project p;
    for (int m = from; m <= to; m += step) p.add(chn(m), 305.1 + m / 1000.0, 305.6 + m / 1000.0);
    ui::GridModel g;
    layoutTable(g);
    const ShowOutcome out = showTable(g, p.sections, p.readingsOf());
    EXPECT_TRUE(out.shown);
    in.lblMn = out.lblMn;
    in.lblMx = out.lblMx;
    in.txtDtm = out.txtDtm;
    return g;
}

std::vector<PreviewLine> linesOf(const PreviewSheet& s, uint32_t colour) {
    std::vector<PreviewLine> out;
    for (const PreviewLine& l : s.lines)
        if (l.colour == colour) out.push_back(l);
    return out;
}

const PreviewText* textOf(const PreviewSheet& s, const QString& text) {
    for (const PreviewText& t : s.texts)
        if (t.text == text) return &t;
    return nullptr;
}

TEST(Preview, SheetStartsAtTheFirstChainageAndFitsItsContent) {
    PreviewInput in;
    in.nameOfWork = "Road A";
    in.txtChn = "01-250X";
    const ui::GridModel g = tableOf(1000, 1500, 50, in);
    const PreviewSheet s = buildPreview(g, in);
    // 1:1000 and 1:100: 500 m make 50 cm from x0 6; levels 306 (the datum
    // box) to 308 (the top 307.1 rounded down, plus 1) make 2 cm above the
    // base line at 3 + 2.
    EXPECT_EQ(s.datum, 306);
    EXPECT_DOUBLE_EQ(s.y0, 5);
    EXPECT_DOUBLE_EQ(s.width, 6 + 50 + 2);
    EXPECT_DOUBLE_EQ(s.height, 5 + 9);
    ASSERT_EQ(s.points.size(), 11u);
    EXPECT_DOUBLE_EQ(s.points[0].x, 6);
    EXPECT_DOUBLE_EQ(s.points[5].x, 6 + 25);
    EXPECT_NEAR(s.points[5].y, 5 - (306.35 - 306), 1e-4);
    // Every drawn line lies on the sheet.
    for (const PreviewLine& l : s.lines) {
        EXPECT_GE(std::min(l.x1, l.x2), 0);
        EXPECT_LE(std::max(l.x1, l.x2), s.width);
        EXPECT_GE(std::min(l.y1, l.y2), 0);
        EXPECT_LE(std::max(l.y1, l.y2), s.height);
    }
    ASSERT_TRUE(textOf(s, "NAME OF WORK: Road A"));
    ASSERT_TRUE(textOf(s, " 01/250"));
    ASSERT_TRUE(textOf(s, "DATUM : 306"));
    for (int level = 306; level <= 308; ++level) EXPECT_TRUE(textOf(s, QString::number(level))) << level;
    // Band values stand at each chainage, reading upwards.
    const PreviewText* bank = nullptr;
    for (const PreviewText& t : s.texts)
        if (t.upright && t.text == "0.500" && t.x == 6) bank = &t;
    ASSERT_TRUE(bank);
    EXPECT_DOUBLE_EQ(bank->y, 5 + 2.9 - 0.2);
}

TEST(Preview, AnyNumberOfRowsAndASegmentOnlyBetweenRowsWithLevels) {
    PreviewInput in;
    ui::GridModel g = tableOf(0, 3990, 10, in); // 400 rows
    g.setText(100, col::GRL, "0");
    g.setText(200, col::FRL, "");
    // A formation level equal to the datum is a level like any other.
    g.setText(300, col::FRL, in.txtDtm);
    const PreviewSheet s = buildPreview(g, in);
    EXPECT_EQ(linesOf(s, kPreviewGround).size(), 399u - 2);
    EXPECT_EQ(s.points.size(), 399u);
    size_t formation = 0; // the only sloped lines in the fore colour
    for (const PreviewLine& l : linesOf(s, kPreviewFore)) formation += l.x1 != l.x2 && l.y1 != l.y2 ? 1 : 0;
    EXPECT_EQ(formation, 399u - 2);
}

TEST(Preview, DatumTypedIsKeptWithinFiftyMetresBelowTheLowestLevel) {
    PreviewInput in;
    const ui::GridModel g = tableOf(0, 100, 50, in); // lowest 305.1
    for (const auto& [typed, datum] : {std::pair{"305", 305}, {"304.6", 305}, {"280", 280}, {"255", 255},
                                       {"0", 255}, {"400", 305}, {"", 255}}) {
        in.txtDtm = QString::fromLatin1(typed);
        EXPECT_EQ(buildPreview(g, in).datum, datum) << typed;
    }
}

TEST(Preview, OneRowGivesTheEmptySheet) {
    PreviewInput in;
    const PreviewSheet s = buildPreview(tableOf(500, 500, 10, in), in);
    EXPECT_DOUBLE_EQ(s.width, 6 + 13);
    EXPECT_TRUE(linesOf(s, kPreviewGround).empty());
    EXPECT_TRUE(textOf(s, "LSection"));
    EXPECT_TRUE(textOf(s, "GROUND OR ROAD"));
}

TEST(Preview, PaintedAndPannedOnScreen) {
    PreviewInput in;
    const PreviewSheet sheet = buildPreview(tableOf(0, 500, 50, in), in);
    QImage image(int(sheet.width * 10) + 1, int(sheet.height * 10) + 1, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter p(&image);
        paintPreview(p, sheet, 10);
    }
    // white sheet, the ground point of 00-250 in the ground colour
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
    const PreviewPoint& ground = sheet.points[5];
    EXPECT_EQ(image.pixelColor(int(ground.x * 10), int(std::lround(ground.y * 10))), vb::toQColor(kPreviewGround));

    LSectPreviewView view;
    view.resize(400, 300);
    view.setSheet(sheet);
    auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &e);
    };
    mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {80, 30}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(view.offset(), QPointF(30, -20));
    mouse(QEvent::MouseButtonRelease, {80, 30}, Qt::LeftButton, Qt::NoButton);
    // hovering moves nothing and asks nothing
    mouse(QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view.offset(), QPointF(30, -20));
    // the right button does not pan
    mouse(QEvent::MouseButtonPress, {50, 50}, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(view.offset(), QPointF(30, -20));
}

} // namespace
} // namespace lsecttest
