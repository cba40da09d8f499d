// Rows added with one prepared statement per set of fields: each row keeps the
// defaults of the fields it does not set, values are checked as the store
// checks them, and a failure inside a transaction leaves nothing behind.
#include "core/RowInserter.h"
#include "tests/project/ProjectFixture.h"

namespace {

struct RowInserter : testsupport::ProjectFixture {
    int chainages() const override { return 0; }
};

TEST_F(RowInserter, EachRowKeepsTheDefaultsOfWhatItDoesNotSet) {
    namespace f = fld::CSect;
    store::RowInserter add(db(), f::def);
    store::Row centre(f::def), side(f::def);
    for (int i = 0; i < 3; ++i) {
        centre.set(f::chn, QStringLiteral("00-0%1").arg(i * 10, 2, 10, QChar(u'0')));
        centre.set(f::Side, "C");
        centre.set(f::oft, 0);
        centre.set(f::Grl, 100 + i);
        centre.set(f::FRL, 101 + i);
        add.insert(centre);
        // the same row object again with other values, and a row setting fewer fields
        side.set(f::chn, QStringLiteral("00-0%1").arg(i * 10, 2, 10, QChar(u'0')));
        side.set(f::Side, "L");
        side.set(f::oft, 2.5);
        side.set(f::Grl, "99.5");   // a number text, as a field of a recordset takes it
        add.insert(side);
    }
    EXPECT_EQ(readingsOf("00-010"), (QStringList{"C 0 101", "L 2.5 99.5"}));
    db::Recordset rs = db().OpenQuery("SELECT FRL, Calc FROM CSect WHERE Side = 'L' AND chn = '00-020'");
    EXPECT_EQ(rs.Value("FRL").toDouble(), 0);   // the field's default, not Null
    EXPECT_EQ(rs.Value("Calc").toBool(), false);
    rs.Close();

    // A text longer than its field is refused (3163); inside a transaction
    // the rows added before it go with it.
    {
        db::Transaction tx(db());
        side.set(f::chn, "00-100");
        add.insert(side);
        side.set(f::chn, QString(51, u'9'));
        EXPECT_EQ(testsupport::errorOf([&] { add.insert(side); }), 3163);
    }
    EXPECT_EQ(count("CSect", "00-100"), 0);
    EXPECT_EQ(testsupport::rowCount(db(), "CSect"), 6);
    // a row of another table is not this inserter's
    EXPECT_EQ(testsupport::errorOf([&] { add.insert(store::Row(fld::LSect::def)); }), 3265);
}

// A table emptied whole: only that table, and inside a transaction nothing
// goes until it is committed.
struct DeleteAll : testsupport::ProjectFixture {};

TEST_F(DeleteAll, EmptiesOneTableWithinTheCallersTransaction) {
    const long long sections = testsupport::rowCount(db(), "LSect");
    const long long readings = testsupport::rowCount(db(), "CSect");
    ASSERT_GT(sections, 0);
    {
        db::Transaction tx(db());
        EXPECT_EQ(store::deleteAll(db(), fld::LSect::def), sections);
        EXPECT_EQ(testsupport::rowCount(db(), "LSect"), 0);
    }
    EXPECT_EQ(testsupport::rowCount(db(), "LSect"), sections);
    EXPECT_EQ(store::deleteAll(db(), fld::LSect::def), sections);
    EXPECT_EQ(testsupport::rowCount(db(), "LSect"), 0);
    EXPECT_EQ(testsupport::rowCount(db(), "CSect"), readings);
    EXPECT_EQ(store::deleteAll(db(), fld::LSect::def), 0);
}

// A table counted and walked row by row as readAll reads it.
struct CountAndWalk : testsupport::ProjectFixture {};

TEST_F(CountAndWalk, EveryRowOnceInTheOrderAsked) {
    EXPECT_EQ(store::countRows(db(), fld::LSect::def), chainages());
    EXPECT_EQ(store::countRows(db(), fld::Grl::def), 0);
    exec("INSERT INTO Grl (Ln, chn, oft) VALUES (3, 'c', NULL), (1, 'a', -1), (2, 'b', 2)");
    QStringList seen;
    store::forEachRow(db(), fld::Grl::def, {fld::Grl::Ln}, [&](const store::Row& r) {
        seen << r.text(fld::Grl::chn) + (r.stored(fld::Grl::oft).isValid() ? r.valueText(fld::Grl::oft) : "null");
    });
    EXPECT_EQ(seen, (QStringList{"a-1", "b2", "cnull"}));
    seen.clear();
    store::forEachRow(db(), fld::Grl::def, {}, [&](const store::Row& r) { seen << r.text(fld::Grl::chn); });
    EXPECT_EQ(seen, (QStringList{"c", "a", "b"}));
    EXPECT_EQ(store::countRows(db(), fld::Grl::def), 3);
}

// A file from elsewhere walked with its values as it stores them (a level
// file, whose numbers are checked before they are taken): a word or a blank
// in a number field stays a text, where the fields' types would read it as
// a number; numbers, texts and Nulls read alike either way.
TEST_F(CountAndWalk, ValuesAsStoredKeepWhatTheFieldsTypesWouldConvert) {
    exec("INSERT INTO Grl (Ln, chn, oft, rL) VALUES (2, 'b', 'left', 100.5), (1, NULL, ' ', NULL)");
    const auto walk = [&](store::Values values) {
        QStringList seen;
        store::forEachRow(db(), fld::Grl::def, {}, [&](const store::Row& r) {
            QStringList cells;
            for (const fld::Field& f : {fld::Grl::chn, fld::Grl::oft, fld::Grl::rL}) {
                const QVariant v = r.stored(f);
                cells << (!v.isValid() ? QStringLiteral("Null") : QString::fromLatin1(v.typeName()) + u' ' + v.toString());
            }
            seen << cells.join(u'|');
        }, values);
        return seen;
    };
    EXPECT_EQ(walk(store::Values::AsStored),
              (QStringList{"QString b|QString left|double 100.5", "Null|QString  |Null"}));
    const QStringList typed = walk(store::Values::Typed);
    ASSERT_EQ(typed.size(), 2);
    EXPECT_FALSE(typed[0].contains("left")) << typed[0].toStdString();
    EXPECT_TRUE(typed[0].endsWith("|double 100.5")) << typed[0].toStdString();
}

} // namespace
