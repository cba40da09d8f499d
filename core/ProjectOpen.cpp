// Opening and closing the project database, with the upgrade of an older file.
#include "core/MdlRoad.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "core/ProjectPlace.h"
#include "platform/db/DbError.h"
#include "platform/files/FilePlace.h"
#include "platform/files/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <utility>

namespace MdlRoad {
namespace {

struct Shared {
    db::Recordset* rs;
    const char* table;
};

// Every shared recordset that opening a project opens (RsHCur is not among them).
const Shared kShared[] = {
    {&RsLSect, "LSect"},   {&RsCSect, "CSect"},     {&RsNLay, "NLay"},       {&RsDddd, "Dddd"},
    {&RsOthr, "Othr"},     {&RsPlan, "Plan"},       {&RsFRL, "FRL"},         {&RsVCur, "VCur"},
    {&RsLDrn, "LDrn"},     {&RsRDrn, "RDrn"},       {&RsLLNED, "LLNED"},     {&RsGrl, "Grl"},
    {&RsGFrl, "GFrl"},     {&RsOrgn, "Orgn"},       {&RsCen, "Cen"},         {&RsMid, "Mid"},
    {&RsOffset, "Offset"}, {&RsStrata, "Strata"},   {&RsStrArea, "StrArea"}, {&RsStrData, "StrData"},
    {&RsTts, "Tts"},       {&RsMervask, "Mervask"},
};

// What the background check found of the open project's file: whole,
// damaged, or not at its path any more (its folder moved or renamed before
// the check could read it: nothing is known of the file then, and it is not
// called damaged).
enum class Found { Intact, Damaged, Moved };

int checkRun = 0; // tells a finished check's notice from an earlier project's

// Reads every page of the project's file by its path. A file that could not
// be read because it is no longer at its path (its folder moved or renamed
// meanwhile) is not called damaged: nothing is known of it.
Found readWhole(const QString& file, const QString& key, const QByteArray& identity, const std::atomic<bool>* cancel) {
    if (db::checkFile(file, key, cancel)) return Found::Intact;
    return files::fileIdentity(file) != identity ? Found::Moved : Found::Damaged;
}

// Tells the main window, on the user-interface thread, that the file of the
// project the check `run` was made for is damaged, should it still be open.
void tellDamaged(int run, const QString& file) {
    if (!QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [run, file] {
            if (run == checkRun && PrjOpen() && OnProjectDamaged) OnProjectDamaged(DamagedMessage(file));
        },
        Qt::QueuedConnection);
}

// Set by tests only (HoldCheckForTests).
std::atomic<bool> holdChecks{false};

// What shows the user that a write waits for the check (OnWaitForCheck).
std::shared_ptr<void> waitShown() { return OnWaitForCheck ? OnWaitForCheck() : nullptr; }

// The background check of the open project's file.
struct Check {
    QString file, key;
    QByteArray identity;   // which file was opened (files::fileIdentity)
    int run = 0;
    std::atomic<bool> cancel{false};
    std::future<Found> result;
    bool settled = false;
    Found found = Found::Intact;
    // Held back before it reads (HoldCheckForTests) until let go: when its
    // outcome is first waited for, or when it is stopped.
    std::atomic<bool> held{false};

    void letGo() {
        held = false;
        held.notify_all();
    }

