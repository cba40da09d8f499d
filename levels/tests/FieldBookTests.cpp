// The generated levelling field book: its guards, and books that reduce to the
// listed levels and close on the T.B.M., checked by evaluating the sheet's own
// formulas.
#include "LevelsTestSupport.h"

#include "core/clsOrvaneG2.h"
#include "levels/FieldBook.h"
#include "levels/LevelList.h"
#include "platform/sheet/XlsxReader.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QDir>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <random>

namespace levelstest {
namespace {

using namespace levels;
namespace lc = levels::listcol;

// The cells of a saved book, its formulas evaluated from the cells they name
// as the spreadsheet would (ROUND halves away from zero).
class Book {
public:
    explicit Book(const QString& path) : xlsx_(path), s_(xlsx_.readSheet("Sheet1")) {}
    const sheet::SheetCells& cells() const { return s_; }
    QString printTitles() const { return xlsx_.printTitleRows("Sheet1"); }
    QString text(const QString& a) const { return s_.at(a).toString(); }
    QString formula(const QString& a) const { return s_.at(a).formula; }
    bool empty(const QString& a) const { return s_.at(a).isEmpty(); }
    double value(const QString& address) const {
        const sheet::CellValue& c = s_.at(address);
        if (c.formula.isEmpty()) return c.isEmpty() ? 0 : c.number;
        QString f = c.formula.mid(1);
        int pos = 0;
        const double v = expr(f, pos);
        EXPECT_EQ(pos, f.size()) << c.formula.toStdString();
        EXPECT_NEAR(v, c.number, 1e-9) << address.toStdString() << " cached";
        return v;
    }

private:
    double expr(const QString& f, int& pos) const {
        double v = term(f, pos);
        while (pos < f.size() && (f[pos] == u'+' || f[pos] == u'-')) {
            const bool plus = f[pos++] == u'+';
            const double t = term(f, pos);
            v = plus ? v + t : v - t;
        }
        return v;
    }
    double term(const QString& f, int& pos) const {
        static const QRegularExpression round(QStringLiteral("^round\\("), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression ref(QStringLiteral("^\\$?([A-Z]+)\\$?([0-9]+)"));
        static const QRegularExpression num(QStringLiteral("^[0-9.]+(E[-+]?[0-9]+)?"));
        const QString rest = f.mid(pos);
        if (auto m = round.match(rest); m.hasMatch()) {
            pos += int(m.capturedLength());
            const double x = expr(f, pos);
            EXPECT_EQ(f[pos], u',');
            ++pos;
            const int digits = int(term(f, pos));
            EXPECT_EQ(f[pos], u')');
            ++pos;
            const double scale = std::pow(10.0, digits);
            return std::copysign(std::floor(std::fabs(x) * scale + 0.5 + 1e-9), x) / scale;
        }
        if (auto m = ref.match(rest); m.hasMatch()) {
            pos += int(m.capturedLength());
            return value(m.captured(1) + m.captured(2));
        }
        const auto m = num.match(rest);
        EXPECT_TRUE(m.hasMatch()) << f.toStdString();
        pos += int(m.capturedLength());
        return m.captured(0).toDouble();
    }
    sheet::XlsxReader xlsx_;
    sheet::SheetCells s_;
};

QString at(const char* col, int row) { return QString::fromLatin1(col) + QString::number(row); }

// A level list built by Show from readings: each section a centre reading and
// readings left and right, some of them computed by the design.
class FieldBookTest : public testsupport::ScriptedDialogsFixture {
protected:
    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        layoutLevelList(list);
    }
    void addSection(const QString& chn, std::vector<ListReading> rs) {
        sections << chn;
        readings[chn] = std::move(rs);
    }
    void show(ListLevel level = ListLevel::Ground) {
        showLevelList(list, sections, [&](const QString& c) { return readings[c]; }, sections.front(),
                      sections.back(), level);
    }
    // Generated sections every `step` metres along a road that rises and falls
    // up to several staff lengths.
    void generate(uint32_t seed, int count, int step) {
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> walk(-3.5, 3.5), side(-0.8, 0.8);
        double centre = 100;
        for (int k = 0; k < count; ++k) {
            centre += walk(gen);
            const double m = k * step;
            const QString chn = G2().FtoS(m, 2);
            std::vector<ListReading> rs = {{"C", 0, centre, centre + 0.4, false}};
            for (float o : {2.5f, 6.0f}) {
                rs.push_back({"L", o, centre + side(gen), centre + 0.3, o > 5});
                rs.push_back({"R", o, centre + side(gen), centre + 0.3, o > 5});
            }
            addSection(chn, rs);
        }
    }
    QString write(const FieldBookInputs& in, uint64_t seed, std::vector<BookRow>* rows = nullptr) {
        EXPECT_EQ(checkFieldBook(list, in), "");
        RandomSource random(seed);
        const std::vector<BookRow> plan = planFieldBook(list, in, random);
        if (rows) *rows = plan;
        return writeFieldBook(list, in, plan, "Road A-B", dir.path(), sections.front(), sections.back());
    }

