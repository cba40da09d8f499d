// Random sections on sloping ground, designed by the check: each side's rows
// stay in offset order, and a side whose ground lies below the formation at
// the slope start is designed as a fill side (a fill slope from the slope
// start, no drain dug there), wherever the readings happen to lie. Readings
// are put on the carriageway edge and on the slope start often, since a
// reading exactly on a break point takes other paths than one beside it.
#include "SectionFixture.h"

#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <vector>

namespace designtest {
namespace {

class RandomSections : public SectionFixture {
protected:
    QTemporaryDir project;
    QStringList notes;
    std::mt19937 rng{20240611u};

    void SetUp() override {
        SectionFixture::SetUp();
        // Messages are logged, as in a batch run, so that none stops the test.
        env.batchRun = true;
        env.projectFolder = project.path() + "/";
        env.addNote = [this](const QString& line) { notes << line; };
    }

    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    bool chance(double p) { return uniform(0, 1) < p; }
    template <class T>
    T pick(std::initializer_list<T> values) {
        const auto i = std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng);
        return *(values.begin() + i);
    }
    static double round(double x, double step) { return std::round(x / step) * step; }
    static QString text(double x) { return QString::number(x, 'f', 3); }

    struct Side {
        double cw = 0, w = 0, camber = 0, shoulder = 0;   // widths (m) and slopes (%)
        std::vector<std::pair<double, double>> readings;  // offset, ground
        // The formation level at an offset from the centre's formation level.
        double formation(double centreFrl, double o) const {
            return o <= cw ? centreFrl - o * camber / 100
                           : centreFrl - cw * camber / 100 - (std::min(o, w) - cw) * shoulder / 100;
        }
        // The ground at an offset: straight between readings (the centre at 0),
        // level beyond the last.
        double ground(double centreGrl, double o) const {
            double po = 0, pg = centreGrl;
            for (const auto& [ro, rg] : readings) {
                if (o <= ro) return ro == po ? rg : pg + (rg - pg) * (o - po) / (ro - po);
                po = ro;
                pg = rg;
            }
            return pg;
        }
    };

    Side makeSide(int i, double centreGrl) {
        Side s;
        s.cw = pick({3.0, 3.5, 3.75});
        s.w = s.cw + pick({1.0, 1.5, 2.0, 2.5});
        s.camber = pick({2.0, 2.5, 3.0});
        s.shoulder = pick({3.0, 4.0, 5.0});
        tpl.txtCamWt[i] = QString::number(s.cw);
        tpl.txtCrgCam[i] = QString::number(s.camber);
        tpl.txtSldCam[i] = QString::number(s.shoulder);
        tpl.cboFill[i] = QString::number(pick({1.5, 2.0, 3.0}));
        tpl.cboCut[i] = QString::number(pick({1.0, 1.5}));
        (i == 0 ? tpl.txtLW : tpl.txtRW) = QString::number(s.w);
        tpl.setGutter(i, chance(0.4));
        tpl.txtDDrn[i] = "0.5";
        tpl.txtWDrn[i] = "0.5";
        tpl.txtGSlp[i] = tpl.txtGOSlp[i] = "0.5";
        tpl.txtDGNp[i] = "1";

        std::vector<double> offsets;
        if (chance(0.4)) offsets.push_back(s.cw);
        if (chance(0.6)) offsets.push_back(s.w);
        for (double o = uniform(0.5, 2.5); o < s.w + 16; o += uniform(0.5, 3.5)) offsets.push_back(round(o, 0.05));
        std::sort(offsets.begin(), offsets.end());
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        // Ground falling or rising across the side, with a little noise.
        const double slope = uniform(-0.35, 0.35);
        for (double o : offsets)
            s.readings.push_back({o, round(centreGrl + slope * o + uniform(-0.08, 0.08), 0.005)});
        return s;
    }
};

TEST_F(RandomSections, RowsStayInOrderAndAFillSlopeStartGetsAFillSlope) {
    int fillSides = 0, onTheEdge = 0;
    for (int n = 0; n < 2000; ++n) {
        grid = ui::GridModel(2, 10);
        initReadingGrid(grid);
        tpl = TemplatePanel();
        tpl.txtChn = env.sectionChainage = QStringLiteral("00-100");
        notes.clear();
        const double cg = round(100 + uniform(-1, 1), 0.005);
        const double cf = round(cg + uniform(-1.2, 1.2), 0.005);
        centre(text(cg), text(cf));
        tpl.setChkMirror(false);
        const Side sides[2] = {makeSide(0, cg), makeSide(1, cg)};
        for (int i = 0; i < 2; ++i)
            for (const auto& [o, g] : sides[i].readings) reading(i == 0 ? "Left" : "Right", text(o), text(g));
        d.ChkMe();

        for (int i = 0; i < 2; ++i) {
            const QChar side = i == 0 ? u'L' : u'R';
            const Side& s = sides[i];
            // What a failure shows: the side's template, its readings and its rows.
            auto described = [&] {
                QStringList in;
                for (const auto& [o, g] : s.readings) in << text(o) + " " + text(g);
                return QString("section %1, centre %2 / %3, %4 side: carriageway %5 at %6 %, shoulder to %7 at %8 %, "
                               "fill %9, cut %10, gutter %11; readings %12; designed %13")
                    .arg(n)
                    .arg(text(cg), text(cf))
                    .arg(side)
                    .arg(s.cw)
                    .arg(s.camber)
                    .arg(s.w)
                    .arg(s.shoulder)
                    .arg(tpl.cboFill[i], tpl.cboCut[i])
                    .arg(tpl.gutter(i))
                    .arg(in.join(", "), sideRows(side).join(" | "))
                    .toStdString();
            };
            // The side's rows: together, and outward in offset order.
            QStringList rems;
            double last = 0;
            bool seen = false, ended = false;
            for (int r = 2; r < grid.rows(); ++r) {
                if (sideOf(grid, r) != side) {
                    if (seen) ended = true;
                    continue;
                }
                ASSERT_FALSE(ended) << "a row of the side after the other side's rows: " << described();
                seen = true;
                ASSERT_GE(val(r, gc::Offset), last) << "out of order at row " << r << ": " << described();
                last = val(r, gc::Offset);
                rems << cell(r, gc::Rem);
            }
            // A side in fill at the slope start gets its fill slope from there:
            // a fill meet row, and no drain or cut slope before it.
            const double ground = s.ground(cg, s.w), level = s.formation(cf, s.w);
            if (!notes.isEmpty() || !(ground < level - 0.02)) continue;
            ++fillSides;
            const bool readingOnStart =
                std::any_of(s.readings.begin(), s.readings.end(), [&](const auto& p) { return p.first == s.w; });
            if (readingOnStart) ++onTheEdge;
            const auto meet = rems.indexOf(QStringLiteral("11"));
            ASSERT_GE(meet, 0) << "no fill slope: " << described();
            for (const char* code : {"12", "13", "14", "16"})
                ASSERT_FALSE(rems.mid(0, meet).contains(QString::fromLatin1(code)))
                    << code << " before the fill meet row: " << described();
        }
    }
    // The generator reaches the cases it is meant for.
    EXPECT_GT(fillSides, 500);
    EXPECT_GT(onTheEdge, 100);
}

} // namespace
} // namespace designtest
