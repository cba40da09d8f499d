// The statement window's data: ranges, saved ranges, hand-offs, distance
// overrides and the rate abstract.
#include "StatementFixture.h"
#include "platform/files/TextFile.h"
#include "statements/DistanceOverride.h"
#include "statements/LeadStatement.h"
#include "statements/RateAbstract.h"
#include "statements/StatementGrid.h"
#include "statements/StatementHandOff.h"
#include "statements/StatementRanges.h"

using namespace stmt;
using namespace stmttest;

namespace {

using WindowTest = FolderFixture;

TEST_F(WindowTest, RangeRestoredFromTheLastStatement) {
    const core::ChainageRange list{"00-000", "02-540"};
    EXPECT_EQ(restoredRange(folder(), list), list);
    struct Case {
        QByteArray file;
        core::ChainageRange range;
    };
    const Case cases[] = {
        {"00-100\r\n00-900X\r\n", {"00-100", "00-900X"}},
        {"\r\n05-000\r\n", {"00-000", "05-000"}},   // a chainage not in the list stays
        {"00-100\r\n", {"00-000", "02-540"}},       // a short file keeps the list's range
        {"", {"00-000", "02-540"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        files::writeBytesAtomic(path("sst.zq1"), c.file);
        EXPECT_EQ(restoredRange(folder(), list), c.range);
    }
    // A line that is no chainage keeps the list's end and is named with the file.
    files::writeBytesAtomic(path("sst.zq1"), "1e999\r\n'; DROP TABLE LSect;--\r\n");
    QString message;
    EXPECT_EQ(restoredRange(folder(), list, &message), list);
    EXPECT_EQ(message, "line 1 of sst.zq1: \"1e999\" is not a chainage\n"
                       "line 2 of sst.zq1: \"'; DROP TABLE LSe...\" is not a chainage\n"
                       "The range starts from the first and last chainage.");
    // Other windows read the range without a statement being computed and
    // without the file being touched.
    files::writeBytesAtomic(path("sst.zq1"), "00-100\r\n00-900X\r\n");
    const QDateTime stamp = QFileInfo(path("sst.zq1")).lastModified();
    EXPECT_EQ(core::statementRange(folder(), {"00-000", "02-540"}), (core::ChainageRange{"00-100", "00-900X"}));
    EXPECT_EQ(bytes("sst.zq1"), "00-100\r\n00-900X\r\n");
    EXPECT_EQ(QFileInfo(path("sst.zq1")).lastModified(), stamp);
}

TEST_F(WindowTest, SavedRangesListAndFile) {
    ui::GridModel list;
    fillSavedRangesList(list, readSavedRanges(folder()));
    ASSERT_EQ(list.rows(), 2);
    EXPECT_EQ(rowTexts(list, 0, 0, 6), (QStringList{"", "From", " To ", "Filling", "RoadWayCut", "Gutter", "Cutting"}));
    EXPECT_EQ(rowTexts(list, 1, 0, 2), (QStringList{"", "", ""}));

    for (const core::ChainageRange& r : {core::ChainageRange{"00-000", "01-000"}, core::ChainageRange{"01-000", "02-540"}}) {
        addToSavedRangesList(list, r);
        appendSavedRange(folder(), r);
    }
    EXPECT_EQ(list.rows(), 3);
    EXPECT_EQ(rowTexts(list, 2, 0, 2), (QStringList{"2", "01-000", "02-540"}));
    EXPECT_EQ(bytes("ssg.zq1"), "00-000\r\n01-000\r\n01-000\r\n02-540\r\n");

    // Read again, an odd last line is left out.
    files::writeBytesAtomic(path("ssg.zq1"), "00-000\r\n01-000\r\n01-500\r\n");
    ui::GridModel again;
    fillSavedRangesList(again, readSavedRanges(folder()));
    ASSERT_EQ(again.rows(), 2);
    EXPECT_EQ(rowTexts(again, 1, 0, 2), (QStringList{"1", "00-000", "01-000"}));
    appendSavedRange(folder(), {"02-000", "03-000"});
    EXPECT_EQ(bytes("ssg.zq1"), "00-000\r\n01-000\r\n01-500\r\n02-000\r\n03-000\r\n");

    // A range with a line that is no chainage is left out and named.
    files::writeBytesAtomic(path("ssg.zq1"), "00-000\r\n01-000\r\n\x01\x02\r\n99999999999-000\r\n02-000\r\n03-000\r\n");
    QString message;
    const std::vector<core::ChainageRange> read = readSavedRanges(folder(), &message);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].from, "02-000");
    EXPECT_EQ(message, "line 3 of ssg.zq1: \"\x01\x02\" is not a chainage\n"
                       "line 4 of ssg.zq1: \"99999999999-000\" is not a chainage\n"
                       "Those ranges are left out of the list.");
}

struct ShownStatement : FolderFixture {
    EarthworkStatement s;
    void show(std::vector<StoredSection> rows) {
        ASSERT_EQ(s.show({"02-500", "02-600"}, rows, StatementOptions{}, QString()).result,
                  StatementOutcome::Result::Done);
    }
};

TEST_F(ShownStatement, ExitPostsTheTotalsOfTwoOrMoreRows) {
    EXPECT_FALSE(exitCaptions(s)); // nothing shown
    show({section("02-500", 100, 99, 10)});
    EXPECT_FALSE(exitCaptions(s));
    show({section("02-500", 100, 99, 10, 2), section("02-520", 100, 99, 20, 4)});
    EXPECT_EQ(exitCaptions(s), std::make_pair(QString("Fill=60.00"), QString("Cut=300.00")));
    s.sideLayout();
    EXPECT_FALSE(exitCaptions(s));
}

TEST_F(ShownStatement, HaulageTakesTheChainageRows) {
    ui::GridModel h;
    layLeadGrid(h, LeadDistances{});
    EXPECT_FALSE(handOffToHaulage(s, h));
    show({section("02-540", 100, 99, 10, 1), section("02-540.5X", 100, 99, 20, 3)});
    ASSERT_TRUE(handOffToHaulage(s, h));
    ASSERT_EQ(h.rows(), 3);
    EXPECT_EQ(rowTexts(h, 1, lc::SrNo, lc::FlQty),
              (QStringList{"1", "2.540", "--", "10", "--", "--", "", "", "", "1", "--", "--"}));
    EXPECT_EQ(rowTexts(h, 2, lc::SrNo, lc::FlQty),
              (QStringList{"2", "2.5405", "0.50", "20", "15", "7.5", "", "", "", "3", "2", "1"}));
    EXPECT_EQ(h.text(0, lc::Dif), "Dif.");
}

TEST_F(ShownStatement, DistanceOverrideKeys) {
    show({section("00-000", 100, 99, 10), section("00-020", 100, 99, 20), section("00-050", 100, 99, 20)});
    ui::GridModel& g = s.MSFGS;
    const QString prompt = "Enter New Value for Distance between Chainage 00-020 & 00-050    ";
    // Nowhere but the distance of a chainage row after the first.
    for (auto [r, c] : {std::pair{1, sc::Dist}, std::pair{4, sc::Dist}, std::pair{3, sc::CtQty}}) {
        g.setCurrent(r, c);
        EXPECT_FALSE(askDistanceOverride(g, sc::Dist));
        EXPECT_FALSE(copyDistanceAbove(g, sc::Dist));
    }
    g.setCurrent(3, sc::Dist);
    dialogs().expectInput(prompt, std::nullopt); // Cancel changes nothing
    EXPECT_FALSE(askDistanceOverride(g, sc::Dist));
    EXPECT_EQ(g.text(3, sc::Dist), "30.00");
    for (const char* refused : {"-2", "abc", "1.2.5"}) {
        dialogs().expectInput(prompt, QString::fromLatin1(refused));
        dialogs().expectMessage(kOverrideRefused);
        EXPECT_FALSE(askDistanceOverride(g, sc::Dist));
    }
    dialogs().expectInput(prompt, "2,5");
    dialogs().expectMessage("\"Change Dist.\": \"2,5\" is not a number: write decimals with a point (\".\"), not a comma.");
    EXPECT_FALSE(askDistanceOverride(g, sc::Dist));
    EXPECT_EQ(g.text(3, sc::Dist), "30.00");
    // A distance typed with its unit reads as its number.
    dialogs().expectInput(prompt, "12m");
    const auto metres = askDistanceOverride(g, sc::Dist);
    ASSERT_TRUE(metres);
    EXPECT_EQ(metres->rem2(), "12");
    EXPECT_EQ(g.text(3, sc::Dist), "12.00");
    dialogs().expectInput(prompt, " 25.5 ");
    auto change = askDistanceOverride(g, sc::Dist);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->chn, "00-050");
    EXPECT_EQ(change->rem2(), "25.5");
    EXPECT_EQ(g.text(3, sc::Dist), "25.50");
    EXPECT_EQ(g.backColour(3, sc::Dist), kYellow);
    EXPECT_EQ(g.text(3, sc::CtQty), "600"); // nothing recomputed
    // An empty answer removes the override.
    dialogs().expectInput(prompt, "");
    change = askDistanceOverride(g, sc::Dist);
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->value);
    EXPECT_EQ(change->rem2(), "");
    EXPECT_EQ(g.text(3, sc::Dist), "30.00");
    EXPECT_NE(g.backColour(3, sc::Dist), kYellow);
    // S takes the distance above; on the second row that is "--", so 0.
    change = copyDistanceAbove(g, sc::Dist);
    EXPECT_EQ(change->rem2(), "20");
    g.setCurrent(2, sc::Dist);
    change = copyDistanceAbove(g, sc::Dist);
    EXPECT_EQ(change->chn, "00-020");
    EXPECT_EQ(g.text(2, sc::Dist), "0.00");
    EXPECT_EQ(change->rem2(), "0");
}

