// The L-section table: Show over stored sections and readings, its refusals,
// the crust and side columns, and the export.
#include "LSectTestSupport.h"
#include "core/StoredRow.h"
#include "lsection/LSectStore.h"
#include "core/ProjectKeys.h"
#include "platform/files/TextFile.h"
#include "tests/project/OldestProject.h"
#include "tests/project/ProjectFixture.h"

#include <QTemporaryDir>

namespace lsecttest {
namespace {

QStringList row(const ui::GridModel& g, int r, std::initializer_list<int> cols) {
    QStringList out;
    for (int c : cols) out << g.text(r, c);
    return out;
}

TEST(LSectTable, ShowWritesLevelsBankCutDistancesAndTheExtremes) {
    Project p;
    p.add("00-000", 512.345, 513.1);   // bank 0.755
    p.add("00-020", 512.0, 512.0);     // neither
    p.add("00-040", 513.0, 512.2);     // cutting 0.8
    p.add("00-100", 514.0, std::nullopt); // no formation level yet
    ui::GridModel g;
    layoutTable(g);
    const ShowOutcome out = showTable(g, p.sections, p.readingsOf());
    ASSERT_TRUE(out.shown);
    ASSERT_EQ(g.rows(), 5);
    const std::initializer_list<int> cols = {col::No, col::Chn, col::GRL, col::FRL, col::HtEmb, col::DtCut, col::Dist};
    EXPECT_EQ(row(g, 1, cols), QStringList({"1", "00-000", "512.345", "513.1", "0.755", "--", "0"}));
    EXPECT_EQ(row(g, 2, cols), QStringList({"2", "00-020", "512", "512", "--", "--", "20"}));
    EXPECT_EQ(row(g, 3, cols), QStringList({"3", "00-040", "513", "512.2", "--", "0.800", "20"}));
    EXPECT_EQ(row(g, 4, cols), QStringList({"4", "00-100", "514", "0", "--", "--", "60"}));
    // The lowest level leaves out 0, the datum is the lowest rounded down.
    EXPECT_EQ(out.lblMn, "512.000");
    EXPECT_EQ(out.lblMx, "514.000");
    EXPECT_EQ(out.txtDtm, "512");
    EXPECT_TRUE(g.isVisible());
}

TEST(LSectTable, RepeatedChainageShowsItsLastRowMeasuredFromTheRowBefore) {
    Project p;
    p.add("02-500", 100, 101);
    p.add("02-540", 100, 101);
    p.add("02-540X", 102.5, 103);
    p.add("02-560", 100, 101);
    ui::GridModel g;
    layoutTable(g);
    ASSERT_TRUE(showTable(g, p.sections, p.readingsOf()).shown);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(row(g, 2, {col::No, col::Chn, col::GRL, col::Dist}), QStringList({"2", "02-540X", "102.5", "40"}));
    EXPECT_EQ(g.text(3, col::Dist), "20");
}

TEST(LSectTable, SideLevelsComeFromTheMarkedReadingsToesAndCarriagewayEnds) {
    Project p;
    p.add("00-000", 512, 513.2);
    p.readings["00-000"] = {
        // given out of order: the table walks them by side and offset
        reading("L", 8, 510, 0, ""),     reading("L", 3.75f, 512, 513.02, "4"), reading("C", 0, 512, 513.2, ""),
        reading("L", 1, 512, 513.1, ""), reading("L", 6, 511, 511.4, "12"),     reading("L", 5, 512, 512.9, ""),
        reading("L", 9, 510, 0, ""),     reading("R", 2, 512, 513, "4"),
    };
    p.add("00-020", 512, 513.5).LCamW = 3.6; // the width matches the stored offset in single precision
    p.readings["00-020"] = {reading("C", 0, 512, 0, ""), reading("L", 3.6f, 512, 513.3, ""),
                            reading("L", 5, 511, 0, ""), reading("R", 5, 511, 0, ""), reading("R", 6, 511, 0, "")};
    p.add("00-040", 512, 513.4); // no centre reading
    p.readings["00-040"] = {reading("L", 6, 509, 511, "12")};
    ui::GridModel g;
    layoutTable(g);
    ASSERT_TRUE(showTable(g, p.sections, p.readingsOf()).shown);

    const std::initializer_list<int> sides = {col::LGut, col::RGut, col::LToe, col::RToe, col::LCrg, col::RCrg,
                        col::LPrG, col::RPrG, col::LCrust, col::RCrust};
    // Left: drain at 6, toe at the last level before the first reading
    // without one, carriageway end at the left width. Right: no reading at
    // its width gives the centre's level; its crust keeps the remark-4 level.
    EXPECT_EQ(row(g, 1, sides), QStringList({"511", "513.2", "511.4", "513", "513.02", "513.2", "511.4", "513.2",
                                             "513.02", "513"}));
    // A centre without a formation level: on the left the toe is the last
    // level before the first reading without; on the right no reading has
    // one, "--".
    EXPECT_EQ(row(g, 2, {col::LToe, col::RToe, col::LCrg, col::RCrg}), QStringList({"513.3", "--", "513.3", "--"}));
    // Without a centre reading: nothing but the section's formation level.
    EXPECT_EQ(row(g, 3, sides), QStringList({"513.4", "513.4", "", "", "513.4", "513.4", "513.4", "513.4", "", ""}));
}

TEST(LSectTable, ShowRefusesAnEmptyRangeAndARangeWithoutLevels) {
    Project shown;
    shown.add("00-000", 100, 101);
    shown.add("00-020", 100.5, 101);
    ui::GridModel g;
    layoutTable(g);
    ASSERT_TRUE(showTable(g, shown.sections, shown.readingsOf()).shown);

    Project zero;
    zero.add("01-000", 0, 0);
    zero.add("01-020", std::nullopt, 0);
    for (const auto& [rows, message] : {std::pair{std::vector<store::LSectRow>{}, kNoDataEntry},
                                        std::pair{zero.sections, kAllLevelsZero}}) {
        const ShowOutcome out = showTable(g, rows, zero.readingsOf());
        EXPECT_FALSE(out.shown);
        EXPECT_EQ(out.message, message);
        EXPECT_TRUE(out.lblMn.isEmpty());
        // the previous table stays
        EXPECT_EQ(g.rows(), 3);
        EXPECT_EQ(g.text(2, col::Chn), "00-020");
    }
}

class StoredRange : public testsupport::ProjectFixture {
protected:
    int chainages() const override { return 0; }
};

TEST_F(StoredRange, RangeFollowsTheTextOrderAndOnlyComparesTypedTexts) {
    for (const char* c : {"00-040", "00-000", "00-020", "01-000"}) addSection(QString::fromLatin1(c), 1, 1);
    auto chainages = [&](const QString& from, const QString& to) {
        QStringList out;
        for (const store::LSectRow& r : readRange(db(), from, to)) out << r.chn;
        return out;
    };
    EXPECT_EQ(chainages("00-000", "00-040"), QStringList({"00-000", "00-020", "00-040"}));
    EXPECT_EQ(chainages("00-040", "00-000"), QStringList());
    // A double quote is a character like any other: it sorts before the digits.
    EXPECT_EQ(chainages("00-0\"20", "00-020\" OR 1=1"), QStringList({"00-000", "00-020"}));

    // An empty level is no value.
    store::Row noLevel(fld::LSect::def);
    noLevel.set(fld::LSect::FRL, QVariant());
    store::updateRows(db(), noLevel, fld::LSect::chn, QStringLiteral("00-020"));
    const std::vector<store::LSectRow> rows = readRange(db(), QStringLiteral("00-020"), QStringLiteral("00-020"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Grl, 1.0);
    EXPECT_FALSE(rows[0].FRL.has_value());
}

// The oldest project file, as it is: the sections and readings Show reads,
// the remark the file lacks empty (no drain or carriageway-end reading).
TEST(StoredRangeOfTheOldestFile, SectionsAndReadingsShow) {
    testsupport::ProjectFolder folder(-1);
    testsupport::makeOldestProject(folder.road());
    db::Database d = db::Database::Open(folder.road(), ProjectKeys::projectKey());
    const std::vector<store::LSectRow> rows = readRange(d, QStringLiteral("00-000"), QStringLiteral("00-040"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].chn, "00-020");
    EXPECT_EQ(rows[1].Grl, 101.0);
    EXPECT_EQ(rows[1].FRL, 102.0);
    EXPECT_EQ(rows[1].LCamW, 3.75);
    const std::vector<store::CSectRow> readings = readReadings(d, QStringLiteral("00-020"));
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_EQ(readings[1].Side, "L");
    EXPECT_EQ(readings[1].Grl, 100.75);
    EXPECT_EQ(readings[1].FRL.value_or(0), 0);
    EXPECT_EQ(readings[1].Rmk, QString());

    ui::GridModel g;
    layoutTable(g);
    ASSERT_TRUE(showTable(g, rows, [&](const QString& chn) { return readReadings(d, chn); }).shown);
    EXPECT_EQ(row(g, 2, {col::Chn, col::GRL, col::FRL, col::HtEmb, col::LGut, col::LToe, col::RToe, col::LCrg}),
              (QStringList{"00-020", "101", "102", "1.000", "102", "102", "102", "102"}));
    d.Close();
}

TEST(LSectTable, CrustColumnsTakeTheCarriagewayEndLessTheThickness) {
    Project p;
    p.add("00-000", 512, 513.2);
    p.readings["00-000"] = {reading("C", 0, 512, 513.2, ""), reading("L", 3.75f, 512, 513.02, "")};
    p.add("00-020", 512, 0);
    p.readings["00-020"] = {reading("C", 0, 512, 0, "")};
    ui::GridModel g;
    layoutTable(g);
    ASSERT_TRUE(showTable(g, p.sections, p.readingsOf()).shown);
    struct Case {
        const char* answer;
        const char* left;
        const char* right; // no right reading at the width: the centre's level
    };
    for (const Case& c : {Case{"0.3", "512.72", "512.9"}, Case{"0.25", "512.77", "512.95"}, Case{"", "513.02", "513.2"},
                          Case{"x", "513.02", "513.2"}}) {
        fillCrust(g, QString::fromLatin1(c.answer));
        EXPECT_EQ(g.text(1, col::LCrust), c.left) << c.answer;
        EXPECT_EQ(g.text(1, col::RCrust), c.right) << c.answer;
        // no carriageway-end level, no crust level
        EXPECT_EQ(g.text(2, col::LCrust), "--");
    }
}

TEST(LSectTable, SideOptionShowsOrHidesItsTwoColumns) {
    ui::GridModel g;
    layoutTable(g);
    showSideColumns(g, Side::Toe, true);
    EXPECT_EQ(g.colWidth(col::LToe), 830);
    EXPECT_EQ(g.colWidth(col::RToe), 830);
    EXPECT_EQ(g.colWidth(col::LCrg), 1);
    showSideColumns(g, Side::Toe, false);
    EXPECT_EQ(g.colWidth(col::LToe), 1);
    EXPECT_EQ(g.colWidth(col::RToe), 1);
}

TEST(LSectTable, ExportWritesWhatTheGridShows) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    Project p;
    p.add("00-000", 512.345, 513.1);
    p.add("00-020", 512, 511.5);
    ui::GridModel g;
    layoutTable(g);
    ASSERT_TRUE(showTable(g, p.sections, p.readingsOf()).shown);

    // The statement range names the file; a quote or a path in it is no
    // part of a chainage and is left out.
    const QString message = exportTable(g, folder, "Road \"A\", km 1", {"00-\"000", "../00-020"});
    const QString path = folder + "DrainLSect00-000TO00-020.csv";
    EXPECT_EQ(message, "File " + path + " is Generated. You can see this file in Excel by double clicking in window explorer");
    EXPECT_EQ(files::readLines(path), QStringList({"\"Name of Work : Road \"\"A\"\", km 1\"",
                                                   "Chn.,GRL,FRL,Ht.Emb,Dt.Cut,Dist.,G-Dep,",
                                                   "00-000,512.345,513.1,0.755,--,0,,",
                                                   "00-020,512,511.5,--,0.500,20,,"}));

    showSideColumns(g, Side::Gut, true);
    exportTable(g, folder, "Road", {"00-000", "00-020"});
    EXPECT_EQ(files::readLines(path).value(1), "Chn.,GRL,FRL,Ht.Emb,Dt.Cut,Dist.,L-Gut,R-Gut,G-Dep,");
}

} // namespace
} // namespace lsecttest
