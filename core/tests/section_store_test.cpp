// The store: rows and sections read and written through their own statements,
// by the declared fields, with files that lack some of them.
#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "core/SectionStore.h"
#include "platform/db/DbError.h"
#include "tests/project/ProjectFixture.h"

namespace {

namespace ls = fld::LSect;
namespace cs = fld::CSect;
namespace nl = fld::NLay;
using testsupport::errorOf;

// Fixture of three sections (00-000, 00-020, 00-040) with five readings each, so counts such as
// ten readings for two chainages follow from these overrides.
class Store : public testsupport::ProjectFixture {
protected:
    int chainages() const override { return 3; }   // 00-000, 00-020, 00-040
    int readings() const override { return 5; }    // centre, two left, two right

    // Gives each reading as "side offset", with the offset as valueText prints it, so the order
    // and values of a section's readings can be compared as one list.
    QStringList sidesAndOffsets(const std::vector<store::Row>& rows) {
        QStringList out;
        for (const store::Row& r : rows) out << r.text(cs::Side) + u' ' + r.valueText(cs::oft);
        return out;
    }
};

TEST_F(Store, ASectionWithItsReadingsFromTheCentreOnAndItsLayerRow) {
    // Rows that sort before the centre reading are not part of the section read.
    exec(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES ('00-020', 'C', -1, 99)"));
    // Both rows sort before the section's centre reading: "C -1" has a smaller offset than "C 0",
    // and side "B" sorts before "C". The expected list therefore starts at "C 0" and leaves both
    // out.
    exec(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES ('00-020', 'B', 3, 99)"));
    const std::optional<store::Section> s = store::readSection(db(), QStringLiteral("00-020"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->row.text(ls::chn), QStringLiteral("00-020"));
    EXPECT_EQ(sidesAndOffsets(s->readings),
              (QStringList{"C 0", "L 0.75", "L 1.5", "R 0.75", "R 1.5"}));
    EXPECT_TRUE(store::startsAtCentre(s->readings));
    ASSERT_TRUE(s->layers);
    EXPECT_TRUE(s->layers->flag(nl::layerOn(0)));
    EXPECT_EQ(s->layers->text(nl::layerName(0)), QStringLiteral("B.T."));

    // No LSect row exists at 00-030, so no section is read, not even an empty one.
    EXPECT_FALSE(store::readSection(db(), QStringLiteral("00-030")));
    // Chainage texts compare as the index compares them, case ignored.
    exec(QStringLiteral("INSERT INTO LSect (chn) VALUES ('00-040X')"));
    // The lower-case "x" still finds "00-040X". That section has no readings and no NLay row, so
    // readings is empty and layers holds no value.
    const std::optional<store::Section> repeat = store::readSection(db(), QStringLiteral("00-040x"));
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->row.text(ls::chn), QStringLiteral("00-040X"));
    EXPECT_TRUE(repeat->readings.empty());
    EXPECT_FALSE(repeat->layers);
    // All four section chainages, in key order, including the one added above.
    EXPECT_EQ(store::sectionChainages(db()), (QStringList{"00-000", "00-020", "00-040", "00-040X"}));
    // Side "l" matches the stored "L" because case is ignored. An offset of 0.8 matches no stored
    // offset.
    EXPECT_TRUE(store::hasReading(db(), QStringLiteral("00-020"), QStringLiteral("l"), 0.75));
    EXPECT_FALSE(store::hasReading(db(), QStringLiteral("00-020"), QStringLiteral("L"), 0.8));
}

TEST_F(Store, RowsReadNullSafeAndRefuseAnotherTablesField) {
    // A Null text (RemRem) reads back as an empty QString through value(), while stored() shows
    // the Null. A Null (Rem1) is not set. A value read from the file (LfA) counts as set but not
    // as assigned.
    exec(QStringLiteral("UPDATE LSect SET RemRem = NULL, Rem1 = NULL, LfA = 2.5 WHERE chn = '00-000'"));
    const std::optional<store::Row> r = store::readRow(db(), ls::chn, QStringLiteral("00-000"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->stored(ls::RemRem).isValid());
    EXPECT_EQ(r->value(ls::RemRem), QVariant(QString()));
    EXPECT_FALSE(r->isSet(ls::Rem1));
    EXPECT_TRUE(r->isSet(ls::LfA));
    EXPECT_EQ(r->valueText(ls::LfA), QStringLiteral("2.5"));
    EXPECT_FALSE(r->isAssigned(ls::LfA));
    const std::vector<store::Row> readings = store::readReadings(db(), QStringLiteral("00-000"));
    ASSERT_FALSE(readings.empty());
    // readings[1] is the first left reading. oft is a single-precision field and prints with seven
    // significant digits, so it shows as "0.75".
    EXPECT_EQ(readings[1].valueText(cs::oft), QStringLiteral("0.75"));   // a Single: seven digits
    // Grl is asked by a CSect field on an LSect row. The row refuses it with ItemNotFound instead
    // of returning a blank.
    EXPECT_EQ(errorOf([&] { r->number(cs::Grl); }), db::err::ItemNotFound);
}

TEST_F(Store, WritingReplacesTheReadingsInOneTransaction) {
    store::SectionWrite w;
    w.chn = QStringLiteral("00-020");
    // replace makes the write drop the section's stored readings and store w.readings in their
    // place.
    w.replace = true;
    w.row = store::Row(ls::def);
    w.row.set(ls::LfA, 7.25);
    auto reading = [](const char* side, double oft, double grl, const QString& rmk = {}) {
        store::Row r(cs::def);
        r.set(cs::Side, QString::fromLatin1(side));
        r.set(cs::oft, oft);
        r.set(cs::Grl, grl);
        r.set(cs::Rmk, rmk);
        return r;
    };
    // The second left reading has the first's offset in single precision: passed over.
    w.readings = {reading("C", 0, 100), reading("L", 2, 101), reading("L", 2.00000001, 102), reading("R", 3, 99)};
    // 2.00000001 rounds to 2 in single precision, so the third reading repeats "L 2" and is left
    // out. The first reading at that side and offset is kept.
    store::writeSection(db(), w);
    EXPECT_EQ(readingsOf(QStringLiteral("00-020")), (QStringList{"C 0 100", "L 2 101", "R 3 99"}));
    EXPECT_DOUBLE_EQ(lsect(QStringLiteral("00-020"), ls::LfA).toDouble(), 7.25);
    // FRL was never set on w.row, so the update leaves the value the fixture stored.
    EXPECT_GT(lsect(QStringLiteral("00-020"), ls::FRL).toDouble(), 0);   // fields not set keep their values

    // A remark too long for its field fails the write: nothing of it stays.
    w.row.set(ls::LfA, 1.0);
    // The 80-character remark is longer than Rmk allows, so the write fails with 3163. The section
    // row and readings are written in one transaction, so LfA stays 7.25 and the three readings
    // stay as they were.
    w.readings = {reading("C", 0, 50), reading("R", 5, 50, QString(80, u'r'))};
    EXPECT_EQ(errorOf([&] { store::writeSection(db(), w); }), 3163);
    EXPECT_EQ(readingsOf(QStringLiteral("00-020")), (QStringList{"C 0 100", "L 2 101", "R 3 99"}));
    EXPECT_DOUBLE_EQ(lsect(QStringLiteral("00-020"), ls::LfA).toDouble(), 7.25);

    // A row to overwrite that is gone.
    w.chn = QStringLiteral("00-030");
    w.readings.clear();
    // With replace set and no stored row at 00-030, the write fails with 3021.
    EXPECT_EQ(errorOf([&] { store::writeSection(db(), w); }), 3021);
}

// Rows of one side and offset: the first is stored, but a computed row never
// takes a surveyed reading's place. Each row is "side offset GRL FRL area
// remark", a "*" before it marks a computed row; stored rows read the same.
TEST_F(Store, AReadingAndAComputedRowAtOneOffset) {
    // Parses "side offset GRL FRL area remark". A leading "*" sets Calc and is then removed, and
    // p.value(5) gives an empty remark when none follows.
    const auto row = [](QString text) {
        store::Row r(cs::def);
        r.set(cs::Calc, text.startsWith(u'*'));
        if (text.startsWith(u'*')) text.remove(0, 1);
        const QStringList p = text.split(u' ');
        r.set(cs::Side, p[0]);
        r.set(cs::oft, p[1].toDouble());
        r.set(cs::Grl, p[2].toDouble());
        r.set(cs::FRL, p[3].toDouble());
        r.set(cs::Area, p[4].toDouble());
        r.set(cs::Rmk, p.value(5));
        return r;
    };
    struct Case {
        const char* what;
        QStringList rows;
        // The rows expected after the write, in the same format plus "reading" or "computed",
        // leaving out the centre reading.
        QStringList stored;   // beside the centre reading
    };
    // In the third case the computed row's FRL is 0.3 above its GRL (99.8 - 99.5). That height is
    // moved onto the reading's ground, giving 99.52 + 0.3 = 99.82. Its area 0.2 and remark 14 are
    // kept, and the row is flagged as a reading.
    const Case cases[] = {
        {"a meet row before the reading beyond it: the formation meets the reading's ground",
         {"*L 7 100 100 0.3 11", "L 7 100.003 0 0"},
         {"L 7 100.003 100.003 0.3 11 reading"}},
        {"a crossing row before a reading with its own remark",
         {"*L 3.5 101 101 0 ", "L 3.5 101.001 101 0.499 6"},
         {"L 3.5 101.001 101.001 0.499 6 reading"}},
        {"a computed row with a height keeps it on the reading's ground",
         {"*R 4 99.5 99.8 0.2 14", "R 4 99.52 0 0"},
         {"R 4 99.52 99.82 0.2 14 reading"}},
        {"a reading first is stored as it stands",
         {"L 2 99.9 100.2 0.5 ", "*L 2 99.9 99.9 0 11"},
         {"L 2 99.9 100.2 0.5  reading"}},
        {"of two computed rows and a reading the first computed row is taken over",
         {"*L 4 101 101 0.031 ", "L 4 101.001 101 0 ", "*L 4 101 101 0 9"},
         {"L 4 101.001 101.001 0.031  reading"}},
        {"two computed rows: the first", {"*L 5 100 100 0.1 10", "*L 5 100.2 100.2 0 11"}, {"L 5 100 100 0.1 10 computed"}},
        {"two readings: the first", {"R 6 98 0 0 ", "R 6 97 0 0 "}, {"R 6 98 0 0  reading"}},
    };
    store::SectionWrite w;
    w.chn = QStringLiteral("00-020");
    w.replace = true;
    w.row = store::Row(ls::def);
    // Each case replaces the whole section. No rows carry over from the case before, and the
    // centre reading "C 0" is added again each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.readings = {row(QStringLiteral("C 0 100 101 0"))};
        for (const QString& r : c.rows) w.readings.push_back(row(r));
        store::writeSection(db(), w);
        QStringList stored;
        for (const store::Row& r : store::readReadings(db(), w.chn)) {
            // The centre reading is the same in every case, so it is left out of the comparison.
            if (r.text(cs::Side) == u"C") continue;
            stored << QStringList{r.text(cs::Side), r.valueText(cs::oft), r.valueText(cs::Grl), r.valueText(cs::FRL),
                                  r.valueText(cs::Area), r.text(cs::Rmk),
                                  r.flag(cs::Calc) ? QStringLiteral("computed") : QStringLiteral("reading")}
                          .join(u' ');
        }
        // Compared as std::string so that a failure prints both texts in full.
        EXPECT_EQ(stored.join(u'|').toStdString(), c.stored.join(u'|').toStdString());
    }
}

TEST_F(Store, ANewSectionWithItsLayerRow) {
    store::SectionWrite w;
    w.chn = QStringLiteral("00-100");
    // No replace here: 00-100 is a new section, written with its LSect row and its NLay row.
    w.row = store::Row(ls::def);
    w.row.set(ls::Grl, 98.5);
    store::Row layers(nl::def);
    layers.set(nl::layerOn(3), true);
    layers.set(nl::layerThickness(3), 0.15);
    w.layers = layers;
    store::writeSection(db(), w);
    EXPECT_DOUBLE_EQ(lsect(QStringLiteral("00-100"), ls::Grl).toDouble(), 98.5);
    // Lok was never set, so the new row takes the field's default, false, not Null.
    EXPECT_EQ(lsect(QStringLiteral("00-100"), ls::Lok), QVariant(false));   // the default
    const std::optional<store::Row> l = store::readRow(db(), nl::chn, QStringLiteral("00-100"));
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->flag(nl::layerOn(3)));
    EXPECT_DOUBLE_EQ(l->number(nl::layerThickness(3)), 0.15);
    // Only layer 3 was set. Layer 4's flag stays Null in the stored row.
    EXPECT_FALSE(l->stored(nl::layerOn(4)).isValid());
}

TEST_F(Store, RenameAndDelete) {
    // Readings another tool left under the new text go first.
    exec(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES ('00-030', 'L', 9, 50)"));
    // The L 9 reading left under 00-030 is removed first, so 00-030 ends with exactly the five
    // readings moved from 00-020.
    store::renameSection(db(), QStringLiteral("00-020"), QStringLiteral("00-030"));
    EXPECT_FALSE(hasSection(QStringLiteral("00-020")));
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("00-030")), 5);
    EXPECT_EQ(count(QStringLiteral("NLay"), QStringLiteral("00-030")), 1);
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("00-020")), 0);

    // 00-040 already exists, so the rename fails with 3022. Its steps are undone together, and the
    // five readings stay at 00-030.
    EXPECT_EQ(errorOf([&] { store::renameSection(db(), QStringLiteral("00-030"), QStringLiteral("00-040")); }),
              3022);
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("00-030")), 5);   // rolled back

    // Each section goes from LSect, CSect and NLay. Sections not named, such as 00-000, stay.
    store::deleteSections(db(), {QStringLiteral("00-030"), QStringLiteral("00-040")});
    for (const char* c : {"00-030", "00-040"}) {
        EXPECT_EQ(count(QStringLiteral("LSect"), QString::fromLatin1(c)), 0) << c;
        EXPECT_EQ(count(QStringLiteral("CSect"), QString::fromLatin1(c)), 0) << c;
        EXPECT_EQ(count(QStringLiteral("NLay"), QString::fromLatin1(c)), 0) << c;
    }
    EXPECT_TRUE(hasSection(QStringLiteral("00-000")));
}

