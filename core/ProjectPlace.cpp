// The project's lock and the place of its file: the cases of the lock as a
// table, and the refusals of a write once the file left the project's path.
#include "core/ProjectPlace.h"

#include "core/MdlRoad.h"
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

#include <optional>

namespace MdlRoad {
namespace {

// The project a lock was taken for, written into the lock file after the
// lines of the lock itself: which file Road.mdb is (files::fileIdentity), its
// path, and the kind of file system holding it (files::fileSystemOf), which
// tells whether the file's numbers tell it from another. A copy of the
// project is another file at another path; the project moved to another
// folder is the same file, and the project file replaced (an upgrade) is at
// the same path.
constexpr char kFileLine[] = "project-file ";
constexpr char kPathLine[] = "project-path ";
constexpr char kDiskLine[] = "project-fs ";

struct ProjectMark {
    QByteArray file, path, fileSystem;
};

ProjectMark markOf(const QString& road) {
    return {files::fileIdentity(road), QFileInfo(road).canonicalFilePath().toUtf8(),
            files::fileSystemOf(QFileInfo(road).absolutePath())};
}

// As much of a lock file as is read: a lock holds a few short lines.
constexpr qint64 kLockBytes = 16384;

QByteArray lockBytes(const QString& lockFile) {
    QFile f(lockFile);
    return f.open(QIODevice::ReadOnly) ? f.read(kLockBytes + 1) : QByteArray();
}

// What a lock file holds of the project it was taken for: its whole lines
// only, so a line cut short by a full disk counts for nothing.
ProjectMark markIn(const QString& lockFile) {
    ProjectMark m;
    const QByteArray text = lockBytes(lockFile);
    if (text.isEmpty()) return m;
    qsizetype from = 0;
    for (qsizetype end; (end = text.indexOf('\n', from)) >= 0; from = end + 1) {
        const QByteArray line = text.mid(from, end - from);
        if (line.startsWith(kFileLine)) m.file = line.mid(qsizetype(sizeof kFileLine) - 1);
        else if (line.startsWith(kPathLine)) m.path = line.mid(qsizetype(sizeof kPathLine) - 1);
        else if (line.startsWith(kDiskLine)) m.fileSystem = line.mid(qsizetype(sizeof kDiskLine) - 1);
    }
    return m;
}

// Adds the project's lines to the lock just taken. A lock without them still
// holds, judged by its process alone.
void markLock(const QString& lockFile, const QString& road) {
    const ProjectMark m = markOf(road);
    QByteArray lines;
    if (!m.file.isEmpty()) lines += kFileLine + m.file + '\n';
    if (!m.path.isEmpty() && !m.path.contains('\n')) lines += kPathLine + m.path + '\n';
    if (!m.fileSystem.isEmpty()) lines += kDiskLine + m.fileSystem + '\n';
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

// What is found under the lock's name, as the cases ask it.
struct LockSeen {
    QString folder, lockFile, road;
    QString notAFile;   // files::notAPlainFile of the lock's name
    Holder holder;
    QByteArray lockBytes;   // what the lock file holds
    ProjectMark held, here;   // the project the lock was taken for, and this one

    // The folder the lock was taken for.
    QString heldFolder() const { return QFileInfo(QString::fromUtf8(held.path)).absolutePath(); }
};

bool namesNoProcess(const LockSeen& s) { return !s.holder.named; }
bool ofAnotherHost(const LockSeen& s) { return !s.holder.ofThisHost(); }
bool namesThisProcess(const LockSeen& s) { return s.holder.pid == QCoreApplication::applicationPid(); }

// Taken for this project: its file or its path, or a lock that records
// neither (as the program wrote them before).
bool takenForThisProject(const LockSeen& s) {
    if (s.held.file.isEmpty() && s.held.path.isEmpty()) return true;
    return (!s.held.file.isEmpty() && s.held.file == s.here.file) || (!s.held.path.isEmpty() && s.held.path == s.here.path);
}

// A file made in this folder does not appear in the folder the lock names.
bool forAnotherFolder(const LockSeen& s) {
    return !s.held.path.isEmpty() && files::surelyAnotherFolder(s.folder, s.heldFolder());
}

// The lock and this folder are on file systems whose numbers tell files
// apart: then a lock taken for this very file says so (takenForThisProject).
bool numbersTell(const LockSeen& s) {
    return files::numbersTellFilesOn(s.held.fileSystem) && files::numbersTellFilesOn(s.here.fileSystem);
}

bool forAnotherFolderOnDisksWhoseNumbersTell(const LockSeen& s) { return numbersTell(s) && forAnotherFolder(s); }

// The folder the lock names holds that very lock, as it was copied here: the
// instance has its project open there.
bool forAnotherFolderHoldingIt(const LockSeen& s) {
    if (s.lockBytes.isEmpty() || !forAnotherFolder(s)) return false;
    QFile there(s.heldFolder() + u'/' + kProjectLockFile);
    return there.open(QIODevice::ReadOnly) && there.read(kLockBytes + 1) == s.lockBytes;
}

// The folder the lock names has surely left the path it names, and the lock
// records a file that is not this one (takenForThisProject asked that), on a
// file system whose numbers tell files apart, as this folder's does.
bool forAFolderGone(const LockSeen& s) {
    return !s.held.path.isEmpty() && !s.held.file.isEmpty() && numbersTell(s) && files::surelyMissing(s.heldFolder());
}

bool always(const LockSeen&) { return true; }

bool notAPlainFile(const LockSeen& s) { return !s.notAFile.isEmpty(); }

// What the open does with a lock.
enum class Verdict { Refuse, TakeOver };
// When a case is asked: before the lock is tried (what would keep the try
// waiting, or read as no lock), or once the lock could not be taken
// because a process of this host that lives, or of another host, has it.
enum class Asked { BeforeTrying, Held };

struct LockCase {
    Asked asked;
    const char* found;   // what is found under the lock's name
    bool (*holds)(const LockSeen&);
    Verdict verdict;
    const char* why;
};

// The cases of a lock, in the order they are asked; the first that holds
// decides. Each names its test (core/tests/project_lock_test.cpp, ClosesProject).
const LockCase kLockCases[] = {
    // ALockNameHoldingNoPlainFileIsRefusedAtOnceNamingIt
    {Asked::BeforeTrying, "anything but a plain file: a folder, a symbolic link (dangling or not), a named pipe, "
                          "a socket, a device", notAPlainFile, Verdict::Refuse,
     "never a lock of this program: a folder or a dangling link would pass for a lock that cannot be read, a link "
     "would be read through, a pipe would keep the open waiting; NotALockMessage"},
    // ALockNamingNoLiveProcessIsTakenOverAndOneOfAnotherHostIsNamed,
    // OfTwoInstancesOpeningAtOnceOverAStaleLockOneOpensAndTheOtherNamesIt
    {Asked::Held, "a lock that names no process: empty or garbled (read again a moment first)", namesNoProcess,
     Verdict::TakeOver, "a crash or a full disk while a lock was written leaves one; one being written names its "
                        "process a moment later"},
    // ALockNamingNoLiveProcessIsTakenOverAndOneOfAnotherHostIsNamed
    {Asked::Held, "a lock of another host", ofAnotherHost, Verdict::Refuse,
     "whether its process lives cannot be asked from here; LockedMessage names the lock file and how to clear it"},
    // ALockNamingThisVeryProcessIsACopysLock
    {Asked::Held, "a lock naming this very process", namesThisProcess, Verdict::TakeOver,
     "an instance is never the other instance: it holds no lock while it opens a project (one open is closed "
     "first), so the lock came along with a copy"},
    // ACopyOfAProjectOpenElsewhereOpens
    {Asked::Held, "a lock taken for this project: its file or its path, or recording neither", takenForThisProject,
     Verdict::Refuse, "another instance has this project open; InUseMessage"},
    // ACopyOfAProjectSinceClosedElsewhereOpens
    {Asked::Held, "a lock taken for a folder that is surely another (a file made here does not appear there), "
                  "both folders on file systems whose numbers tell files apart",
     forAnotherFolderOnDisksWhoseNumbersTell, Verdict::TakeOver,
     "a copy of the folder made, lock and all, while the project was open: were the project this one, moved "
     "away, the lock would name this very file"},
    // ALockThroughAUserSpaceMountIsKeptWhereItsNumbersCannotTell
    {Asked::Held, "a lock taken for a folder that is surely another and holds that very lock", forAnotherFolderHoldingIt,
     Verdict::TakeOver, "a copy of the folder, lock and all, whose original still holds its lock where the lock "
                        "names it; where numbers do not tell files apart this is asked too, as the folder now at the "
                        "lock's path may be another one, put there after this project was moved away from it"},
    // ACopyWhoseOriginalLeftOpensHereAndInAnotherInstance
    {Asked::Held, "a lock taken for a folder gone from the path it names, recording a file that is not this one, "
                  "both folders on file systems whose numbers tell files apart", forAFolderGone, Verdict::TakeOver,
     "a copy whose original was renamed, deleted or moved to another disk: the original took its own lock along"},
    // ALiveLockNamingThisFolderByAnotherPathIsRefused,
    // ALockThroughAUserSpaceMountIsKeptWhereItsNumbersCannotTell
    {Asked::Held, "any other lock of a live process of this host", always, Verdict::Refuse,
     "it may be this very project: one folder reached by two paths (a share mounted twice shows another file and "
     "path), a folder renamed under its instance (it holds the very file the lock names), a folder that cannot be "
     "looked in, a user-space or network file system whose numbers do not tell files apart; InUseMessage"},
};

// The case that decides, of those asked at that point.
const LockCase* caseOf(const LockSeen& s, Asked asked) {
    for (const LockCase& c : kLockCases)
        if (c.asked == asked && c.holds(s)) return &c;
    return nullptr;
}

} // namespace

ProjectLock::ProjectLock(const QString& folder) {
    LockSeen seen;
    seen.folder = folder;
    seen.lockFile = folder + kProjectLockFile;
    seen.road = folder + kProjectFile;
    seen.notAFile = files::notAPlainFile(seen.lockFile);
    if (caseOf(seen, Asked::BeforeTrying))
        throw vb::Error(db::err::CannotOpen, NotALockMessage(folder, seen.notAFile));
    seen.here = markOf(seen.road);

    auto l = std::make_unique<QLockFile>(seen.lockFile);
    // Only a lock whose process is gone is stale, however old it is.
    l->setStaleLockTime(0);
    const auto takenOver = [&](const Holder& h) {
        seen.holder = h;
        seen.held = markIn(seen.lockFile);
        seen.lockBytes = lockBytes(seen.lockFile);
        return caseOf(seen, Asked::Held)->verdict == Verdict::TakeOver;
    };
    for (int attempt = 0; !l->tryLock(0); ++attempt) {
        if (l->error() != QLockFile::LockFailedError) refuseUnwritable(folder);
        Holder h = holderOf(*l);
        if (takenOver(h)) {
            // Removed while, read again under its native locks, it is still
            // one to take over; gone meanwhile (its instance closed the
            // project): taken now.
            const auto still = [&] { return takenOver(completedHolder(*l, seen.lockFile, kWritingMs)); };
            if (attempt < 2 && (files::removeLockFileIf(seen.lockFile, still) || !QFileInfo::exists(seen.lockFile)))
                continue;
            // Held: another instance took it first and may be writing it still.
            h = completedHolder(*l, seen.lockFile, kCompleteMs);
            if (!h.named && attempt < 2) continue;   // gone meanwhile: tried again
        }
        if (!h.ofThisHost()) throw vb::Error(db::err::CannotOpen, LockedMessage(folder, h.host, h.pid));
        throw vb::Error(db::err::CannotOpen, InUseMessage(folder, h.host, h.pid));
    }
    markLock(seen.lockFile, seen.road);
    lock_ = std::move(l);
    folder_ = std::make_unique<files::HeldFolder>(folder);
    path_ = seen.lockFile;
    identity_ = files::fileIdentity(seen.lockFile);
}

// QLockFile removes whatever file is at the path it was given (after a
// rename, maybe another instance's lock in another folder now at the old
// path), so unless its own file is still there it is let go without
// unlocking, and this instance's file is removed from the folder held,
// wherever that is now. A lock file deleted by hand while the project was
// open may since be another instance's: that one is left alone.
ProjectLock::~ProjectLock() {
    if (files::fileIdentity(path_) != identity_) {
        if (folder_->fileIdentity(kProjectLockFile) == identity_) folder_->remove(kProjectLockFile);
        (void)lock_.release();
    }
}

OpenFile::OpenFile(const QString& road, const QString& folder) : held_(road), road_(road), folder_(folder) {}

// The engine writes into the file it opened wherever that went: after the
// folder was deleted or moved to another disk (which copies the files and
// deletes the originals) every change would go into a deleted file and be
// lost without a word, and after a rename into a folder the program no
// longer shows.
void OpenFile::guardWrite() const {
    switch (place()) {
    case files::HeldFile::Place::AtPath: return;
    case files::HeldFile::Place::Elsewhere: throw vb::Error(vb::err::PathNotFound, MovedMessage(folder_));
    case files::HeldFile::Place::Gone: throw vb::Error(vb::err::FileNotFound, GoneMessage(folder_));
    }
}

files::HeldFile::Place OpenFile::place() const { return held_.placeFrom(road_); }

QString InUseMessage(const QString& folder, const QString& host, qint64 pid) {
    QString who;
    if (!host.isEmpty() && pid > 0) who = QStringLiteral(" (on %1, process %2)").arg(host).arg(pid);
    else if (!host.isEmpty()) who = QStringLiteral(" (on %1)").arg(host);
    else if (pid > 0) who = QStringLiteral(" (process %1)").arg(pid);
    return QStringLiteral("The project '%1' is open in another instance of the program%2. One instance at a time may "
                          "open a project: close it there, then open it here.")
        .arg(QDir::toNativeSeparators(folder), who);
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

QString LeftPlaceMessage(const QString& folder, files::HeldFile::Place how, const QString& notWritten,
                         const QString& again) {
    const bool gone = how == files::HeldFile::Place::Gone;
    const QString happened = gone ? QStringLiteral("was deleted, or moved to another disk,")
                                  : QStringLiteral("was moved or renamed");
    QString todo;
    if (again.isEmpty())
        todo = gone ? QStringLiteral("The project is closed; if the folder was moved, open it at its new place.")
                    : QStringLiteral("The project is closed; open it at its new place.");
    else
        todo = (gone ? QStringLiteral("If the folder was moved, close the project and open it at its new place, then %1.")
                     : QStringLiteral("Close the project and open it at its new place, then %1."))
                   .arg(again);
    return QStringLiteral("The project folder '%1' %2 while the project was open here, so %3. %4")
        .arg(QDir::toNativeSeparators(folder), happened, notWritten, todo);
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

QString GoneMessage(const QString& folder) {
    return QStringLiteral("The project folder '%1' was deleted, or moved to another disk, while the project was open "
                          "here: its database file is no longer there, so this change was not stored. If the folder "
                          "was moved, close the project and open it at its new place, then make the change again.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace MdlRoad
