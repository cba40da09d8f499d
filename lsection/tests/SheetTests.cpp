// The L-section sheet: its frame worked from the table and the boxes, the
// bands and captions of each option set, the values and lines per chainage,
// the level scale with its extended data, the title block and the layers.
#include "LSectTestSupport.h"
#include "core/clsOrvaneG2.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace lsecttest {
namespace {

// 01-000 to 01-500 every 50 m; ground from 305.1 to 313.2, formation 0.2
// below it but for a bank at the first chainage.
Project acceptanceProject() {
    const double ground[] = {305.1, 306.0, 307.2, 308.0, 309.4, 310.3, 311.0, 312.1, 312.8, 313.2, 312.5};
    Project p;
    for (int i = 0; i <= 10; ++i) p.add(chn(1000 + 50 * i), ground[i], i == 0 ? 305.3 : ground[i] - 0.2);
    return p;
}

class Sheet : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        project = acceptanceProject();
        useRange("01-000", "01-500", "2000");
    }
};

// Captions of the band rows (right-aligned at x -0.4, the datum's at -1.2),
// top to bottom.
QStringList captions(const cad::Document& d) {
    QStringList out;
    for (const cad::Text* t : entities<cad::Text>(d, cad::EntityKind::Text))
        if (t->HorizontalAlignment() == cad::AlignRight) out << t->TextString();
    return out;
}

TEST_F(Sheet, FrameWorkedFromTheTableAndTheBoxes) {
    show();
    boxes.txtDtm = "304.3";
    const SheetFrame f = sheetFrame(table, boxes);
    EXPECT_EQ(f.S, 1000);
    EXPECT_EQ(f.E, 1500);
    EXPECT_EQ(f.T, 314.0f);  // "313.200" rounded, plus 1
    EXPECT_EQ(f.B, 305.0f);  // "305.100" rounded
    EXPECT_EQ(f.D, 304.3f);  // within 50 below B
    EXPECT_EQ(f.N, 50);
    EXPECT_DOUBLE_EQ(f.xEnd, 25);
    // 01-250 lies at (1250 - 1000) x 100 / 2000, level 310.3 at (310.3 - 304.3) x 100 / 200.
    EXPECT_DOUBLE_EQ(f.x(1250), 12.5);
    EXPECT_NEAR(f.y(310.3f), 3.0, 1e-9);

    for (const auto& [first, start] : {std::pair{1235.0, 1240.0}, {1225.0, 1220.0}, {1234.5, 1230.0}, {1236.0, 1240.0},
                                       {1230.0, 1230.0}, {0.0, 0.0}})
        EXPECT_EQ(startChainage(first), start) << first;
    for (const auto& [typed, datum] : {std::pair{0.0f, 511.0f}, {513.0f, 511.0f}, {400.0f, 511.0f}, {462.0f, 462.0f},
                                       {461.9f, 511.0f}, {512.0f, 512.0f}})
        EXPECT_EQ(datumLevel(typed, 512), datum) << typed;
}

