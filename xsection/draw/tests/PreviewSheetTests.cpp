// The preview sheet as numbers: scale and origin, reading positions, level
// scale, background graph, value texts, the drag table and the area lines.
#include "DrawFixture.h"
#include "xsection/draw/PreviewSheet.h"

#include <cmath>
#include <set>

namespace drawtest {
namespace {

// Every character 5 pixels wide, lines 13 high.
class FixedMetrics : public draw::TextMetrics {
public:
    double width(const QString& t, int, bool) const override { return 5.0 * t.size(); }
    double lineHeight(int) const override { return 13; }
};
const FixedMetrics kFixed;

class PreviewSheet : public SectionInEditor {
protected:
    draw::SheetInput in;
    void SetUp() override {
        SectionInEditor::SetUp();
        in.grid = &grid;
        in.txtDtm = "99.5";
        in.txtLW = in.txtRW = "5";
    }
    draw::SheetModel sheet() {
        in.labels = labels;
        return draw::buildSheet(in, kFixed);
    }
    static int count(const draw::SheetModel& s, uint32_t colour, bool horizontal) {
        int n = 0;
        for (const auto& l : s.lines)
            if (l.colour == colour && (l.from.y() == l.to.y()) == horizontal && l.from != l.to) ++n;
        return n;
    }
    static QStringList texts(const draw::SheetModel& s, bool turned) {
        QStringList out;
        for (const auto& t : s.texts)
            if (t.turned == turned) out << t.text;
        return out;
    }
};

TEST_F(PreviewSheet, ScaleOriginAndAReading) {
    // 1200 × 908: 40 pixels a sheet centimetre, origin (240, 532); the datum
    // 99.5 rounds to 100; L2.5 at 101.75 lies 2.5 m left of the centre at 12.
    centre("101.0");
    left("2.5", "101.75");
    const struct {
        const char* scale;
        int pxm;
        QPointF at;
    } cases[] = {{"100", 40, {620, 462}}, {"200", 20, {670, 497}}};
    for (const auto& c : cases) {
        in.cboScale = c.scale;
        const draw::SheetModel s = sheet();
        EXPECT_NEAR(s.u, 40, 1e-9);
        EXPECT_EQ(s.X0, 240);
        EXPECT_EQ(s.Y0, 532);
        EXPECT_EQ(s.DtmRL, 100);
        EXPECT_EQ(s.PxM, c.pxm);
        ASSERT_EQ(s.ground.size(), 1u);
        const draw::DragEnd& e = s.ground[0].end[0];
        EXPECT_NEAR(e.at.x(), c.at.x(), 1e-9) << c.scale;
        EXPECT_NEAR(e.at.y(), c.at.y(), 1e-9) << c.scale;
        EXPECT_FLOAT_EQ(e.offset, -2.5f);
        // And back again with the same factor.
        EXPECT_NEAR(s.offsetAt(e.at.x()), -2.5, 1e-9);
        EXPECT_NEAR(s.heightAt(e.at.y()) + s.DtmRL, 101.75, 1e-9);
    }
    // The smaller of width / 30 and height / 22.7 sets the scale.
    in.picture = {1500, 908};
    EXPECT_NEAR(sheet().u, 40, 1e-9);
}

TEST_F(PreviewSheet, LevelScaleAndGraph) {
    // A highest level of 105.2 over a datum of 100: levels 101 to 106 and a
    // 6 m graph; 12 m above the datum is cut to 9 m.
    in.txtDtm = "100";
    centre("105.2");
    draw::SheetModel s = sheet();
    QStringList levels;
    for (const auto& t : s.texts)
        if (t.at.x() == std::round(s.X0 - 1.1 * s.u)) levels << t.text.trimmed() + "@" + QString::number(t.at.y());
    // y = 532 - (n - 100) × 40 - 8 × 40 / 40
    EXPECT_EQ(levels, (QStringList{"101@484", "102@444", "103@404", "104@364", "105@324", "106@284"}));
    EXPECT_EQ(s.graphHeight, 6);
    const uint32_t minor = vb::RGB(200, 230, 200), major = vb::RGB(250, 200, 200);
    EXPECT_EQ(count(s, minor, true), 30);
    EXPECT_EQ(count(s, major, true), 6);
    EXPECT_EQ(count(s, minor, false), 124);
    EXPECT_EQ(count(s, major, false), 24);

    // 1:200, the graph to its full height: 98 and 18 horizontal, 248 and 48
    // vertical lines, the vertical ones 10 m of ground high (5 cm of sheet).
    in.cboScale = "200";
    in.chkUPto = false;
    s = sheet();
    EXPECT_EQ(count(s, minor, true), 98);
    EXPECT_EQ(count(s, major, true), 18);
    EXPECT_EQ(count(s, minor, false), 248);
    EXPECT_EQ(count(s, major, false), 48);
    for (const auto& l : s.lines)
        if (l.colour == major && l.from.x() == l.to.x()) {
            EXPECT_NEAR(l.from.y() - l.to.y(), 200, 1e-9);
        }
    in.chkBKG = false;
    EXPECT_EQ(count(sheet(), minor, true) + count(sheet(), major, false), 0);

    grid.setText(1, gc::Grl, "112");
    in.chkBKG = true;
    in.chkUPto = true;
    in.cboScale = "100";
    EXPECT_EQ(sheet().graphHeight, 9);
}

TEST_F(PreviewSheet, ValueTextsAndTheirSpacing) {
    // Left readings 0.1 m apart and right ones 0.1 m apart, minimum 0.25:
    // a left text moves right of the one before it, a right text pushes the
    // one before it left.
    centre("100", "100.5");
    left("5", "100.2");
    left("5.1", "100.2");
    right("3", "");
    right("3.1", "99.4");
    grid.setText(1, gc::Filing, "0.5");
    const draw::SheetModel s = sheet();
    std::vector<float> tx;
    for (const auto& r : s.readings) tx.push_back(r.textX);
    const std::vector<float> want = {-5.1f, -4.85f, 0, 2.85f, 3.1f};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(tx[i], want[i], 1e-5) << i;

    const QStringList t = texts(s, true);
    // Per reading: distance, ground, formation when set, cutting, bank. An
    // empty G.R.L. shows the datum; the formation has two decimals.
    EXPECT_EQ(t, (QStringList{"5.10", "100.200", "5.00", "100.200", "0.00", "100.000", "100.50", "0.50", "3.00",
                              "100.000", "3.10", "99.400"}));
    // The readings at the formation edges (5 m) are red.
    int red = 0;
    for (const auto& x : s.texts)
        if (x.turned && x.colour == vb::RGB(255, 0, 0)) ++red;
    EXPECT_EQ(red, 2);
    // The distance text of L5 stands centred on its x, reading up from its row.
    const auto& d = s.texts[size_t(std::find_if(s.texts.begin(), s.texts.end(),
                                                [](const auto& x) { return x.text == "5.00"; }) -
                                   s.texts.begin())];
    EXPECT_NEAR(d.at.x(), std::round(240 + 480 - 4.85 * 40) - 6, 1e-9);
    EXPECT_NEAR(d.at.y(), std::round(532 + 8.1 * 40), 1e-9);
}

// Each value text stays below the rule above its row: full size on a large
// sheet, one smaller size for all of them on a small one.
TEST_F(PreviewSheet, ValueTextsFitTheirRows) {
    centre("1001.25", "1000.5");
    left("12.5", "1001.4");
    right("12.5", "999.2", "1000.1");
    in.txtDtm = "998";
    const QSize sizes[] = {{1200, 908}, {760, 560}, {450, 340}};
    for (const QSize& size : sizes) {
        in.picture = size;
        const draw::SheetModel s = sheet();
        const double u = s.u;
        std::vector<double> rules = {double(s.Y0)};
        for (double r : {1.4, 2.9, 5.0, 6.95, 8.3}) rules.push_back(s.Y0 + r * u);
        std::set<int> pixels;
        for (const auto& t : s.texts) {
            if (!t.turned) continue;
            pixels.insert(t.pixels);
            double above = -1e9;
            for (double r : rules)
                if (r < t.at.y()) above = std::max(above, r);
            const double length = kFixed.width(t.text, t.pixels, false) * t.pixels / draw::TurnedFontPixels;
            EXPECT_LE(length, t.at.y() - above) << t.text.toStdString() << " at " << size.width();
        }
        ASSERT_EQ(pixels.size(), 1u);
        if (size.width() == 1200) {
            EXPECT_EQ(*pixels.begin(), draw::TurnedFontPixels);
        } else if (size.width() == 450) {
            EXPECT_LT(*pixels.begin(), draw::TurnedFontPixels);
        }
    }
}

TEST_F(PreviewSheet, FurnitureTitleAndHeaders) {
    tpl.txtChn = "01-250X";
    in.txtChn = tpl.txtChn;
    in.dddd = {"Road A to B", "", ""};
    const draw::SheetModel s = sheet();
    auto at = [&](const QString& text) {
        for (const auto& t : s.texts)
            if (t.text == text) return t.at;
        ADD_FAILURE() << text.toStdString();
        return QPointF();
    };
    // C = 240 - 112 = 128, B = 532 - 16 = 516.
    EXPECT_EQ(at("DATUM : 100"), QPointF(108, 516));
    EXPECT_EQ(at("DISTANCE IN M."), QPointF(64, 516 + 332));
    EXPECT_EQ(at("CHAINAGE"), QPointF(124, 172));
    EXPECT_EQ(at(" 01/250"), QPointF(104, 185));
    EXPECT_EQ(at("DIVISION: "), QPointF(260, 64));
    EXPECT_EQ(at("NAME OF WORK: Road A to B"), QPointF(260, 90));
    EXPECT_EQ(at("CROSS SECTION"), QPointF(600, 12));
    // Border, frame, five rules with 26 ticks each.
    EXPECT_EQ(count(s, vb::RGB(100, 0, 0), true), 2);
    int ticks = 0;
    for (const auto& l : s.lines)
        if (l.colour == 0 && l.from.x() == l.to.x() && std::fabs(l.from.y() - l.to.y() - (-8)) < 1e-9) ++ticks;
    EXPECT_EQ(ticks, 5 * 26);
    // The cross marks: the centre line at 12, the edges 5 m either side.
    EXPECT_NEAR(s.marks[0].vertical.from.x(), 720, 1e-9);
    EXPECT_NEAR(s.marks[1].vertical.from.x(), 520, 1e-9);
    EXPECT_NEAR(s.marks[2].horizontal.to.x(), 910, 1e-9);
}

TEST_F(PreviewSheet, DragTableSkipsInsertedReadingsAndFitsAnySection) {
    in.txtDtm = "100";
    centre("102.1", "");
    left("10", "103.65");
    left("11", "103.5");
    left("12.5", "103.42");
    right("3.75", "102.06");
    grid.setBackColour(3, gc::Offset, ComputedBack);   // L11 was inserted by the check
    draw::SheetModel s = sheet();
    QStringList tags;
    for (const auto& seg : s.ground) tags << QString::number(seg.reading) + ":" + seg.tag();
    EXPECT_EQ(tags, (QStringList{"3:L12.5,3.42,L10,3.65", "4:L10,3.65,L0,2.1", "5:R0,2.1,R3.75,2.06"}));
    // Where two segments meet, the later one starts at the earlier one's end
    // with its x rounded to a whole pixel.
    EXPECT_EQ(s.ground[1].end[0].at.x(), std::round(s.ground[0].end[1].at.x()));
    EXPECT_EQ(s.ground[1].end[0].at.y(), s.ground[0].end[1].at.y());

    // 150 more readings: every one on the ground line.
    for (int i = 0; i < 150; ++i) right(QString::number(4 + i * 0.5), "102");
    s = sheet();
    EXPECT_EQ(s.ground.size(), 153u);
    EXPECT_EQ(s.ground.back().reading, 155);
}

TEST_F(PreviewSheet, GridIsLeftAsItWasAndAnEmptyScaleIs100) {
    centre("100");
    left("2", "100.5");
    grid.setCurrent(2, 3);
    in.cboScale = "";
    const draw::SheetModel s = sheet();
    EXPECT_TRUE(s.scaleReset);
    EXPECT_EQ(s.PxM, 40);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 3);
}

class PreviewArea : public PreviewSheet {
protected:
    // Left 5.0 and 2.5 m with filling 0.2 and 0.6, the centre 0.4: strips
    // 1.0 and 1.25, left filling 2.25; no cutting.
    void SetUp() override {
        PreviewSheet::SetUp();
        centre("99.6", "100.0");
        left("2.5", "99.4", "100.0");
        left("5.0", "99.8", "100.0");
        ASSERT_TRUE(d.CalCal());
        ASSERT_EQ(labels.lblFL, "2.25");
    }
    // The area lines: "line number: text" counted from the first line.
    QStringList lines() {
        const draw::SheetModel s = sheet();
        const double top = s.Y0 - 9.7 * s.u;
        QStringList out;
        for (const auto& t : s.texts)
            if (t.colour == vb::RGB(110, 100, 100)) {
                EXPECT_NEAR(t.at.x(), s.X0 + 0.5 * s.PxM, 1e-9);
                out << QString::number(std::lround((t.at.y() - top) / 13) + 1) + ": " + t.text;
            }
        return out;
    }
};

TEST_F(PreviewArea, FourModes) {
    in.picture = {3000, 2270};   // wide enough for the formulae on one line
    const struct {
        int mode;
        bool nil;
        QStringList lines;
    } cases[] = {
        {0, true,
         {"1: Left Filling =[(0.2+0.6)/2X(5.0-2.5)]+ [(0.6+0.4)/2X(2.5-0.0)] = 2.25", "2: Right Filling = --",
          "3: Total Filling = 2.25 SqM."}},
        {0, false,
         {"1: Left Filling =[(0.2+0.6)/2X(5.0-2.5)]+ [(0.6+0.4)/2X(2.5-0.0)] = 2.25", "2: Right Filling = --",
          "3: Total Filling = 2.25 SqM.", "4: Left Cutting = --", "5: Right Cutting = --", "6: Total Cutting = --"}},
        // The outermost strip is listed too: the areas add up to the side's.
        {1, true, {"1: Left Filling =[1.0]+[1.25] = 2.25", "2: Right Filling = --", "3: Total Filling = 2.25 SqM."}},
        {2, false, {"3: Total Filling = 2.25 SqM.", "6: Total Cutting = --"}},
        {3, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        in.optArea = c.mode;
        in.chkNilQty = c.nil;
        EXPECT_EQ(lines(), c.lines);
    }
    // Digits: 0 rounds every number to a whole one.
    in.optArea = 2;
    in.cboDigit = "0";
    EXPECT_EQ(lines(), (QStringList{"3: Total Filling = 2 SqM.", "6: Total Cutting = --"}));
}

TEST_F(PreviewArea, LongFormulaBreaksAfterABracket) {
    // At 5 pixels a character 425 pixels are 85 characters: the text breaks
    // after the first "]" past them and the next line starts with "+ [".
    const QString t = "Left Filling =[" + QString("(0.2+0.6)/2X(5.0-2.5)]+ [").repeated(5) + "(1+1)/2X(1-0)] = 9";
    const QStringList parts = draw::breakAreaText(t, kFixed);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts.join(""), t);
    EXPECT_TRUE(parts[0].endsWith("]"));
    EXPECT_GT(parts[0].size(), 85);
    EXPECT_TRUE(parts[1].startsWith("+ ["));
    // Without a "]", however long: one line.
    EXPECT_EQ(draw::breakAreaText(QString(200, 'x'), kFixed).size(), 1);
}

} // namespace
} // namespace drawtest
