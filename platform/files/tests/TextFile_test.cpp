/*
 * Tests the text file functions of TextFile.h in a temporary folder: the Windows-1252 coding,
 * reading and writing lines, line-by-line reading across block edges, atomic replacement, the
 * error numbers raised, a full disk, permissions, copying and path joining. Errors are checked by
 * the vb error number that errorOf reports for the call. bytesOf and putBytes read and write raw
 * bytes with QFile, so the tests see and set exactly the bytes on disk.
 */
#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using testsupport::errorOf;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void putBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// All 256 bytes, the five that the code page leaves undefined among them, decode to one character
// each and encode back to the same bytes.
TEST(Windows1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(char(i));
    const QString text = files::decode1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(files::encode1252(text), all);
}

TEST(Windows1252, TheHighRangeAndUnmappedCharacters) {
    EXPECT_EQ(files::decode1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(files::decode1252("\x92\x96\x9F"), QString::fromUtf8("\u2019\u2013\u0178"));
    EXPECT_EQ(files::decode1252("caf\xE9 \xB0"), QString::fromUtf8("café °"));
    EXPECT_EQ(files::encode1252(QString::fromUtf8("€ – é ° ±")), QByteArray("\x80 \x96 \xE9 \xB0 \xB1"));
    // Each character with no byte in the code page becomes a question mark; the space between them
    // is kept.
    EXPECT_EQ(files::encode1252(QString::fromUtf8("中 Ω")), QByteArray("? ?"));
}

class TextFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(TextFiles, WritesLinesWithCrLfIn1252) {
    files::writeLines(path("a.txt"), {QString::fromUtf8("00-000|é"), "", "last"});
    // é is the single byte E9, the empty line is a bare CR LF, and the last line is ended as well.
    EXPECT_EQ(bytesOf(path("a.txt")), QByteArray("00-000|\xE9\r\n\r\nlast\r\n"));
    EXPECT_EQ(files::readLines(path("a.txt")), QStringList({QString::fromUtf8("00-000|é"), "", "last"}));
}

TEST_F(TextFiles, ReadsAnyLineEnd) {
    struct Case { QByteArray bytes; QStringList lines; };
    // A lone CR ends a line. An empty file gives no lines, and a single CR LF gives one empty
    // line, since a final line end adds none.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}}, {"a\nb\n", {"a", "b"}}, {"a\nb", {"a", "b"}}, {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\rb", {"a", "b"}}, {"", {}}, {"\r\n", {""}}, {"a\r\n\r\n", {"a", ""}}, {"\n\nx", {"", "", "x"}},
    };
    for (const Case& c : cases) {
        putBytes(path("r.txt"), c.bytes);
        EXPECT_EQ(files::readLines(path("r.txt")), c.lines) << c.bytes.toStdString();
    }
    putBytes(path("r.txt"), "a\r\nb");
    // readText keeps the CR LF that readLines drops.
    EXPECT_EQ(files::readText(path("r.txt")), "a\r\nb");
}

// Line by line gives the lines readLines gives, also where a line end or a
// UTF-8 character falls across the reader's 64 KiB blocks.
TEST_F(TextFiles, LineByLineAsReadLinesWithinALineBound) {
    // With 65535 bytes, the next byte falls at the last place of the first 64 KiB block. In block
    // + CR LF b, the CR ends the first block and the LF starts the second. In the byte-order-mark
    // case, 3 + 65532 bytes put the first two-byte é across the edge.
    const QByteArray block(65535, 'x');
    const QByteArray cases[] = {
        "a\r\nb\r\n", "a\nb", "a\rb\r\r\nc", "", "\r\n", "\n\nx", "caf\xE9\r\n",
        block + "\r\nb", block + "\r\r\nb", block + "y\nz\r\n", "\xEF\xBB\xBF" + block.left(65532) + "\xC3\xA9\xC3\xA9\r\n",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(20).toStdString());
        putBytes(path("r.txt"), bytes);
        QStringList lines;
        // A bound of 1 MiB is far above the longest line, 65536 characters, so no case stops for
        // length.
        const files::LinesRead read = files::forEachLine(path("r.txt"), 1 << 20, [&](qsizetype n, const QString& line) {
            EXPECT_EQ(n, lines.size() + 1);
            lines << line;
            return true;
        });
        EXPECT_EQ(lines, files::readLines(path("r.txt")));
        EXPECT_EQ(read.lines, lines.size());
        EXPECT_EQ(read.tooLong, 0);
    }
    // The reader stops at a line beyond the bound, or when told to.
    putBytes(path("r.txt"), "12345\r\n123456\r\n1\r\n");
    int handed = 0;
    // With a bound of 5, the first line, exactly 5 characters, is handed over. The second, 6 long,
    // stops the reading, so tooLong is 2 and the callback ran once.
    const files::LinesRead read = files::forEachLine(path("r.txt"), 5, [&](qsizetype, const QString&) { return ++handed > 0; });
    EXPECT_EQ(read.tooLong, 2);
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(files::forEachLine(path("r.txt"), 99, [](qsizetype n, const QString&) { return n < 2; }).lines, 2);
    EXPECT_EQ(errorOf([&] { files::forEachLine(path("none.txt"), 9, [](qsizetype, const QString&) { return true; }); }),
              vb::err::FileNotFound);
}