    // The properties every book keeps: each reading row's R.L. is the listed
    // level and its I.S. lies on the staff; every change point's sights lie on
    // the staff; the closing line ends on the T.B.M. and the sums of back and
    // fore sights agree.
    void expectSound(const Book& b, const FieldBookInputs& in, ListLevel level) {
        const double H = in.staff.toDouble(), T = in.tbm.toDouble();
        const int levelCol = level == ListLevel::Formation ? lc::Frl : lc::Grl;
        int listRow = 1, n = 5;
        double bs = b.value("D4"), fs = 0;
        EXPECT_NEAR(b.value("G4"), T + bs, 1e-9);
        for (;; ++n) {
            const QString rem = b.text(at("I", n));
            if (rem == "Close on TBM") break;
            ASSERT_LT(n, b.cells().rowCount + 1) << "no closing row";
            if (rem == "C.P.") {
                const double d = b.value(at("D", n)), f = b.value(at("F", n));
                EXPECT_GE(d, 0);
                EXPECT_LE(d, H + 1e-9) << "back sight, row " << n;
                EXPECT_GE(f, 0);
                EXPECT_LE(f, H + 1e-9) << "fore sight, row " << n;
                bs += d;
                fs += f;
                continue;
            }
            ASSERT_LT(listRow, list.rows());
            const QString listed = list.text(listRow, levelCol);
            EXPECT_EQ(b.value(at("H", n)), listed.toDouble()) << "row " << n;
            const double is = b.value(at("E", n));
            EXPECT_GE(is, 0.005 - 1e-9) << "row " << n;
            EXPECT_LE(is, H + 1e-9) << "row " << n;
            ++listRow;
        }
        EXPECT_EQ(listRow, list.rows());   // every listed reading once, in order
        EXPECT_EQ(b.value(at("H", n)), T);
        fs += b.value(at("F", n));
        EXPECT_NEAR(bs - fs, 0, 1e-9);     // the book closes on the T.B.M.
    }