    // What the check found. A file it could not read because it had left its
    // path is read again once it is back there (its folder renamed and
    // renamed back): a write waits for that as the first write waits for the
    // check.
    Found outcome() {
        if (!settled) {
            letGo();
            const auto waiting = result.wait_for(std::chrono::seconds(0)) == std::future_status::ready
                                     ? nullptr
                                     : waitShown();
            found = result.get();
            settled = true;
        }
        if (found == Found::Moved && files::fileIdentity(file) == identity) {
            const auto waiting = waitShown();
            found = readWhole(file, key, identity, &cancel);
            if (found == Found::Damaged) tellDamaged(run, file);
        }
        return found;
    }
};

std::shared_ptr<Check> check;

// The open project's lock, and its file held where it is.
std::unique_ptr<ProjectLock> lock;
std::shared_ptr<const OpenFile> openFile;

// What a read or a write in the project's folder refused there says was not
// done and what to do (LeftPlaceMessage): the words of the ReadInFolder or
// WriteInFolder whose work runs, else the file's name.
struct Wording {
    QString notDone, again;
};
const Wording* wording = nullptr;

QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Where a path leads within the folder ("Rate.qz1", "RBak1/Road.mdb"), or ""
// when it leads elsewhere: by its text, as the program names the folder's
// files (the project's path, which after a rename may lead to another folder
// or to none), or by another spelling (a link) of whatever folder is at the
// project's path now.
QString pathInFolder(const QString& path, const QString& folder) {
    const QString f = cleanAbsolute(folder), p = cleanAbsolute(path);
    if (p.startsWith(f + u'/')) return p.mid(f.size() + 1);
    const QString there = QFileInfo(f).canonicalFilePath();
    if (there.isEmpty()) return {};
    const QFileInfo target(p);
    const QString parent = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (parent.isEmpty() || (parent != there && !parent.startsWith(there + u'/'))) return {};
    return QDir(there).relativeFilePath(parent + u'/' + target.fileName());
}

// The file guard while a project is open (files::setFileGuard): a file of
// its folder is read and written only while the project's file is at its
// path, so nothing is written into a folder put at that path meanwhile, nor
// into none, and nothing of such a folder is read as this project's. The
// refusal names what happened with the number the database's writes are
// refused with (LeftPlaceNumber).
void guardFolder(const OpenFile& open, const QString& path, files::Access access) {
    const QString name = pathInFolder(path, open.folder());
    if (name.isEmpty()) return;
    const files::HeldFile::Place place = open.place();
    if (place == files::HeldFile::Place::AtPath) return;
    const QString notDone = access == files::Access::Read ? QStringLiteral("the file '%1' was not read from there")
                                                          : QStringLiteral("the file '%1' was not written there");
    const Wording said =
        wording ? *wording : Wording{notDone.arg(QDir::toNativeSeparators(name)), QStringLiteral("do it again")};
    throw vb::Error(LeftPlaceNumber(place), LeftPlaceMessage(open.folder(), place, said.notDone, said.again));
}

// Runs `work`, which reads or writes files of the open project's folder, with
// the words of its refusal; a failure met as the folder left meanwhile is
// raised again with its number, so worded too.
void inFolder(const std::function<void()>& work, const QString& notDone, const QString& again) {
    const Wording words{notDone, again};
    struct Said {
        const Wording* outer;
        ~Said() { wording = outer; }
    } said{std::exchange(wording, &words)};
    try {
        work();
    } catch (const vb::Error& e) {
        // Refused by the guard, or failed as the folder left while it was read or written.
        if (!PrjOpen() || !openFile) throw;
        const files::HeldFile::Place place = openFile->place();
        if (place == files::HeldFile::Place::AtPath) throw;
        throw vb::Error(e.number(), LeftPlaceMessage(openFile->folder(), place, notDone, again));
    }
}

[[noreturn]] void raiseDamaged(const QString& file) { throw vb::Error(db::err::Corrupt, DamagedMessage(file)); }

void stopCheck() {
    if (!check) return;
    check->cancel = true;
    check->letGo();
    if (check->result.valid()) check->result.wait();
    check.reset();
    ++checkRun;
}

void startCheck(const QString& file, const QString& key, const std::shared_ptr<const OpenFile>& open) {
    stopCheck();
    auto c = std::make_shared<Check>();
    c->file = file;
    c->key = key;
    c->identity = files::fileIdentity(file);
    c->run = ++checkRun;
    c->held = holdChecks.load();
    Check* raw = c.get(); // lives until the result was waited for (stopCheck)
    c->result = std::async(std::launch::async, [raw] {
        raw->held.wait(true);
        const Found found = readWhole(raw->file, raw->key, raw->identity, &raw->cancel);
        if (found == Found::Damaged && !raw->cancel) tellDamaged(raw->run, raw->file);
        return found;
    });
    check = c;
    DbRoad.SetWriteGate([c, open] {
        switch (c->outcome()) {
        case Found::Intact: return;
        case Found::Damaged: raiseDamaged(c->file);
        case Found::Moved:
            // Not read: told as the file's place is, and asked again at the next write.
            open->guardWrite();
            throw vb::Error(vb::err::PathNotFound, MovedMessage(open->folder()));
        }
    });
}

// The engine's log files beside a database file: made at its open, removed
// at the close of its last connection.
const char* const kLogFiles[] = {"-wal", "-shm"};

// Opens the project database; a file that is no database of this program or
// whose pages cannot be read is told so by name. On a network share the
// engine cannot open a log file the share still shows after its server
// removed it (the last close through another path, a moment ago): the
// share's view of the name leads the engine to open the file there instead
// of making it, and the server has no such file. That cause is named where
// the share still shows such a file. The share may have caught up between
// the engine's look and the one after it (what it keeps of a name expires at
// its own time): the engine is then asked once more, and sees what the
// share shows now. A failed open makes and changes nothing, so asking again
// is the same open.
db::Database openProjectFile(const QString& file, const QString& key) {
    const auto shareBehind = [&] {
        return std::any_of(std::begin(kLogFiles), std::end(kLogFiles),
                           [&](const char* log) { return files::shownButRemoved(file + QLatin1String(log)); });
    };
    for (int asked = 1;; ++asked) {
        try {
            return db::Database::Open(file, key);
        } catch (const vb::Error& e) {
            if (e.number() == db::err::NotValidPassword || e.number() == db::err::UnrecognisedFormat)
                raiseDamaged(file);
            if (e.number() != db::err::CannotOpen || lock->numbersTell()) throw;
            if (shareBehind()) throw vb::Error(db::err::CannotOpen, ShareBehindMessage(PrjPath));
            if (asked == 2) throw;
        }
    }
}

void closeQuietly(db::Recordset& rs) {
    if (rs.IsOpen()) rs.Close();
    rs = db::Recordset();
}

// The older file becomes Road1.mdb; Road.mdb becomes the template with the old
// rows. The new file is made beside the old one and put in its place at the
// end, so a failure on the way leaves Road.mdb as it was.
void upgrade(const QString& folder, const QString& key) {
    const QString road = folder + kProjectFile;
    const QString older = folder + kOlderCopyFile;
    const QString fresh = road + QStringLiteral(".new");
    const QString tpl = ProjectSchema::ensureTemplate();
    QFile::remove(fresh);
    files::copyFile(tpl, fresh, true);
    try {
        db::Database from = db::Database::Open(road, key);
        db::Database to = db::Database::Open(fresh, key);
        CpyPrj(from, to);
        to.Checkpoint();
        from.Checkpoint();
        to.Close();
        from.Close();
    } catch (...) {
        QFile::remove(fresh);
        throw;
    }
    files::copyFile(road, older, true);
    files::restrictToOwner(fresh);
    files::restrictToOwner(older);
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(road).constData()) != 0) {
        QFile::remove(fresh);
        db::raise(db::err::PermissionDenied);
    }
}

