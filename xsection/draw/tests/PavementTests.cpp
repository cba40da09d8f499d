// Pavement layers and the profile correction area on the section drawing.
#include "DrawFixture.h"
#include "xsection/draw/PavementLayers.h"
#include "xsection/draw/ProfileCorrection.h"

#include <cmath>

namespace drawtest {
namespace {

class Pavement : public DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // Carriageway 1.9 at 3 %, shoulder crossfall 5 %, formation 5 m a side,
        // centre F.R.L. 100 over a datum of 95, shoulder slope 2.
        tpl.txtLW = tpl.txtRW = "5";
        centre("99.8", "100.0");
    }
    void layer(int i, const QString& h, const QString& w = {}) {
        layers.setLayerChecked(i, true);
        layers.setLyrH(i, h);
        if (!w.isEmpty()) layers.setLyrWL(i, w);
    }
    static void expectPoints(const std::vector<double>& xy, std::initializer_list<double> want) {
        ASSERT_EQ(xy.size(), want.size());
        size_t i = 0;
        for (double w : want) {
            EXPECT_NEAR(xy[i], w, 1e-6) << "coordinate " << i;
            ++i;
        }
    }
    // "y text" of the texts at x 0.2 (the area column).
    QStringList column(const cad::Document& d, const QString& l) {
        QStringList out;
        for (const auto* t : on<cad::Text>(d, l))
            if (std::fabs(t->InsertionPoint().x - 0.2) < 1e-9)
                out << QString::number(t->InsertionPoint().y) + " " + t->TextString();
        return out;
    }
};

TEST_F(Pavement, TwoUpperLayersWithTheOutlineAndAreaColumn) {
    // B.T. 0.05 thick, 3.5 m a side; B.B.M. 0.1 thick, 3.75 m a side: T 0.15.
    // Crown 100 + 0.15 - 95 = 5.15 at X 12; carriageway edges 1.9 off at
    // 5.15 - 0.057 = 5.093; crust faces from the formation edges 7 and 17
    // moved in by 0.15 × 2: 7.3 and 16.7, at 5.093 - 2.8 × 0.05 = 4.953, and
    // the formation edges 0.15 lower.
    layer(0, "0.05", "3.5");
    layer(1, "0.1", "3.75");
    layers.rows[0].txtLColor = "1";
    layers.rows[1].txtLColor = "999";   // out of range: by layer
    const auto back = [&] {
        drawn();
        return readBack();
    }();
    const auto lines = on<cad::LWPolyline>(*back, "00-100");
    ASSERT_EQ(lines.size(), 4u);   // the outline, two end lines, the second layer (one reading: no ground line)
    expectPoints(lines[0]->xy(), {7, 4.803, 7.3, 4.953, 10.1, 5.093, 12, 5.15, 13.9, 5.093, 16.7, 4.953, 17, 4.803});
    EXPECT_EQ(lines[0]->Color(), 1);
    expectPoints(lines[1]->xy(), {8.5, 5.093, 8.5, 5.043});
    expectPoints(lines[2]->xy(), {15.5, 5.093, 15.5, 5.043});
    EXPECT_EQ(lines[2]->Color(), 1);
    expectPoints(lines[3]->xy(), {8.25, 4.943, 8.25, 5.043, 12, 5.1, 15.75, 5.043, 15.75, 4.943});
    EXPECT_EQ(lines[3]->Color(), cad::ColorByLayer);
    EXPECT_EQ(column(*back, "00-100"),
              (QStringList{"3 B.T. Area = " + layers.rows[0].lblArea + " Sqm.",
                           "2.6 B.B.M. Area = " + layers.rows[1].lblArea + " Sqm.",
                           "2.2 Shoulder Area = " + layers.rows[10].lblArea.trimmed() + " Sqm."}));
    EXPECT_EQ(layers.rows[0].lblArea, "0.35");
}

TEST_F(Pavement, OutlineCases) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        double scale;
        std::array<double, 14> xy;
    };
    const Case cases[] = {
        // T 0.02: crown 5.02; crust faces 0.04 in from the formation edges.
        {"left side raised: O2 3 % above the crown, O1 5 % above O2; the right still falls",
         [&] { tpl.setSuperElevation(SuperElevation::Left); }, 100,
         {7, 5.21, 7.04, 5.23, 10.1, 5.077, 12, 5.02, 13.9, 4.963, 16.96, 4.81, 17, 4.79}},
        {"scale 50: every width and depth doubled", [] {}, 50,
         {2, 9.58, 2.08, 9.62, 8.2, 9.926, 12, 10.04, 15.8, 9.926, 21.92, 9.62, 22, 9.58}},
        {"Mirror clear: the right camber boxes count",
         [&] {
             tpl.setChkMirror(false);
             tpl.txtCamWt[1] = "2.9";
             tpl.txtCrgCam[1] = "2";
         },
         100, {7, 4.79, 7.04, 4.81, 10.1, 4.963, 12, 5.02, 14.9, 4.962, 16.96, 4.859, 17, 4.839}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemplatePanel fresh;
        tpl = fresh;
        tpl.txtLW = tpl.txtRW = "5";
        layer(0, "0.02", "3");
        c.setUp();
        const draw::PavementOutline o = draw::pavementOutline(tpl, layers, 12, 100 / c.scale, 95, 100.0);
        EXPECT_NEAR(o.T, 0.02, 1e-9);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_NEAR(o.O[i].x(), c.xy[2 * i], 1e-6) << "O" << i;
            EXPECT_NEAR(o.O[i].y(), c.xy[2 * i + 1], 1e-6) << "O" << i;
        }
    }
}

