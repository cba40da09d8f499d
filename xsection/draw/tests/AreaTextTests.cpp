// The level scale and the area texts of the section drawing, on sections whose
// areas come from the real area calculation.
#include "DrawFixture.h"
#include "xsection/draw/AreaAnnotation.h"
#include "xsection/draw/LevelScale.h"

#include <cmath>

namespace drawtest {
namespace {

class AreaTexts : public DrawingFixture {
protected:
    // Three readings left of the centre at 6, 3 and 0 m with filling 0.5, 1.2
    // and 1.0: strips (0.5 + 1.2) / 2 × 3 = 2.55 and (1.2 + 1.0) / 2 × 3 = 3.3.
    void leftFill() {
        centre("99.0", "100.0");
        left("3", "98.8", "100.0");
        left("6", "99.5", "100.0");
        ASSERT_TRUE(d.CalCal());
        ASSERT_EQ(labels.lblFL, "5.85");
    }
    // The area texts of the last draw, "y text" top to bottom, with the look
    // every area text has.
    QStringList areaTexts(const QString& layer) {
        const auto back = readBack();
        QStringList out;
        for (const auto* m : on<cad::MText>(*back, layer)) {
            EXPECT_EQ(m->AttachmentPoint(), cad::AttachMiddleLeft);
            EXPECT_NEAR(m->Height(), 0.2, 1e-9);
            EXPECT_NEAR(m->Width(), 24, 1e-9);
            EXPECT_NEAR(m->InsertionPoint().x, 0.2, 1e-9);
            out << QString::number(m->InsertionPoint().y) + " " + m->TextString();
        }
        return out;
    }
};

TEST_F(AreaTexts, FourModesOfTheWorkedExample) {
    leftFill();
    const QString calc = "Left Filling =[(0.5+1.2)/2X(6.0-3.0)]+ [(1.2+1.0)/2X(3.0-0.0)] = 5.85";
    const QString details = "Left Filling =[2.55]+[3.3] = 5.85";
    const struct {
        int mode;
        QStringList texts;
    } cases[] = {
        // No cutting: with the nil rule the cut group and its gutter texts go.
        {0, {"9.5 " + calc, "8.5 Right Filling = --", "7.5 Total Filling = 5.85 SqM."}},
        {1, {"9.5 " + details, "8.5 Right Filling = --", "7.5 Total Filling = 5.85 SqM."}},
        // Totals only, nil or not.
        {2, {"8.5 Total Filling = 5.85 SqM.", "7.9 Total Cutting = --"}},
        {3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        settings.optArea = c.mode;
        const draw::DrawOutcome out = drawn();   // each draw goes on a layer of its own
        EXPECT_EQ(areaTexts(out.layer), c.texts);
    }
}

TEST_F(AreaTexts, NilRuleClearWholeStripsAndAnotherWord) {
    // v = 0: heights and distances whole, values after " = " one decimal
    // (5.85 rounds to the even 5.8). Every nil text is written.
    leftFill();
    settings.chkNilQty = false;
    settings.cboDigit = "0";
    tpl.txtFillTxt = "Earth";
    EXPECT_EQ(areaTexts(drawn().layer),
              (QStringList{"9.5 Left Earth =[(1+1)/2X(6-3)]+ [(1+1)/2X(3-0)] = 5.8", "8.5 Right Earth = --",
                           "7.5 Total Earth = 5.8 SqM.", "7.1 Left Cutting = --", "6.1 Right Cutting = --",
                           "5.1 Total Cutting = --"}));
}

TEST_F(AreaTexts, CutGroupMovesUpAndCarriesTheGutterTexts) {
    // A cut section with gutters on both sides, designed by the check: cut
    // 16.1195, gutters 0.375 each side (worked in the design's own tests).
    for (int i = 0; i < 2; ++i) {
        tpl.txtCamWt[i] = "3";
        tpl.txtCrgCam[i] = "2";
        tpl.txtSldCam[i] = "4";
        tpl.cboFill[i] = "2";
        tpl.cboCut[i] = "1";
        tpl.txtDDrn[i] = "0.5";
    }
    tpl.txtLW = tpl.txtRW = "5";
    tpl.txtTW = "10";
    centre("101.0", "100.0");
    for (const auto& [o, g] : {std::pair{"3", "101.0"}, {"5", "101.0"}, {"7", "101.0"}, {"10", "101.5"}}) left(o, g);
    for (const auto& [o, g] : {std::pair{"3", "101.2"}, {"5", "101.2"}, {"7", "101.2"}, {"9", "102.2"}}) right(o, g);
    ASSERT_EQ(d.ChkMe(), CheckResult::Designed);
    ASSERT_EQ(labels.lblGT, "0.75");
    ASSERT_EQ(labels.lblFT, "--");
    const QStringList t = areaTexts(drawn().layer);
    ASSERT_EQ(t.size(), 5);
    EXPECT_TRUE(t[0].startsWith("9.5 Left Cutting =[(")) << t[0].toStdString();
    EXPECT_TRUE(t[1].startsWith("8.5 Right Cutting =[(")) << t[1].toStdString();
    EXPECT_TRUE(t[1].endsWith(")] = 8.66")) << t[1].toStdString();
    EXPECT_EQ(t[2], "7.5 Total Cutting = 16.12 SqM.");
    EXPECT_EQ(t[3], "7 Gutter Area = 0.75 Sqm.");
    EXPECT_EQ(t[4], "6.5 Cutting without Gutter = 15.37 Sqm.");

    // Without the gutter texts, and with no gutter area, nothing below the total.
    settings.chkGutArea = false;
    EXPECT_EQ(areaTexts(drawn().layer).size(), 3);
}

TEST(AreaAnnotation, StripsAcrossTheSectionAndAtItsEnds) {
    // Left 4 m in cut 0.2, centre in fill 0.3, right 2 m in fill 0.1, right 5 m
    // in cut 0.4: the strips from fill to cut are listed in both lists.
    std::vector<draw::AreaRow> rows = {{true, 4, 0, 0.2, 0.7},
                                       {true, 0, 0.3, 0, 0},
                                       {false, 2, 0.1, 0, 0.4},
                                       {false, 5, 0, 0.4, 0.9}};
    const draw::AreaValues v{0.5, 1.2, 1.7, 0.4, 0.5, 0.9};
    const QString pattern = draw::areaPattern(2);
    auto f = [&](double x) { return vb::Format(x, pattern); };
    draw::AreaTexts t = draw::buildAreaTexts(rows, draw::AreaCalculationDetails, "Filling", v, f, f);
    EXPECT_EQ(t.FL, "Left Filling =[(0.0+0.3)/2X(4.0-0.0)] = 0.5");
    EXPECT_EQ(t.CL, "Left Cutting =[(0.2+0.0)/2X(4.0-0.0)] = 0.4");
    EXPECT_EQ(t.FR, "Right Filling =[(0.3+0.1)/2X(2.0-0.0)]+ [(0.1+0.0)/2X(5.0-2.0)] = 1.2");
    EXPECT_EQ(t.CR, "Right Cutting =[(0.0+0.4)/2X(5.0-2.0)] = 0.5");
    EXPECT_EQ(t.FT, "Total Filling = 1.7 SqM.");
    t = draw::buildAreaTexts(rows, draw::AreaDetails, "Filling", v, f, f);
    EXPECT_EQ(t.FL, "Left Filling =[0.7] = 0.5");
    EXPECT_EQ(t.CL, "Left Cutting =[0.7] = 0.4");
    EXPECT_EQ(t.FR, "Right Filling =[0.4]+[0.9] = 1.2");
    EXPECT_EQ(t.CR, "Right Cutting =[0.9] = 0.5");
    // A section without right readings ends on a left reading whose inward
    // neighbour is missing: it counts as neither filling nor cutting.
    rows = {{true, 4, 0, 0.2, 0.7}, {true, 2, 0, 0, 0.3}};
    t = draw::buildAreaTexts(rows, draw::AreaDetails, "Filling", v, f, f);
    EXPECT_EQ(t.CL, "Left Cutting =[0.7] = 0.4");
    EXPECT_EQ(t.FL, "Left Filling = --");
    // An empty word keeps both blanks; the totals only in mode 2, nothing in 3.
    t = draw::buildAreaTexts(rows, draw::TotalArea, "", draw::AreaValues{}, f, f);
    EXPECT_EQ(t.FL, "");
    EXPECT_EQ(t.FT, "Total  = --");
    EXPECT_EQ(t.CT, "Total Cutting = --");
    t = draw::buildAreaTexts(rows, draw::NoAreaDisplay, "Filling", v, f, f);
    EXPECT_EQ(t.FT + t.CT + t.FL, "");
    EXPECT_EQ(draw::areaPattern(5), "#0.00000");
}

TEST(LevelScale, CountsAndTexts) {
    const struct {
        long maxRL;
        double datum, scale;
        QStringList levels;
    } cases[] = {
        {101, 95, 100, {"96", "97", "98", "99", "100", "101", "102"}},
        {101, 95.5, 100, {"96.5", "97.5", "98.5", "99.5", "100.5", "101.5"}},
        {100, 95, 200, {"97", "99", "101", "103"}},
        {100, 101, 100, {}},   // a datum above the section: no level text
    };
    for (const auto& c : cases) {
        QStringList got;
        const int n = draw::levelScaleCount(c.maxRL, c.datum, c.scale);
        for (int i = 1; i <= n; ++i) got << draw::levelScaleText(c.datum, c.scale, i);
        EXPECT_EQ(got, c.levels) << c.datum;
    }
    // A datum far below the section is capped.
    EXPECT_EQ(draw::levelScaleCount(2000, 0, 100), draw::MaxLevelTexts);
    EXPECT_EQ(draw::levelScaleCount(2000000000L, -1e12, 100), draw::MaxLevelTexts);
}

TEST_F(DrawingFixture, LongLevelTextsStandFurtherLeft) {
    centre("101.4", "101.0");
    tpl.txtDtm = "95.5";
    const auto layer = drawn().layer;
    const auto back = readBack();
    QStringList at;
    for (const auto* t : on<cad::Text>(*back, layer))
        if (t->InsertionPoint().x < 0 && t->InsertionPoint().y > 0.5)
            at << t->TextString() + "@" + QString::number(t->InsertionPoint().x) + "," +
                      QString::number(t->InsertionPoint().y);
    EXPECT_EQ(at, (QStringList{"00/100@-2.29,7", "96.5@-0.601,0.9", "97.5@-0.601,1.9", "98.5@-0.601,2.9",
                               "99.5@-0.601,3.9",
                               "100.5@-0.9,4.9", "101.5@-0.9,5.9"}));
}

} // namespace
} // namespace drawtest
