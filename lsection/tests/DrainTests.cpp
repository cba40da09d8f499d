// The drain grade rows of the sheet, left and right, on the drain layers.
#include "LSectTestSupport.h"
#include "lsection/SheetParts.h"

namespace lsecttest {
namespace {

// Sections every 50 m from 00-000 to 00-200 at 1:1000 (x is chainage / 10);
// "Prop. Drain. Line" alone ticked, so the side rows leave the cursor at
// -9.5: the left drain row hangs from -9.6, the right one from -10.9.
class Drains : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        for (int m = 0; m <= 200; m += 50) project.add(chn(m), 100, 100.5);
        useRange("00-000", "00-200", "1000");
        boxes.setSide(Side::PropGut, true);
        show();
        data.ldrn = {{"00-200", 0, -250, 0}, {"00-000", 0, 0, 0}, {"00-100", 0, 200, 0}};
        data.rdrn = {{"00-050", 0, 0, 0}};
    }
};

TEST_F(Drains, GradeRowsWithTicksStrokesTextsAndBaseLines) {
    const auto d = drawn();
    const QString left = "G-00-000-00-200PL", right = "G-00-000-00-200PR";
    const double T = -9.6, R = -10.9;
    struct Line {
        double x1, y1, x2, y2;
        QString layer;
    };
    for (const Line& l : {Line{0, T, 0, T - 0.5, left}, Line{10, T, 10, T - 0.5, left}, Line{20, T, 20, T - 0.5, left},
                          Line{0, T - 0.5, 0, T, left},       // the first point's stroke has no length
                          Line{0, T - 0.5, 10, T, left},      // rising 1 in 200
                          Line{10, T, 20, T - 0.5, left},     // falling 1 in 250
                          Line{0, T - 0.5, 20, T - 0.5, left}, // base line
                          Line{5, R, 5, R - 0.5, right}, Line{5, R - 0.5, 5, R, right}, Line{0, R - 0.5, 5, R - 0.5, right}}) {
        const cad::LWPolyline* p = segment(*d, l.x1, l.y1, l.x2, l.y2);
        ASSERT_TRUE(p) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
        EXPECT_EQ(p->Layer(), l.layer);
    }
    struct Text {
        const char* text;
        double x, y;
    };
    for (const Text& t : {Text{"G=1:200.00", 5, T - 0.67}, Text{"L=100.00m.", 5, T - 0.94}, Text{"G=1:250.00", 15, T - 0.67}}) {
        const auto found = textsOf(*d, t.text);
        ASSERT_FALSE(found.empty()) << t.text;
        EXPECT_NEAR(found[0]->TextAlignmentPoint().x, t.x, 1e-9);
        EXPECT_NEAR(found[0]->TextAlignmentPoint().y, t.y, 1e-4);
        EXPECT_EQ(found[0]->HorizontalAlignment(), cad::AlignCenter);
        EXPECT_DOUBLE_EQ(found[0]->ScaleFactor(), 0.81);
        EXPECT_EQ(found[0]->Layer(), left);
    }
    EXPECT_EQ(textsOf(*d, "L=100.00m.").size(), 2u);
    // The title block hangs below the right drain row.
    EXPECT_NEAR(textsOf(*d, "L-SECTION")[0]->TextAlignmentPoint().y, R - 2, 1e-4);
}

TEST_F(Drains, AnEmptyLeftDrainKeepsTheRightRowInItsPlace) {
    data.ldrn.clear();
    const auto d = drawn();
    EXPECT_TRUE(segment(*d, 5, -10.9, 5, -11.4));
    EXPECT_FALSE(segment(*d, 0, -10.1, 20, -10.1));
}

TEST_F(Drains, PercentTextsAndALevelDrain) {
    boxes.chkGrade = false;
    const auto d = drawn();
    EXPECT_EQ(textsOf(*d, "G=0.50%").size(), 1u);
    EXPECT_EQ(textsOf(*d, "G=0.40%").size(), 1u);

    for (const auto& [g, ratio, text] : {std::tuple{0.0, true, "G=Flat"}, {2000.0, true, "G=Flat"}, {-2000.0, true, "G=Flat"},
                                         {-250.0, true, "G=1:250.00"}, {1999.5, true, "G=1:1999.50"},
                                         {250.0, false, "G=0.40%"}, {-250.0, false, "G=0.40%"}, {0.0, false, "G=0.00%"}})
        EXPECT_EQ(sheet::drainSlopeText(g, ratio), text) << g;
}

} // namespace
} // namespace lsecttest
