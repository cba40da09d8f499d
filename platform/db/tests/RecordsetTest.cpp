// Table-type recordsets: index order, seeks, walks, changes during a walk,
// start and end flags, positions and counts.
#include "DbFixture.h"

#include <QRegularExpression>
#include <sqlcipher/sqlite3.h>

#include "platform/db/Connection.h"

using dbtest::DbFixture;
using dbtest::errorOf;

namespace {

const QStringList kOrdered = {"00-000 C 0",  "00-000 L 1.5", "00-000 L 3", "00-000 R 1.5",
                              "00-020 C 0",  "00-020 R 2",   "00-020X C 0", "00-040 L 2"};

} // namespace

// Lower-case "cso" selects the index, and Index() reports it back with its stored spelling "CSO".
TEST_F(DbFixture, IndexOrdersByChainageThenCentreLeftRightThenOffset) {
    db::Recordset rs = filledReadings();
    rs.SetIndex(QStringLiteral("cso"));  // index names ignore case
    EXPECT_EQ(rs.Index(), QStringLiteral("CSO"));
    rs.MoveFirst();
    // Walking from MoveFirst to Eof must give exactly the eight key texts of kOrdered: chainage
    // text first, then side, then offset as a number, so "00-000 L 1.5" comes before "00-000 L 3".
    EXPECT_EQ(walk(rs), kOrdered);
    // Without an index: the order rows were added.
    rs.SetIndex(QString());
    rs.MoveFirst();
    // Only the first row is checked, because the order of rows without an index is whatever order
    // filledReadings added them in.
    EXPECT_EQ(walk(rs).first(), QStringLiteral("00-020 R 2"));
    // Backwards from the end.
    rs.SetIndex(QStringLiteral("CSO"));
    rs.MoveLast();
    QStringList back;
    // Prepending while stepping back rebuilds forward order, so the result can be compared with
    // kOrdered. The loop ends when MovePrevious steps before the first row and Bof turns true.
    while (!rs.Bof()) {
        back.prepend(keyText(rs));
        rs.MovePrevious();
    }
    EXPECT_EQ(back, kOrdered);
}

TEST_F(DbFixture, SeekCases) {
    db::Recordset rs = filledReadings();
    rs.SetIndex(QStringLiteral("CSO"));
    struct Case {
        const char* op;
        QVariantList keys;
        const char* expect;  // key text of the row found, "" for no match
    };
    // A key list shorter than the index matches on its leading fields only. For example, ">=" with
    // "00-030" lands on the next chainage, "00-040 L 2". "<=" with "00-010" lands on the last row
    // of "00-000", which is "00-000 R 1.5". "<" with the lowest chainage finds no row.
    const Case cases[] = {
        {"=", {"00-000", "L", 3.0}, "00-000 L 3"},
        {"=", {"00-000", "L", 2.0}, ""},
        {"=", {"00-000", "R", 1.5f}, "00-000 R 1.5"},       // a Single key finds the stored Single
        {"=", {"00-020x", "c", 0}, "00-020X C 0"},           // texts ignore case
        {"=", {"00-000"}, "00-000 C 0"},                     // one key: the first row of the chainage
        {"=", {"00-000", "L"}, "00-000 L 1.5"},
        {"=", {"00-030"}, ""},
        {">=", {"00-030"}, "00-040 L 2"},
        {">=", {"00-020", "R", 2.0}, "00-020 R 2"},
        {">", {"00-020", "R", 2.0}, "00-020X C 0"},
        {">", {"00-020"}, "00-020X C 0"},
        {"<=", {"00-010"}, "00-000 R 1.5"},
        {"<", {"00-000", "L", 3.0}, "00-000 L 1.5"},
        {"<", {"00-000"}, ""},
        {">=", {"00-050"}, ""},
    };
    for (const Case& c : cases) {
        // Labels any failure with the operator and the first key, since one loop runs every case.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.op), c.keys.first().toString()).toStdString());
        rs.Seek(QString::fromLatin1(c.op), c.keys);
        if (QLatin1String(c.expect).isEmpty()) {
            EXPECT_TRUE(rs.NoMatch());
            // After a failed seek no row is current, so reading a field gives 3021, the same
            // number as reading from an empty recordset.
            EXPECT_EQ(errorOf([&] { rs.Value("chn"); }), 3021);
        } else {
            // ASSERT, so keyText is never read when no row was found.
            ASSERT_FALSE(rs.NoMatch());
            EXPECT_EQ(keyText(rs), QLatin1String(c.expect));
        }
    }
}