TEST_F(TextFiles, ReplacesAtomicallyWithoutLeftovers) {
    files::writeText(path("t.txt"), "old");
    files::writeLines(path("t.txt"), {"new"});
    EXPECT_EQ(bytesOf(path("t.txt")), QByteArray("new\r\n"));
    files::writeEmpty(path("t.txt"));
    EXPECT_EQ(bytesOf(path("t.txt")), QByteArray());
    EXPECT_TRUE(files::exists(path("t.txt")));
    // The listing, hidden files included, holds only the target: no temporary was left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"t.txt"}));
}

TEST_F(TextFiles, AFailedReplaceKeepsTheOldFile) {
    files::writeText(path("keep.txt"), "old");
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    // The folder loses its write bit, so nothing can be made beside the target: the replace raises
    // 70 and the old text stays.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(errorOf([&] { files::writeText(path("keep.txt"), "new"); }), vb::err::PermissionDenied);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(bytesOf(path("keep.txt")), QByteArray("old"));
}

// A write that fills the disk, whether it fails at once (a large write) or
// only when the last buffer goes out (a small one), leaves the old file whole,
// no temporary beside it, and says which file and why.
TEST_F(TextFiles, AFullDiskKeepsTheOldFileAndSaysSo) {
    const QByteArray old(3000, 'o');
    for (const qsizetype size : {qsizetype(6000), qsizetype(1 << 20)}) {
        putBytes(path("FbOrg.csv"), old);
        const auto out = testsupport::onFullDisk(4096, [&] { files::writeBytesAtomic(path("FbOrg.csv"), QByteArray(size, 'n')); });
        ASSERT_FALSE(out.crashed);
        ASSERT_TRUE(out.raised) << size;
        EXPECT_EQ(out.number, vb::err::DiskFull) << size;
        // The message names the full path of the target, in the form the header gives.
        EXPECT_EQ(out.description, "The file '" + path("FbOrg.csv") + "' could not be written: the disk is full.");
        EXPECT_EQ(bytesOf(path("FbOrg.csv")), old) << size;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"FbOrg.csv"})) << size;
    }
    // A copy onto a file fails the same way.
    putBytes(path("big"), QByteArray(6000, 'b'));
    // A copy with overwrite onto the existing file, on a full disk, raises 61 too, and the 3000
    // old bytes stay.
    const auto out = testsupport::onFullDisk(4096, [&] { files::copyFile(path("big"), path("FbOrg.csv"), true); });
    EXPECT_EQ(out.number, vb::err::DiskFull);
    EXPECT_EQ(bytesOf(path("FbOrg.csv")), old);
}

// Restricting to the owner takes the group's and others' bits and keeps the
// owner's as they are: a file marked read-only stays read-only.
TEST_F(TextFiles, RestrictToOwnerNeverAddsAPermission) {
    using P = QFileDevice;
    const struct {
        P::Permissions before, after;
    } cases[] = {
        {P::ReadOwner | P::ReadGroup | P::ReadOther, P::ReadOwner},
        {P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteOther, P::ReadOwner | P::WriteOwner},
        {P::ReadOwner | P::WriteOwner, P::ReadOwner | P::WriteOwner},
    };
    // The User bits tell what the running user may do, so they are masked out and only the owner,
    // group and other bits are compared.
    const auto ownBits = [](const QString& p) { return QFile::permissions(p) & ~(P::ReadUser | P::WriteUser | P::ExeUser); };
    for (const auto& c : cases) {
        files::writeText(path("m.txt"), "x");
        QFile::setPermissions(path("m.txt"), c.before);
        EXPECT_TRUE(files::restrictToOwner(path("m.txt")));
        EXPECT_EQ(ownBits(path("m.txt")), c.after);
        QFile::setPermissions(path("m.txt"), P::ReadOwner | P::WriteOwner);
        QFile::remove(path("m.txt"));
    }
    // Marked read-only by its mode: told so whoever runs the program.
    files::writeText(path("r.txt"), "x");
    EXPECT_EQ(files::readOnlyReason(path("r.txt")), "");
    // A mode with no write bit counts as read-only, which is why this part runs even for the
    // superuser.
    QFile::setPermissions(path("r.txt"), P::ReadOwner | P::ReadGroup);
    EXPECT_EQ(files::readOnlyReason(path("r.txt")), "the file is marked read-only");
    QFile::setPermissions(path("r.txt"), P::ReadOwner | P::WriteOwner);
    // The file is made writable first, so only the folder's missing write bit can be the reason
    // given.
    QFile::setPermissions(dir.path(), P::ReadOwner | P::ExeOwner);
    EXPECT_EQ(files::readOnlyReason(path("r.txt")), "its folder is marked read-only");
    QFile::setPermissions(dir.path(), P::ReadOwner | P::WriteOwner | P::ExeOwner);
}