TEST_F(Sheet, DrawnAndReadBackFromTheDrawingFile) {
    show();
    boxes.txtDtm = "304.3";
    cad::Document d;
    d.setFullName(dir.filePath("LRod.dxf"));
    const DrawOutcome out = drawLSection(table, boxes, refs, data, hooksInto(d));
    EXPECT_EQ(out.messages, QStringList());
    ASSERT_TRUE(out.saved);
    EXPECT_TRUE(testsupport::uniqueDxfHandlesInFile(dir.filePath("LRod.dxf")));
    const auto read = cad::Document::open(dir.filePath("LRod.dxf"));
    const cad::Document& r = *read;

    // The ground line passes 01-250 at level 310.3 at (12.5, 3.0); its
    // chainage stands in the chainage row, 0.1 right of its x.
    EXPECT_TRUE(throughVertex(r, 12.5, 3.0));
    ASSERT_EQ(textsOf(r, "01/250").size(), 1u);
    EXPECT_NEAR(textsOf(r, "01/250")[0]->InsertionPoint().x, 12.6, 1e-9);
    EXPECT_NEAR(textsOf(r, "01/250")[0]->InsertionPoint().y, -5.9, 1e-9);
    // S: the first chainage at x 0; E: band lines 500 m long (x 25); T: the
    // grid rises to level 314 at (314 - 304.3) x 100 / 200 = 4.85.
    EXPECT_NEAR(textsOf(r, "01/000")[0]->InsertionPoint().x, 0.1, 1e-9);
    EXPECT_TRUE(segment(r, 0, -1.2, 25, -1.2));
    EXPECT_TRUE(segment(r, 0, 0, 0, 4.85));
    EXPECT_TRUE(segment(r, 0, 4.85, 25, 4.85));
    // D: a datum between whole levels still gets its datum line; the grid
    // starts at the level 304 below it; the scale runs from 304 to 314.
    EXPECT_TRUE(segment(r, 0, 0, 25, 0));
    EXPECT_TRUE(segment(r, 0, -0.15, 25, -0.15));
    ASSERT_EQ(textsOf(r, "304").size(), 1u);
    EXPECT_NEAR(textsOf(r, "304")[0]->InsertionPoint().y, -0.25, 1e-4);
    EXPECT_EQ(textsOf(r, "314").size(), 1u);
    EXPECT_TRUE(textsOf(r, "315").empty());
    EXPECT_EQ(textsOf(r, "SCALE HOR 1:2000").size(), 1u);
    EXPECT_EQ(textsOf(r, "VER 1:200").size(), 1u);
    // The lowest label carries the datum the sheet stands on, which no label shows.
    for (const auto& e : r.ModelSpace()) {
        if (e->xdata().empty()) continue;
        QList<int16_t> codes;
        QVariantList values;
        e->GetXData("MY_APP", codes, values);
        EXPECT_EQ(e.get(), textsOf(r, "304")[0]);
        EXPECT_EQ(values, (QVariantList{"MY_APP", "01-000", 304.3, 1000.0}));
    }
    EXPECT_EQ(r.ActiveLayer()->Name(), "G-01-000-01-500");

    const QJsonObject ez = ezdxfReport(dir.filePath("LRod.dxf"));
    if (ez.isEmpty()) GTEST_SKIP() << "python3 with ezdxf is not installed";
    EXPECT_EQ(ez["audit"].toArray().size(), 0) << QJsonDocument(ez["audit"].toArray()).toJson().toStdString();
    bool label = false, vertex = false;
    for (const auto& t : ez["texts"].toArray()) {
        const QJsonArray a = t.toArray();
        if (a[0].toString() == "01/250")
            label = near(a[1].toDouble(), 12.6) && near(a[2].toDouble(), -5.9) && a[3].toString() == "G-01-000-01-500";
    }
    for (const auto& p : ez["lw"].toArray())
        for (const auto& v : p.toArray()[0].toArray())
            vertex = vertex || (near(v.toArray()[0].toDouble(), 12.5) && near(v.toArray()[1].toDouble(), 3.0));
    EXPECT_TRUE(label);
    EXPECT_TRUE(vertex);
    ASSERT_EQ(ez["xdata"].toArray().size(), 1);
    const QJsonArray carrier = ez["xdata"].toArray()[0].toArray();
    EXPECT_EQ(carrier[0].toString(), "304");
    EXPECT_EQ(carrier[1].toArray()[1].toArray()[1].toDouble(), 304.3);
}

TEST_F(Sheet, ExtendedDataOnlyOnTheLowestLabel) {
    show();
    boxes.txtDtm = "304";
    boxes.cboFrChn = " 01-000 ";
    const auto d = drawn();
    const auto read = savedAndRead(*d, dir.filePath("LRod.dxf"));
    int carriers = 0;
    for (const auto& e : read->ModelSpace()) {
        QList<int16_t> codes;
        QVariantList values;
        e->GetXData("MY_APP", codes, values);
        if (codes.isEmpty()) continue;
        ++carriers;
        ASSERT_EQ(e->kind(), cad::EntityKind::Text);
        const auto* t = static_cast<const cad::Text*>(e.get());
        EXPECT_EQ(t->TextString(), "304");
        EXPECT_EQ(t->InsertionPoint(), (cad::Point3{-1, 0, 0}));
        EXPECT_EQ(codes, (QList<int16_t>{1001, 1000, 1040, 1040}));
        EXPECT_EQ(values, (QVariantList{"MY_APP", "01-000", 304.0, 1000.0}));
    }
    EXPECT_EQ(carriers, 1);
    // the next label stands at its level less half the text height
    EXPECT_NEAR(textsOf(*read, "305")[0]->InsertionPoint().y, 0.5 - 0.1, 1e-9);

    const QJsonObject ez = ezdxfReport(dir.filePath("LRod.dxf"));
    if (ez.isEmpty()) GTEST_SKIP() << "python3 with ezdxf is not installed";
    const QJsonArray x = ez["xdata"].toArray();
    ASSERT_EQ(x.size(), 1);
    const QJsonArray carrier = x[0].toArray();
    EXPECT_EQ(carrier[0].toString(), "304");
    const QJsonArray tags = carrier[1].toArray(); // the application's items after its name
    ASSERT_EQ(tags.size(), 3);
    EXPECT_EQ(tags[0].toArray()[0].toInt(), 1000);
    EXPECT_EQ(tags[0].toArray()[1].toString(), "01-000");
    EXPECT_EQ(tags[1].toArray()[0].toInt(), 1040);
    EXPECT_EQ(tags[1].toArray()[1].toDouble(), 304);
    EXPECT_EQ(tags[2].toArray()[1].toDouble(), 1000);
}