TEST_F(Pavement, FullLengthLayerWithoutUpperLayersUsesTheCarriagewayEdges) {
    // Row 9 alone, 0.2 thick, no area texts: T 0.2, its top at the pavement
    // top. Its line runs from the crust faces out at 5 % to the carriageway
    // edges and the crown.
    layer(9, "0.2");
    layers.chkArea = false;
    drawn();
    const auto back = readBack();
    const auto lines = on<cad::LWPolyline>(*back, "00-100");
    ASSERT_EQ(lines.size(), 2u);
    // Outline: crown 5.2, edges 5.143, faces at 7.4 and 16.6: 5.143 - 2.7 × 0.05 = 5.008.
    expectPoints(lines[0]->xy(), {7, 4.808, 7.4, 5.008, 10.1, 5.143, 12, 5.2, 13.9, 5.143, 16.6, 5.008, 17, 4.808});
    expectPoints(lines[1]->xy(), {7.4, 5.008, 10.1, 5.143, 12, 5.2, 13.9, 5.143, 16.6, 5.008});
    EXPECT_EQ(lines[1]->Color(), cad::ColorByLayer);
    // Only the shoulder text, 0.4 below the scale text.
    EXPECT_EQ(column(*back, "00-100"), (QStringList{"10.9 Shoulder Area = " + layers.rows[10].lblArea.trimmed() +
                                                    " Sqm."}));
}

TEST_F(Pavement, ColumnOrderWithFullLengthAndWideningRows) {
    layer(0, "0.02", "3");
    layer(2, "0.075", "3.5");
    layer(8, "0.1");
    layer(10, "0.02", "4");
    drawn();
    const auto back = readBack();
    const QStringList col = column(*back, "00-100");
    QStringList ys;
    for (const QString& t : col) ys << t.section(' ', 0, 0);
    EXPECT_EQ(ys, (QStringList{"3", "2.6", "2.2", "1.8", "1.4"}));
    EXPECT_TRUE(col[2].startsWith("2.2 Shoulder Area = "));
    // The widening row: two lines through the whole crust (0.195).
    const auto lines = on<cad::LWPolyline>(*back, "00-100");
    ASSERT_EQ(lines.size(), 7u);
    expectPoints(lines[5]->xy(), {8, 5.138, 8, 4.943});
}

TEST_F(Pavement, NothingWithoutCrustThickness) {
    layer(10, "0.3", "4");   // a widening row alone
    layer(0, "0", "3");      // and a ticked layer without thickness
    drawn();
    const auto back = readBack();
    EXPECT_TRUE(on<cad::LWPolyline>(*back, "00-100").empty());
    EXPECT_TRUE(column(*back, "00-100").isEmpty());
}

class ProfileCorrection : public DrawingFixture {
protected:
    // Centre 100.0 / 100.1; left 1.8 (+0.05) and 3.0 (0); right 1.8 (+0.05).
    void SetUp() override {
        DrawingFixture::SetUp();
        centre("100.000", "100.100");
        left("1.8", "100.000", "100.050");
        left("3.0", "100.000", "100.000");
        right("1.8", "100.000", "100.050");
        tpl.chkCmCr = true;
    }
    QStringList texts() {
        const auto back = readBack();
        QStringList out;
        for (const auto* t : on<cad::Text>(*back, "00-100"))
            if (t->TextString().startsWith("Profile"))
                out << QString::number(t->InsertionPoint().x) + "," + QString::number(t->InsertionPoint().y) + " " +
                           t->TextString();
        return out;
    }
};

TEST_F(ProfileCorrection, WorkedExample) {
    // Left (1.8 - 0) × (0.1 + 0.05) / 2 = 0.135; 3.0 is beyond 1.8; the right
    // side restarts at the centre: 0.135.
    EXPECT_NEAR(draw::profileCorrectionArea(grid, 1.8, 1.8), 0.27, 1e-9);
    drawn();
    EXPECT_EQ(texts(), (QStringList{"0.2,0.4 Profile Correction Area = 0.27 Sqm."}));
}

TEST_F(ProfileCorrection, WidthsAndDigits) {
    EXPECT_NEAR(draw::profileCorrectionArea(grid, 1.79, 1.8), 0.135, 1e-9);   // just short of the reading
    EXPECT_NEAR(draw::profileCorrectionArea(grid, 0, 0), 0, 1e-12);
    EXPECT_NEAR(draw::profileCorrectionArea(grid, 3.0, 0), 0.135 + 1.2 * 0.05 / 2, 1e-9);
    EXPECT_EQ(draw::profileCorrectionText(0.1234, "3"), "Profile Correction Area = 0.123 Sqm.");
    for (const char* d : {"0", "1", "2"})
        EXPECT_EQ(draw::profileCorrectionText(0.1234, d), "Profile Correction Area = 0.12 Sqm.");
    // Mirror clear: the right width is its own box.
    tpl.setChkMirror(false);
    tpl.txtExCamWt[1] = "1";
    settings.cboDigit = "3";
    drawn();
    EXPECT_EQ(texts(), (QStringList{"0.2,0.4 Profile Correction Area = 0.135 Sqm."}));
}

TEST_F(ProfileCorrection, NotTickedOrNotPositive) {
    tpl.chkCmCr = false;
    drawn();
    EXPECT_TRUE(texts().isEmpty());
    tpl.chkCmCr = true;
    grid.setText(1, gc::Frl, "99.9");   // the new formation below the old surface
    grid.setText(2, gc::Frl, "99.95");
    grid.setText(4, gc::Frl, "99.95");
    tpl.txtChn = "00-100";
    drawn();
    EXPECT_TRUE(texts().isEmpty());
}

} // namespace
} // namespace drawtest
