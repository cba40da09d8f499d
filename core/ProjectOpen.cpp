// Opening and closing the project database, with the upgrade of an older file.
#include "core/MdlRoad.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "platform/db/DbError.h"
#include "platform/files/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <future>
#include <memory>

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

// The background check of the open project's file.
struct Check {
    QString file, key;
    QByteArray identity;   // which file was opened (files::fileIdentity)
    int run = 0;
    std::atomic<bool> cancel{false};
    std::future<Found> result;
    bool settled = false;
    Found found = Found::Intact;

    // What the check found. A file it could not read because it had left its
    // path is read again once it is back there (its folder renamed and
    // renamed back): a write waits for that as the first write waits for the
    // check.
    Found outcome() {
        if (!settled) {
            found = result.get();
            settled = true;
        }
        if (found == Found::Moved && files::fileIdentity(file) == identity) {
            found = readWhole(file, key, identity, &cancel);
            if (found == Found::Damaged) tellDamaged(run, file);
        }
        return found;
    }
};

std::shared_ptr<Check> check;

// The open project's file, held where it is (see guardPlace), and its path.
std::shared_ptr<const files::HeldFile> openFile;
QString openPath;

// The open project's lock: held from the open to the close, with the project
// folder itself, so that the lock is found there wherever the folder is
// renamed or moved on its disk meanwhile.
std::unique_ptr<QLockFile> lock;
std::unique_ptr<files::HeldFolder> lockFolder;
QString lockPath;
QByteArray lockIdentity;   // which file the lock file is (files::fileIdentity)

// Lets go of the lock, in the folder where it now is. QLockFile removes
// whatever file is at the path it was given (after a rename, maybe another
// instance's lock in another folder now at the old path), so unless its own
// file is still there it is let go without unlocking, and this instance's
// file is removed from the folder held, wherever that is now. A lock file
// deleted by hand while the project was open may since be another
// instance's: that one is left alone.
void releaseLock() {
    if (lock && files::fileIdentity(lockPath) != lockIdentity) {
        if (lockFolder && lockFolder->fileIdentity(kProjectLockFile) == lockIdentity)
            lockFolder->remove(kProjectLockFile);
        (void)lock.release();
    }
    lock.reset();
    lockFolder.reset();
}

// The project a lock was taken for, written into the lock file after the
// lines of the lock itself: which file Road.mdb is (files::fileIdentity) and
// its path. A copy of the project is another file at another path; the
// project moved to another folder is the same file, and the project file
// replaced (an upgrade) is at the same path.
constexpr char kFileLine[] = "project-file ";
constexpr char kPathLine[] = "project-path ";

struct ProjectMark {
    QByteArray file, path;
};

ProjectMark markOf(const QString& road) { return {files::fileIdentity(road), QFileInfo(road).canonicalFilePath().toUtf8()}; }

// What a lock file holds of the project it was taken for: its whole lines
// only, so a line cut short by a full disk counts for nothing.
ProjectMark markIn(const QString& lockFile) {
    ProjectMark m;
    QFile f(lockFile);
    if (!f.open(QIODevice::ReadOnly)) return m;
    const QByteArray text = f.read(16384);
    qsizetype from = 0;
    for (qsizetype end; (end = text.indexOf('\n', from)) >= 0; from = end + 1) {
        const QByteArray line = text.mid(from, end - from);
        if (line.startsWith(kFileLine)) m.file = line.mid(qsizetype(sizeof kFileLine) - 1);
        else if (line.startsWith(kPathLine)) m.path = line.mid(qsizetype(sizeof kPathLine) - 1);
    }
    return m;
}

// A lock names another project when what it names of its project is neither
// this one's file nor this one's path. A lock that names none (as the program
// wrote them before) is this project's.
bool namesAnotherProject(const ProjectMark& held, const ProjectMark& here) {
    if (held.file.isEmpty() && held.path.isEmpty()) return false;
    if (!held.file.isEmpty() && held.file == here.file) return false;
    if (!held.path.isEmpty() && held.path == here.path) return false;
    return true;
}