TEST_F(TextFiles, AppendCreatesThenAppends) {
    // The first call makes the file; each line, with é as byte E9, ends with CR LF.
    files::appendLine(path("log.yq9"), "240307|00-000|01-000|/p/");
    files::appendLine(path("log.yq9"), QString::fromUtf8("é"));
    EXPECT_EQ(bytesOf(path("log.yq9")), QByteArray("240307|00-000|01-000|/p/\r\n\xE9\r\n"));
}

TEST_F(TextFiles, ErrorNumbers) {
    // A missing file is 53, a missing folder on the way 76, and a folder where a file belongs 75,
    // for reading, writing, appending and copying alike.
    EXPECT_EQ(errorOf([&] { files::readLines(path("missing.txt")); }), vb::err::FileNotFound);
    EXPECT_EQ(errorOf([&] { files::readText(path("no/such/folder.txt")); }), vb::err::PathNotFound);
    EXPECT_EQ(errorOf([&] { files::readLines(dir.path()); }), vb::err::PathFileAccess);
    EXPECT_EQ(errorOf([&] { files::writeLines(path("no/such/folder.txt"), {"x"}); }), vb::err::PathNotFound);
    EXPECT_EQ(errorOf([&] { files::writeText(dir.path(), "x"); }), vb::err::PathFileAccess);
    EXPECT_EQ(errorOf([&] { files::appendLine(path("no/folder.txt"), "x"); }), vb::err::PathNotFound);
    EXPECT_EQ(errorOf([&] { files::copyFile(path("missing"), path("b"), true); }), vb::err::FileNotFound);
}

TEST_F(TextFiles, PermissionDeniedIs70) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    files::writeText(path("locked.txt"), "x");
    // With no permissions at all, the file exists but cannot be opened: 70, not 53.
    QFile::setPermissions(path("locked.txt"), QFileDevice::Permissions());
    EXPECT_EQ(errorOf([&] { files::readLines(path("locked.txt")); }), vb::err::PermissionDenied);
}

TEST_F(TextFiles, CopyFile) {
    files::writeText(path("a"), "one");
    files::copyFile(path("a"), path("b"), false);
    EXPECT_EQ(bytesOf(path("b")), QByteArray("one"));
    files::writeText(path("a"), "two");
    // Without overwrite, an existing target raises 58 and keeps its old content.
    EXPECT_EQ(errorOf([&] { files::copyFile(path("a"), path("b"), false); }), vb::err::FileAlreadyExists);
    EXPECT_EQ(bytesOf(path("b")), QByteArray("one"));
    files::copyFile(path("a"), path("b"), true);
    EXPECT_EQ(bytesOf(path("b")), QByteArray("two"));
    files::copyFile(path("a"), path("a"), true); // onto itself: unchanged, not emptied
    EXPECT_EQ(bytesOf(path("a")), QByteArray("two"));
}

TEST(Paths, JoinAndSeparator) {
    EXPECT_EQ(files::join("/p/prj", "Road.mdb"), "/p/prj/Road.mdb");
    EXPECT_EQ(files::join("/p/prj/", "Road.mdb"), "/p/prj/Road.mdb");
    // An empty folder leaves the name alone, and an absolute name wins over the folder.
    EXPECT_EQ(files::join("", "Road.mdb"), "Road.mdb");
    EXPECT_EQ(files::join("/p", "/abs/x"), "/abs/x");
    EXPECT_EQ(files::withSeparator("/p/prj"), "/p/prj/");
    // Repeated trailing separators become one, and the root stays a single separator.
    EXPECT_EQ(files::withSeparator("/p/prj//"), "/p/prj/");
    EXPECT_EQ(files::withSeparator("/"), "/");
    EXPECT_TRUE(files::folderExists(QDir::tempPath()));
    // exists answers for files only, so a folder does not count, and an empty path is no folder.
    EXPECT_FALSE(files::exists(QDir::tempPath()));
    EXPECT_FALSE(files::folderExists(""));
}

} // namespace
