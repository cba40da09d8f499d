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

    // From a key on, in key order (case ignored as the index ignores it).
    store::RecordReader<store::CSectRow> from(db(), store::From{cs::chn, QStringLiteral("00-020X")}, {cs::chn});
    QStringList after;
    for (store::CSectRow f; from.next(f);) after << f.chn;
    EXPECT_EQ(after, (QStringList{"00-040", "00-040", "00-040"}));

    // Ordered by fields of the caller's choice; repeated texts are shared.
    store::RecordReader<store::CSectRow> reader(db(), store::Equal{cs::chn, QStringLiteral("00-040")},
                                                {cs::chn, cs::Side, cs::oft}, {cs::Side, cs::oft});
    store::CSectRow r, before;
    QStringList sides;
    int n = 0;
    while (reader.next(r)) {
        sides << r.Side + QString::number(r.oft);
        if (n++ > 0) {
            EXPECT_TRUE(r.chn.isSharedWith(before.chn));
        }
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

// A window that walks a recordset of a shared table reads its current row as
// a record and sets its pending row from one.
template <class R>
void recordsetRoundTrip(db::Database& d) {
    SCOPED_TRACE(store::RecordTraits<R>::table().name);
    const QString table = store::RecordTraits<R>::table().text();
    std::mt19937 rng(11);
    std::vector<R> rows;
    for (int n = 0; n < 20; ++n) rows.push_back(randomRecord<R>(rng, n));
    {
        db::Transaction tx(d);
        db::Recordset rs = d.OpenTable(table);
        for (const R& r : rows) {
            rs.AddNew();
            store::setPending(rs, r);
            rs.Update();
        }
        rs.Close();
        tx.Commit();
    }
    std::vector<R> back = store::readAll<R>(d);
    clearRowid(back);
    ASSERT_EQ(back.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(back[i] == rows[i]) << "row " << i;

    db::Recordset rs = d.OpenTable(table);
    size_t i = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++i)
        EXPECT_TRUE(i < rows.size() && store::fromCurrent<R>(rs) == rows[i]) << "row " << i;
    EXPECT_EQ(i, rows.size());
}

TEST_F(Records, ARecordsetsRowIsReadAndSetAsARecord) {
    recordsetRoundTrip<store::LSectRow>(db());
    recordsetRoundTrip<store::CSectRow>(db());
    recordsetRoundTrip<store::OthrRow>(db());
    recordsetRoundTrip<store::PlanRow>(db());
    recordsetRoundTrip<store::HCurRow>(db());
    recordsetRoundTrip<store::NLayRow>(db());

    // Only the fields named are read and set.
    exec("INSERT INTO HCur (CNo, Apex, Rads, Sped) VALUES (900, 'x', 150, 60)");
    db::Recordset rs = db().OpenQuery("SELECT * FROM HCur WHERE CNo = 900");
    const store::HCurRow c = store::fromCurrent<store::HCurRow>(rs, {fld::HCur::CNo, fld::HCur::Rads});
    EXPECT_EQ(c.CNo, 900);
    EXPECT_EQ(c.Rads, 150.0);
    EXPECT_EQ(c.Apex, QString());
    EXPECT_EQ(c.Sped, std::nullopt);
    rs.Close();
    db::Recordset table = db().OpenTable("HCur");
    table.MoveLast();
    table.Edit();
    store::HCurRow change;
    change.Rads = 175;
    store::setPending(table, change, {fld::HCur::Rads});
    table.Update();
    table.Close();
    const std::optional<store::HCurRow> after = store::readFirst<store::HCurRow>(db(), fld::HCur::CNo, 900);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Rads, 175.0);
    EXPECT_EQ(after->Sped, 60.0);
    EXPECT_EQ(after->Apex, "x");
}

