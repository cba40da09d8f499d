// The typed records of the shared tables: every member round-trips through
// its field, a Null reads under the member's rule, reads and writes take the
// fields named, and a file of the oldest version reads and writes without the
// fields it lacks.
#include "core/Records.h"
#include "core/ProjectKeys.h"
#include "tests/project/OldestProject.h"
#include "tests/project/ProjectFixture.h"

#include <random>
#include <type_traits>

namespace {

using testsupport::errorOf;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// A record with every member given a value drawn from `rng` (an optional
// member no value one time in four); texts within their field's size.
template <class R>
R randomRecord(std::mt19937& rng, int n) {
    R r{};
    std::uniform_int_distribution<int> pick(0, 999);
    for (const store::Column<R>& c : store::RecordTraits<R>::columns()) {
        const fld::Field& f = *c.field;
        std::visit(
            [&](auto* p) {
                using M = std::remove_pointer_t<decltype(p)>;
                auto draw = [&](auto tag) {
                    using T = decltype(tag);
                    if constexpr (std::is_same_v<T, QString>) {
                        if (f.shape.required) return QStringLiteral("%1-%2").arg(n / 50, 2, 10, QChar(u'0')).arg(n % 50 * 20, 3, 10, QChar(u'0'));
                        return QStringLiteral("t%1").arg(pick(rng));
                    } else if constexpr (std::is_same_v<T, bool>) {
                        return pick(rng) % 2 == 0;
                    } else if constexpr (std::is_same_v<T, int>) {
                        return pick(rng) - 500;
                    } else if constexpr (std::is_same_v<T, float>) {
                        return float(pick(rng)) / 8;
                    } else {
                        // a Long field held in a number member takes whole numbers
                        if (f.shape.type == db::FieldType::Long) return T(pick(rng));
                        return T(pick(rng)) / 7 + 100;
                    }
                };
                if constexpr (IsOptional<M>::value) {
                    if (pick(rng) % 4 == 0) *p = std::nullopt;
                    else *p = draw(typename M::value_type{});
                } else {
                    *p = draw(M{});
                }
            },
            c.at(r, c.arg));
    }
    if constexpr (std::is_same_v<R, store::OthrRow>) r.rowid = 0;
    return r;
}

template <class R>
void clearRowid(std::vector<R>& rows) {
    if constexpr (std::is_same_v<R, store::OthrRow>)
        for (R& r : rows) r.rowid = 0;
}

struct Records : testsupport::ProjectFixture {
    int chainages() const override { return 0; }