// Opens Road.mdb of the project whose lock is held.
void openLocked(const QString& road) {
    const QString key = ProjectKeys::projectKey();
    ErrLoc = 2;
    bool older = false;
    try {
        db::Database probe = openProjectFile(road, key);
        older = !probe.HasTable(ProjectSchema::currentVersionMark());
        if (older) probe.Close();
        else DbRoad = probe;
    } catch (const vb::Error& e) {
        // A page of the table list that cannot be read.
        if (e.number() == db::err::UnrecognisedFormat) raiseDamaged(road);
        throw;
    }
    if (older) {
        ErrLoc = 3;
        upgrade(PrjPath, key);
        DbRoad = openProjectFile(road, key);
    }
    // Held where it is, so that a write is refused once the file is no
    // longer at the project's path.
    const auto open = openFile = std::make_shared<const OpenFile>(road, PrjPath, *lock);
    DbRoad.SetWriteCheck([open] { open->guardWrite(); });
    // So is every file the program writes into its folder, and every file
    // it reads from there.
    files::setFileGuard([open](const QString& path, files::Access access) { guardFolder(*open, path, access); });
    // The lock keeps other instances out; should it be deleted by hand, a
    // write over what another instance changed meanwhile is still refused.
    DbRoad.SetOthersGuard([folder = PrjPath] { throw vb::Error(db::err::Locked, ChangedElsewhereMessage(folder)); });
    startCheck(road, key, open);
    ErrLoc = 4;
    try {
        for (const Shared& s : kShared) *s.rs = OpenShared(QString::fromLatin1(s.table));
    } catch (const vb::Error& e) {
        ClsPrj();
        if (e.number() == db::err::UnrecognisedFormat) raiseDamaged(road); // a page that cannot be read
        throw;
    } catch (...) {
        ClsPrj();
        throw;
    }
}

} // namespace

bool PrjOpen() { return DbRoad.IsOpen(); }

