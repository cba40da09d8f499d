// Opening files (keys, formats, missing files), transactions, and a process
// killed in the middle of a transaction.
#include "DbFixture.h"

#include <QFile>
#include <sqlcipher/sqlite3.h>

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