// A Total row of 600.00 cutting, 50.00 gutter and 400.00 or 900.00 filling.
TEST_F(ShownStatement, QuantityAbstract) {
    struct Case {
        bool cutArea;
        double fill;
        std::array<const char*, 4> quantities;
    };
    const Case cases[] = {
        {false, 400, {"550", "50.00", "400.00", ""}},
        {false, 900, {"550", "50.00", "600", "300"}},
        {true, 900, {"600", "50.00", "650", "250"}},
    };
    RateAbstract a;
    EXPECT_FALSE(fillQuantities(a, s, false));
    for (const Case& c : cases) {
        // Cutting 60 both ends over 10 m; gutter 5 + 5 and filling fill / 10.
        StoredSection one = section("00-000", 100, 99, 60, c.fill / 10);
        one.row.LgA = one.row.RgA = 2.5;
        StoredSection two = one;
        two.row.chn = "00-010";
        show({one, two});
        ASSERT_TRUE(fillQuantities(a, s, c.cutArea));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(a.quantity(i), c.quantities[size_t(i)]) << i;
    }
    // Amounts: each quantity times its rate; no rates give 0.00.
    EXPECT_EQ(a.total(), "0.00");
    a.rate(0) = "12.5";
    a.rate(2) = "abc";
    a.rate(3) = "100000";
    recomputeAmounts(a);
    EXPECT_EQ(a.amount(0), "7500");
    EXPECT_EQ(a.amount(2), "0");   // no number: a rate of 0
    EXPECT_EQ(a.amount(3), "25000000");
    EXPECT_EQ(a.total(), "2,50,07,500.00");

    writeRates(a, folder());
    EXPECT_EQ(bytes("Rate.qz1"), "12.5\r\n\r\nabc\r\n100000\r\n");
    RateAbstract b;
    b.rate(3) = "kept";
    files::writeBytesAtomic(path("Rate.qz1"), "7\r\n8\r\n");
    readRates(b, folder());
    EXPECT_EQ(b.rate(0), "7");
    EXPECT_EQ(b.rate(1), "8");
    EXPECT_EQ(b.rate(3), "kept");

    // A line out of range keeps its box and is named with its file; a line
    // without a number is a rate of 0, taken as it stands.
    files::writeBytesAtomic(path("Rate.qz1"), "nan\r\n1e999\r\n-5\r\n\x01\x02\r\n");
    EXPECT_EQ(readRates(b, folder()), "line 2 of Rate.qz1: \"1e999\" is out of range (0.00 to 99999999.99).\n"
                                      "line 3 of Rate.qz1: \"-5\" is out of range (0.00 to 99999999.99).\n"
                                      "Those rates are left as they were.");
    EXPECT_EQ(b.rate(0), "nan");
    EXPECT_EQ(b.rate(1), "8");
    EXPECT_EQ(b.rate(3), "\x01\x02");
}

} // namespace