// Adds the project's lines to the lock just taken. A lock without them still
// holds, judged by its process alone.
void markLock(const QString& lockFile, const QString& road) {
    const ProjectMark m = markOf(road);
    QByteArray lines;
    if (!m.file.isEmpty()) lines += kFileLine + m.file + '\n';
    if (!m.path.isEmpty() && !m.path.contains('\n')) lines += kPathLine + m.path + '\n';
    QFile f(lockFile);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(lines);
}

// The lock file cannot be made: a read-only project, or a full disk.
[[noreturn]] void refuseUnwritable(const QString& folder) {
    const QString reason = files::readOnlyReason(folder + kProjectFile);
    if (reason.isEmpty() && files::isDiskFull(files::writeFailureIn(folder)))
        throw vb::Error(db::err::DiskFull, DiskFullMessage(folder));
    throw vb::Error(db::err::ReadOnly,
                    ReadOnlyMessage(folder, reason.isEmpty() ? QStringLiteral("you have no permission to write in its folder") : reason));
}

// The process a lock names, and where; `named` is false when it names none
// (an empty or garbled file, or one still being written).
struct Holder {
    qint64 pid = 0;
    QString host;
    bool named = false;

    bool ofThisHost() const { return host.isEmpty() || host == QSysInfo::machineHostName(); }
};

Holder holderOf(const QLockFile& l) {
    Holder h;
    QString app;
    h.named = l.getLockInfo(&h.pid, &h.host, &app);
    return h;
}

// The holder a lock names, read again until it names one, the lock is gone
// or `waitMs` have passed: another instance that has just made the lock
// names itself a moment later.
Holder completedHolder(const QLockFile& l, const QString& lockFile, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    Holder h = holderOf(l);
    while (!h.named && waited.elapsed() < waitMs && QFileInfo::exists(lockFile)) {
        QThread::msleep(5);
        h = holderOf(l);
    }
    return h;
}

// How long a lock that names no process is read again before it counts as
// holding nothing, and how long after another instance took it first.
constexpr int kWritingMs = 25;
constexpr int kCompleteMs = 1000;

// A lock of a live process of this host taken for another project is a
// copy's (the folder copied, lock and all, while the project was open
// elsewhere) only when the folder it was taken for is surely another folder.
// One folder reached by two paths (a share mounted twice) shows another file
// and another path, so the folders are asked: a file made in this one must not
// appear in the folder the lock names. One that cannot be looked in may be
// this one.
//
// A folder that has surely left the path the lock names (renamed, moved or
// deleted) took its own lock along: here is a copy, unless this Road.mdb is
// the very file the lock was taken for (the folder renamed under its
// instance, which namesAnotherProject tells). A lock that does not record
// which file it was taken for cannot tell that, and is kept.
bool takenForAnotherFolder(const QString& lockFile, const QString& folder, const QString& road) {
    const ProjectMark held = markIn(lockFile);
    if (!namesAnotherProject(held, markOf(road)) || held.path.isEmpty()) return false;
    const QString there = QFileInfo(QString::fromUtf8(held.path)).absolutePath();
    if (!held.file.isEmpty() && files::surelyMissing(there)) return true;
    return files::surelyAnotherFolder(folder, there);
}

