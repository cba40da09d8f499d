// Field values, number text, the text order and the error numbers callers
// branch on.
#include "DbFixture.h"

#include "platform/db/FieldValue.h"
#include "platform/db/TextCompare.h"
#include "tests/support/QtPrint.h"

#include <functional>
#include <limits>

using dbtest::DbFixture;
using dbtest::errorOf;

// Accepted texts may have surrounding spaces, a sign, a missing digit on one side of the point,
// and an exponent marked E or D; for example, "1.5D2" is 1.5 × 10² = 150. Rejected texts include
// blank input, a lone point, a comma, a doubled sign, an exponent with no digits, and inner
// spaces.
TEST(FieldValue, NumberTextAsTheLegacyEngineReadIt) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"3.", true, 3},       {".5", true, 0.5},    {"  7  ", true, 7},   {"-2.25", true, -2.25},
        {"+4", true, 4},       {"1e3", true, 1000},  {"1.5D2", true, 150}, {"0", true, 0},
        {"", false, 0},        {"   ", false, 0},   {"1.2x", false, 0},  {".", false, 0},
        {"1,5", false, 0},     {"abc", false, 0},   {"--1", false, 0},   {"1e", false, 0},
        {"1 2", false, 0},     {"1..2", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        // The text is printed on failure so the failing case can be identified.
        EXPECT_EQ(db::parseNumber(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(FieldValue, CoercionByFieldType) {
    const db::FieldDef single = db::numberField("s", db::FieldType::Single);
    const db::FieldDef integer = db::numberField("i", db::FieldType::Integer);
    const db::FieldDef longField = db::numberField("l", db::FieldType::Long);
    const db::FieldDef byte = db::numberField("y", db::FieldType::Byte);
    const db::FieldDef yesNo = db::boolField("b");
    const db::FieldDef text = db::textField("t", 5);
    // Surrounding spaces are dropped, and the value comes back as a Single, not a Double.
    EXPECT_EQ(db::coerce(QStringLiteral(" 2.3 "), single), QVariant(2.3f));
    // A Single put into a Double field is the number it shows, and stays
    // itself in a Single field.
    const db::FieldDef dbl = db::numberField("d", db::FieldType::Double);
    // The Double is the decimal 100.55 that the Single shows, not the widened binary value
    // slightly off it.
    EXPECT_EQ(db::coerce(QVariant(100.55f), dbl), QVariant(100.55));
    EXPECT_EQ(db::coerce(QVariant(100.55f), single), QVariant(100.55f));
    EXPECT_EQ(db::coerce(QVariant(0.1f), text), QVariant(QStringLiteral("0.1")));
    // Exact halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(db::coerce(2.5, integer), QVariant(2));     // halves to even
    EXPECT_EQ(db::coerce(3.5, integer), QVariant(4));
    EXPECT_EQ(db::coerce(true, integer), QVariant(-1));   // True is -1 in a number field
    // 40000 is above the largest Integer value, so the conversion is refused with 3421, as an
    // unreadable text is.
    EXPECT_EQ(dbtest::errorOf([&] { db::coerce(40000, integer); }), 3421);
    EXPECT_EQ(db::coerce(QStringLiteral("yes"), yesNo), QVariant(true));
    EXPECT_EQ(db::coerce(0, yesNo), QVariant(false));
    EXPECT_EQ(dbtest::errorOf([&] { db::coerce(QStringLiteral("maybe"), yesNo); }), 3421);
    EXPECT_EQ(db::coerce(12.5, text), QVariant(QStringLiteral("12.5")));
    // Small numbers turn into exponent text: 0.00002 becomes "2E-05".
    EXPECT_EQ(db::coerce(0.00002, text), QVariant(QStringLiteral("2E-05")));  // the runtime's exponent form
    // Six characters do not fit a text field of size 5, which gives 3163.
    EXPECT_EQ(dbtest::errorOf([&] { db::coerce(QStringLiteral("123456"), text); }), 3163);
    // Null passes through as Null whatever the field's type.
    EXPECT_FALSE(db::coerce(QVariant(), single).isValid());
    EXPECT_EQ(db::blankValue(db::FieldType::Boolean), QVariant(false));
    EXPECT_EQ(db::blankValue(db::FieldType::Long).toInt(), 0);
    EXPECT_EQ(db::blankValue(db::FieldType::Memo), QVariant(QString()));
}

TEST(TextOrder, IgnoresCaseAndPutsSymbolsBeforeDigitsBeforeLetters) {
    EXPECT_EQ(db::compareText(u"00-020x", u"00-020X"), 0);
    EXPECT_LT(db::compareText(u"00-020", u"00-020X"), 0);
    // A symbol such as "." sorts before a letter at the same place, and so does a digit.
    EXPECT_LT(db::compareText(u"00-020.5", u"00-020X"), 0);
    EXPECT_LT(db::compareText(u"00-0205", u"00-020X"), 0);
    EXPECT_LT(db::compareText(u"a", u"B"), 0);
    EXPECT_LT(db::compareText(u"B", u"c"), 0);
    EXPECT_LT(db::compareText(u"_x", u"0"), 0);   // symbols before digits
    EXPECT_LT(db::compareText(u"9", u"a"), 0);
    // The empty text sorts before a single space.
    EXPECT_LT(db::compareText(u"", u" "), 0);
    // Case is ignored beyond ASCII too: "été" equals "ÉTÉ".
    EXPECT_EQ(db::compareText(u"\u00e9t\u00e9", u"\u00c9T\u00c9"), 0);
    const QByteArray a = QStringLiteral("\u00e9a").toUtf8(), b = QStringLiteral("\u00c9B").toUtf8();
    // The UTF-8 form takes byte pointers and byte lengths. Here "é" and "É" compare equal, so "a"
    // against "B" decides the result.
    EXPECT_LT(db::compareTextUtf8(a.constData(), int(a.size()), b.constData(), int(b.size())), 0);
}

TEST_F(DbFixture, TextKeysAndRangesIgnoreCase) {
    db::Recordset rs = db.OpenTable(QStringLiteral("Rd"));
    addReading(rs, QStringLiteral("00-020X"), QStringLiteral("C"), 0);
    // The unique key ignores case, so "00-020x c 0" duplicates "00-020X C 0" and is refused with
    // 3022.
    EXPECT_EQ(errorOf([&] { addReading(rs, QStringLiteral("00-020x"), QStringLiteral("c"), 0); }), 3022);
    addReading(rs, QStringLiteral("00-020"), QStringLiteral("C"), 0);
    addReading(rs, QStringLiteral("00-030x"), QStringLiteral("C"), 0);
    addReading(rs, QStringLiteral("00-010"), QStringLiteral("C"), 0);
    // Both query bounds use the opposite case of the stored keys, yet the range still takes
    // "00-020X" and "00-030x" and leaves out "00-020" and "00-010".
    db::Recordset q = db.OpenQuery(QStringLiteral("SELECT chn FROM Rd WHERE chn >= ? AND chn <= ? ORDER BY chn"),
                                   {QStringLiteral("00-020x"), QStringLiteral("00-030X")});
    QStringList got;
    while (!q.Eof()) {
        got << q.Value("chn").toString();
        q.MoveNext();
    }
    EXPECT_EQ(got, (QStringList{"00-020X", "00-030x"}));
}

TEST_F(DbFixture, ErrorNumbers) {
    db::Recordset rs = filledReadings();
    rs.MoveFirst();
    struct Case {
        const char* what;
        int number;
        std::function<void()> f;
    };
    // Each case labels a call that must fail with the given number. Later cases run on the state
    // earlier ones left: "seek without index" clears the index.
    const Case cases[] = {
        {"missing field", 3265, [&] { rs["NoSuch"]; }},
        {"number text with junk", 3421, [&] { rs.Edit(); rs["Grl"] = QStringLiteral("1.2x"); }},
        {"empty text into a number", 3421, [&] { rs.Edit(); rs["Grl"] = QString(); }},
        {"text too long", 3163, [&] { rs.Edit(); rs["chn"] = QStringLiteral("0123456789ABC"); }},
        {"duplicate key", 3022, [&] { addReading(rs, QStringLiteral("00-000"), QStringLiteral("C"), 0); }},
        {"null key", 3058, [&] { rs.AddNew(); rs["chn"] = QStringLiteral("09-000"); rs["Side"] = QStringLiteral("C"); rs.Update(); }},
        {"assign without edit", 3020, [&] { rs.CancelUpdate(); rs["Grl"] = 1; }},
        {"seek without index", 3019, [&] { rs.SetIndex(QString()); rs.Seek(u"=", {"00-000"}); }},
        {"unknown index", 3800, [&] { rs.SetIndex(QStringLiteral("Nope")); }},
        {"missing table", 3011, [&] { db.OpenTable(QStringLiteral("Nope")); }},
        {"select in execute", 3065, [&] { db.Execute(QStringLiteral("SELECT * FROM Rd")); }},
        {"query of a missing table", 3078, [&] { db.OpenQuery(QStringLiteral("SELECT * FROM Nope")); }},
        {"unset recordset", 91, [&] { db::Recordset().MoveFirst(); }},
        {"query is read-only", 3027, [&] { db.OpenQuery(QStringLiteral("SELECT * FROM Rd")).Edit(); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.f), c.number) << c.what;
        // Cancels any edit or add that a failing case left pending, so the next case starts with
        // no change in progress.
        if (rs.Mode() != db::EditMode::None) rs.CancelUpdate();
    }
    // The failed stores left nothing behind.
    EXPECT_EQ(rs.RecordCount(), 8);
    rs.Close();
    // A recordset fails with 3420 once it is closed.
    EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), 3420);
}

TEST_F(DbFixture, QueryRecordsetReadsBothWaysAndKeepsItsRows) {
    filledReadings();
    db::Recordset none = db.OpenQuery(QStringLiteral("SELECT * FROM Rd WHERE chn = ?"), {QStringLiteral("99-999")});
    EXPECT_TRUE(none.Eof());
    EXPECT_TRUE(none.Bof());
    EXPECT_EQ(none.RecordCount(), 0);
    // An empty query result sets both flags and fails a move, as an empty table does.
    EXPECT_EQ(errorOf([&] { none.MoveFirst(); }), 3021);

    db::Recordset q = db.OpenQuery(QStringLiteral("SELECT chn, oft, Grl FROM Rd WHERE chn = ? ORDER BY Side, oft"),
                                   {QStringLiteral("00-000")});
    // Four readings have chainage "00-000".
    EXPECT_EQ(q.RecordCount(), 4);
    // Field names ignore case here, and oft keeps its Single type through the query.
    EXPECT_EQ(q.Fields("OFT").Type(), db::FieldType::Single);
    QList<float> pos;
    while (!q.Eof()) {
        pos << q.PercentPosition();
        q.MoveNext();
    }
    // With four rows the positions step by 100 / 4 = 25.
    EXPECT_EQ(pos, (QList<float>{0, 25, 50, 75}));
    // From Eof, MovePrevious returns to the last row, and ORDER BY Side puts the R reading there.
    q.MovePrevious();
    EXPECT_DOUBLE_EQ(q.Value("oft").toDouble(), 1.5);  // the right reading comes last
    // Rows shown stay as they were when the query was opened.
    db::Recordset q2 = db.OpenQuery(QStringLiteral("SELECT chn FROM Rd ORDER BY chn"));
    db.Execute(QStringLiteral("DELETE FROM Rd"));
    int n = 0;
    while (!q2.Eof()) {
        ++n;
        q2.MoveNext();
    }
    // All 8 rows opened before the DELETE are still walked.
    EXPECT_EQ(n, 8);
}

TEST_F(DbFixture, DefinitionsAddFieldsAndIndexes) {
    // Table, field and index names are all matched with case ignored.
    EXPECT_TRUE(db.HasTable(QStringLiteral("rd")));
    EXPECT_FALSE(db.HasTable(QStringLiteral("Othr")));
    EXPECT_TRUE(db.HasField(QStringLiteral("Rd"), QStringLiteral("GRL")));
    EXPECT_TRUE(db.HasIndex(QStringLiteral("Rd"), QStringLiteral("cso")));
    EXPECT_TRUE(db.HasIndex(QStringLiteral("Notes"), QStringLiteral("Chn")));  // same name on another table
    const db::TableDef def = db.Definition(QStringLiteral("Rd"));
    ASSERT_TRUE(def.field(u"chn"));
    EXPECT_EQ(def.field(u"chn")->type, db::FieldType::Text);
    // A size of 12 is why the 13-character text in ErrorNumbers is refused.
    EXPECT_EQ(def.field(u"chn")->size, 12);
    EXPECT_EQ(def.field(u"oft")->type, db::FieldType::Single);
    EXPECT_EQ(def.field(u"Calc")->type, db::FieldType::Boolean);
    EXPECT_TRUE(def.index(u"CSO")->unique);

    db::Recordset rs = filledReadings();
    // Before AddIndex, CSO is the only index.
    EXPECT_EQ(rs.IndexNames(), QStringList{QStringLiteral("CSO")});
    db.AddField(QStringLiteral("Rd"), db::numberField(QStringLiteral("Widt"), db::FieldType::Single));
    db.AddIndex(QStringLiteral("Rd"), db::index(QStringLiteral("Grl"), {QStringLiteral("Grl")}));
    // "widt" clashes with the "Widt" just added because case is ignored, which gives 3191.
    EXPECT_EQ(errorOf([&] { db.AddField(QStringLiteral("Rd"), db::numberField(QStringLiteral("widt"))); }), 3191);
    EXPECT_FALSE(rs.HasField("Widt"));  // an open recordset keeps its fields
    rs.MoveFirst();
    rs.Close();
    rs = db.OpenTable(QStringLiteral("Rd"));
    // A recordset opened after the change sees the new field, which reads as Null in the old rows,
    // and can use the new Grl index.
    EXPECT_TRUE(rs.HasField("Widt"));
    EXPECT_FALSE(rs.Value("Widt").isValid());
    rs.SetIndex(QStringLiteral("Grl"));
    rs.MoveFirst();
}

namespace dbtest {

// Values bound by their field's type go in as the plain binding puts them,
// texts from the statement's own buffers: a shorter text after a longer one, a
// text beyond ASCII, an empty one and a Null, and the statement used again
// after it went back to the connection.
TEST_F(DbFixture, ValuesBoundByTheirFieldsType) {
    const QString insert = QStringLiteral("INSERT INTO Notes (chn, SNo, Txt) VALUES (?, ?, ?)");
    const struct {
        QVariant chn, sno, txt;
    } rows[] = {{QStringLiteral("00-020 long text"), 1, QStringLiteral("abc")},
                {QStringLiteral("00-0"), 2, QString::fromUtf8("caf\u00e9 \u6c34")},
                {QString(), 3, QVariant()},
                {QStringLiteral("x"), QVariant(), QStringLiteral("")}};
    // Each round prepares the insert again, so the query expects the four rows twice, eight in
    // all, in rowid order.
    for (int round = 0; round < 2; ++round) {
        db::Statement st = db.Prepare(insert);
        for (const auto& r : rows) {
            st.Bind(1, r.chn, db::FieldType::Text).Bind(2, r.sno, db::FieldType::Long).Bind(3, r.txt, db::FieldType::Memo);
            st.Run();
        }
    }
    db::Recordset q = db.OpenQuery(QStringLiteral("SELECT chn, SNo, Txt FROM Notes ORDER BY rowid"));
    for (int round = 0; round < 2; ++round)
        for (const auto& r : rows) {
            ASSERT_FALSE(q.Eof());
            EXPECT_EQ(q.Value(u"chn"), r.chn);
            // SNo is compared only on whether it is Null, so the Null of the fourth row must read
            // back as Null.
            EXPECT_EQ(q.Value(u"SNo").isValid(), r.sno.isValid());
            EXPECT_EQ(q.Value(u"Txt"), r.txt);
            q.MoveNext();
        }
    EXPECT_TRUE(q.Eof());
    q.Close();
    // A statement taken again from the connection holds no text of the one before.
    db::Statement again = db.Prepare(insert);
    // Only parameter 2 is bound, so chn and Txt must read back as Null.
    again.Bind(2, 9);
    again.Run();
    db::Recordset last = db.OpenQuery(QStringLiteral("SELECT chn, Txt FROM Notes WHERE SNo = 9"));
    EXPECT_FALSE(last.Value(u"chn").isValid());
    EXPECT_FALSE(last.Value(u"Txt").isValid());
    last.Close();
}


// A value bound as its field takes it is stored as the converted value bound by
// the field's type would be: the same storage class and bytes, and the same
// refusals.
TEST_F(DbFixture, BindAsBindsWhatTheConvertedValueBinds) {
    const db::FieldDef dbl = db::numberField("d", db::FieldType::Double);
    const db::FieldDef single = db::numberField("s", db::FieldType::Single);
    const db::FieldDef yesNo = db::boolField("b");
    const db::FieldDef text = db::textField("t", 5);
    const db::FieldDef memo = db::memoField("m");
    const db::FieldDef integer = db::numberField("i", db::FieldType::Integer);
    const db::FieldDef longField = db::numberField("l", db::FieldType::Long);
    const db::FieldDef byte = db::numberField("y", db::FieldType::Byte);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        QVariant value;
        const db::FieldDef* field;
    } cases[] = {
        {2.5, &dbl},          {100.003, &dbl},         {QVariant(0.1f), &dbl},   {QStringLiteral(" 3.25 "), &dbl}, {true, &dbl},
        {7, &dbl},            {QVariant(), &dbl},       {nan, &dbl},                      {2.3, &single},
        {QVariant(0.1f), &single}, {1e39, &single},     {-1e39, &single},      {100.003, &single},                 {QStringLiteral("1.5"), &single},
        {true, &yesNo},       {false, &yesNo},          {1.0, &yesNo},                    {QStringLiteral("yes"), &yesNo},
        {QStringLiteral("abc"), &text}, {QStringLiteral("abcdef"), &text}, {QString(), &text},
        {QString::fromUtf8("caf\u00e9"), &text},       {12.5, &text},                    {QVariant(0.1f), &text},
        {QString(300, u'x'), &memo},    {QString(300, u'x'), &text}, {2.5, &integer},      {40000, &integer},
        {7, &integer},        {-32768, &integer},       {-32769, &integer},       {QVariant(qlonglong(12)), &integer},
        {QVariant(qlonglong(3000000000)), &longField},  {QVariant(qlonglong(-2147483648)), &longField},
        {123456, &longField}, {2.5, &longField},        {255, &byte},             {256, &byte},        {-1, &byte},
        {QVariant(), &text},  {QVariant(), &integer},   {QVariant(), &yesNo},     {QVariant(), &longField},
    };
    // What a bound parameter holds: its storage class and its exact value.
    auto bound = [&](const std::function<void(db::Statement&)>& bind) {
        // typeof and quote report the storage class and the exact literal of parameter 1. Two
        // bindings can then be compared as one text.
        db::Statement q = db.Prepare(QStringLiteral("SELECT typeof(?1), quote(?1)"));
        bind(q);
        EXPECT_TRUE(q.Step());
        const QString out = q.ColumnText(0) + u' ' + q.ColumnText(1);
        q.Reset();
        return out;
    };
    for (const auto& c : cases) {
        const QString what = c.value.toString() + QStringLiteral(" as ") + c.field->name;
        // Gives the number coerce fails with, or 0 when it accepts the value.
        const int refused = errorOf([&] { db::coerce(c.value, *c.field); });
        if (refused != 0) {
            // BindAs must refuse with the same number. Examples are 40000 or -32769 in an Integer
            // field, 256 or -1 in a Byte field, and "abcdef" in a text field of size 5.
            EXPECT_EQ(errorOf([&] { bound([&](db::Statement& q) { q.BindAs(1, c.value, *c.field); }); }), refused)
                << qPrintable(what);
            continue;
        }
        const QString expected =
            bound([&](db::Statement& q) { q.Bind(1, db::coerce(c.value, *c.field), c.field->type); });
        EXPECT_EQ(bound([&](db::Statement& q) { q.BindAs(1, c.value, *c.field); }), expected) << qPrintable(what);
    }
}

} // namespace dbtest