TEST_F(DbFixture, WalkAfterSeekGoesOnInIndexOrder) {
    db::Recordset rs = filledReadings();
    rs.SetIndex(QStringLiteral("CSO"));
    rs.Seek(u"=", {"00-000", "C", 0});
    // A walk after a seek goes on from the found row in index order. Seeking the first key gives
    // all of kOrdered, and seeking chainage "00-020" gives the rows from index 4 on.
    EXPECT_EQ(walk(rs), kOrdered);
    rs.Seek(u"=", {"00-020"});
    EXPECT_EQ(walk(rs), kOrdered.mid(4));
    // An exact key with "<=" finds that row, "00-020 R 2" at index 5, and MovePrevious then
    // reaches index 4.
    rs.Seek(u"<=", {"00-020", "R", 2});
    rs.MovePrevious();
    EXPECT_EQ(keyText(rs), QStringLiteral("00-020 C 0"));
}

TEST_F(DbFixture, DeleteWhileWalkingGoesOnWithTheNextRow) {
    db::Recordset rs = filledReadings();
    rs.SetIndex(QStringLiteral("CSO"));
    rs.MoveFirst();
    QStringList seen;
    while (!rs.Eof()) {
        seen << keyText(rs);
        if (rs.Value("Side").toString() != QLatin1String("C")) {
            rs.Delete();
            // The deleted row stays the position, but its fields read as 3167. The following
            // MoveNext still reaches the next row in index order, which is why seen lists all
            // eight.
            EXPECT_EQ(errorOf([&] { rs.Value("chn"); }), 3167);
        }
        rs.MoveNext();
    }
    EXPECT_EQ(seen, kOrdered);
    // The five L and R rows were deleted, leaving the three C rows.
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.MoveFirst();
    EXPECT_EQ(walk(rs), (QStringList{"00-000 C 0", "00-020 C 0", "00-020X C 0"}));
}

TEST_F(DbFixture, EditedKeyKeepsTheRowCurrentAtItsNewPlace) {
    db::Recordset rs = filledReadings();
    rs.SetIndex(QStringLiteral("CSO"));
    rs.Seek(u"=", {"00-000", "L", 1.5});
    rs.Edit();
    rs["chn"] = QStringLiteral("00-030");
    rs.Update();
    // After Update the edited row stays current at its new key. Its neighbours are now "00-040 L
    // 2" after it and "00-020X C 0" before it.
    EXPECT_EQ(keyText(rs), QStringLiteral("00-030 L 1.5"));
    rs.MoveNext();
    EXPECT_EQ(keyText(rs), QStringLiteral("00-040 L 2"));
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_EQ(keyText(rs), QStringLiteral("00-020X C 0"));
    // Moving every row of a chainage away by its key field, seeking again each time.
    rs.Seek(u"=", {"00-000"});
    int renamed = 0;
    // Each edited row leaves chainage "00-000", so a fresh ">=" seek finds the next one still
    // there. Once none is left, the seek lands on "00-020 C 0" and the chn test ends the loop.
    while (!rs.NoMatch() && !rs.Eof() && rs.Value("chn").toString() == QLatin1String("00-000")) {
        rs.Edit();
        rs["chn"] = QStringLiteral("01-000");
        rs["oft"] = renamed++;
        rs.Update();
        rs.Seek(u">=", {"00-000"});
    }
    // The three rows are "00-000 C 0", "00-000 L 3" and "00-000 R 1.5"; "L 1.5" had already moved
    // to "00-030".
    EXPECT_EQ(renamed, 3);
}

