// The vertical-alignment band: a 40 m summit curve between two grades, a
// range that starts inside the curve, the texts of the grades, and the check
// of the sections' formation levels against the curve.
#include "LSectTestSupport.h"
#include "lsection/SheetParts.h"

namespace lsecttest {
namespace {

constexpr double kQuarter = 90 * 3.14159265358979 / 180;

levels::VcurRow point(const char* chn, const char* type, double frl, double ffrl, double g1, double yn = 0) {
    levels::VcurRow r;
    r.chn = QString::fromLatin1(chn);
    r.Remk = QString::fromLatin1(type);
    r.FRL = frl;
    r.FFrl = ffrl;
    r.g1 = g1;
    r.Yn = yn;
    return r;
}

// Grade +1 % from 00-000 to the apex at 00-100, then -1 % to 00-200; a
// 40 m curve from 00-080 to 00-120. Sections every 20 m but at 00-120, their
// formation levels those of the curve; 1:1000, 1:100, so x is chainage / 10.
class Alignment : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        data.vcur = {point("00-200", "G", 100, 100, -1), point("00-000", "G", 100, 100, 0),
                     point("00-080", "S", 100.8, 100.8, 1), point("00-090", "C", 100.9, 100.875, 1),
                     point("00-100", "A", 101, 100.9, 1, 0.1), point("00-110", "C", 100.9, 100.875, -1),
                     point("00-120", "E", 100.8, 100.8, -1)};
        for (int m = 0; m <= 200; m += 20) {
            if (m == 120) continue;
            const double frl = m <= 80 ? 100 + m / 100.0 : m == 100 ? 100.9 : 100 + (200 - m) / 100.0;
            project.add(chn(m), 100, frl); // ground 100: the datum
        }
        useRange("00-000", "00-200", "1000");
        show();
    }
    const cad::Arc* onlyArc(const cad::Document& d) {
        const auto arcs = entities<cad::Arc>(d, cad::EntityKind::Arc);
        EXPECT_EQ(arcs.size(), 1u);
        return arcs.empty() ? nullptr : arcs[0];
    }
};

TEST_F(Alignment, CurveOfFortyMetresWithItsGradesInTheBand) {
    SheetOutcome out;
    const auto d = drawn(&out);
    EXPECT_TRUE(out.formationOk);

    // A summit: a cap rising to the upper line -4.8, r = d^2 + 0.15 with d 2.
    const cad::Arc* arc = onlyArc(*d);
    ASSERT_TRUE(arc);
    const double r = 4 + 0.15;
    EXPECT_NEAR(arc->Center().x, 10, 1e-9);
    EXPECT_NEAR(arc->Center().y, -(r + 4.8), 1e-9);
    EXPECT_NEAR(arc->Radius(), r, 1e-9);
    EXPECT_NEAR(arc->StartAngle(), std::atan((r - 0.5) / 2), 1e-9);
    EXPECT_NEAR(arc->EndAngle(), 3.14159265358979 - std::atan((r - 0.5) / 2), 1e-9);
    ASSERT_EQ(textsOf(*d, "L=40.0m").size(), 1u);
    EXPECT_NEAR(textsOf(*d, "L=40.0m")[0]->TextAlignmentPoint().x, 10, 1e-9);
    EXPECT_NEAR(textsOf(*d, "L=40.0m")[0]->TextAlignmentPoint().y, -5.6, 1e-9);

    // Grades: the first point's stroke has no length and no texts; rising
    // to the curve start, falling from the curve end.
    EXPECT_TRUE(segment(*d, 0, -5.3, 0, -4.8));
    EXPECT_TRUE(segment(*d, 0, -5.3, 8, -4.8));
    EXPECT_TRUE(segment(*d, 12, -4.8, 20, -5.3));
    const auto grades = textsOf(*d, "G=1:100.00");
    ASSERT_EQ(grades.size(), 2u);
    EXPECT_NEAR(grades[0]->TextAlignmentPoint().x, 4, 1e-9);
    EXPECT_NEAR(grades[0]->TextAlignmentPoint().y, -5.47, 1e-9);
    EXPECT_NEAR(grades[1]->TextAlignmentPoint().x, 16, 1e-9);
    EXPECT_EQ(textsOf(*d, "L=80.00m.").size(), 2u);

    // Ticks at every point but the apex; squares at the grade points and the
    // apex (at its grade level 101), circles at the curve ends.
    for (double x : {0.0, 8.0, 12.0, 20.0}) EXPECT_TRUE(segment(*d, x, -4.8, x, -5.3)) << x;
    EXPECT_FALSE(segment(*d, 10, -4.8, 10, -5.3));
    int squares = 0;
    for (const cad::LWPolyline* p : polylines(*d)) squares += p->Closed() && p->NumberOfVertices() == 4 && near(p->xy()[2], p->xy()[0]) ? 1 : 0;
    EXPECT_EQ(squares, 3);
    EXPECT_TRUE(throughVertex(*d, 10 - 0.075, 1 - 0.075));
    EXPECT_EQ(entities<cad::Circle>(*d, cad::EntityKind::Circle).size(), 2u);
    // Labels up the leaders.
    ASSERT_EQ(textsOf(*d, "CH:00/080").size(), 1u);
    EXPECT_NEAR(textsOf(*d, "CH:00/080")[0]->InsertionPoint().x, 7.9, 1e-9);
    EXPECT_NEAR(textsOf(*d, "CH:00/080")[0]->InsertionPoint().y, 0.8 + 0.5, 1e-4);
    EXPECT_NEAR(textsOf(*d, "CH:00/080")[0]->Rotation(), kQuarter, 1e-12);
    EXPECT_EQ(textsOf(*d, "RL:101.000").size(), 1u);
    EXPECT_EQ(textsOf(*d, "RL:100.800").size(), 2u);
    // The curve end between sections (00-120) gets its chainage and level
    // in the section rows; the curve start at a section does not.
    EXPECT_EQ(textsOf(*d, "00/120").size(), 1u);
    EXPECT_NEAR(textsOf(*d, "00/120")[0]->InsertionPoint().y, -7.1, 1e-9);
    EXPECT_EQ(textsOf(*d, "00/080").size(), 1u); // the section's own chainage only

    // The formation line through every curve point, dashed, formation colour.
    const cad::LWPolyline* formation = throughVertex(*d, 9, 0.875);
    ASSERT_TRUE(formation);
    EXPECT_EQ(formation->NumberOfVertices(), 7);
    EXPECT_EQ(formation->Linetype(), "DASHED");
    EXPECT_EQ(formation->Color(), 1);
}

