// The files the program writes into and reads from the open project's
// folder: every writer and every reader asks the one guard, which refuses a
// file of a folder that left the project's path before anything is written
// or read, naming the folder.
#include "core/MdlRoad.h"
#include "platform/cad/Document.h"
#include "platform/cad/DxfReader.h"
#include "platform/cad/DxfWriter.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <vector>

using namespace testsupport;
using Place = files::HeldFile::Place;

namespace {


struct Writer {
    const char* name;
    std::function<void(const QString& path)> write;
};

// The writers of the platform; copyFile copies `source`.
std::vector<Writer> writers(const QString& source) {
    return {
        {"writeLines", [](const QString& p) { files::writeLines(p, {"00-000", "00-060"}); }},
        {"writeText", [](const QString& p) { files::writeText(p, "text"); }},
        {"writeEmpty", [](const QString& p) { files::writeEmpty(p); }},
        {"writeBytesAtomic", [](const QString& p) { files::writeBytesAtomic(p, "bytes"); }},
        {"appendLine", [](const QString& p) { files::appendLine(p, "a line"); }},
        {"copyFile", [source](const QString& p) { files::copyFile(source, p, false); }},
        {"writeDxf", [](const QString& p) { cad::writeDxf(cad::Document(), p); }},
        {"Database::Create", [](const QString& p) { db::Database::Create(p, "key").Close(); }},
    };
}

struct Reader {
    const char* name;
    const char* file;   // the kind of file it reads, made in the folder
    std::function<void(const QString& path)> read;
};

// The readers of the platform (the workbook's is the sheet's own test);
// copyFile copies into `elsewhere`.
std::vector<Reader> readers(const QString& elsewhere) {
    return {
        {"readLines", "Rate.qz1", [](const QString& p) { files::readLines(p); }},
        {"readText", "Rate.qz1", [](const QString& p) { files::readText(p); }},
        {"forEachLine", "Rate.qz1",
         [](const QString& p) { files::forEachLine(p, 100, [](qsizetype, const QString&) { return true; }); }},
        {"copyFile", "Rate.qz1", [elsewhere](const QString& p) { files::copyFile(p, elsewhere + "/Copy.txt", true); }},
        {"readDxf", "Road.dxf", [](const QString& p) { cad::Document d; cad::readDxf(p, d); }},
        {"Document::open", "Road.dxf", [](const QString& p) { cad::Document::open(p); }},
        {"Database::Open", "Other.mdb", [](const QString& p) { db::Database::Open(p, "key").Close(); }},
        {"Database::OpenReadOnly", "Other.mdb", [](const QString& p) { db::Database::OpenReadOnly(p, "key").Close(); }},
    };
}

// How the project's folder leaves its path while the project is open:
// renamed, renamed with a copy of it put at the path, or deleted.
enum class Left { Renamed, RenamedAndAnotherPut, Deleted };

// The place the guard tells of a folder that left as `left` says, and the
// number of its refusal.
std::pair<Place, int> toldOf(Left left) {
    return left == Left::Deleted ? std::pair{Place::Gone, int(vb::err::FileNotFound)}
                                 : std::pair{Place::Elsewhere, int(vb::err::PathNotFound)};
}

// The project's folder leaves its path as `left` says; for
// RenamedAndAnotherPut a copy of its files but the lock is put at the path,
// in the folder and in a backup folder of it.
void leave(Left left, const QString& folder, const QString& away) {
    if (left == Left::Deleted) {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        return;
    }
    ASSERT_TRUE(QDir().rename(folder.chopped(1), away));
    if (left != Left::RenamedAndAnotherPut) return;
    ASSERT_TRUE(QDir().mkpath(folder + "RBak1"));
    for (const QString& name : QDir(away).entryList(QDir::Files))
        if (name != MdlRoad::kProjectLockFile) {
            ASSERT_TRUE(QFile::copy(away + '/' + name, folder + name));
            ASSERT_TRUE(QFile::copy(away + '/' + name, folder + "RBak1/" + name));
        }
}

// The files the readers read, made in a folder.
void makeFilesToRead(const QString& folder) {
    files::writeLines(folder + "Rate.qz1", {"2", "3", "4", "5"});
    cad::writeDxf(cad::Document(), folder + "Road.dxf");
    db::Database::Create(folder + "Other.mdb", "key").Close();
}

} // namespace