TEST_F(Sheet, BandsAndCaptionsOfEachOptionSet) {
    show();
    const levels::VcurRow point{1, "01-100", 0, 0, 307, 0, 0, 0, 0, 307, 0, "G", 0};
    const QStringList top = {"DATUM LINE RL.", "DEPTH OF CUTTING", "HEIGHT OF BANK", "FORMATION LEVEL",
                             "GROUND OR ROAD", "SURFACE LEVELS"};
    struct Case {
        const char* name;
        std::function<void(LSectBoxes&, SheetData&)> set;
        QStringList captions;
        bool alignmentLines; // the band lines at -5.3 and -7.2
    };
    const std::vector<Case> cases = {
        {"plain", [](LSectBoxes&, SheetData&) {}, top + QStringList{"CHAINAGE"}, false},
        {"cutting negative", [](LSectBoxes& b, SheetData&) { b.chkNtive = true; },
         {"DATUM LINE RL.", "CRUST TYPE", "HEIGHT/(DEPTH)", "FORMATION LEVEL", "GROUND OR ROAD", "SURFACE LEVELS",
          "CHAINAGE"},
         false},
        {"vertical alignment", [&](LSectBoxes&, SheetData& s) { s.vcur = {point}; },
         top + QStringList{"VERTICAL ALIGNMENT", "CHAINAGE"}, true},
        {"crust design", [&](LSectBoxes& b, SheetData& s) { s.vcur = {point}; b.chkCrst = true; b.chkFRL = false; },
         top + QStringList{"CHAINAGE"}, false},
        {"only ground", [](LSectBoxes& b, SheetData&) { b.chkOnlyGRL = true; },
         {"DATUM LINE RL.", "GROUND OR ROAD", "SURFACE LEVELS", "CHAINAGE"}, false},
        {"toe and crust", [](LSectBoxes& b, SheetData&) { b.setSide(Side::Toe, true); b.setSide(Side::Berm, true); },
         top + QStringList{"CHAINAGE", "Left Toe LEVEL", "Right Toe LEVEL", "Left Crust LEVEL", "Right Crust LEVEL"},
         false},
        {"every side", [](LSectBoxes& b, SheetData&) { b.sides.fill(true); },
         top + QStringList{"CHAINAGE", "Left Toe LEVEL", "Right Toe LEVEL", "Left Carriage LEVEL",
                           "Right Carriage LEVEL", "Left Drain GRL", "Right Drain GRL", "Left Drain Bot. LEVEL",
                           "Right Drain Bot. LEVEL", "Left Crust LEVEL", "Right Crust LEVEL", "Left Drain Grade",
                           "Right Drain Grade"},
         false},
    };
    const LSectBoxes plainBoxes = boxes;
    const SheetData plainData = data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes = plainBoxes;
        data = plainData;
        c.set(boxes, data);
        const auto d = drawn();
        EXPECT_EQ(captions(*d), c.captions);
        EXPECT_EQ(segment(*d, 0, -5.3, 25, -5.3) != nullptr, c.alignmentLines);
        EXPECT_EQ(segment(*d, 0, -7.2, 25, -7.2) != nullptr, c.alignmentLines);
        // Side captions on the centres of rows 7, 8, ...; one band line
        // under each side row.
        const int sideRows = int(c.captions.size()) - int(c.captions.indexOf("CHAINAGE")) - 1;
        for (int k = 7; k < 7 + sideRows; ++k) {
            const QString caption = c.captions[c.captions.indexOf("CHAINAGE") + k - 6];
            EXPECT_NEAR(textsOf(*d, caption)[0]->TextAlignmentPoint().y, 0.6 - 1.2 * k, 1e-6) << caption.toStdString();
            EXPECT_TRUE(segment(*d, 0, -1.2 * k, 25, -1.2 * k)) << k;
        }
        EXPECT_FALSE(segment(*d, 0, -1.2 * (7 + sideRows), 25, -1.2 * (7 + sideRows)));
    }
}

