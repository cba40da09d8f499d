// Fields of the plain rows, and plans applied to plain sections.
#include "AlterFixture.h"

namespace altertest {
namespace {

// Each field constant reaches the member of the same name; fields a plain
// row does not hold are refused, not passed over.
TEST(AlterRows, SetFieldReachesItsMember) {
    store::LSectRow r;
    setField(r, fld::LSect::RGIS, 1.25);
    setField(r, fld::LSect::SElev, QStringLiteral("L"));
    setField(r, fld::LSect::Lok, true);
    setField(r, fld::LSect::Grl, QVariant());
    setField(r, fld::LSect::TKper, 1);
    store::LSectRow expected;
    expected.RGIS = 1.25;
    expected.SElev = QStringLiteral("L");
    expected.Lok = true;
    expected.Grl = std::nullopt;
    expected.TKper = 1;
    EXPECT_EQ(r, expected);
    store::CSectRow c;
    setField(c, fld::CSect::Area, 2.5);
    setField(c, fld::CSect::FRL, QVariant());
    EXPECT_EQ(c.Area, 2.5);
    EXPECT_FALSE(c.FRL.has_value());
    EXPECT_EQ(testsupport::errorOf([&] { setField(r, fld::CSect::Grl, 1.0); }), vb::err::ItemNotFound);
    EXPECT_EQ(testsupport::errorOf([&] { setField(r, fld::LSect::RNum, 1.0); }), vb::err::ItemNotFound);
    EXPECT_EQ(testsupport::errorOf([&] { setField(c, fld::LSect::Grl, 1.0); }), vb::err::ItemNotFound);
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