// The project's folder renamed (nothing at its path, or another folder put
// there, a copy of it with files of its own) or deleted while it is open:
// each writer refuses a file of the folder by its path, by another spelling
// of the folder at the path, and within a folder of it, with 76 (moved or
// renamed) or 53 (deleted) and the message naming the folder and the file;
// nothing is written into whatever is at the path. WriteInFolder words its
// own refusal. A file elsewhere is written, and after the close the path is
// the other folder's own again.
TEST_F(ClosesProject, AFileOfAFolderThatLeftItsPlaceIsRefusedBeforeItIsWritten) {
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath("Source.txt");
    files::writeLines(source, {"copied"});
    const std::vector<Writer> kWriters = writers(source);
    for (const Left left : {Left::Renamed, Left::RenamedAndAnotherPut, Left::Deleted}) {
        SCOPED_TRACE(int(left));
        ProjectFolder project(2, 3);
        const QString folder = project.path();
        const QString away = elsewhere.filePath(QString("Away%1").arg(int(left)));
        MdlRoad::OpnPrj(folder);
        // At its place, the writers write into it.
        for (const Writer& w : kWriters) {
            SCOPED_TRACE(w.name);
            const QString file = folder + QString("%1.out").arg(w.name);
            w.write(file);
            EXPECT_TRUE(QFileInfo::exists(file));
        }

        ASSERT_NO_FATAL_FAILURE(leave(left, folder, away));
        if (left == Left::RenamedAndAnotherPut) {
            QFile rates(folder + "Rate.qz1");   // by another program: the guard asks the program's writes
            ASSERT_TRUE(rates.open(QIODevice::WriteOnly));
            rates.write("111\r\n111\r\n111\r\n111\r\n");
        }
        const auto before = filesUnder(folder);
        const auto [how, number] = toldOf(left);
        const QString link = elsewhere.filePath(QString("Link%1").arg(int(left)));
        ASSERT_TRUE(QFile::link(folder.chopped(1), link));
        QStringList names{"Rate.qz1", "New.out", "RBak1/Road.mdb"};
        for (const Writer& w : kWriters) {
            for (const QString& name : names) {
                SCOPED_TRACE(std::string(w.name) + " " + name.toStdString());
                EXPECT_EQ(errorRaised([&] { w.write(folder + name); }),
                          std::make_pair(number, MdlRoad::LeftPlaceMessage(
                                                     folder, how, "the file '" + name + "' was not written there",
                                                     "do it again")));
            }
            // Another spelling of the folder now at the path.
            if (left == Left::RenamedAndAnotherPut) {
                EXPECT_EQ(errorText([&] { w.write(link + "/Rate.qz1"); }),
                          MdlRoad::LeftPlaceMessage(folder, how, "the file 'Rate.qz1' was not written there",
                                                    "do it again"))
                    << w.name;
            }
        }
        EXPECT_EQ(filesUnder(folder), before);
        if (left != Left::RenamedAndAnotherPut) {
            EXPECT_FALSE(QFileInfo::exists(folder));
        }

        EXPECT_EQ(errorText([&] {
                      MdlRoad::WriteInFolder([&] { files::writeLines(folder + "sst.zq1", {"00-000"}); },
                                             "the statement's range 'sst.zq1' could not be written there",
                                             "show the statement again");
                  }),
                  MdlRoad::LeftPlaceMessage(folder, how, "the statement's range 'sst.zq1' could not be written there",
                                            "show the statement again"));
        // Its own words end with the write: the next is worded by the guard.
        EXPECT_EQ(errorText([&] { files::writeEmpty(folder + "sst.zq1"); }),
                  MdlRoad::LeftPlaceMessage(folder, how, "the file 'sst.zq1' was not written there", "do it again"));

        // A file outside the folder is written, the folder's path as a text
        // of its own too ("Road1x" beside "Road1").
        for (const QString& outside : {elsewhere.filePath("Out.txt"), folder.chopped(1) + "x.txt"}) {
            files::writeLines(outside, {"x"});
            EXPECT_TRUE(QFile::remove(outside)) << outside.toStdString();
        }

        MdlRoad::ClsPrj();
        EXPECT_EQ(filesUnder(folder), before);
        if (left == Left::RenamedAndAnotherPut) {
            files::writeBytesAtomic(folder + "Rate.qz1", "5\r\n");   // no project open: the guard is gone
            EXPECT_EQ(filesUnder(folder).at("Rate.qz1"), "5\r\n");
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }
        QFile::remove(link);
        if (left != Left::Deleted) {
            ASSERT_TRUE(QDir().rename(away, folder.chopped(1)));
        }
    }
}

