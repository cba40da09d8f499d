// The statements' reading of the stored sections of a range, the chainages of
// the range boxes and the distance override, against the project's rows.
#include "core/ProjectKeys.h"
#include "core/SectionStore.h"
#include "core/StoredRow.h"
#include "statements/EarthworkStatement.h"
#include "statements/StatementStore.h"
#include "tests/project/OldestProject.h"
#include "tests/project/ProjectFixture.h"

#include <random>
#include <span>

using namespace stmt;

namespace {

namespace ls = fld::LSect;
namespace cs = fld::CSect;

// A generated project: what the range reading gives equals what the store
// reads chainage by chainage.
struct GeneratedRange : testsupport::ProjectFixture {
    int chainages() const override { return 9; }
    int readings() const override { return 11; }
    unsigned seed() const override { return 7; }
};

TEST_F(GeneratedRange, SectionsAsTheStoreReadsThem) {
    exec("UPDATE LSect SET Rem2 = '12.5', LgA = NULL, Grl = NULL WHERE chn = '00-060'");
    const std::vector<StoredSection> rows = readSections(db(), {"00-020", "00-140"});
    const QStringList all = store::sectionChainages(db());
    ASSERT_EQ(rows.size(), 7u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const store::LSectRow& r = rows[i].row;
        SCOPED_TRACE(r.chn.toStdString());
        EXPECT_EQ(r.chn, all[qsizetype(i) + 1]);
        const std::optional<store::Section> s = store::readSection(db(), r.chn);
        ASSERT_TRUE(s);
        EXPECT_EQ(r.Grl.has_value(), s->row.stored(ls::Grl).isValid());
        EXPECT_EQ(r.Grl.value_or(0), s->row.number(ls::Grl));
        EXPECT_EQ(r.FRL.value_or(0), s->row.number(ls::FRL));
        const std::pair<double, const fld::Field*> numbers[] = {
            {r.LfA, &ls::LfA},       {r.RfA, &ls::RfA},       {r.LcA, &ls::LcA},       {r.RcA, &ls::RcA},
            {r.LgA, &ls::LgA},       {r.RgA, &ls::RgA},       {r.LExCrW, &ls::LExCrW}, {r.RExCrW, &ls::RExCrW},
            {r.LRW.value_or(0), &ls::LRW}, {r.RRW.value_or(0), &ls::RRW}, {r.DrnDep, &ls::DrnDep},
            {r.RGD, &ls::RGD},       {r.DrnTWid, &ls::DrnTWid}, {r.RGIS, &ls::RGIS},
        };
        for (const auto& [value, field] : numbers) EXPECT_EQ(value, s->row.number(*field)) << field->name;
        EXPECT_EQ(r.Rem2, s->row.text(ls::Rem2));
        ASSERT_EQ(rows[i].readings.size(), s->readings.size());
        for (size_t k = 0; k < s->readings.size(); ++k) {
            const store::CSectRow& a = rows[i].readings[k];
            const store::Row& b = s->readings[k];
            EXPECT_EQ(a.Side, b.text(cs::Side));
            EXPECT_EQ(a.oft, float(b.number(cs::oft)));
            EXPECT_EQ(a.Grl.value_or(0), b.number(cs::Grl));
            EXPECT_EQ(a.FRL.value_or(0), b.number(cs::FRL));
        }
    }
    EXPECT_FALSE(rows[2].row.Grl);   // 00-060: an empty centre level stays empty
    EXPECT_EQ(rows[2].row.LgA, 0);   // an empty area reads 0
    EXPECT_EQ(rows[2].row.Rem2, "12.5");
}

// A generated project made uneven at random (null sections, empty levels,
// overrides, repeats with readings under another case, readings of no
// section, a section without its centre): the statement as the window shows
// it, each section's readings read as the statement reaches them, is the
// statement of the plain reads (every section row of the range with the
// readings of its chainage), cell by cell, whatever the options.
struct UnevenProject : testsupport::ProjectFixture {
    int chainages() const override { return 40; }
    int readings() const override { return 9; }
    unsigned seed() const override { return 11; }
};

TEST_F(UnevenProject, StatementOfTheWalkIsTheStatementOfThePlainReads) {
    std::mt19937 random(11);
    const auto chance = [&](int percent) { return int(random() % 100) < percent; };
    for (const QString& chn : store::sectionChainages(db())) {
        if (chance(15)) exec("UPDATE LSect SET LcA = 0, RcA = 0, LfA = 0, RfA = 0, LgA = 0, RgA = 0 WHERE chn = ?", {chn});
        if (chance(10)) exec("UPDATE LSect SET Grl = NULL WHERE chn = ?", {chn});
        if (chance(10)) exec("UPDATE LSect SET FRL = NULL, LgA = 0.75 WHERE chn = ?", {chn});
        if (chance(10)) exec("UPDATE LSect SET Rem2 = ? WHERE chn = ?", {QString::number(random() % 40), chn});
        if (chance(20)) exec("UPDATE CSect SET FRL = NULL WHERE chn = ? AND Side = 'R'", {chn});
        if (chance(5)) exec("DELETE FROM CSect WHERE chn = ? AND Side = 'C'", {chn});
        if (chance(15)) {
            // A repeat after it, its readings stored under another case and side letters.
            store::LSectRow row = *store::readFirst<store::LSectRow>(db(), ls::chn, chn);
            row.chn = chn + "X";
            row.LcA += 1.25;
            store::insertRow(db(), row);
            std::vector<store::CSectRow> readings = store::readRows<store::CSectRow>(db(), cs::chn, chn);
            for (store::CSectRow& r : readings) {
                r.chn = chn + (chance(50) ? "x" : "X");
                if (chance(30)) r.Side = r.Side.toLower();
                r.Grl = r.Grl.value_or(0) + 0.5;
            }
            store::insertRows(db(), std::span<const store::CSectRow>(readings));
        }
        if (chance(10)) exec("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?, 'C', 0, 99)", {chn + "5"});
    }
    const auto plainRead = [&](const core::ChainageRange& range) {
        std::vector<StoredSection> out;
        for (const store::LSectRow& row : store::readBetween<store::LSectRow>(db(), ls::chn, range.from, range.to)) {
            StoredSection s;
            s.row = row;
            s.readings = store::readRows<store::CSectRow>(db(), cs::chn, row.chn, {}, {cs::Side, cs::oft});
            out.push_back(std::move(s));
        }
        return out;
    };
    StatementOptions camber, skipped, cutOnly;
    camber.chkCamberCorr = true;
    skipped.chkSkip = skipped.chkImagine = true;
    cutOnly.chkCutArea = true;
    cutOnly.cboDigit = QStringLiteral("3");
    const core::ChainageRange ranges[] = {{"00-000", "99-999"}, {"00-130", "00-470"}, {"00-500x", "00-560"}};
    for (const core::ChainageRange& range : ranges) {
        for (const StatementOptions& o : {StatementOptions{}, camber, skipped, cutOnly}) {
            SCOPED_TRACE(range.from.toStdString() + " .. " + range.to.toStdString());
            EarthworkStatement walked, plain;
            const StatementOutcome a = walked.show(range, walkSections(db(), range), o, QString());
            const StatementOutcome b = plain.show(range, plainRead(range), o, QString());
            ASSERT_EQ(a.result, b.result);
            EXPECT_EQ(a.lblFQ, b.lblFQ);
            ASSERT_EQ(walked.MSFGS.rows(), plain.MSFGS.rows());
            for (int r = 0; r < plain.MSFGS.rows(); ++r)
                for (int c = 0; c < plain.MSFGS.cols(); ++c) {
                    ASSERT_EQ(walked.MSFGS.text(r, c), plain.MSFGS.text(r, c)) << r << ", " << c;
                    ASSERT_EQ(walked.MSFGS.backColour(r, c), plain.MSFGS.backColour(r, c)) << r << ", " << c;
                }
        }
    }
    // The whole range is uneven as meant: repeats, readings under another case, null sections.
    EXPECT_GT(db().OpenQuery("SELECT COUNT(*) AS n FROM LSect WHERE chn LIKE '%X'")["n"].Value().toInt(), 2);
    EXPECT_GT(db().OpenQuery("SELECT COUNT(*) AS n FROM CSect WHERE chn GLOB '*x'")["n"].Value().toInt(), 0);
}

struct RangeRows : testsupport::ProjectFixture {
    int chainages() const override { return 0; }
    void SetUp() override {
        ProjectFixture::SetUp();
        addSection("00-000", 100, 100.5, {"L 2 100.1"});
        addSection("00-020", 100, 100.5, {"R 2 100.2"});
        addSection("00-020X", 101, 101.5, {"L 1 100.3", "R 4 100.4", "R 2 100.5"});
        addSection("00-040\"A", 102, 102.5);   // a quote in a chainage text
        addSection("00-060", 103, 103.5);
        // Readings of a chainage without a section row are no section's.
        exec("INSERT INTO CSect (chn, Side, oft, Grl) VALUES ('00-030', 'C', 0, 99)");
    }
    QStringList chainagesOf(const core::ChainageRange& range) {
        QStringList out;
        for (const StoredSection& s : readSections(db(), range)) out << s.row.chn;
        return out;
    }
};

TEST_F(RangeRows, RangeTextsAreValuesNotSql) {
    struct Case {
        core::ChainageRange range;
        QStringList chainages;
    };
    const Case cases[] = {
        {{"00-000", "00-060"}, {"00-000", "00-020", "00-020X", "00-040\"A", "00-060"}},
        {{"00-020", "00-020"}, {"00-020"}},   // the repeat sorts after its To
        {{"00-020x", "00-040\"A"}, {"00-020X", "00-040\"A"}},   // texts compare ignoring case
        {{"00-500", "00-100"}, {}},
        {{"", ""}, {}},
        {{"00-000\" OR \"1\"=\"1", "00-001"}, {}},
        {{"00-000' OR '1'='1", "00-001"}, {}},
        {{"00-000", "00-060\" OR chn <> \""}, {"00-000", "00-020", "00-020X", "00-040\"A", "00-060"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.from.toStdString() + " .. " + c.range.to.toStdString());
        EXPECT_EQ(chainagesOf(c.range), c.chainages);
    }
    // Readings in index order, each with its own chainage.
    const std::vector<StoredSection> rows = readSections(db(), {"00-020", "00-040\"A"});
    ASSERT_EQ(rows.size(), 3u);
    QStringList repeat;
    for (const store::CSectRow& r : rows[1].readings)
        repeat << r.Side + QString::number(r.oft) + " " + QString::number(r.Grl.value_or(0));
    EXPECT_EQ(repeat, (QStringList{"C0 101", "L1 100.3", "R2 100.5", "R4 100.4"}));
    EXPECT_EQ(rows[0].readings.size(), 2u);
    EXPECT_EQ(rows[2].readings.size(), 1u);
}

// Side letters and chainages as the readings store them: each reading keeps
// its own side text, and readings stored under another case of their
// section's chainage (one run of them split by the index's order) are the
// section's.
TEST_F(RangeRows, ReadingsKeepTheirOwnTextsAndFindTheirSection) {
    exec("INSERT INTO CSect (chn, Side, oft, Grl) VALUES ('00-060', 'l', 3, 98), ('00-060', 'r', 3, 97), "
         "('00-060', 'L', 5, 96), ('00-040\"a', 'R', 1, 95)");
    const std::vector<StoredSection> rows = readSections(db(), {"00-040\"A", "00-060"});
    ASSERT_EQ(rows.size(), 2u);
    QStringList read;
    for (const StoredSection& s : rows)
        for (const store::CSectRow& r : s.readings) read << s.row.chn + " " + r.Side + QString::number(r.oft);
    EXPECT_EQ(read, (QStringList{"00-040\"A C0", "00-040\"A R1", "00-060 C0", "00-060 l3", "00-060 L5", "00-060 r3"}));
    EXPECT_EQ(sideOf(rows[1].readings[1]), u'L');
    EXPECT_EQ(sideOf(rows[1].readings[3]), u'R');
}

TEST_F(RangeRows, RangeBoxesListTheLastOfEachRepeat) {
    addSection("00-020XX", 101, 101.5);
    EXPECT_EQ(rangeChoices(db()), (QStringList{"00-000", "00-020XX", "00-040\"A", "00-060"}));
    store::deleteAll(db(), ls::def);
    EXPECT_EQ(rangeChoices(db()), QStringList());
}

TEST_F(RangeRows, DistanceOverrideStoredOrRemoved) {
    EXPECT_TRUE(storeDistanceOverride(db(), {"00-020X", 25.5}));
    EXPECT_EQ(lsect("00-020X", ls::Rem2).toString(), "25.5");
    EXPECT_TRUE(storeDistanceOverride(db(), {"00-020x", 0.0}));
    EXPECT_EQ(lsect("00-020X", ls::Rem2).toString(), "0");
    EXPECT_TRUE(storeDistanceOverride(db(), {"00-020X", std::nullopt}));
    EXPECT_FALSE(lsect("00-020X", ls::Rem2).isValid());   // Null: no override
    EXPECT_FALSE(storeDistanceOverride(db(), {"00-030", 10.0}));   // no section row
    EXPECT_FALSE(lsect("00-020", ls::Rem2).isValid());
}

// The oldest project file, as it is: its sections read with the fields it
// lacks empty (no distance override), and an override has nowhere to go.
TEST(OldestProject, SectionsReadAndAnOverrideIsNotStored) {
    testsupport::ProjectFolder folder(-1);
    testsupport::makeOldestProject(folder.road());
    db::Database d = db::Database::Open(folder.road(), ProjectKeys::projectKey());
    EXPECT_EQ(rangeChoices(d), (QStringList{"00-000", "00-020", "00-040"}));
    const std::vector<StoredSection> rows = readSections(d, {"00-000", "00-040"});
    ASSERT_EQ(rows.size(), 3u);
    const StoredSection& s = rows[1];
    EXPECT_EQ(s.row.chn, "00-020");
    EXPECT_EQ(s.row.Grl, 101.0);
    EXPECT_EQ(s.row.FRL, 102.0);
    EXPECT_EQ(s.row.LfA, 1.5);
    EXPECT_EQ(s.row.RcA, 0.5);
    EXPECT_EQ(s.row.RfA, 0);
    EXPECT_EQ(s.row.LRW.value_or(0), 6);
    EXPECT_EQ(s.row.Rem2, QString());   // a field the file lacks
    QStringList readings;
    for (const store::CSectRow& r : s.readings)
        readings << r.Side + QString::number(r.oft) + " " + QString::number(groundOf(r)) + " " +
                        QString::number(formationOf(r));
    EXPECT_EQ(readings, (QStringList{"C0 101 102", "L5 100.75 0", "R5 101.25 0"}));

    EXPECT_FALSE(storeDistanceOverride(d, {"00-020", 12.5}));
    EXPECT_EQ(readSections(d, {"00-020", "00-020"}).at(0).row.Rem2, QString());
    d.Close();
}

} // namespace
