#include "levelbook/Transfer.h"

#include "BookFixture.h"

#include "core/ProjectGenerator.h"
#include "core/ProjectKeys.h"
#include "core/Records.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace booktest;
using namespace levelbook;

namespace {

// A generated project of three chainages (00-000, 00-020, 00-040), each with
// the centre and readings at 0.75 and 1.5 on either side.
class TransferTest : public testsupport::ScriptedDialogsFixture {
protected:
    QTemporaryDir dir;
    db::Database d = [this] {
        ProjectGenerator::Options o;
        o.chainages = 3;
        o.readings = 5;
        ProjectGenerator::makeFile(dir.filePath("Road.mdb"), o);
        return db::Database::Open(dir.filePath("Road.mdb"), ProjectKeys::projectKey());
    }();

    // "Grl|FRL|Rmk|Remk" of a stored point, "missing" when there is none.
    QString point(const QString& chn, const QString& side, double oft) {
        namespace cs = fld::CSect;
        for (const store::CSectRow& r :
             store::readRows<store::CSectRow>(d, cs::chn, chn, {cs::Side, cs::oft, cs::Grl, cs::FRL, cs::Rmk, cs::Remk}))
            if (r.Side == side && r.oft == float(oft))
                return QStringList({vb::CStr(r.Grl.value_or(0)), vb::CStr(r.FRL.value_or(0)), r.Rmk, r.Remk}).join(u'|');
        return "missing";
    }
    // "Grl|FRL|RemRem" of a chainage row.
    QString chainage(const QString& chn) {
        namespace ls = fld::LSect;
        const std::optional<store::LSectRow> r =
            store::readFirst<store::LSectRow>(d, ls::chn, chn, {ls::Grl, ls::FRL, ls::RemRem});
        if (!r) return "missing";
        return QStringList({vb::CStr(r->Grl.value_or(0)), vb::CStr(r->FRL.value_or(0)), r->RemRem}).join(u'|');
    }
    long long count(const fld::Table& table) { return store::countRows(d, table); }

    ui::GridModel ground = book({
        {"00-020", "", "0", "", "", "", "", "", "101.111", "road"},
        {"00-020", "1.5", "", "", "", "", "", "", "100.5", ""},
        {"00-020", "2.25", "", "", "", "", "", "", "100.4", ""},
        {"60", "", "0", "", "", "", "", "", "99", ""},
        {"CP", "", "", "", "", "", "", "", "98", ""},
        {"TBM1", "", "0", "", "", "", "", "", "98", ""},
        {"00-040", "", "", "0.75", "", "", "", "", " ", ""},
        {"00-040", "1", "", "2", "", "", "", "", "97", ""},
        {"00-040", "", "", "", "", "1.2", "", "", "97", ""},
    });
    ui::GridModel formation = book({
        {"00-020", "", "0", "", "", "", "", "", "102.5", ""},
        {"00-080", "", "0", "", "", "", "", "", "98", ""},
        {"00-060", "", "0", "", "", "", "", "", "97", ""},
        {"00-000", "", "0", "", "", "", "", "", "50", "TBM"},
    });
};

} // namespace

TEST_F(TransferTest, AllUpdateWritesEveryReading) {
    const QString benchMark = point("00-000", "C", 0);
    const TransferOutcome out = runTransfer(d, ground, formation, UpdateMode::All, 2);
    ASSERT_TRUE(out.done) << out.message.toStdString();
    EXPECT_EQ(out.message, "Data update successfully...\n\n"
                           "3 line(s) left out, their cells marked orange:\n"
                           "- 2 without exactly one offset (Left, Center or Right) that is a number\n"
                           "- 1 without an R.Level.\n\n"
                           "An orange Chainage cell of a reading: its point was stored already (3 line(s)); "
                           "All Update wrote it again.");

    // A centre reading: ground and (as the ground book sets it) formation level, then the formation book's level.
    EXPECT_EQ(point("00-020", "C", 0), "101.111|102.5|GG|road");
    EXPECT_EQ(chainage("00-020").section(u'|', 0, 0), "101.111");
    EXPECT_EQ(chainage("00-020").section(u'|', 2), "road");
    EXPECT_EQ(point("00-020", "L", 1.5).section(u'|', 0, 0), "100.5");
    EXPECT_EQ(point("00-020", "L", 1.5).section(u'|', 2), "GG|");
    EXPECT_EQ(point("00-020", "L", 2.25).section(u'|', 0, 0), "100.4");
    // A chainage typed in metres is keyed, written and shown as a chainage text.
    EXPECT_EQ(ground.text(4, Chn), "00-060");
    EXPECT_EQ(point("00-060", "C", 0), "99|97|GG|");
    EXPECT_EQ(chainage("00-060"), "99|99|");
    // A formation centre reading of a new point adds its chainage row.
    EXPECT_EQ(point("00-080", "C", 0), "0|98|GG|");
    EXPECT_EQ(chainage("00-080").section(u'|', 1, 1), "98");
    // A formation line remarked TBM is passed over.
    EXPECT_EQ(point("00-000", "C", 0), benchMark);

    // Marks: a stored point's chainage, a missing level, the lines without one offset.
    EXPECT_EQ(ground.backColour(1, Chn), colour::Mark);
    EXPECT_EQ(ground.backColour(3, Chn), ground.gridBackColour());
    EXPECT_EQ(ground.backColour(7, RL), colour::Mark);
    EXPECT_EQ(ground.backColour(8, Left), colour::Mark);
    EXPECT_EQ(ground.backColour(9, Center), colour::Mark);
    EXPECT_EQ(point("00-040", "R", 0.75).section(u'|', 2, 2), "");
}

