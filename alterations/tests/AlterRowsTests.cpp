// The plan's field names against the project schema, and plans applied to
// plain sections.
#include "AlterFixture.h"
#include "core/ProjectSchema.h"

namespace altertest {
namespace {

TEST(AlterRows, EveryFieldNameIsInTheSchema) {
    const db::TableDef* lsect = ProjectSchema::projectTable("LSect");
    const db::TableDef* csect = ProjectSchema::projectTable("CSect");
    ASSERT_TRUE(lsect && csect);
    for (int f = 0; f <= int(LField::Mir); ++f) {
        const QString name = fieldName(LField(f));
        const db::FieldDef* def = lsect->field(name);
        ASSERT_TRUE(def) << name.toStdString();
        EXPECT_EQ(def->name, name);   // the same spelling, case included
    }
    for (CField f : {CField::Side, CField::Grl, CField::FRL, CField::Calc, CField::Area})
        EXPECT_TRUE(csect->field(fieldName(f))) << fieldName(f).toStdString();
}

// Each field name reaches the member of the same name.
TEST(AlterRows, SetFieldReachesItsMember) {
    LSectRow r;
    setField(r, LField::RGIS, 1.25);
    setField(r, LField::SElev, QStringLiteral("L"));
    setField(r, LField::Lok, true);
    setField(r, LField::Grl, QVariant());
    setField(r, LField::TKper, 1);
    LSectRow expected;
    expected.RGIS = 1.25;
    expected.SElev = QStringLiteral("L");
    expected.Lok = true;
    expected.Grl = std::nullopt;
    expected.TKper = 1;
    EXPECT_EQ(r, expected);
}

TEST(AlterRows, ApplyRefusesDuplicatesAndMissingRows) {
    std::vector<Section> p = project({"00-000", "00-020"});
    ChangePlan rename;
    rename.renames = {{"00-000", "00-020"}};
    EXPECT_EQ(testsupport::errorOf([&] { applyPlan(p, rename); }), vb::err::DuplicateKey);
    ChangePlan insert;
    insert.insertions = {{"00-000", "L", 5, {}, {}}};   // a reading is there already
    std::vector<Section> q = project({"00-000"});
    EXPECT_EQ(testsupport::errorOf([&] { applyPlan(q, insert); }), vb::err::DuplicateKey);
    ChangePlan missing;
    missing.deletions = {{"00-000", "L", 7}};
    EXPECT_EQ(testsupport::errorOf([&] { applyPlan(q, missing); }), vb::err::NoCurrentRecord);
}

} // namespace
} // namespace altertest