// Takes the project's lock, or refuses the open naming the instance that
// holds it. A lock whose process is gone is taken over (QLockFile judges
// that), and so is one that names no process (left empty or garbled by a
// crash or a full disk while it was written; read again a moment first, as
// one being written names none yet), one naming this very process, and one
// of this host taken for a folder that is surely another (a copy of the
// project made while it was open). A lock of another host cannot be judged
// from here: the refusal names the lock file. A lock is removed only while no live process holds it and it is
// still the file judged: of two instances opening at once over a stale lock,
// one takes it and the other is refused naming that one.
void takeLock(const QString& folder) {
    const QString lockFile = folder + kProjectLockFile;
    const QString road = folder + kProjectFile;
    // Anything but a plain file under the lock's name is no lock of this
    // program: a folder or a link that leads nowhere would be taken for a
    // lock that cannot be read, and a pipe would keep the open waiting.
    if (const QString what = files::notAPlainFile(lockFile); !what.isEmpty())
        throw vb::Error(db::err::CannotOpen, NotALockMessage(folder, what));
    auto l = std::make_unique<QLockFile>(lockFile);
    // Only a lock whose process is gone is stale, however old it is.
    l->setStaleLockTime(0);
    const auto holdsNothing = [&](const Holder& h) {
        if (!h.named) return true;
        if (!h.ofThisHost()) return false;
        // This instance is never the other instance: it holds no lock while
        // it opens a project (one open is closed first), so a lock naming
        // this process came along with a copy.
        if (h.pid == QCoreApplication::applicationPid()) return true;
        return takenForAnotherFolder(lockFile, folder, road);
    };
    for (int attempt = 0; !l->tryLock(0); ++attempt) {
        if (l->error() != QLockFile::LockFailedError) refuseUnwritable(folder);
        Holder h = holderOf(*l);
        if (holdsNothing(h)) {
            // Removed while, read again under its native locks, it still holds
            // nothing; gone meanwhile (its instance closed the project): taken now.
            const auto stillNothing = [&] { return holdsNothing(completedHolder(*l, lockFile, kWritingMs)); };
            if (attempt < 2 && (files::removeLockFileIf(lockFile, stillNothing) || !QFileInfo::exists(lockFile)))
                continue;
            // Held: another instance took it first and may be writing it still.
            h = completedHolder(*l, lockFile, kCompleteMs);
            if (!h.named && attempt < 2) continue;   // gone meanwhile: tried again
        }
        if (!h.ofThisHost()) throw vb::Error(db::err::CannotOpen, LockedMessage(folder, h.host, h.pid));
        throw vb::Error(db::err::CannotOpen, InUseMessage(folder, h.host, h.pid));
    }
    markLock(lockFile, road);
    lock = std::move(l);
    lockFolder = std::make_unique<files::HeldFolder>(folder);
    lockPath = lockFile;
    lockIdentity = files::fileIdentity(lockFile);
}
[[noreturn]] void raiseDamaged(const QString& file) { throw vb::Error(db::err::Corrupt, DamagedMessage(file)); }

void stopCheck() {
    if (!check) return;
    check->cancel = true;
    if (check->result.valid()) check->result.wait();
    check.reset();
    ++checkRun;
}

// A write of the project goes on only while the file at the project's path
// is the file open here and that file still has a name. The engine writes
// into the file it opened wherever that went: after the folder was deleted
// or moved to another disk (which copies the files and deletes the
// originals) every change would go into a deleted file and be lost without
// a word, and after a rename into a folder the program no longer shows.
void guardPlace(const files::HeldFile& open, const QString& road, const QString& folder) {
    switch (open.placeFrom(road)) {
    case files::HeldFile::Place::AtPath: return;
    case files::HeldFile::Place::Elsewhere: throw vb::Error(vb::err::PathNotFound, MovedMessage(folder));
    case files::HeldFile::Place::Gone: throw vb::Error(vb::err::FileNotFound, GoneMessage(folder));
    }
}

void startCheck(const QString& file, const QString& key, const QString& folder,
                const std::shared_ptr<const files::HeldFile>& open) {
    stopCheck();
    auto c = std::make_shared<Check>();
    c->file = file;
    c->key = key;
    c->identity = files::fileIdentity(file);
    c->run = ++checkRun;
    Check* raw = c.get(); // lives until the result was waited for (stopCheck)
    c->result = std::async(std::launch::async, [raw] {
        const Found found = readWhole(raw->file, raw->key, raw->identity, &raw->cancel);
        if (found == Found::Damaged && !raw->cancel) tellDamaged(raw->run, raw->file);
        return found;
    });
    check = c;
    DbRoad.SetWriteGate([c, folder, open] {
        switch (c->outcome()) {
        case Found::Intact: return;
        case Found::Damaged: raiseDamaged(c->file);
        case Found::Moved:
            // Not read: told as the file's place is, and asked again at the next write.
            guardPlace(*open, c->file, folder);
            throw vb::Error(vb::err::PathNotFound, MovedMessage(folder));
        }
    });
}

