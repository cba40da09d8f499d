// Opening files (keys, formats, missing files), transactions, and a process
// killed in the middle of a transaction.
#include "DbFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/TextCompare.h"
#include "tests/support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using dbtest::DbFixture;
using dbtest::errorOf;

TEST_F(DbFixture, OpeningFiles) {
    {
        db::Recordset rs = db.OpenTable(QStringLiteral("Rd"));
        addReading(rs, QStringLiteral("00-000"), QStringLiteral("C"), 0);
    }
    db.Close();

    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("This is a text file, not a database.\r\n");
    t.close();
    const QString emptyFile = dir.filePath(QStringLiteral("empty.mdb"));
    QFile(emptyFile).open(QIODevice::WriteOnly);
    const QString plain = dir.filePath(QStringLiteral("plain.db"));
    sqlite3* h = nullptr;
    sqlite3_open(QFile::encodeName(plain).constData(), &h);
    sqlite3_exec(h, "CREATE TABLE a(x)", nullptr, nullptr, nullptr);
    sqlite3_close(h);

    EXPECT_EQ(errorOf([&] { db::Database::Open(path, QStringLiteral("wrong")); }), 3031);
    EXPECT_EQ(errorOf([&] { db::Database::Open(text, key); }), 3343);
    EXPECT_EQ(errorOf([&] { db::Database::Open(emptyFile, key); }), 3343);
    EXPECT_EQ(errorOf([&] { db::Database::Open(plain, key); }), 3343);
    EXPECT_EQ(errorOf([&] { db::Database::Open(dir.filePath(QStringLiteral("missing.mdb")), key); }), 53);
    EXPECT_EQ(errorOf([&] { db::Database::Create(path, key); }), 58);
    if (geteuid() != 0) {
        QFile::setPermissions(path, QFileDevice::Permissions());
        EXPECT_EQ(errorOf([&] { db::Database::Open(path, key); }), 70);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    try {
        db::Database::Open(path, QStringLiteral("wrong-key-text"));
    } catch (const vb::Error& e) {
        EXPECT_FALSE(e.description().contains(QStringLiteral("wrong-key-text")));
    }
    // The right key opens it with its rows; a second open while it is open
    // with a wrong key is still refused.
    db = db::Database::Open(path, key);
    EXPECT_EQ(db.OpenTable(QStringLiteral("Rd")).RecordCount(), 1);
    EXPECT_EQ(errorOf([&] { db::Database::Open(path, QStringLiteral("wrong")); }), 3031);
    // Nothing of the rows is readable in the file itself.
    db.Checkpoint();
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("00-000"));
}

TEST_F(DbFixture, FailureInsideATransactionLeavesTheDatabaseAsBefore) {
    db::Recordset rs = filledReadings();
    rs.SetIndex(QStringLiteral("CSO"));
    rs.Seek(u"=", {"00-020", "C", 0});
    try {
        db::Transaction tx(db);
        db.Execute(QStringLiteral("DELETE FROM Rd WHERE chn = ?"), {QStringLiteral("00-000")});
        rs.Edit();
        rs["Grl"] = 99;
        rs.Update();
        addReading(rs, QStringLiteral("05-000"), QStringLiteral("C"), 0);
        addReading(rs, QStringLiteral("00-040"), QStringLiteral("L"), 2);  // duplicate: fails here
        tx.Commit();
        FAIL() << "the duplicate should have failed";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 3022);
        rs.CancelUpdate();
    }
    EXPECT_EQ(rs.RecordCount(), 8);
    EXPECT_DOUBLE_EQ(rs.Value("Grl").toDouble(), 0.0);
    rs.MoveFirst();
    EXPECT_EQ(walk(rs).size(), 8);

    // Nested: the inner part undone, the outer kept.
    {
        db::Transaction outer(db);
        addReading(rs, QStringLiteral("06-000"), QStringLiteral("C"), 0);
        {
            db::Transaction inner(db);
            addReading(rs, QStringLiteral("07-000"), QStringLiteral("C"), 0);
        }
        outer.Commit();
    }
    EXPECT_EQ(rs.RecordCount(), 9);
    rs.Seek(u"=", {"07-000"});
    EXPECT_TRUE(rs.NoMatch());
    rs.Seek(u"=", {"06-000"});
    EXPECT_FALSE(rs.NoMatch());
}