TEST_F(Store, CentreReadingsAndSectionsWithNothingElse) {
    exec(QStringLiteral("DELETE FROM CSect WHERE chn = '00-040' AND Side <> 'C'"));
    exec(QStringLiteral("DELETE FROM CSect WHERE chn = '00-000'"));
    exec(QStringLiteral("UPDATE LSect SET Lok = 1 WHERE chn = '00-040'"));
    // 00-040 keeps only its centre reading and is listed. 00-000 has no readings at all after the
    // deletes, and 00-020 has all five, so neither is listed. locked follows the Lok = 1 set
    // above.
    const std::vector<store::CentreOnly> only = store::centreOnlySections(db());
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].chn, QStringLiteral("00-040"));
    EXPECT_TRUE(only[0].locked);

    EXPECT_FALSE(store::readCentreReading(db(), QStringLiteral("00-000")));
    // Adds a centre reading with GRL 99.5 and FRL 100.25. The update below writes only FRL, so GRL
    // stays 99.5.
    store::addCentreReading(db(), QStringLiteral("00-000"), 99.5, 100.25);
    store::Row frl(cs::def);
    frl.set(cs::FRL, 100.5);
    EXPECT_TRUE(store::updateCentreReading(db(), QStringLiteral("00-000"), frl));
    const std::optional<store::Row> c = store::readCentreReading(db(), QStringLiteral("00-000"));
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->number(cs::Grl), 99.5);
    EXPECT_DOUBLE_EQ(c->number(cs::FRL), 100.5);
    // No section at 00-090, so nothing is updated and false is returned.
    EXPECT_FALSE(store::updateCentreReading(db(), QStringLiteral("00-090"), frl));
}

