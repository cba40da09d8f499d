// The survey's replacement of the project's sections, readings and apexes on
// a project file of the oldest version, as it is: the fields it lacks are
// passed over and read back as empty.
#include "SurveyTestSupport.h"
#include "core/ProjectKeys.h"
#include "survey/SurveyStore.h"
#include "tests/project/OldestProject.h"
#include "tests/project/ProjectFixture.h"

namespace survey {
namespace {

store::CSectRow reading(const char* chn, const char* side, float oft, double grl, std::optional<double> frl = {}) {
    store::CSectRow r;
    r.chn = QString::fromLatin1(chn);
    r.Side = QString::fromLatin1(side);
    r.oft = oft;
    r.Grl = grl;
    r.FRL = frl;
    return r;
}

TEST(OldestProject, TheSurveyReplacesItsSectionsReadingsAndApexes) {
    testsupport::ProjectFolder folder(-1);
    testsupport::makeOldestProject(folder.road());
    db::Database d = db::Database::Open(folder.road(), ProjectKeys::projectKey());

    ProjectRows rows;
    for (const char* chn : {"00-000", "00-010"}) {
        store::LSectRow s;
        s.chn = QString::fromLatin1(chn);
        s.Grl = s.FRL = 200.5;
        rows.LSect.push_back(s);
        // The centre reading between the sides: its formation level written
        // with it, the others' left at the field's default.
        rows.CSect.push_back(reading(chn, "L", 4, 199.75));
        rows.CSect.push_back(reading(chn, "C", 0, 200.5, 200.5));
        rows.CSect.push_back(reading(chn, "R", 2.5f, 200.25));
    }
    store::PlanRow apex;
    apex.Apx = "1";
    apex.chn = "00-000";
    apex.FB = double(36.8699f);
    rows.Plan.push_back(apex);
    replaceProjectRows(d, rows);

    const std::vector<store::LSectRow> sections = store::readAll<store::LSectRow>(d);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[1].chn, "00-010");
    EXPECT_EQ(sections[1].Grl, 200.5);
    EXPECT_EQ(sections[1].FRL, 200.5);
    EXPECT_EQ(sections[1].Lok, std::nullopt);   // the file lacks it
    EXPECT_EQ(sections[1].LfA, 0.0);

    // In the order written; a side reading's formation level the default 0.
    const std::vector<store::CSectRow> readings = store::readAll<store::CSectRow>(d);
    ASSERT_EQ(readings.size(), 6u);
    for (size_t i = 0; i < readings.size(); ++i) {
        SCOPED_TRACE(i);
        store::CSectRow expected = rows.CSect[i];
        if (!expected.FRL) expected.FRL = 0.0;
        EXPECT_TRUE(readings[i] == expected);
    }

    const std::vector<store::PlanRow> apexes = store::readAll<store::PlanRow>(d);
    ASSERT_EQ(apexes.size(), 1u);
    EXPECT_EQ(apexes[0], (store::PlanRow{"1", "00-000", double(36.8699f), 0, 0}));
    d.Close();
}

} // namespace
} // namespace survey