TEST_F(TransferTest, NewUpdateLeavesStoredPointsAndAddsMissingOnes) {
    const QString storedLeft = point("00-020", "L", 1.5);
    const long long points = count(fld::CSect::def);
    const TransferOutcome out = runTransfer(d, ground, formation, UpdateMode::New, 2);
    ASSERT_TRUE(out.done) << out.message.toStdString();
    EXPECT_EQ(point("00-020", "L", 1.5), storedLeft);
    EXPECT_EQ(point("00-020", "L", 2.25).section(u'|', 0, 0), "100.4");
    EXPECT_EQ(chainage("00-060"), "99|99|");
    // 00-020 L 2.25, 00-060 C and 00-080 C are new.
    EXPECT_EQ(count(fld::CSect::def), points + 3);
    // The formation book is written alike in both modes.
    EXPECT_EQ(point("00-020", "C", 0).section(u'|', 1, 1), "102.5");

    // Run again: every point is stored now, so nothing more is added.
    ASSERT_TRUE(runTransfer(d, ground, formation, UpdateMode::New, 2).done);
    EXPECT_EQ(count(fld::CSect::def), points + 3);
}

// A level is read by its leading number ("100.5m" is 100.5); where the cell's
// text itself becomes a level (a centre reading of the ground book) it must be
// wholly a number. A level with a decimal comma or without a number stops the
// run.
TEST_F(TransferTest, ALevelIsReadByItsLeadingNumber) {
    ground.setText(2, RL, "100.5m");
    formation.setText(3, RL, "97 m");   // the point is there (the ground book added it): its level number
    ASSERT_TRUE(runTransfer(d, ground, formation, UpdateMode::All, 2).done);
    EXPECT_EQ(point("00-020", "L", 1.5).section(u'|', 0, 0), "100.5");
    EXPECT_EQ(point("00-060", "C", 0).section(u'|', 1, 1), "97");

    const struct {
        int row;
        const char* level;
        const char* message;
    } refused[] = {
        {1, "101.111m", "Chainage 00-020 have some Typing mistake CHECK IT!!!"},
        {2, "100,5", "Chainage 00-020, R.Level.: \"100,5\" is not a number: write decimals with a point (\".\"), not a comma."},
        {2, "m100.5", "Chainage 00-020 have some Typing mistake CHECK IT!!!"},
        {2, "1e400m", "Chainage 00-020, R.Level.: \"1e400m\" is out of range (-9999.999 to 9999.999)."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.level);
        ui::GridModel g = ground;
        g.setText(c.row, RL, c.level);
        const QString stored = point("00-020", "L", 1.5);
        const TransferOutcome out = runTransfer(d, g, formation, UpdateMode::All, 2);
        EXPECT_FALSE(out.done);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(g.backColour(c.row, RL), colour::Mark);
        EXPECT_EQ(point("00-020", "L", 1.5), stored);
    }
}

TEST_F(TransferTest, ABadLevelRollsTheWholeRunBack) {
    formation.setText(3, RL, "x97");
    const long long points = count(fld::CSect::def), rows = count(fld::LSect::def);
    const QString stored = point("00-020", "L", 1.5);
    const TransferOutcome out = runTransfer(d, ground, formation, UpdateMode::All, 2);
    EXPECT_FALSE(out.done);
    EXPECT_EQ(out.message, "Chainage 00-060 have some Typing mistake CHECK IT!!!");
    EXPECT_EQ(formation.backColour(3, RL), colour::Mark);
    EXPECT_EQ(count(fld::CSect::def), points);
    EXPECT_EQ(count(fld::LSect::def), rows);
    EXPECT_EQ(point("00-020", "L", 1.5), stored);
}