// The project's folder renamed (nothing at its path, or another folder put
// there: a copy of it, whose files are that folder's own) or deleted while it
// is open: each reader refuses a file of the folder by its path, by another
// spelling of the folder at the path, and within a folder of it, with 76
// (moved or renamed) or 53 (deleted) and the message naming the folder and
// the file, before it reads a byte of whatever is at the path. ReadInFolder
// words its own refusal. A folder beside it whose name begins with its name
// is read, and so is every file while the project is at its place.
TEST_F(ClosesProject, AFileOfAFolderThatLeftItsPlaceIsRefusedBeforeItIsRead) {
    QTemporaryDir elsewhere;
    const std::vector<Reader> kReaders = readers(elsewhere.path());
    for (const Left left : {Left::Renamed, Left::RenamedAndAnotherPut, Left::Deleted}) {
        SCOPED_TRACE(int(left));
        ProjectFolder project(2, 3);
        const QString folder = project.path();
        const QString away = elsewhere.filePath(QString("Away%1").arg(int(left)));
        const QString sibling = folder.chopped(1) + "x/";   // "Road1x" beside "Road1"
        ASSERT_TRUE(QDir().mkpath(sibling));
        makeFilesToRead(folder);
        makeFilesToRead(sibling);
        MdlRoad::OpnPrj(folder);
        // At its place, the readers read it.
        for (const Reader& r : kReaders) {
            EXPECT_EQ(errorText([&] { r.read(folder + r.file); }), "") << r.name;
        }

        ASSERT_NO_FATAL_FAILURE(leave(left, folder, away));
        if (left == Left::RenamedAndAnotherPut) {
            writeBytes(folder + "Rate.qz1", "111\r\n222\r\n333\r\n444\r\n");
        }
        const auto before = filesUnder(folder);
        const auto [how, number] = toldOf(left);
        const QString link = elsewhere.filePath(QString("Link%1").arg(int(left)));
        ASSERT_TRUE(QFile::link(folder.chopped(1), link));
        for (const Reader& r : kReaders) {
            for (const QString& name : {QString(r.file), "RBak1/" + QString(r.file)}) {
                SCOPED_TRACE(std::string(r.name) + " " + name.toStdString());
                EXPECT_EQ(errorRaised([&] { r.read(folder + name); }),
                          std::make_pair(number, MdlRoad::LeftPlaceMessage(
                                                     folder, how, "the file '" + name + "' was not read from there",
                                                     "do it again")));
            }
            // Another spelling of the folder now at the path.
            if (left == Left::RenamedAndAnotherPut) {
                EXPECT_EQ(errorText([&] { r.read(link + '/' + r.file); }),
                          MdlRoad::LeftPlaceMessage(folder, how, QString("the file '%1' was not read from there").arg(r.file),
                                                    "do it again"))
                    << r.name;
            }
            EXPECT_EQ(errorText([&] { r.read(sibling + r.file); }), "") << r.name;
        }
        EXPECT_EQ(filesUnder(folder), before);

        QStringList read;
        EXPECT_EQ(errorText([&] {
                      MdlRoad::ReadInFolder([&] { read = files::readLines(folder + "Rate.qz1"); },
                                            "the rates ('Rate.qz1') were not read from there", "show the rates again");
                  }),
                  MdlRoad::LeftPlaceMessage(folder, how, "the rates ('Rate.qz1') were not read from there",
                                            "show the rates again"));
        EXPECT_EQ(read, QStringList());

        MdlRoad::ClsPrj();
        if (left == Left::RenamedAndAnotherPut) {
            // No project open: the guard is gone, and the path is the other folder's own.
            EXPECT_EQ(files::readLines(folder + "Rate.qz1"), (QStringList{"111", "222", "333", "444"}));
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }
        QFile::remove(link);
        ASSERT_TRUE(QDir(sibling).removeRecursively());
        if (left != Left::Deleted) {
            ASSERT_TRUE(QDir().rename(away, folder.chopped(1)));
        }
    }
}