    template <class R>
    void roundTrip() {
        SCOPED_TRACE(store::RecordTraits<R>::table().name);
        std::mt19937 rng(7);
        std::vector<R> rows;
        for (int n = 0; n < 40; ++n) rows.push_back(randomRecord<R>(rng, n));
        {
            db::Transaction tx(db());
            store::insertRows(db(), std::span<const R>(rows));
            tx.Commit();
        }
        std::vector<R> back = store::readAll<R>(db());
        clearRowid(back);
        ASSERT_EQ(back.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(back[i] == rows[i]) << "row " << i;

        // The records and the rows of store::Row say the same.
        const std::vector<store::Row> plain = store::readAll(db(), store::RecordTraits<R>::table());
        ASSERT_EQ(plain.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(store::fromRow<R>(plain[i]) == rows[i]) << "row " << i;
            EXPECT_TRUE(store::fromRow<R>(store::toRow(rows[i])) == rows[i]) << "row " << i;
        }
    }
};

TEST_F(Records, EveryMemberRoundTripsThroughItsField) {
    roundTrip<store::LSectRow>();
    roundTrip<store::CSectRow>();
    roundTrip<store::OthrRow>();
    roundTrip<store::PlanRow>();
    roundTrip<store::HCurRow>();
    roundTrip<store::NLayRow>();
}

TEST_F(Records, ANullReadsUnderTheMembersRule) {
    exec("INSERT INTO LSect (chn, Grl, LfA, Rem, Lg, SElev) VALUES ('00-000', NULL, NULL, NULL, NULL, NULL)");
    const std::vector<store::LSectRow> rows = store::readAll<store::LSectRow>(db());
    ASSERT_EQ(rows.size(), 1u);
    const store::LSectRow& r = rows[0];
    EXPECT_FALSE(r.Grl.has_value());   // kept apart from 0
    EXPECT_FALSE(r.Lg.has_value());
    EXPECT_FALSE(r.SElev.has_value());
    EXPECT_EQ(r.LfA, 0);                // read as the blank
    EXPECT_EQ(r.Rem, QString());
    // A field nobody wrote holds its default: 0 where the field has one.
    EXPECT_EQ(r.FRL, 0.0);

    // The rule of each entry follows its member.
    for (const auto& c : store::RecordTraits<store::LSectRow>::columns()) {
        store::LSectRow probe;
        const bool optional = std::visit(
            [](auto* p) { return IsOptional<std::remove_pointer_t<decltype(p)>>::value; }, c.at(probe, c.arg));
        EXPECT_EQ(c.null() == store::Null::Kept, optional) << c.field->name;
    }

    // No value is written back as a Null.
    store::LSectRow change;
    change.FRL = std::nullopt;
    EXPECT_EQ(store::updateRows(db(), change, {fld::LSect::FRL}, fld::LSect::chn, QStringLiteral("00-000")), 1);
    EXPECT_FALSE(lsect("00-000", fld::LSect::FRL).isValid());
}

TEST_F(Records, ReadsAndWritesTakeTheFieldsNamed) {
    namespace cs = fld::CSect;
    std::vector<store::CSectRow> readings;
    for (const char* chn : {"00-040", "00-000", "00-020"})
        for (const auto& [side, oft] : {std::pair{"R", 2.5f}, {"C", 0.f}, {"L", 5.f}}) {
            store::CSectRow r;
            r.chn = QString::fromLatin1(chn);
            r.Side = QString::fromLatin1(side);
            r.oft = oft;
            r.Grl = 100 + oft;
            r.Area = 9;   // not written below
            readings.push_back(r);
        }
    {
        db::Transaction tx(db());
        store::insertRows(db(), std::span<const store::CSectRow>(readings), {cs::chn, cs::Side, cs::oft, cs::Grl});
        tx.Commit();
    }
    // A range compared as the index compares (case ignored), in key order,
    // then as the rows were added; the members not read keep their values.
    const std::vector<store::CSectRow> got =
        store::readBetween<store::CSectRow>(db(), cs::chn, QStringLiteral("00-000"), QStringLiteral("00-020x"),
                                            {cs::chn, cs::Side, cs::Area});
    ASSERT_EQ(got.size(), 6u);
    QStringList order;
    for (const store::CSectRow& r : got) {
        order << r.chn + u' ' + r.Side;
        EXPECT_EQ(r.Area, 0);               // the field's default: Area was not written
        EXPECT_FALSE(r.Grl.has_value());    // not read
        EXPECT_EQ(r.oft, 0.f);
    }
    EXPECT_EQ(order, (QStringList{"00-000 R", "00-000 C", "00-000 L", "00-020 R", "00-020 C", "00-020 L"}));

    // Ordered by fields of the caller's choice; repeated texts are shared.
    store::RecordReader<store::CSectRow> reader(db(), store::Equal{cs::chn, QStringLiteral("00-040")},
                                                {cs::chn, cs::Side, cs::oft}, {cs::Side, cs::oft});
    store::CSectRow r, before;
    QStringList sides;
    int n = 0;
    while (reader.next(r)) {
        sides << r.Side + QString::number(r.oft);
        if (n++ > 0) EXPECT_TRUE(r.chn.isSharedWith(before.chn));
        before = r;
    }
    EXPECT_EQ(sides, (QStringList{"C0", "L5", "R2.5"}));

    // A field of another table is no field of the record.
    EXPECT_EQ(errorOf([&] { store::readAll<store::CSectRow>(db(), {fld::LSect::chn}); }), 3265);
}

TEST_F(Records, RoadDetailsAreReachedByTheRowTheyWereReadFrom) {
    namespace ot = fld::Othr;
    std::vector<store::OthrRow> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[size_t(i)].Tno = 2;
        rows[size_t(i)].chn = QStringLiteral("00-0%1").arg(i * 10, 2, 10, QChar(u'0'));
        rows[size_t(i)].Widt = 1.5f * float(i);
    }
    store::insertRows(db(), std::span<const store::OthrRow>(rows));
    std::vector<store::OthrRow> got = store::readAll<store::OthrRow>(db());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[0].rowid, got[1].rowid);
    got[1].Code = 4;
    EXPECT_TRUE(store::updateRowid(db(), got[1], {ot::Code}, got[1].rowid));
    EXPECT_TRUE(store::deleteRowid<store::OthrRow>(db(), got[0].rowid));
    EXPECT_FALSE(store::deleteRowid<store::OthrRow>(db(), got[0].rowid));
    EXPECT_FALSE(store::updateRowid(db(), got[0], {ot::Code}, got[0].rowid));
    const std::optional<store::OthrRow> second = store::readFirst<store::OthrRow>(db(), ot::chn, QStringLiteral("00-010"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Code, 4);
    EXPECT_EQ(second->Widt, 1.5f);
    EXPECT_EQ(store::readAll<store::OthrRow>(db()).size(), 2u);
}

// The oldest file the program upgrades, read and written as it is.
TEST(RecordsOfTheOldestFile, FieldsTheFileLacksReadUnderTheNullRuleAndArePassedOver) {
    testsupport::ProjectFolder folder(-1);
    testsupport::makeOldestProject(folder.road());
    db::Database d = db::Database::Open(folder.road(), ProjectKeys::projectKey());
    ASSERT_FALSE(d.HasField("LSect", "Lok"));

    std::vector<store::LSectRow> sections = store::readAll<store::LSectRow>(d, {}, {fld::LSect::chn});
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1].chn, QStringLiteral("00-020"));
    EXPECT_EQ(sections[1].FRL, 102.0);
    EXPECT_FALSE(sections[1].Lok.has_value());
    EXPECT_FALSE(sections[1].locked());
    EXPECT_EQ(sections[1].Rem2, QString());
    EXPECT_EQ(store::readAll<store::CSectRow>(d).size(), 9u);
    EXPECT_EQ(store::readAll<store::OthrRow>(d).at(0).Widt, std::nullopt);
    EXPECT_EQ(store::readAll<store::PlanRow>(d).size(), 2u);
    EXPECT_EQ(store::readAll<store::HCurRow>(d).at(0).Sped, std::nullopt);
    const std::vector<store::NLayRow> layers = store::readAll<store::NLayRow>(d);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_TRUE(layers[0].layer[0].ticked());
    EXPECT_EQ(layers[0].layer[0].Cr, std::nullopt);

    // Writes pass over the fields the file lacks.
    sections[1].Lok = true;
    sections[1].FRL = 105;
    sections[1].chn = QStringLiteral("00-060");
    store::insertRow(d, sections[1]);
    EXPECT_EQ(store::updateRows(d, sections[1], {fld::LSect::FRL, fld::LSect::Lok}, fld::LSect::chn,
                                QStringLiteral("00-000")),
              1);
    const std::optional<store::LSectRow> added = store::readFirst<store::LSectRow>(d, fld::LSect::chn, QStringLiteral("00-060"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->FRL, 105.0);
    EXPECT_FALSE(added->Lok.has_value());
    d.Close();
}