// Opens the project database; a file that is no database of this program or
// whose pages cannot be read is told so by name.
db::Database openProjectFile(const QString& file, const QString& key) {
    try {
        return db::Database::Open(file, key);
    } catch (const vb::Error& e) {
        if (e.number() == db::err::NotValidPassword || e.number() == db::err::UnrecognisedFormat) raiseDamaged(file);
        throw;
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
    const auto open = openFile = std::make_shared<const files::HeldFile>(road);
    openPath = road;
    DbRoad.SetWriteCheck([open, road, folder = PrjPath] { guardPlace(*open, road, folder); });
    // The lock keeps other instances out; should it be deleted by hand, a
    // write over what another instance changed meanwhile is still refused.
    DbRoad.SetOthersGuard([folder = PrjPath] { throw vb::Error(db::err::Locked, ChangedElsewhereMessage(folder)); });
    startCheck(road, key, PrjPath, open);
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

QString InUseMessage(const QString& folder, const QString& host, qint64 pid) {
    QString who;
    if (!host.isEmpty() && pid > 0) who = QStringLiteral(" (on %1, process %2)").arg(host).arg(pid);
    else if (!host.isEmpty()) who = QStringLiteral(" (on %1)").arg(host);
    else if (pid > 0) who = QStringLiteral(" (process %1)").arg(pid);
    return QStringLiteral("The project '%1' is open in another instance of the program%2. One instance at a time may "
                          "open a project: close it there, then open it here.")
        .arg(QDir::toNativeSeparators(folder), who);
}

QString ReadOnlyMessage(const QString& folder, const QString& reason) {
    return QStringLiteral("The project '%1' is read-only: %2. It was not opened and nothing in it was changed. Copy "
                          "it to a folder you may write to, or make it writable, then open it.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

QString LockedMessage(const QString& folder, const QString& host, qint64 pid) {
    QString who;
    if (!host.isEmpty() && pid > 0) who = QStringLiteral(" (on %1, process %2)").arg(host).arg(pid);
    else if (!host.isEmpty()) who = QStringLiteral(" (on %1)").arg(host);
    return QStringLiteral("The project '%1' is locked by another instance of the program%2, which cannot be checked "
                          "from here. One instance at a time may open a project: close it there, then open it here. "
                          "If no instance has it open any more, delete the lock file '%3' and open the project again.")
        .arg(QDir::toNativeSeparators(folder), who, QDir::toNativeSeparators(folder + kProjectLockFile));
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

QString GoneMessage(const QString& folder) {
    return QStringLiteral("The project folder '%1' was deleted, or moved to another disk, while the project was open "
                          "here: its database file is no longer there, so this change was not stored. If the folder "
                          "was moved, close the project and open it at its new place, then make the change again.")
        .arg(QDir::toNativeSeparators(folder));
}

QString NotALockMessage(const QString& folder, const QString& what) {
    return QStringLiteral("The project '%1' was not opened: '%2' is %3, not a lock file of this program, which keeps "
                          "the lock of an open project under that name. Nothing in the project was changed. Move or "
                          "delete '%2', then open the project again.")
        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(folder + kProjectLockFile), what);
}

QString MovedMessage(const QString& folder) {
    return QStringLiteral("The project folder '%1' was moved or renamed while the project was open here, so this "
                          "change was not stored. Close the project and open it at its new place, then make the "
                          "change again.")
        .arg(QDir::toNativeSeparators(folder));
}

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
    takeLock(PrjPath);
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
    // at the path the project left they may be another project's now.
    if (DbRoad.IsOpen() && openFile && openFile->placeFrom(openPath) != files::HeldFile::Place::AtPath)
        DbRoad.LeaveLogFiles();
    if (DbRoad.IsOpen()) DbRoad.Close();
    DbRoad = db::Database();
    openFile.reset();
    releaseLock();
}

} // namespace MdlRoad