TEST_F(Sheet, ValuesOfAChainageInTheirRows) {
    Project p;
    p.add("01-540", 100, 101.25);   // bank
    p.add("01-560", 100.8, 100);    // cutting
    p.add("01-580", 100, 100);      // neither
    project = p;
    useRange("01-540", "01-580", "1000");
    show();
    // The texts standing at a chainage's x, by their row's y.
    auto column = [](const cad::Document& d, double x) {
        std::map<double, QString> out;
        for (const cad::Text* t : entities<cad::Text>(d, cad::EntityKind::Text))
            if (near(t->InsertionPoint().x, x + 0.1) && near(t->Rotation(), 90 * 3.14159265358979 / 180))
                out[std::round(t->InsertionPoint().y * 10) / 10] = t->TextString();
        return out;
    };
    using Column = std::map<double, QString>;
    {
        const auto d = drawn();
        // S = 1540: the chainages lie at x 0, 2 and 4
        EXPECT_EQ(column(*d, 0), (Column{{-5.9, "01/540"}, {-4.7, "100.000"}, {-3.5, "101.250"}, {-2.3, "1.250"}, {-1.1, "--"}}));
        EXPECT_EQ(column(*d, 2), (Column{{-5.9, "01/560"}, {-4.7, "100.800"}, {-3.5, "100.000"}, {-2.3, "--"}, {-1.1, "0.800"}}));
        EXPECT_EQ(column(*d, 4)[-2.3], "--");
        EXPECT_EQ(column(*d, 4)[-1.1], "--");
        // formation values in the formation colour, ground values "ByLayer"
        for (const cad::Text* t : entities<cad::Text>(*d, cad::EntityKind::Text))
            if (t->Rotation() != 0) {
                EXPECT_EQ(t->Color(), near(t->InsertionPoint().y, -3.5) ? 1 : 256);
            }
    }
    boxes.chkNtive = true;
    boxes.chkChn1 = true;
    {
        const auto d = drawn();
        EXPECT_EQ(column(*d, 0), (Column{{-5.9, "1540"}, {-4.7, "100.000"}, {-3.5, "101.250"}, {-2.3, "1.250"}}));
        EXPECT_EQ(column(*d, 2)[-2.3], "(0.800)");
        EXPECT_EQ(column(*d, 4)[-2.3], "--");
    }
}

TEST_F(Sheet, SideValuesAndLinesGoToTheirSubLayersAndBreakWhereALevelIsMissing) {
    Project p;
    p.add("00-000", 100, 101);
    p.readings["00-000"] = {reading("C", 0, 100, 101, ""), reading("L", 2, 100, 100.6, ""),
                            reading("R", 2, 100, 100.7, "")};
    p.add("00-010", 0, 101);          // no ground level
    p.add("00-020", 100.5, 101);
    p.readings["00-020"] = {reading("C", 0, 100.5, 101, ""), reading("L", 2, 100, 100.8, ""),
                            reading("R", 2, 100, 100.9, "")};
    p.add("00-030", 100.4, 101);
    p.readings["00-030"] = {reading("C", 0, 100.5, 101, ""), reading("L", 2, 100, 100.5, ""),
                            reading("R", 2, 100, 100.6, "")};
    project = p;
    useRange("00-000", "00-030", "1000");
    boxes.setSide(Side::Toe, true);
    show();
    boxes.txtDtm = "100";
    const auto d = drawn();

    // Ground: no line runs down to the missing level of 00-010 (x 1), and
    // 00-000 alone before it makes no line.
    const cad::LWPolyline* ground = throughVertex(*d, 2, 0.5);
    ASSERT_TRUE(ground);
    ASSERT_EQ(ground->NumberOfVertices(), 2);
    EXPECT_NEAR(ground->xy()[2], 3, 1e-9);
    EXPECT_NEAR(ground->xy()[3], 0.4, 1e-4);
    EXPECT_FALSE(throughVertex(*d, 1, -100));
    EXPECT_EQ(ground->Layer(), "G-00-000-00-030");
    EXPECT_TRUE(ground->LinetypeGeneration());
    // The toe lines and their values on the toe layers in the toe colours;
    // 00-010 has no centre reading, so no toe: "--" and a break.
    const cad::LWPolyline* left = throughVertex(*d, 2, 0.8);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Layer(), "G-00-000-00-030TL");
    EXPECT_EQ(left->Color(), 24);
    EXPECT_EQ(left->NumberOfVertices(), 2);
    ASSERT_TRUE(throughVertex(*d, 2, 0.9));
    EXPECT_EQ(throughVertex(*d, 2, 0.9)->Layer(), "G-00-000-00-030TR");
    EXPECT_EQ(throughVertex(*d, 2, 0.9)->Color(), 54);
    ASSERT_EQ(textsOf(*d, "100.800").size(), 1u);
    EXPECT_EQ(textsOf(*d, "100.800")[0]->Layer(), "G-00-000-00-030TL");
    EXPECT_NEAR(textsOf(*d, "100.800")[0]->InsertionPoint().y, -8.3, 1e-4);
    EXPECT_NEAR(textsOf(*d, "100.900")[0]->InsertionPoint().y, -9.5, 1e-4);
    int dashes = 0;
    for (const cad::Text* t : textsOf(*d, "--"))
        if (near(t->InsertionPoint().x, 1.1) && t->InsertionPoint().y < -8) ++dashes;
    EXPECT_EQ(dashes, 2);
}

