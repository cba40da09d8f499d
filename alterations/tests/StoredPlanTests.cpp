// Plans written to a real project against the same plans applied to plain
// sections: the commands run on the sections read from a generated project,
// and after each the stored project must read back as the plain one.
#include "AlterFixture.h"
#include "alterations/BoxSettings.h"
#include "alterations/ChainageReformat.h"
#include "alterations/ChainageShift.h"
#include "alterations/LevelShifts.h"
#include "alterations/RandomLevels.h"
#include "alterations/ReadingDeletion.h"
#include "alterations/ReadingInsertion.h"
#include "alterations/SectionParameters.h"
#include "alterations/SideSwap.h"
#include "alterations/StoredSections.h"
#include "core/ProjectKeys.h"
#include "tests/project/OldestProject.h"
#include "tests/project/ProjectFixture.h"

#include <random>

namespace altertest {
namespace {

class StoredPlan : public testsupport::ProjectFixture {
protected:
    int chainages() const override { return 12; }
    int readings() const override { return 7; }

    std::vector<Section> stored() { return loadSections(db()); }

    // Stores the plan and expects the project to read back as the plain
    // sections after applyPlan; when applyPlan refuses the plan, the store must
    // refuse it with the same error and keep the project as it was.
    void expectSameResult(const ChangePlan& plan, const char* what) {
        SCOPED_TRACE(what);
        const std::vector<Section> before = stored();
        std::vector<Section> expected = before;
        const int planError = testsupport::errorOf([&] { applyPlan(expected, plan); });
        const int storeError = testsupport::errorOf([&] { storePlan(db(), plan); });
        EXPECT_EQ(storeError, planError);
        EXPECT_EQ(stored(), planError ? before : expected);
    }
};

// Every command over random ranges of a project with locked sections and a
// repeated chainage; a fixed seed, so a failure can be run again.
TEST_F(StoredPlan, CommandsGiveTheSameProjectStoredAsInMemory) {
    addSection("00-100X", 100, 101, {"L 2 99.5", "R 2 99.25", "R 4.5 99"});
    exec("UPDATE LSect SET Lok = 1 WHERE chn IN ('00-040', '00-160')");
    exec("UPDATE CSect SET Calc = 1 WHERE oft > 4");
    exec("INSERT INTO NLay (chn, L0n) VALUES ('00-060', 'WBM')");

    std::mt19937 gen(20240611);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(gen)); };
    auto anyRange = [&](const std::vector<Section>& p) {
        const QStringList c = chainagesOf(p);
        int a = pick(int(c.size())), b = pick(int(c.size()));
        if (a > b) std::swap(a, b);
        return pick(5) == 0 ? all() : range(c[a], c[b]);
    };
    int stores = 0;
    for (int step = 0; step < 60; ++step) {
        const std::vector<Section> p = stored();
        const RangeChoice r = anyRange(p);
        Outcome o;
        const int command = pick(13);
        switch (command) {
        case 0: {
            ParameterChoice c;
            for (int k = 0; k < ParameterChoice::Count; ++k) {
                c.ticked[size_t(k)] = pick(3) == 0;
                c.value[size_t(k)] = QString::number(pick(400) / 100.0);
            }
            c.leftGutterOn = pick(2);
            c.camber = pick(2);
            c.existingCarriageway = pick(2);
            o = applyParameters(p, r, c);
            break;
        }
        case 1: o = shiftChainages(p, r, QString::number((pick(9) - 4) * 10 + pick(2) * 2.5), 2); break;
        case 2: o = shiftFormationLevels(p, r, QString::number(pick(200) / 100.0 - 1)); break;
        case 3: o = shiftGroundLevels(p, r, QStringLiteral("0.25")); break;
        case 4: o = formationFromGround(p, r, QString::number(pick(100) / 100.0)); break;
        case 5: o = groundFromFormation(p, r); break;
        case 6: o = deleteReadings(p, r, DeletionLimit(pick(3)), QString::number(pick(8))); break;
        case 7: o = clearFormationLevels(p, r, pick(2)); break;
        case 8: {
            InsertChoice c;
            c.sides = InsertSides(pick(3));
            c.offsetText = QString::number(1 + pick(12) / 2.0);
            c.withGrl = pick(2);
            c.grlText = QStringLiteral("98.5");
            o = insertReadings(p, r, c);
            break;
        }
        case 9: o = swapSides(p, r); break;
        case 10: {
            SeededRandom random{uint32_t(step)};
            RandomChoice c;
            c.ground = pick(2);
            c.minText = QStringLiteral("-0.05");
            c.maxText = QStringLiteral("0.05");
            c.leastCountText = QStringLiteral("0.01");
            o = randomLevels(p, r, c, random);
            break;
        }
        case 11: o = reformatChainages(p, 2 + pick(2)); break;
        case 12: {
            BoxChoice c;
            c.take[0] = pick(2);
            c.take[1] = pick(2);
            c.bcs[1] = pick(2);
            o = applyBox(p, r, c);
            break;
        }
        }
        if (o.refused) continue;
        ++stores;
        expectSameResult(o.plan, qPrintable(QStringLiteral("step %1, command %2").arg(step).arg(command)));
        if (HasFailure()) return;
    }
    EXPECT_GT(stores, 40);
}