TEST_F(DbFixture, KilledProcessLeavesTheLastCommittedRows) {
    filledReadings();
    db.Close();  // the child process opens the file on its own
    db = db::Database();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        try {
            db::Database child = db::Database::Open(path, key);
            db::Recordset rs = child.OpenTable(QStringLiteral("Rd"));
            addReading(rs, QStringLiteral("10-000"), QStringLiteral("C"), 0);  // committed
            db::Transaction tx(child);
            child.Execute(QStringLiteral("DELETE FROM Rd"));
            for (int i = 0; i < 200; ++i) addReading(rs, QStringLiteral("11-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("C"), i);
            _exit(0);  // killed before the commit
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    db = db::Database::Open(path, key);
    db::Recordset rs = db.OpenTable(QStringLiteral("Rd"));
    EXPECT_EQ(rs.RecordCount(), 9);
    rs.SetIndex(QStringLiteral("CSO"));
    rs.Seek(u"=", {"10-000"});
    EXPECT_FALSE(rs.NoMatch());
    rs.Seek(u"=", {"11-000"});
    EXPECT_TRUE(rs.NoMatch());
}

namespace {

// Another connection on the same file, as another instance of the program has.
struct OtherConnection {
    sqlite3* h = nullptr;
    OtherConnection(const QString& path, const QString& key) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray k = key.toUtf8();
        sqlite3_key(h, k.constData(), int(k.size()));
        sqlite3_exec(h, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
        db::registerTextCollation(h);
    }
    ~OtherConnection() { sqlite3_close_v2(h); }
    int exec(const char* sql) { return sqlite3_exec(h, sql, nullptr, nullptr, nullptr); }
};

double grlOf(db::Database& d, const char* chn, const char* side) {
    db::Recordset q = d.OpenQuery(QStringLiteral("SELECT Grl FROM Rd WHERE chn = ? AND Side = ?"), {chn, side});
    return q.Value("Grl").toDouble();
}

} // namespace

// A recordset's walk left open between calls must not keep a later
// transaction on the state of the file before another connection wrote it:
// the transaction's write would fail, and taking the other's change back
// would lose it.
TEST_F(DbFixture, ATransactionSeesWhatAnotherConnectionWroteWhileAWalkWasOpen) {
    db::Recordset rs = filledReadings();
    rs.SetIndex(QStringLiteral("CSO"));
    rs.Seek(u"=", {"00-000"});
    rs.MoveNext();   // the walk's statement stays open
    OtherConnection other(path, key);
    ASSERT_EQ(other.exec("UPDATE Rd SET Grl = 5 WHERE chn = '00-020' AND Side = 'C'"), SQLITE_OK);
    {
        db::Transaction tx(db);
        db.Execute(QStringLiteral("UPDATE Rd SET Grl = Grl + 1 WHERE chn = ?"), {QStringLiteral("00-040")});
        tx.Commit();
    }
    EXPECT_DOUBLE_EQ(grlOf(db, "00-020", "C"), 5.0);
    EXPECT_DOUBLE_EQ(grlOf(db, "00-040", "L"), 1.0);
    rs.MoveNext();
    EXPECT_FALSE(rs.Eof());
}

// A write waits a while for another connection's write to end; one that
// does not end is refused with the cause named, and nothing is written.
TEST_F(DbFixture, AWriteWaitsForAnotherConnectionThenNamesIt) {
    filledReadings();
    OtherConnection other(path, key);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    ASSERT_EQ(other.exec("UPDATE Rd SET Grl = 7 WHERE chn = '00-040'"), SQLITE_OK);
    std::jthread done([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });
    {
        db::Transaction tx(db);
        db.Execute(QStringLiteral("UPDATE Rd SET Grl = Grl + 1 WHERE chn = ?"), {QStringLiteral("00-040")});
        tx.Commit();
    }
    done.join();
    EXPECT_DOUBLE_EQ(grlOf(db, "00-040", "L"), 8.0);

    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    try {
        db::Transaction tx(db);
        db.Execute(QStringLiteral("DELETE FROM Rd"));
        tx.Commit();
        FAIL() << "the other connection holds the file";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), db::err::Locked);
        EXPECT_EQ(e.description(), "The database '" + path +
                                       "' is in use by another program, which did not let go of it in time; the "
                                       "change was not stored.");
    }
    other.exec("ROLLBACK");
    EXPECT_EQ(db.OpenTable(QStringLiteral("Rd")).RecordCount(), 8);
}

// A guarded file refuses every write once a connection it does not share
// committed a change: the outermost transaction as it starts, a write outside
// one before it writes, and nothing of the write is stored. Its own writes,
// through any Database object on the file, and another connection's reads
// count for nothing; a walk left open does not hide the other's change.
TEST_F(DbFixture, AGuardedFileRefusesWritesOnceAnotherConnectionChangedIt) {
    db::Recordset rs = filledReadings();
    int refusals = 0;
    db.SetOthersGuard([&] {
        ++refusals;
        throw vb::Error(db::err::Locked, QStringLiteral("changed elsewhere"));
    });
    OtherConnection other(path, key);
    ASSERT_EQ(other.exec("SELECT count(*) FROM Rd"), SQLITE_OK);
    db::Database second = db::Database::Open(path, key);
    second.Execute(QStringLiteral("UPDATE Rd SET Grl = 1 WHERE chn = ?"), {QStringLiteral("00-000")});
    {
        db::Transaction tx(db);
        db.Execute(QStringLiteral("UPDATE Rd SET Grl = 2 WHERE chn = ?"), {QStringLiteral("00-020")});
        tx.Commit();
    }
    addReading(rs, QStringLiteral("00-060"), QStringLiteral("C"), 0);
    EXPECT_EQ(refusals, 0);

    rs.SetIndex(QStringLiteral("CSO"));
    rs.Seek(u"=", {"00-000"});
    rs.MoveNext();   // the walk's statement stays open
    ASSERT_EQ(other.exec("UPDATE Rd SET Grl = 5 WHERE chn = '00-040'"), SQLITE_OK);
    const auto refused = [&](const std::function<void()>& write) {
        EXPECT_EQ(errorOf(write), db::err::Locked);
    };
    refused([&] {
        db::Transaction tx(db);
        db.Execute(QStringLiteral("DELETE FROM Rd"));
        tx.Commit();
    });
    refused([&] { second.Execute(QStringLiteral("DELETE FROM Rd")); });
    refused([&] { addReading(rs, QStringLiteral("00-080"), QStringLiteral("C"), 0); });
    rs.CancelUpdate();
    EXPECT_EQ(refusals, 3);
    EXPECT_EQ(db.OpenTable(QStringLiteral("Rd")).RecordCount(), 9);
    EXPECT_DOUBLE_EQ(grlOf(db, "00-040", "L"), 5.0);

    // Without the guard writes go on.
    db.SetOthersGuard(nullptr);
    EXPECT_EQ(db.Execute(QStringLiteral("DELETE FROM Rd WHERE chn = ?"), {QStringLiteral("00-060")}), 1);
}

// The Database objects of this process on one file share its connection
// however the file is reached (its folder renamed since it was opened, another
// name of the file), so their writes are never another's change to the
// guarded file. A file that took the place of the open one at its path is
// another file, with a connection of its own.
TEST_F(DbFixture, OneFileByAnyPathSharesItsConnectionAndAnotherAtItsPathDoesNot) {
    db::Recordset rs = filledReadings();
    int refusals = 0;
    db.SetOthersGuard([&] {
        ++refusals;
        throw vb::Error(db::err::Locked, QStringLiteral("changed elsewhere"));
    });
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.filePath(QStringLiteral("moved/"));
    ASSERT_TRUE(QDir().rename(dir.path(), moved));
    const QString linked = moved + QStringLiteral("u.mdb");
    ASSERT_EQ(::link(QFile::encodeName(moved + QStringLiteral("t.mdb")).constData(), QFile::encodeName(linked).constData()), 0);
    for (const QString& name : {moved + QStringLiteral("t.mdb"), linked}) {
        SCOPED_TRACE(name.toStdString());
        db::Database same = db::Database::Open(name, key);
        EXPECT_EQ(same.connection(), db.connection());
        EXPECT_EQ(same.Execute(QStringLiteral("UPDATE Rd SET Grl = Grl + 1 WHERE chn = ?"), {QStringLiteral("00-020")}), 2);
    }
    EXPECT_EQ(db.Execute(QStringLiteral("UPDATE Rd SET Grl = 0 WHERE chn = ?"), {QStringLiteral("00-020")}), 2);
    EXPECT_EQ(refusals, 0);

    ASSERT_TRUE(QDir().mkpath(dir.path()));
    ASSERT_TRUE(QFile::copy(linked, path));
    db::Database another = db::Database::Open(path, key);
    EXPECT_NE(another.connection(), db.connection());
    another.Close();
}

// The engine's refusals name their cause and the file: a full disk, a
// database that may not be written.
TEST_F(DbFixture, RefusalsOfTheEngineNameTheirCause) {
    db::Recordset rs = filledReadings();
    sqlite3* h = db.connection()->handle();
    db.Checkpoint();
    ASSERT_EQ(sqlite3_exec(h, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);   // no room to grow
    try {
        db::Transaction tx(db);
        for (int i = 0; i < 2000; ++i) addReading(rs, QStringLiteral("20-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("C"), i);
        tx.Commit();
        FAIL() << "the file may not grow";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), db::err::DiskFull);
        EXPECT_EQ(e.description(), "The disk holding the database '" + path +
                                       "' is full; the change was not stored. Free some space on it and try again.");
        rs.CancelUpdate();
    }
    EXPECT_EQ(db.OpenTable(QStringLiteral("Rd")).RecordCount(), 8);

    ASSERT_EQ(sqlite3_exec(h, "PRAGMA query_only = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        db.Execute(QStringLiteral("DELETE FROM Rd"));
        FAIL() << "the database may not be written";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), db::err::ReadOnly);
        EXPECT_EQ(e.description(), "The database '" + path + "' is read-only; the change was not stored.");
    }
    sqlite3_exec(h, "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
}