TEST_F(Sheet, TitleBlockStandsBelowTheLowestBand) {
    show();
    struct Case {
        std::vector<Side> sides;
        double yt; // the band row cursor the title hangs from
    };
    for (const Case& c : {Case{{}, -7.1}, Case{{Side::PropGut}, -10.9}, Case{{Side::Toe, Side::Berm}, -11.9},
                          Case{{Side::PropGut, Side::Gut, Side::Carg, Side::Toe, Side::Berm}, -20.5}}) {
        boxes.sides.fill(false);
        for (Side side : c.sides) boxes.setSide(side, true);
        const auto d = drawn();
        SCOPED_TRACE(c.yt);
        ASSERT_EQ(textsOf(*d, "L-SECTION").size(), 1u);
        const cad::Text* title = textsOf(*d, "L-SECTION")[0];
        EXPECT_NEAR(title->TextAlignmentPoint().x, 12.5, 1e-9); // half of xEnd 25
        EXPECT_NEAR(title->TextAlignmentPoint().y, c.yt - 2, 1e-4);
        EXPECT_EQ(title->HorizontalAlignment(), cad::AlignCenter);
        EXPECT_NEAR(textsOf(*d, "SCALE HOR 1:2000")[0]->InsertionPoint().y, c.yt - 2.2, 1e-4);
        EXPECT_NEAR(textsOf(*d, "VER 1:200")[0]->InsertionPoint().x, 12.5 + 2.97, 1e-9);
        const auto border = entities<cad::LWPolyline>(*d, cad::EntityKind::LWPolyline);
        const auto closed = std::find_if(border.begin(), border.end(), [](auto* p) { return p->NumberOfVertices() == 4; });
        ASSERT_NE(closed, border.end());
        EXPECT_TRUE((*closed)->Closed());
        // from 4.81 below the cursor to 2 above the top of the profile area
        // (datum 305 as Show leaves it, top 314: 4.5), 1.5 right of xEnd
        EXPECT_NEAR((*closed)->xy()[1], c.yt - 4.81, 1e-4);
        EXPECT_NEAR((*closed)->xy()[2], 26.5, 1e-9);
        EXPECT_NEAR((*closed)->xy()[5], 4.5 + 2, 1e-4);
        EXPECT_NEAR((*closed)->xy()[6], -5, 1e-9);
    }
}

TEST_F(Sheet, NameOfWorkOrTheProjectFolderUnderTheBorder) {
    show();
    for (const auto& [name, shown] : {std::pair{QString("Road A"), QString("Road A")},
                                      {QString("   "), data.projectFolder}}) {
        data.nameOfWork = name;
        const auto d = drawn();
        const auto m = entities<cad::MText>(*d, cad::EntityKind::MText);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0]->TextString(), "Name of Work : " + shown);
        EXPECT_NEAR(m[0]->InsertionPoint().y, -7.1 - 6.81, 1e-4);
        EXPECT_DOUBLE_EQ(m[0]->Width(), 25); // 500 m / 20
    }
}

} // namespace
} // namespace lsecttest