QString DamagedMessage(const QString& file) {
    return QStringLiteral("The project database '%1' is damaged or is not a project database. Restore it from a "
                          "backup: File > Backup keeps copies in the RBak folders of the project folder.")
        .arg(QDir::toNativeSeparators(file));
}

QString ReadOnlyMessage(const QString& folder, const QString& reason) {
    return QStringLiteral("The project '%1' is read-only: %2. It was not opened and nothing in it was changed. Copy "
                          "it to a folder you may write to, or make it writable, then open it.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

QString DiskFullMessage(const QString& folder) {
    return QStringLiteral("The project '%1' was not opened: the disk holding it is full. Nothing in it was changed. "
                          "Free some space on that disk, then open it again.")
        .arg(QDir::toNativeSeparators(folder));
}

QString ChangedElsewhereMessage(const QString& folder) {
    return QStringLiteral("The project '%1' was changed by another program or another instance of this program since "
                          "it was opened here, so this change was not stored: it would overwrite those changes. Close "
                          "the project and open it again to see them, then make the change again.")
        .arg(QDir::toNativeSeparators(folder));
}

QString HardLinkedMessage(const QString& file, int names) {
    return QStringLiteral("The project database '%1' has %2 names: it is hard-linked into another folder or under "
                          "another name, so two instances of the program could open it under two names at once and "
                          "overwrite each other's changes. The project was not opened and nothing in it was changed. "
                          "Copy the file instead of linking it: delete the other names, or put a copy of the file in "
                          "place of this one, then open the project.")
        .arg(QDir::toNativeSeparators(file))
        .arg(names);
}

void WriteInFolder(const std::function<void()>& write, const QString& notWritten, const QString& again) {
    inFolder(write, notWritten, again);
}

void ReadInFolder(const std::function<void()>& read, const QString& notRead, const QString& again) {
    inFolder(read, notRead, again);
}

void HoldCheckForTests(bool held) { holdChecks = held; }

bool WaitForCheck() { return !check || check->outcome() == Found::Intact; }

db::Recordset OpenShared(const QString& table) {
    if (!DbRoad.HasTable(table)) return db::Recordset();
    return DbRoad.OpenTable(table);
}

void OpnPrj(const QString& folder) {
    PrjPath = folder;
    OpnPrj();
}

void OpnPrj() {
    ErrLoc = 1;
    if (PrjOpen()) ClsPrj();
    PrjPath = files::withSeparator(PrjPath);
    const QString road = PrjPath + kProjectFile;
    if (!QFileInfo::exists(road)) db::raise(db::err::FileNotFound);
    // Nothing in a read-only project is touched, its mode neither.
    if (const QString reason = files::readOnlyReason(road); !reason.isEmpty())
        throw vb::Error(db::err::ReadOnly, ReadOnlyMessage(PrjPath, reason));
    // The engine keeps its log and its locks beside the file by the name it
    // was opened with: under two names two instances would not see each other.
    if (const int names = files::nameCount(road); names > 1)
        throw vb::Error(db::err::CannotOpen, HardLinkedMessage(road, names));
    lock = std::make_unique<ProjectLock>(PrjPath);
    try {
        openLocked(road);
    } catch (...) {
        ClsPrj();
        throw;
    }
    // A file made by an older install may be readable by every user.
    files::restrictToOwner(road);
}

void ClsPrj() {
    stopCheck();
    if (DbRoad.IsOpen()) {
        DbRoad.SetWriteGate(nullptr);
        DbRoad.SetWriteCheck(nullptr);
        DbRoad.SetOthersGuard(nullptr);
    }
    for (const Shared& s : kShared) closeQuietly(*s.rs);
    closeQuietly(RsHCur);
    if (DbOther.IsOpen()) DbOther.Close();
    DbOther = db::Database();
    // The engine removes its log files by the name it opened the file with:
    // at the path the project left they may be another project's now, and
    // where numbers do not tell files apart that cannot be told surely. So
    // they stay there, emptied into the project's own file first: a log with
    // frames beside a file put at the path later (a backup put back, another
    // project's file) would be read into it as its latest state.
    if (DbRoad.IsOpen() && openFile && (!openFile->numbersTell() || !openFile->atItsPath())) DbRoad.LeaveLogFiles();
    if (DbRoad.IsOpen()) DbRoad.Close();
    DbRoad = db::Database();
    files::setFileGuard(nullptr);
    openFile.reset();
    lock.reset();
}

} // namespace MdlRoad