// One member set by its field, under its Null rule; a field of another table
// is refused.
TEST(RecordMembers, AreSetByTheirFieldUnderTheNullRule) {
    store::LSectRow r;
    r.FRL = 101;
    r.LfA = 3;
    store::setMember(r, fld::LSect::RGIS, 1.25);
    store::setMember(r, fld::LSect::SElev, QStringLiteral("L"));
    store::setMember(r, fld::LSect::Lok, true);
    store::setMember(r, fld::LSect::TKper, 1);
    store::setMember(r, fld::LSect::FRL, QVariant());   // kept apart: no value
    store::setMember(r, fld::LSect::LfA, QVariant());   // read as the blank
    store::LSectRow expected;
    expected.RGIS = 1.25;
    expected.SElev = QStringLiteral("L");
    expected.Lok = true;
    expected.TKper = 1;
    expected.FRL = std::nullopt;
    EXPECT_TRUE(r == expected);

    store::NLayRow layer;
    store::setMember(layer, fld::NLay::layerThickness(3), 0.04);
    EXPECT_EQ(layer.layer[3].h, 0.04);
    store::CSectRow c;
    store::setMember(c, fld::CSect::oft, 2.5);
    EXPECT_EQ(c.oft, 2.5f);
    EXPECT_EQ(errorOf([&] { store::setMember(c, fld::LSect::Grl, 1.0); }), 3265);
}

} // namespace