// A plan that fails part-way keeps nothing: no reading is left with a side it
// was only given on the way, no row keeps a new value.
TEST_F(StoredPlan, AFailureKeepsNothingOfThePlan) {
    const std::vector<Section> before = stored();
    Outcome swap = swapSides(before, all());
    ASSERT_FALSE(swap.refused);
    ChangePlan plan = swap.plan;
    plan.renames = {{"00-000", "00-010"}};
    plan.sections.push_back({"00-990", {{fld::LSect::FRL, 1.0}}});   // not stored: fails last
    EXPECT_EQ(testsupport::errorOf([&] { storePlan(db(), plan); }), vb::err::NoCurrentRecord);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(count("CSect", "00-000"), 7);

    ChangePlan clash;
    clash.renames = {{"00-020", "00-030"}, {"00-000", "00-030"}};   // the second meets the first
    EXPECT_EQ(testsupport::errorOf([&] { storePlan(db(), clash); }), vb::err::DuplicateKey);
    EXPECT_EQ(stored(), before);
}

TEST_F(StoredPlan, ReadingsAtOneOffsetOnBothSidesTradeSides) {
    addSection("00-500", 100, 101, {"L 2 99", "R 2 98", "L 4 97"});
    ChangePlan plan;
    plan.sideSwaps = {"00-500"};
    storePlan(db(), plan);
    EXPECT_EQ(readingsOf("00-500"), QStringList({"C 0 100", "L 2 98", "R 2 99", "R 4 97"}));
    storePlan(db(), plan);
    EXPECT_EQ(readingsOf("00-500"), QStringList({"C 0 100", "L 2 99", "L 4 97", "R 2 98"}));
}

// A rename takes the section row, its readings and its layer row; a text
// that only changes case keeps its readings.
TEST_F(StoredPlan, RenamesTakeReadingsAndLayers) {
    ASSERT_EQ(count("NLay", "00-020"), 1);
    ChangePlan plan;
    plan.renames = {{"00-020", "00-025"}};
    storePlan(db(), plan);
    EXPECT_FALSE(hasSection("00-020"));
    EXPECT_EQ(count("CSect", "00-025"), 7);
    EXPECT_EQ(count("NLay", "00-025"), 1);
    EXPECT_EQ(count("NLay", "00-020"), 0);

    addSection("00-300x", 100, 101, {"L 2 99"});
    ChangePlan upper;
    upper.renames = {{"00-300x", "00-300X"}};
    storePlan(db(), upper);
    EXPECT_EQ(lsect("00-300X", fld::LSect::chn).toString(), "00-300X");
    EXPECT_EQ(count("CSect", "00-300X"), 2);
}

// The oldest project file, as it is: the fields it lacks read under the rows'
// Null rule, and a plan that names them stores the rest of itself.
TEST(StoredPlanOfTheOldestFile, SectionsReadAndPlansStoreWithoutTheMissingFields) {
    testsupport::ProjectFolder folder(-1);
    testsupport::makeOldestProject(folder.road());
    db::Database d = db::Database::Open(folder.road(), ProjectKeys::projectKey());

    const std::vector<Section> sections = loadSections(d);
    ASSERT_EQ(sections.size(), 3u);
    const Section& s = sections[1];
    EXPECT_EQ(s.row.chn, "00-020");
    EXPECT_EQ(s.row.Grl, 101.0);
    EXPECT_EQ(s.row.FRL, 102.0);
    EXPECT_EQ(s.row.LfA, 1.5);
    EXPECT_EQ(s.row.LRW, 6.0);
    EXPECT_FALSE(s.row.Lok.has_value());   // lacking: no value, so unlocked
    EXPECT_FALSE(locked(s.row));
    EXPECT_FALSE(s.row.Mir.has_value());
    EXPECT_EQ(s.row.LGDst, 0.0);            // lacking: read as 0
    ASSERT_EQ(s.readings.size(), 3u);
    EXPECT_EQ(s.centreIndex(), 0);
    EXPECT_EQ(s.readings[1].Side, "L");
    EXPECT_EQ(s.readings[1].Grl, 100.75);
    EXPECT_FALSE(s.readings[1].Calc);
    EXPECT_EQ(s.readings[1].Rmk, QString());
    EXPECT_EQ(loadSectionRows(d).size(), 3u);

    ChangePlan plan;
    plan.renames = {{"00-040", "00-060"}};
    plan.readings = {{{"00-020", "L", 5}, {{fld::CSect::FRL, 100.5}, {fld::CSect::Calc, false}}}};
    plan.sideSwaps = {"00-000"};
    plan.insertions = {{"00-020", "R", 7.5f, 100.5, {}}};
    plan.sections = {{"00-020", {{fld::LSect::FRL, 103.0}, {fld::LSect::LGDst, 1.5}, {fld::LSect::Mir, QStringLiteral("0")}}}};
    storePlan(d, plan);

    const std::vector<Section> after = loadSections(d);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[2].row.chn, "00-060");
    EXPECT_EQ(after[2].readings.size(), 3u);
    EXPECT_EQ(after[0].readings[1].Side, "L");
    EXPECT_EQ(after[0].readings[1].Grl, 100.25);   // the right reading, now on the left
    const Section& changed = after[1];
    EXPECT_EQ(changed.row.FRL, 103.0);
    EXPECT_EQ(changed.row.LGDst, 0.0);
    EXPECT_FALSE(changed.row.Mir.has_value());
    ASSERT_EQ(changed.readings.size(), 4u);
    EXPECT_EQ(changed.readings[1].FRL, 100.5);
    EXPECT_EQ(changed.readings[3].oft, 7.5f);
    EXPECT_EQ(changed.readings[3].Grl, 100.5);
    EXPECT_EQ(changed.readings[3].FRL, 0.0);   // the table's default
    d.Close();
}

} // namespace
} // namespace altertest