TEST_F(DbFixture, StartAndEndFlags) {
    db::Recordset empty = db.OpenTable(QStringLiteral("Rd"));
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { empty.MoveFirst(); }), 3021);
    EXPECT_EQ(errorOf([&] { empty.MoveNext(); }), 3021);
    EXPECT_EQ(errorOf([&] { empty.Value("chn"); }), 3021);
    // An empty recordset reports 0 percent rather than failing.
    EXPECT_FLOAT_EQ(empty.PercentPosition(), 0.0f);

    db::Recordset rs = filledReadings();
    rs.SetIndex(QStringLiteral("CSO"));
    rs.MoveLast();
    rs.MoveNext();
    // Stepping past the last row sets only Eof, and a second MoveNext from there fails.
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), 3021);
    rs.MovePrevious();  // from the end back to the last row
    EXPECT_EQ(keyText(rs), kOrdered.last());
    rs.MoveFirst();
    rs.MovePrevious();
    // Stepping before the first row sets only Bof, and a second MovePrevious fails.
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), 3021);
    rs.MoveNext();  // from before the start to the first row
    EXPECT_EQ(keyText(rs), kOrdered.first());
}

TEST_F(DbFixture, PercentPositionFollowsTheWalkWithoutCounting) {
    db::Recordset rs = filledReadings();
    rs.SetIndex(QStringLiteral("CSO"));
    int counts = 0;
    // The trace callback counts every executed statement whose SQL contains "count(". This lets
    // the test check that RecordCount and PercentPosition do not run a count query for each row.
    sqlite3_trace_v2(db.connection()->handle(), SQLITE_TRACE_STMT,
                     [](unsigned, void* ctx, void* p, void*) -> int {
                         const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
                         if (sql && QByteArray(sql).contains("count(")) ++*static_cast<int*>(ctx);
                         return 0;
                     },
                     &counts);
    rs.MoveFirst();
    QList<float> positions;
    while (!rs.Eof()) {
        positions << rs.PercentPosition();
        EXPECT_EQ(rs.RecordCount(), 8);
        rs.MoveNext();
    }
    // Each position is the row index divided by 8, times 100. Row 1 is 12.5 and row 7 is 87.5; Eof
    // then reports 100.
    EXPECT_EQ(positions, (QList<float>{0, 12.5f, 25, 37.5f, 50, 62.5f, 75, 87.5f}));
    EXPECT_FLOAT_EQ(rs.PercentPosition(), 100.0f);
    EXPECT_LE(counts, 1);  // the table's count, once
    // After a seek the place is found once, then followed.
    rs.Seek(u"=", {"00-020", "C", 0});
    // "00-020 C 0" is row 4 of 8, so 4 / 8 * 100 = 50.
    EXPECT_FLOAT_EQ(rs.PercentPosition(), 50.0f);
    rs.MoveNext();
    const int before = counts;
    EXPECT_FLOAT_EQ(rs.PercentPosition(), 62.5f);
    // Stepping on from a known place must give 62.5 without running another count.
    EXPECT_EQ(counts, before);
    // Removes the callback before the local counts variable goes out of scope.
    sqlite3_trace_v2(db.connection()->handle(), 0, nullptr, nullptr);
}

TEST_F(DbFixture, RecordsetsSeeEachOthersChangesAtOnce) {
    db::Recordset a = filledReadings();
    db::Recordset b = db.OpenTable(QStringLiteral("rd"));
    a.SetIndex(QStringLiteral("CSO"));
    b.SetIndex(QStringLiteral("CSO"));
    a.Seek(u"=", {"00-000", "C", 0});
    b.Seek(u"=", {"00-000", "L", 1.5});
    b.Delete();
    // b deleted "00-000 L 1.5", so a steps from "C 0" straight to "L 3" without being reopened.
    a.MoveNext();
    EXPECT_EQ(keyText(a), QStringLiteral("00-000 L 3"));
    b.Seek(u"=", {"00-000", "L", 3});
    b.Edit();
    b["Grl"] = 101.5;
    b.Update();
    // a still stands on the row that b edited and reads the new value at once.
    EXPECT_DOUBLE_EQ(a.Value("Grl").toDouble(), 101.5);
    addReading(b, QStringLiteral("00-000"), QStringLiteral("L"), 4);
    // Seven rows after the delete, plus the one added through b, make 8. Moving on from "L 3", a
    // meets the new "L 4".
    EXPECT_EQ(a.RecordCount(), 8);
    a.MoveNext();
    EXPECT_EQ(keyText(a), QStringLiteral("00-000 L 4"));
    // A second Database object on the same file shares the rows at once.
    db::Database other = db::Database::Open(path, key);
    db::Recordset c = other.OpenTable(QStringLiteral("Rd"));
    EXPECT_EQ(c.RecordCount(), 8);
    other.Execute(QStringLiteral("Delete * From Rd WHERE chn = ?"), {QStringLiteral("00-000")});
    // The four "00-000" rows go, leaving 4. a's current row "L 4" was among them, so its fields
    // read as 3167.
    EXPECT_EQ(a.RecordCount(), 4);
    EXPECT_EQ(errorOf([&] { a.Value("chn"); }), 3167);
    a.MoveNext();
    EXPECT_EQ(keyText(a), QStringLiteral("00-020 C 0"));
    other.Close();
    // Closing the other Database makes its recordset fail with 3420, the same number a closed
    // recordset gives.
    EXPECT_EQ(errorOf([&] { c.MoveFirst(); }), 3420);
    a.MoveFirst();  // the first object's recordsets stay open
}

