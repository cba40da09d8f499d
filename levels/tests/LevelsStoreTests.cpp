// The store functions of the level windows on the oldest project file, as it
// is: the road details read without the fields it lacks, and the
// cross-drainage list and the attached levels written without them.
#include "core/ProjectKeys.h"
#include "core/Records.h"
#include "levels/LevelsStore.h"
#include "tests/project/OldestProject.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace levelstest {
namespace {

TEST(LevelsStoreOfTheOldestFile, RoadDetailsAndLevelsReadAndWriteWithoutTheMissingFields) {
    testsupport::ProjectFolder folder(-1);
    testsupport::makeOldestProject(folder.road());
    db::Database d = db::Database::Open(folder.road(), ProjectKeys::projectKey());

    EXPECT_EQ(levels::firstStoredChainage(d), "00-000");
    std::vector<store::OthrRow> details = levels::readRoadDetails(d);
    ASSERT_EQ(details.size(), 1u);
    store::OthrRow crust = details[0];
    EXPECT_EQ(crust.Tno, 1);
    EXPECT_EQ(crust.SNo, 0);              // lacking: read as 0
    EXPECT_EQ(crust.chn, "00-000");
    EXPECT_EQ(crust.Code, 1);
    EXPECT_EQ(crust.Remk, "Case - A");
    EXPECT_EQ(crust.RemNum, 150.0);
    EXPECT_FALSE(crust.Widt.has_value());    // lacking: no value
    EXPECT_FALSE(crust.RemTx.has_value());

    // An update, and a work added with a serial number the file has no field for.
    levels::CrossDrainagePlan plan;
    crust.RemNum = 175;
    crust.SNo = 4;
    plan.updates = {crust};
    store::OthrRow pipe;
    pipe.Tno = 2;
    pipe.SNo = 1;
    pipe.chn = QStringLiteral("00-020");
    pipe.Code = 6;
    pipe.RemNum = 99.5;
    pipe.Remk = QStringLiteral("pipe");
    plan.adds = {pipe};
    levels::applyCrossDrainage(d, plan);
    details = levels::readRoadDetails(d);
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].RemNum, 175.0);
    EXPECT_EQ(details[0].SNo, 0);
    EXPECT_EQ(details[1].chn, "00-020");
    EXPECT_EQ(details[1].Code, 6);
    EXPECT_EQ(details[1].RemNum, 99.5);
    EXPECT_EQ(details[1].Remk, "pipe");
    EXPECT_EQ(details[1].SNo, 0);

    levels::CrossDrainagePlan drop;
    drop.deletes = {details[1].rowid};
    levels::applyCrossDrainage(d, drop);
    ASSERT_EQ(levels::readRoadDetails(d).size(), 1u);

    // The attached levels: the section rows and the centre readings.
    levels::writeFormationLevels(d, {{QStringLiteral("00-020"), 110.5}});
    levels::writeInvertLevels(d, {{QStringLiteral("00-040"), 98.25}}, {{QStringLiteral("00-040"), std::nullopt}});
    const std::optional<store::LSectRow> row = store::readFirst<store::LSectRow>(d, fld::LSect::chn, QStringLiteral("00-020"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->FRL, 110.5);
    const std::vector<levels::ListReading> readings = levels::listReadings(d, QStringLiteral("00-020"));
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_EQ(readings[0].FRL, 110.5);
    EXPECT_FALSE(readings[1].Calc);   // lacking
    const std::optional<store::LSectRow> inverts = store::readFirst<store::LSectRow>(d, fld::LSect::chn, QStringLiteral("00-040"));
    ASSERT_TRUE(inverts);
    EXPECT_EQ(inverts->RNum1, 98.25);
    EXPECT_EQ(inverts->RNum2, 0.0);
    d.Close();
}

} // namespace
} // namespace levelstest