// A file of an older version: its section table lacks some fields.
TEST(StoreOlderFile, FieldsTheFileLacksReadAsNullAndArePassedOverWhenWritten) {
    testsupport::ProjectFolder folder(-1);
    db::Database d = db::Database::Create(folder.road(), ProjectKeys::projectKey());
    db::TableDef lsect = *ProjectSchema::projectTable(QStringLiteral("LSect"));
    // Builds the LSect table without RemRem and Lok, as a file of an older version has it.
    lsect.fields.removeIf([](const db::FieldDef& f) { return f.name == u"RemRem" || f.name == u"Lok"; });
    d.CreateTable(lsect);
    d.Execute(QStringLiteral("INSERT INTO LSect (chn, Grl) VALUES ('00-000', 100)"));

    std::optional<store::Row> r = store::readRow(d, ls::chn, QStringLiteral("00-000"));
    ASSERT_TRUE(r);
    // has() is false for a field missing from the file. Lok's value is invalid, yet valueText
    // still prints "0".
    EXPECT_FALSE(r->has(ls::RemRem));
    EXPECT_FALSE(r->value(ls::Lok).isValid());
    EXPECT_EQ(r->valueText(ls::Lok), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(r->number(ls::Grl), 100);

    store::Row change(ls::def);
    change.set(ls::Lok, true);
    change.set(ls::FRL, 101);
    // The update writes FRL and passes over Lok, which the table lacks. The insert below does the
    // same.
    EXPECT_EQ(store::updateRows(d, change, ls::chn, QStringLiteral("00-000")), 1);
    change.set(ls::chn, QStringLiteral("00-020"));
    store::insertRow(d, change);
    EXPECT_EQ(store::readColumn(d, ls::chn), (QStringList{"00-000", "00-020"}));

    // Once the field is added the store reads it.
    d.AddField(QStringLiteral("LSect"), db::boolField(QStringLiteral("Lok"), false));
    r = store::readRow(d, ls::chn, QStringLiteral("00-020"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->has(ls::Lok));
    d.Close();
}

// The rows of a range counted as readBetween reads them: the bounds included
// and compared as the index compares, the texts bound, never part of the SQL.
TEST_F(Store, CountBetweenCountsWhatReadBetweenReads) {
    addSection(QStringLiteral("00-020X"), 100, 101);
    // The reversed range (00-040 .. 00-000) must give nothing either way. The last range holds
    // quote text that only stays harmless if the bounds are bound as values.
    const std::pair<QString, QString> ranges[] = {
        {"00-000", "00-040"}, {"00-020", "00-020x"}, {"00-021", "00-039"}, {"00-040", "00-000"},
        {"00-000", "00-020' OR '1'='1"},
    };
    for (const auto& [from, to] : ranges) {
        SCOPED_TRACE((from + " .. " + to).toStdString());
        EXPECT_EQ(store::countBetween(db(), ls::chn, from, to),
                  (long long)store::readBetween(db(), ls::chn, from, to).size());
    }
    // "00-020" and "00-020X" both fall within "00-020" .. "00-020x" because case is ignored,
    // giving 2.
    EXPECT_EQ(store::countBetween(db(), ls::chn, QStringLiteral("00-020"), QStringLiteral("00-020x")), 2);
    // Readings from 00-000 to 00-020 inclusive: two chainages with five readings each, so 10.
    EXPECT_EQ(store::countBetween(db(), cs::chn, QStringLiteral("00-000"), QStringLiteral("00-020")), 10);
}

} // namespace