TEST_F(DbFixture, AddNewLeavesThePositionAndFillsDefaults) {
    db::Recordset rs = filledReadings();
    rs.SetIndex(QStringLiteral("CSO"));
    rs.Seek(u"=", {"00-020", "C", 0});
    rs.AddNew();
    EXPECT_DOUBLE_EQ(rs.Value("Grl").toDouble(), 0.0);   // the field's default
    EXPECT_FALSE(rs.Value("Rmk").isValid());              // no default: Null
    rs["chn"] = QStringLiteral("00-010");
    rs["Side"] = QStringLiteral("C");
    rs["oft"] = 0;
    rs.Update();
    // Update after AddNew does not move to the new row; the row found by the seek stays current.
    EXPECT_EQ(keyText(rs), QStringLiteral("00-020 C 0"));
    rs.SetBookmark(rs.LastModified());
    // LastModified gives a bookmark to the newly added row.
    EXPECT_EQ(keyText(rs), QStringLiteral("00-010 C 0"));
    EXPECT_EQ(rs.Value("Calc"), QVariant(false));
    // A move drops a pending change.
    rs.Edit();
    rs["Grl"] = 5;
    rs.MoveNext();
    rs.MovePrevious();
    EXPECT_DOUBLE_EQ(rs.Value("Grl").toDouble(), 0.0);
    // The move dropped the edit, so Update finds no edit in progress and fails as "assign without
    // edit" does.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), 3020);
}

TEST_F(DbFixture, NullKeysComeFirstAndWalkBothWays) {
    db::Recordset rs = db.OpenTable(QStringLiteral("Notes"));
    // SNo numbers the rows in the order they are added: b=1, Null=2, A=3, Null=4, b=5, a1=6.
    const QVariant keys[] = {QStringLiteral("b"), QVariant(), QStringLiteral("A"), QVariant(), QStringLiteral("b"),
                             QStringLiteral("a1")};
    int sno = 0;
    for (const QVariant& k : keys) {
        rs.AddNew();
        rs["chn"] = k;
        rs["SNo"] = ++sno;
        rs.Update();
    }
    rs.SetIndex(QStringLiteral("Chn"));
    rs.MoveFirst();
    QList<int> order;
    while (!rs.Eof()) {
        order << rs.Value("SNo").toInt();
        rs.MoveNext();
    }
    // Null keys come first, in the order added (2, 4), then "A" (3), "a1" (6), and the two "b"
    // rows (1, 5). Case is ignored, and the shorter "a" sorts before "a1".
    EXPECT_EQ(order, (QList<int>{2, 4, 3, 6, 1, 5}));
    QList<int> back;
    rs.MoveLast();
    while (!rs.Bof()) {
        back.prepend(rs.Value("SNo").toInt());
        rs.MovePrevious();
    }
    EXPECT_EQ(back, order);
    rs.Seek(u"=", {QStringLiteral("B")});
    // "B" matches "b" with case ignored, and the first of the two "b" rows is SNo 1.
    EXPECT_EQ(rs.Value("SNo").toInt(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.Value("SNo").toInt(), 5);
    rs.Seek(u"<", {QStringLiteral("a")});
    // "A" equals "a" with case ignored, so the last key below "a" is the second Null (SNo 4); the
    // one before it is SNo 2.
    EXPECT_EQ(rs.Value("SNo").toInt(), 4);
    rs.MovePrevious();
    EXPECT_EQ(rs.Value("SNo").toInt(), 2);
}