    ui::GridModel list;
    QStringList sections;
    std::map<QString, std::vector<ListReading>> readings;
    QTemporaryDir dir;
};

TEST_F(FieldBookTest, GuardsComeFirst) {
    FieldBookInputs in;
    EXPECT_EQ(checkFieldBook(list, in), "1st press show button...");
    addSection("00-000", {{"C", 0, 100, 100, false}});
    show();
    EXPECT_EQ(checkFieldBook(list, in), "1st press show button...");   // one reading
    addSection("00-010", {{"C", 0, 100, 100, false}});
    show();
    EXPECT_EQ(checkFieldBook(list, in), "");
    struct Case {
        QString FieldBookInputs::*field;
        const char* text;
        const char* refusal;   // empty: accepted
    };
    const QString staff = "Height of Staff must be a number of at least 1 m.";
    const Case cases[] = {
        {&FieldBookInputs::staff, "0.5", "Height of Staff"}, {&FieldBookInputs::staff, "", "Height of Staff"},
        {&FieldBookInputs::staff, "abc", "Height of Staff"}, {&FieldBookInputs::staff, "1.64", ""},
        {&FieldBookInputs::tbm, "1O0", "T.B.M. R.L. must be a number."}, {&FieldBookInputs::tbm, "-12.5", ""},
        {&FieldBookInputs::maxDist, "0", "Max. Hor. Dist."}, {&FieldBookInputs::maxDist, "-50", "Max. Hor. Dist."},
        {&FieldBookInputs::maxDist, "far", "Max. Hor. Dist."},
        {&FieldBookInputs::closingCps, "1.5", "Number of CP's"}, {&FieldBookInputs::closingCps, "-1", "Number of CP's"},
        {&FieldBookInputs::closingCps, "1e9", "Number of CP's"}, {&FieldBookInputs::closingCps, "0", ""},
        {&FieldBookInputs::firstBs, "6", "1st B.S. Reading must not be more than the Height of Staff."},
        {&FieldBookInputs::firstBs, "", ""}, {&FieldBookInputs::firstBs, "0", ""},
    };
    for (const Case& c : cases) {
        FieldBookInputs one;
        one.*c.field = c.text;
        SCOPED_TRACE(c.text);
        const QString got = checkFieldBook(list, one);
        if (QString(c.refusal).isEmpty()) EXPECT_EQ(got, "");
        else EXPECT_TRUE(got.startsWith(c.refusal)) << got.toStdString();
    }
    EXPECT_EQ(checkFieldBook(list, FieldBookInputs{"100", "abc"}), staff);
    EXPECT_EQ(checkFieldBook(list, FieldBookInputs{"100", "1", "200", "0.5"}), "");
}

TEST(FieldBookStart, TbmNearTheFirstLevel) {
    const std::pair<const char*, const char*> cases[] = {
        {"254.300", "300"}, {"250.000", "200"}, {"350", "400"}, {"", "0"}, {"149.999", "100"}};
    for (const auto& [level, tbm] : cases) EXPECT_EQ(tbmNear(level), tbm) << level;
}

TEST_F(FieldBookTest, InstrumentTooLowForTheFirstReading) {
    // T.B.M. 100 + 1.64 gives H.I. 101.64 in G4; the first level 102.5 lies
    // 0.86 above it, so a change point (fore sight 0.00..0.70, back sight
    // 4.15..5.00 on a 5.0 staff) comes before its row.
    addSection("00-000", {{"C", 0, 102.5, 102.5, false}, {"L", 3, 102.5, 102.5, false}});
    show();
    const FieldBookInputs in;
    const Book b(write(in, 7));
    EXPECT_EQ(b.text("A1"), "Road A-B");
    EXPECT_TRUE(b.cells().at("A1").bold);
    EXPECT_EQ(b.text("E2"), "GRL");
    QStringList heads;
    for (const char* c : {"A3", "B3", "C3", "D3", "E3", "F3", "G3", "H3", "I3"}) heads << b.text(c);
    EXPECT_EQ(heads, QStringList({"Left", "Cen", "Right", "B.S.", "I.S.", "F.S.", "H.I.", "R.L.", "Rem."}));
    EXPECT_EQ(b.formula("G4"), "=H4+D4");
    EXPECT_NEAR(b.value("G4"), 101.64, 1e-9);
    EXPECT_EQ(b.text("I4"), "T.B.M.");
    EXPECT_EQ(b.text("I5"), "C.P.");
    EXPECT_EQ(b.formula("H5"), "=G$4-F5");
    EXPECT_TRUE(b.formula("D5").startsWith("=round("));
    EXPECT_LE(b.value("F5"), 0.70);
    EXPECT_GE(b.value("D5"), 4.15);
    EXPECT_LE(b.value("D5"), 5.0);
    // The reading row: the chainage in the centre's Cen column, the offset
    // in Left, the I.S. a formula on the set-up row.
    EXPECT_EQ(b.text("B6"), "00-000");
    EXPECT_EQ(b.formula("E6"), "=G$5-H6");
    EXPECT_EQ(b.value("A7"), 3);
    EXPECT_TRUE(b.empty("B7"));
    expectSound(b, in, ListLevel::Ground);
    EXPECT_EQ(b.printTitles(), "3:3");
}

TEST_F(FieldBookTest, ChangePointsForDistance) {
    // With 200 m between change points, 00-000 and 00-150 need none; 00-200.5
    // gets one on the point itself (fore sight its reading, 1.64 below the
    // H.I.), and its left reading then measures 0 m from it.
    for (const char* chn : {"00-000", "00-150", "00-200.5"})
        addSection(chn, {{"C", 0, 100, 100, false}, {"L", 2, 100, 100, false}});
    show();
    FieldBookInputs in;
    in.closingCps = "0";
    const Book b(write(in, 11));
    QStringList rem;
    for (int n = 5; n <= 12; ++n) rem << b.text(at("I", n));
    EXPECT_EQ(rem, QStringList({"", "", "", "", "C.P.", "", "", "Close on TBM"}));
    EXPECT_NEAR(b.value("F9"), 1.64, 1e-9);
    EXPECT_EQ(b.text("B10"), "00-200.5");
    EXPECT_EQ(b.formula("E10"), "=G$9-H10");
    EXPECT_EQ(b.formula("F12"), "=G$9-H12");   // no closing change point
    expectSound(b, in, ListLevel::Ground);
}

TEST_F(FieldBookTest, ClosingLineAndReadingsWithoutALevel) {
    addSection("00-000", {{"C", 0, 100.5, 0, false}, {"R", 4, 0, 0, false}});
    show();
    FieldBookInputs in;
    in.tbm = "100.25";
    std::vector<BookRow> rows;
    const Book b(write(in, 3, &rows));
    // A reading without a level: an empty R.L., so its I.S. shows the H.I.
    EXPECT_TRUE(b.empty("H6"));
    EXPECT_NEAR(b.value("E6"), b.value("G4"), 1e-9);
    // Two closing change points, each on the last reading's level.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3].kind, BookRow::Kind::ChangePoint);
    EXPECT_EQ(rows[4].kind, BookRow::Kind::ChangePoint);
    EXPECT_NEAR(b.value("H7"), 100.5, 1e-9);
    EXPECT_NEAR(b.value("H8"), 100.5, 1e-9);
    EXPECT_EQ(b.text("H9"), "100.25");
    EXPECT_EQ(b.text("I9"), "Close on TBM");
    const double closeFs = b.value("F9");
    EXPECT_NEAR(b.value("G8") - closeFs, 100.25, 1e-9);
}

TEST_F(FieldBookTest, GeneratedRoadsReduceExactly) {
    // Roads of 60 sections 25 m apart, rising and falling several staff
    // lengths, under different seeds, staffs, levels and distances.
    struct Case {
        uint32_t road;
        uint64_t book;
        const char *staff, *maxDist, *firstBs, *cps;
        ListLevel level;
    };
    const Case cases[] = {
        {1, 101, "5.0", "200", "1.64", "2", ListLevel::Ground},
        {2, 202, "4.0", "100", "0", "3", ListLevel::Formation},
        {3, 303, "1", "50", "", "1", ListLevel::Ground},
        {4, 404, "6.0", "500", "2.5", "0", ListLevel::Formation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        sections.clear();
        readings.clear();
        generate(c.road, 60, 25);
        show(c.level);
        FieldBookInputs in;
        in.staff = c.staff;
        in.maxDist = c.maxDist;
        in.firstBs = c.firstBs;
        in.closingCps = c.cps;
        in.formation = c.level == ListLevel::Formation;
        dialogs().clearExpectations();
        if (QFile::exists(dir.filePath(QStringLiteral("FB-%1%2TO%3.xlsx")
                                           .arg(in.formation ? "FRL" : "GRL", sections.front(), sections.back()))))
            dialogs().expectMessage("already exists", ui::Answer::Yes);
        const Book b(write(in, c.book));
        expectSound(b, in, c.level);
    }
}

TEST_F(FieldBookTest, SameSeedSameBookAndTheSavedName) {
    generate(9, 12, 100);
    show(ListLevel::Formation);
    FieldBookInputs in;
    in.formation = true;
    RandomSource r1(42), r2(42), r3(43);
    const auto a = planFieldBook(list, in, r1), b = planFieldBook(list, in, r2), c = planFieldBook(list, in, r3);
    ASSERT_EQ(a.size(), b.size());
    bool differs = a.size() != c.size();
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].bs, b[k].bs);
        EXPECT_EQ(a[k].fs, b[k].fs);
        if (!differs && (a[k].bs != c[k].bs || a[k].fs != c[k].fs)) differs = true;
    }
    EXPECT_TRUE(differs);
    const QString path = writeFieldBook(list, in, a, "W", dir.path(), "00-000", "../01-000");
    EXPECT_EQ(path, dir.filePath("FB-FRL00-000TO01-000.xlsx"));
    EXPECT_EQ(Book(path).text("E2"), "FRL");
}

TEST_F(FieldBookTest, ABookLongerThanASheetIsRefused) {
    generate(5, 3, 10);
    show();
    const std::vector<BookRow> rows(size_t(kSheetRows), BookRow{});
    EXPECT_EQ(testsupport::errorOf([&] { writeFieldBook(list, {}, rows, "W", dir.path(), "a", "b"); }), 1004);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace levelstest