TEST_F(Alignment, RangeStartingInsideTheCurveStartsItsArcAtTheFirstPointDrawn) {
    useRange("00-095", "00-150", "1000");
    show();
    const auto d = drawn();
    // Drawn: from 00-090 (the last point before From) to 00-200 (the first
    // at or beyond To). The sheet starts at 00-100, so the arc runs from
    // x -1 to x 2, not from x 0.
    const cad::Arc* arc = onlyArc(*d);
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->Center().x, 0.5, 1e-9);
    EXPECT_NEAR(arc->Radius(), 1.5 * 1.5 + 0.15, 1e-9);
    EXPECT_EQ(textsOf(*d, "L=30.0m").size(), 1u);
    EXPECT_TRUE(textsOf(*d, "CH:00/080").empty());
    EXPECT_EQ(textsOf(*d, "CH:00/200").size(), 1u);
}

TEST_F(Alignment, SmallCurvesAreHalfCirclesAndValleysHang) {
    // At 1:10000 the 40 m curve is 0.4 wide: d = 0.2, a half circle of radius d.
    for (const auto& [yn, centreY, start, end] : {std::tuple{0.1, -5.3, 0.0, 3.14159265358979},
                                                  std::tuple{-0.1, -4.8, 3.14159265358979, 0.0}}) {
        data.vcur[4].Yn = yn;
        useRange("00-000", "00-200", "10000");
        show();
        const auto d = drawn();
        const cad::Arc* arc = onlyArc(*d);
        ASSERT_TRUE(arc);
        EXPECT_NEAR(arc->Radius(), 0.2, 1e-9);
        EXPECT_NEAR(arc->Center().y, centreY, 1e-9);
        EXPECT_NEAR(arc->StartAngle(), start, 1e-9);
        EXPECT_NEAR(arc->EndAngle(), end, 1e-9);
        EXPECT_EQ(textsOf(*d, "L=80").size(), 2u); // length format of the smallest scales
    }
    // A valley at 1:1000: a cup sinking to the lower line -5.3.
    data.vcur[4].Yn = -0.1;
    useRange("00-000", "00-200", "1000");
    show();
    const auto d = drawn();
    const cad::Arc* arc = onlyArc(*d);
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->Center().y, arc->Radius() - 5.3, 1e-9);
    EXPECT_NEAR(arc->StartAngle(), 3.14159265358979 + std::atan((arc->Radius() - 0.47) / 2), 1e-9);
}