TEST(RecordsOfTheOldestFile, ARecordsetRowLacksTheFieldsTheFileLacks) {
    testsupport::ProjectFolder folder(-1);
    testsupport::makeOldestProject(folder.road());
    db::Database d = db::Database::Open(folder.road(), ProjectKeys::projectKey());
    db::Recordset rs = d.OpenTable("HCur");
    rs.MoveFirst();
    store::HCurRow c = store::fromCurrent<store::HCurRow>(rs);
    EXPECT_EQ(c.Rads, 100.0);
    EXPECT_EQ(c.Sped, std::nullopt);
    c.Sped = 80;
    c.Rads = 120;
    rs.Edit();
    store::setPending(rs, c);   // Sped is passed over
    rs.Update();
    rs.Close();
    EXPECT_EQ(store::readAll<store::HCurRow>(d).at(0).Rads, 120.0);
    d.Close();
}

// Writes of the members that hold a value, and an update keyed by several fields.
TEST_F(Records, GivenWritesLeaveWhatHasNoValueAndEachUpdateTakesItsKeys) {
    namespace ot = fld::Othr;
    // Code and RemNum default to 0, Widt and RemTx to Null.
    store::OthrRow bare{0, 2, 1, "00-100", std::nullopt, "Culvert", std::nullopt, std::nullopt, std::nullopt};
    store::OthrRow full{0, 3, 2, "00-200", 4, "Tree", -7.5, 1.5f, QStringLiteral("near well")};
    {
        db::Transaction tx(db());
        store::insertGiven(db(), std::span<const store::OthrRow>(std::vector{bare, full}));
        tx.Commit();
    }
    std::vector<store::OthrRow> rows = store::readAll<store::OthrRow>(db());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Code, 0);   // the defaults, not Null
    EXPECT_EQ(rows[0].RemNum, 0.0);
    EXPECT_EQ(rows[0].Widt, std::nullopt);
    clearRowid(rows);
    EXPECT_TRUE(rows[1] == full);

    // An update over a stored row: the key stays, a member without a value
    // leaves its field, a plain member is written.
    store::OthrRow change{0, 3, 7, "00-200", std::nullopt, "", std::nullopt, std::nullopt, QStringLiteral("felled")};
    EXPECT_EQ(store::updateGiven(db(), change, ot::chn, QStringLiteral("00-200")), 1);
    const store::OthrRow after = store::readAll<store::OthrRow>(db()).at(1);
    EXPECT_EQ(after.SNo, 7);
    EXPECT_EQ(after.Remk, QString());
    EXPECT_EQ(after.Code, 4);
    EXPECT_EQ(after.Widt, 1.5f);
    EXPECT_EQ(after.RemTx, QStringLiteral("felled"));
    store::NLayRow nothing;
    nothing.chn = QStringLiteral("00-000");
    EXPECT_EQ(store::updateGiven(db(), nothing, fld::NLay::chn, nothing.chn), 0);   // nothing to write

    namespace cs = fld::CSect;
    exec("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES ('00-000', 'L', 2.5, 100, 101), "
         "('00-000', 'R', 2.5, 100, 101), ('00-020', 'L', 2.5, 100, 101), ('00-000', 'L', 0.75, 100, 101)");
    std::vector<store::CSectRow> levels(3);
    levels[0].chn = "00-000", levels[0].Side = "L", levels[0].oft = 2.5f, levels[0].FRL = 102;
    levels[1].chn = "00-020", levels[1].Side = "l", levels[1].oft = 2.5f, levels[1].FRL = 103;   // case ignored
    levels[2].chn = "00-040", levels[2].Side = "L", levels[2].oft = 2.5f, levels[2].FRL = 104;   // none stored
    levels[0].Grl = levels[1].Grl = 0;                                                          // not named
    EXPECT_EQ(store::updateEach(db(), std::span<const store::CSectRow>(levels), {cs::FRL}, {cs::chn, cs::Side, cs::oft}), 2);
    auto formation = [&](const char* chn) {
        QStringList out;
        for (const store::CSectRow& r : store::readRows<store::CSectRow>(db(), cs::chn, QString::fromLatin1(chn), {},
                                                                         {cs::Side, cs::oft}))
            out << QStringLiteral("%1 %2 %3 %4").arg(r.Side).arg(r.oft).arg(*r.Grl).arg(*r.FRL);
        return out;
    };
    EXPECT_EQ(formation("00-000"), (QStringList{"L 0.75 100 101", "L 2.5 100 102", "R 2.5 100 101"}));
    EXPECT_EQ(formation("00-020"), (QStringList{"L 2.5 100 103"}));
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