TEST_F(TransferTest, ADatabaseFailureMidRunRollsBack) {
    // A chainage too long for the chainage field fails only when it is stored.
    ground.setText(9, Chn, "00-040" + QString(60, u'X'));
    ground.setText(9, Center, "0");
    const long long points = count(fld::CSect::def);
    const TransferOutcome out = runTransfer(d, ground, formation, UpdateMode::All, 2);
    EXPECT_FALSE(out.done);
    EXPECT_FALSE(out.message.isEmpty());
    EXPECT_EQ(count(fld::CSect::def), points);
    EXPECT_EQ(point("00-020", "L", 2.25), "missing");
    EXPECT_EQ(ground.backColour(9, Chn), colour::Mark);
}

// A book as it starts: the bench mark on the first line (its chainage cell
// holding a name), a change point between the readings.
TEST_F(TransferTest, BenchMarksAndChangePointsAreNoReadingsAndBadChainagesAreLeftOutMarked) {
    const long long points = count(fld::CSect::def);
    const QString origin = point("00-000", "C", 0), originRow = chainage("00-000");
    ui::GridModel g = book({
        {"BM1", "", "", "", "1.500", "", "", "101.500", "100.000", "bench mark"},
        {"00-100", "", "0", "", "", "1.2", "", "", "100.300", ""},
        {"CP1", "", "", "", "1.1", "", "1.3", "", "100.200", ""},
        {"00-120", "", "0", "", "", "1.4", "", "", "99.900", ""},
        {"abc", "", "0", "", "", "1.0", "", "", "100", ""},
        {"'; DROP TABLE LSect;--", "", "0", "", "", "1.0", "", "", "100", ""},
        {"٠٠-٠٢٠", "", "0", "", "", "1.0", "", "", "100", ""},
        {"99999999999-000", "", "0", "", "", "1.0", "", "", "100", ""},
        {"00-140", "1e308", "", "", "", "1.0", "", "", "100", ""},
    });
    ui::GridModel none = book({});
    const TransferOutcome out = runTransfer(d, g, none, UpdateMode::New, 2);
    ASSERT_TRUE(out.done) << out.message.toStdString();
    EXPECT_EQ(out.message, "Data update successfully...\n\n"
                           "5 line(s) left out, their cells marked orange:\n"
                           "- 4 with a Chainage that is not a chainage (a chainage is written like 02-540 or 540)\n"
                           "- 1 without exactly one offset (Left, Center or Right) that is a number");
    EXPECT_EQ(count(fld::CSect::def), points + 2);
    EXPECT_EQ(point("00-100", "C", 0).section(u'|', 0, 0), "100.3");
    EXPECT_EQ(point("00-120", "C", 0).section(u'|', 0, 0), "99.9");
    EXPECT_EQ(point("00-000", "C", 0), origin);
    EXPECT_EQ(chainage("00-000"), originRow);
    EXPECT_EQ(g.backColour(1, Chn), g.gridBackColour());
    EXPECT_EQ(g.backColour(3, Chn), g.gridBackColour());
    for (int r : {5, 6, 7, 8}) EXPECT_EQ(g.backColour(r, Chn), colour::Mark) << r;
    EXPECT_EQ(g.backColour(9, Left), colour::Mark);
    EXPECT_EQ(g.text(5, Chn), "abc");
}

// A level beyond what a level field keeps stops the run before anything is written.
TEST_F(TransferTest, ALevelOutOfRangeIsRefusedNamingItsLine) {
    ground.setText(4, RL, "1e308");
    const long long points = count(fld::CSect::def);
    const TransferOutcome out = runTransfer(d, ground, formation, UpdateMode::All, 2);
    EXPECT_FALSE(out.done);
    EXPECT_EQ(out.message, "Chainage 00-060, R.Level.: \"1e308\" is out of range (-9999.999 to 9999.999).");
    EXPECT_EQ(count(fld::CSect::def), points);
}

TEST(TransferChainage, KeyInTheProjectsKilometreDigits) {
    struct Case {
        const char* typed;
        int digits;
        const char* key;
    };
    const Case cases[] = {
        {"540", 2, "00-540"},        {" 02-540 ", 2, "02-540"}, {"2-540", 3, "002-540"},
        {"1/540", 2, "01-540"},      {"02-540X", 3, "002-540X"}, {"12540.5", 2, "12-540.5"},
        {"02-540.50", 2, "02-540.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(bookChainage(c.typed, c.digits), c.key) << c.typed;
    for (const char* typed : {"abc", "", "12m", "-5", "1e20", "00-0a0"})
        EXPECT_EQ(bookChainage(typed, 2), std::nullopt) << typed;
}

TEST(TransferChainage, DoubleClickMatchesExactly) {
    const QStringList list = {"00-000", "00-020", "00-020X", "00-020"};
    EXPECT_EQ(chainageListMatches(list, "00-020"), QList<int>({1, 3}));
    EXPECT_TRUE(chainageListMatches(list, " 00-020").isEmpty());
}