TEST_F(Alignment, StoredFormationLevelsCheckedAgainstTheCurve) {
    struct Case {
        const char* name;
        std::optional<double> frl; // stored at 00-100 (curve 100.9)
        bool ok;
    };
    for (const Case& c : {Case{"same", 100.9, true}, Case{"same once rounded", 100.9012, true},
                          Case{"different", 100.91, false}, Case{"empty", std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        data.sections = project.formationLevels();
        for (SectionFrl& s : data.sections)
            if (s.chn == "00-100") s.FRL = c.frl;
        SheetOutcome out;
        drawn(&out);
        EXPECT_EQ(out.formationOk, c.ok);
    }
    // The note follows the save, once.
    data.sections[5].FRL = 101.5;
    cad::Document d;
    d.setFullName(dir.filePath("LRod.dxf"));
    const DrawOutcome out = drawLSection(table, boxes, refs, data, hooksInto(d));
    EXPECT_TRUE(out.saved);
    EXPECT_EQ(out.messages, QStringList({kFormationNote}));
}

TEST_F(Alignment, WithoutCurveDesignTheFormationFollowsTheTable) {
    const LSectBoxes plain = boxes;
    for (auto set : {+[](LSectBoxes& b) { b.chkCrst = true; b.chkFRL = false; },
                     +[](LSectBoxes& b) { b.chkFRL = false; }}) {
        boxes = plain;
        set(boxes);
        const auto d = drawn();
        EXPECT_TRUE(entities<cad::Arc>(*d, cad::EntityKind::Arc).empty());
        EXPECT_TRUE(textsOf(*d, "CH:00/080").empty());
        // through the sections' levels (00-100 at 100.9), never dashed
        const cad::LWPolyline* formation = throughVertex(*d, 10, 0.9);
        ASSERT_TRUE(formation);
        EXPECT_EQ(formation->NumberOfVertices(), 10);
        EXPECT_EQ(formation->Linetype(), "ByLayer");
    }
}

TEST(AlignmentTexts, GradesAndLengthsByOptionAndScale) {
    struct Case {
        bool ratio;
        double g, H;
        const char* text;
    };
    for (const Case& c : {Case{true, 0, 1000, "G=Flat"}, Case{false, 0, 1000, "G=0.00%"}, Case{true, 0.01, 1000, "G=Flat"},
                          Case{true, 0.5, 1000, "G=1:200.00"}, Case{true, 0.5, 2000, "G=1:200.0"},
                          Case{true, 0.5, 5000, "G=1:200"}, Case{true, -0.3, 500, "G=1:333.333"},
                          Case{false, -0.5, 1000, "G=-0.50%"}, Case{false, 1.2345, 1000, "G=1.235%"}})
        EXPECT_EQ(sheet::gradeText(c.g, c.ratio, c.H), c.text) << c.g << " " << c.H;
    for (const auto& [km, H, text] : {std::tuple{0.08, 1000.0, "L=80.00m."}, {0.08, 1099.0, "L=80.00m."},
                                      {0.0805, 2000.0, "L=80.5"}, {0.0805, 2100.0, "L=81"}})
        EXPECT_EQ(sheet::gradeLengthText(km, H), text) << H;
}

TEST(AlignmentRows, DrawnFromThePointBeforeFromToTheFirstAtOrBeyondTo) {
    const std::vector<double> c = {0, 80, 90, 100, 110, 120, 200};
    using R = std::pair<size_t, size_t>;
    EXPECT_EQ(sheet::rowsDrawn(c, 95, 105), R(2, 4));
    EXPECT_EQ(sheet::rowsDrawn(c, 0, 200), R(0, 6));
    EXPECT_EQ(sheet::rowsDrawn(c, 80, 80), R(0, 1));
    EXPECT_EQ(sheet::rowsDrawn(c, 500, 600), R(6, 6)); // all before From: the last
    EXPECT_EQ(sheet::rowsDrawn({100, 200}, 0, 50), R(0, 0)); // all at or beyond To: the first
}

} // namespace
} // namespace lsecttest
