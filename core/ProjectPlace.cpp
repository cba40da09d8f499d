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
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <optional>

#include <unistd.h>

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
// The instance that holds the lock: its process-number space (files::
// processSpace), which tells whose process the number is, and a number drawn
// at random when the lock was made, which no other lock holds.
constexpr char kSpaceLine[] = "process-space ";
constexpr char kInstanceLine[] = "instance ";

struct ProjectMark {
    QByteArray file, path, fileSystem;
};

ProjectMark markOf(const QString& road) {
    return {files::fileIdentity(road), QFileInfo(road).canonicalFilePath().toUtf8(),
            files::fileSystemOf(QFileInfo(road).absolutePath())};
}

// As much of a lock file as is read: a lock holds a few short lines.
constexpr qint64 kLockBytes = 16384;

// What a lock holds of the project it was taken for: its whole lines only,
// so a line cut short by a full disk counts for nothing.
ProjectMark markIn(const QByteArray& text) {
    ProjectMark m;
    qsizetype from = 0;
    for (qsizetype end; (end = text.indexOf('\n', from)) >= 0; from = end + 1) {
        const QByteArray line = text.mid(from, end - from);
        if (line.startsWith(kFileLine)) m.file = line.mid(qsizetype(sizeof kFileLine) - 1);
        else if (line.startsWith(kPathLine)) m.path = line.mid(qsizetype(sizeof kPathLine) - 1);
        else if (line.startsWith(kDiskLine)) m.fileSystem = line.mid(qsizetype(sizeof kDiskLine) - 1);
    }
    return m;
}

// What this instance writes into the lock of the project at `road`: the
// lines a QLockFile writes (its process, the executable's name, the host, the
// machine's and the boot's numbers), which instances of older versions read,
// then the project's lines and the instance's own.
QByteArray lockText(const QString& road) {
    QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' + files::processName() + '\n' +
                      QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
                      QSysInfo::bootUniqueId() + '\n';
    const ProjectMark m = markOf(road);
    if (!m.file.isEmpty()) text += kFileLine + m.file + '\n';
    if (!m.path.isEmpty() && !m.path.contains('\n')) text += kPathLine + m.path + '\n';
    if (!m.fileSystem.isEmpty()) text += kDiskLine + m.fileSystem + '\n';
    if (const QByteArray space = files::processSpace(); !space.isEmpty()) text += kSpaceLine + space + '\n';
    QRandomGenerator* random = QRandomGenerator::system();
    text += kInstanceLine + QByteArray::number(random->generate64(), 16) + QByteArray::number(random->generate64(), 16) +
            '\n';
    return text;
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
// (an empty or garbled file, or one still being written). Its whole lines
// only count, as in markIn.
struct Holder {
    qint64 pid = 0;
    QByteArray app, hostId, bootId, space;
    QString host;
    bool named = false;

    bool ofThisHost() const { return host.isEmpty() || host == QSysInfo::machineHostName(); }
    // Of this process-number space; a lock of an older version records none
    // and is taken as of this space, as that version took it.
    bool ofThisSpace() const { return space.isEmpty() || space == files::processSpace(); }
};

Holder holderIn(const QByteArray& text) {
    Holder h;
    QList<QByteArray> lines = text.left(text.lastIndexOf('\n') + 1).split('\n');
    if (!lines.isEmpty()) lines.removeLast();   // after the last line end
    for (const QByteArray& line : lines)
        if (line.startsWith(kSpaceLine)) h.space = line.mid(qsizetype(sizeof kSpaceLine) - 1);
    lines.resize(5);
    bool number = false;
    h.pid = lines[0].toLongLong(&number);
    h.named = number && h.pid > 0;
    h.app = lines[1];
    h.host = QString::fromUtf8(lines[2]);
    h.hostId = lines[3];
    h.bootId = lines[4];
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
    // The system's error number of a read of the lock that failed, though
    // the lock is there (no permission to read it); 0 when it was read, or
    // is gone.
    int unreadable = 0;
    Holder holder;
    ProjectMark held, here;   // the project the lock was taken for, and this one

    // The folder the lock was taken for.
    QString heldFolder() const { return QFileInfo(QString::fromUtf8(held.path)).absolutePath(); }
};

// Reads the lock once, past what a user-space or network file system keeps
// (files::readAfresh): the process it names and the project it was taken
// for come from the one text.
void readLock(LockSeen& s) {
    errno = 0;
    const std::optional<QByteArray> text = files::readAfresh(s.lockFile, kLockBytes);
    const int error = text ? 0 : errno ? errno : EIO;
    s.unreadable = error == ENOENT || error == ENOTDIR ? 0 : error;
    s.holder = holderIn(text.value_or(QByteArray()));
    s.held = markIn(text.value_or(QByteArray()));
}

// The lock read again until it names a process, cannot be read, is gone or
// `waitMs` have passed: another instance that has just made the lock names
// itself a moment later.
void readCompleted(LockSeen& s, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    readLock(s);
    while (!s.holder.named && !s.unreadable && waited.elapsed() < waitMs && QFileInfo::exists(s.lockFile)) {
        QThread::msleep(5);
        readLock(s);
    }
}

bool cannotBeRead(const LockSeen& s) { return s.unreadable != 0; }
bool namesNoProcess(const LockSeen& s) { return !s.holder.named; }
bool ofAnotherHost(const LockSeen& s) { return !s.holder.ofThisHost(); }
bool namesThisProcess(const LockSeen& s) {
    return s.holder.ofThisSpace() && s.holder.pid == QCoreApplication::applicationPid();
}

// Its process is gone: it names one (a lock that names none is a case of its
// own, read again a moment first), and no process of this space runs as that
// program under its number, or this machine was started again since it was
// taken.
bool namesAProcessGone(const LockSeen& s) {
    const Holder& h = s.holder;
    if (!h.named) return false;
    if (!h.hostId.isEmpty() && h.hostId == QSysInfo::machineUniqueId() && !h.bootId.isEmpty() &&
        h.bootId != QSysInfo::bootUniqueId())
        return true;
    return h.ofThisSpace() && !files::processRuns(h.pid, h.app);
}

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

// A lock of another process-number space taken for this very file, on disks
// whose numbers tell files apart: the native locks of its holder reach the
// lock here, so they tell whether it holds it still.
bool ofAnotherSpaceWhoseNativeLocksMeet(const LockSeen& s) {
    return !s.holder.ofThisSpace() && numbersTell(s) && !s.held.file.isEmpty() && s.held.file == s.here.file;
}

bool ofAnotherSpace(const LockSeen& s) { return !s.holder.ofThisSpace(); }

// The folder the lock names has surely left the path it names, and the lock
// records a file that is not this one (takenForThisProject asked that), on a
// file system whose numbers tell files apart, as this folder's does.
bool forAFolderGone(const LockSeen& s) {
    return !s.held.path.isEmpty() && !s.held.file.isEmpty() && numbersTell(s) && files::surelyMissing(s.heldFolder());
}

bool always(const LockSeen&) { return true; }

bool notAPlainFile(const LockSeen& s) { return !s.notAFile.isEmpty(); }

// What the open does with a lock: refuses naming its instance
// (InUseMessage), refuses naming the lock file as one that cannot be checked
// from here (LockedMessage), refuses naming it as one that cannot be read
// (UnreadableLockMessage), or takes it over, removing it while no process
// holds its native locks (held, it is refused naming its instance).
enum class Verdict { Refuse, RefuseUnchecked, RefuseUnreadable, TakeOver };
// When a case is asked: before the lock is tried (what would keep the try
// waiting, or read as no lock), or once the lock could not be made because
// a lock file is under its name, as read then.
enum class Asked { BeforeTrying, Held };

struct LockCase {
    Asked asked;
    const char* found;   // what is found under the lock's name
    bool (*holds)(const LockSeen&);
    Verdict verdict;
    const char* why;
};

// The cases of a lock, in the order they are asked; the first that holds
// decides. Each names its tests, which fail without it (fixture ClosesProject,
// in core/tests/project_lock_test.cpp unless another file is named).
const LockCase kLockCases[] = {
    // ALockNameHoldingNoPlainFileIsRefusedNamingIt
    {Asked::BeforeTrying, "anything but a plain file: a folder, a symbolic link (dangling or not), a named pipe, "
                          "a socket, a device", notAPlainFile, Verdict::Refuse,
     "never a lock of this program: a folder or a dangling link would pass for a lock that cannot be read, a link "
     "would be read through, a pipe would keep the open waiting; NotALockMessage"},
    // ALockFileThatCannotBeReadIsRefusedNamingIt
    {Asked::Held, "a lock file that cannot be read (no permission to read it, a read error)", cannotBeRead,
     Verdict::RefuseUnreadable,
     "whether an instance holds it cannot be told, and it is never taken over on a guess; UnreadableLockMessage "
     "names it, why it cannot be read and what to do, and names no process"},
    // ALockNamingNoLiveProcessIsTakenOverAndOneOfAnotherHostIsNamed,
    // OfTwoInstancesOpeningAtOnceOverAStaleLockOneOpensAndTheOtherNamesIt,
    // AProjectOnANetworkShareOpensAfterItsStaleLockWasTakenOverByTheDisksPath
    {Asked::Held, "a lock that names no process: empty or garbled (read again a moment first), or one a network "
                  "share still shows though its server removed it", namesNoProcess,
     Verdict::TakeOver, "a crash or a full disk while a lock was written leaves one; one being written names its "
                        "process a moment later"},
    // ALockNamingNoLiveProcessIsTakenOverAndOneOfAnotherHostIsNamed
    {Asked::Held, "a lock of another host", ofAnotherHost, Verdict::RefuseUnchecked,
     "whether its process lives cannot be asked from here; LockedMessage names the lock file and how to clear it"},
    // ALockOfAnotherProcessSpaceIsJudgedByItsNativeLocksOrRefused
    {Asked::Held, "a lock of another process-number space taken for this very file, on disks whose numbers tell "
                  "files apart", ofAnotherSpaceWhoseNativeLocksMeet, Verdict::TakeOver,
     "its holder's native locks reach this lock: it is removed only while none holds them, otherwise refused "
     "naming its holder"},
    // ALockOfAnotherProcessSpaceIsJudgedByItsNativeLocksOrRefused
    {Asked::Held, "any other lock of another process-number space (a sandboxed or contained instance)", ofAnotherSpace,
     Verdict::RefuseUnchecked,
     "its number may be any process's here, and its native locks may not reach this lock (through a user-space "
     "mount, another path): whether it lives cannot be asked; LockedMessage names the lock file and how to clear it"},
    // ALockNamingNoLiveProcessIsTakenOverAndOneOfAnotherHostIsNamed,
    // ALockFileThatCannotBeReadIsRefusedNamingIt,
    // ALockThroughAUserSpaceMountIsKeptWhereItsNumbersCannotTell,
    // AFolderCopiedBackWithItsLockBeneathAUserSpaceMountIsRefused,
    // ClosingAProjectThatLeftItsPathLeavesTheFilesNowThereAlone,
    // AProjectThroughAUserSpaceMountThatLeftItsPathIsWrittenNoMore,
    // AProjectOnANetworkShareThatLeftItsPathIsWrittenNoMore,
    // AProjectOnANetworkShareOpensAfterItsStaleLockWasTakenOverByTheDisksPath,
    // ASecondInstanceIsRefusedAtTheOpenNamingTheFirst (mdlroad_open_test.cpp)
    {Asked::Held, "a lock of this host and space that names a process gone (or of an earlier start of this "
                  "machine)",
     namesAProcessGone, Verdict::TakeOver, "a crash or a killed instance leaves one; removed only while no process "
                                           "holds its native locks"},
    // ALockNamingThisVeryProcessIsACopysLock
    {Asked::Held, "a lock naming this very process", namesThisProcess, Verdict::TakeOver,
     "an instance is never the other instance: it holds no lock while it opens a project (one open is closed "
     "first), so the lock came along with a copy"},
    // ALockTakenForThisVeryFileIsRefusedThoughItsNativeLocksNoLongerReachIt
    {Asked::Held, "a lock taken for this project: its file or its path, or recording neither", takenForThisProject,
     Verdict::Refuse,
     "another instance has this project open; asked before the copies' cases, as a lock taken for this very file "
     "at another path is its instance's whatever is at that path now (its folder renamed under it, the lock "
     "rewritten by a sync tool so that its native locks no longer reach it); InUseMessage"},
    // ACopyOfAProjectSinceClosedElsewhereOpens
    {Asked::Held, "a lock taken for a folder that is surely another (a file made here does not appear there), "
                  "both folders on file systems whose numbers tell files apart",
     forAnotherFolderOnDisksWhoseNumbersTell, Verdict::TakeOver,
     "a copy of the folder made, lock and all, while the project was open: were the project this one, moved "
     "away, the lock would name this very file"},
    // ACopyWhoseOriginalLeftOpensHereAndInAnotherInstance
    {Asked::Held, "a lock taken for a folder gone from the path it names, recording a file that is not this one, "
                  "both folders on file systems whose numbers tell files apart", forAFolderGone, Verdict::TakeOver,
     "a copy whose original was renamed, deleted or moved to another disk: the original took its own lock along"},
    // ALiveLockNamingThisFolderByAnotherPathIsRefused,
    // ALockThroughAUserSpaceMountIsKeptWhereItsNumbersCannotTell
    {Asked::Held, "any other lock of a live process of this host", always, Verdict::Refuse,
     "it may be this very project: one folder reached by two paths (a share mounted twice shows another file and "
     "path), a folder renamed under its instance (it holds the very file the lock names), a folder that cannot be "
     "looked in, a user-space or network file system whose numbers do not tell files apart, where another folder "
     "holding the same lock may be a copy put back at the lock's path (a backup, a sync tool); InUseMessage"},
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
    const QByteArray text = lockText(seen.road);

    auto l = std::make_unique<files::LockFile>();
    const auto verdict = [&] { return caseOf(seen, Asked::Held)->verdict; };
    for (int attempt = 0;; ++attempt) {
        const files::LockFile::Made made = l->make(seen.lockFile, text);
        if (made == files::LockFile::Made::Made) break;
        if (made == files::LockFile::Made::Failed) refuseUnwritable(folder);
        readLock(seen);
        Verdict v = verdict();
        if (v == Verdict::TakeOver) {
            // Removed while, read again under its native locks, it is still
            // one to take over; gone meanwhile (its instance closed the
            // project): taken now.
            const auto still = [&] {
                readCompleted(seen, kWritingMs);
                return verdict() == Verdict::TakeOver;
            };
            if (attempt < 2 && (files::removeLockFileIf(seen.lockFile, still) || !QFileInfo::exists(seen.lockFile)))
                continue;
            // Held: another instance took it first and may be writing it still.
            readCompleted(seen, kCompleteMs);
            if (!seen.holder.named && attempt < 2) continue;   // gone meanwhile: tried again
            // Judged as it is now; one still to take over is held by the
            // instance that took it first.
            v = verdict();
            if (v == Verdict::TakeOver) v = Verdict::Refuse;
        }
        const Holder& h = seen.holder;
        if (v == Verdict::RefuseUnreadable)
            throw vb::Error(db::err::CannotOpen, UnreadableLockMessage(folder, seen.unreadable));
        if (v == Verdict::RefuseUnchecked || !h.ofThisHost())
            throw vb::Error(db::err::CannotOpen, LockedMessage(folder, h.host, h.pid, !h.ofThisSpace()));
        throw vb::Error(db::err::CannotOpen, InUseMessage(folder, h.host, h.pid, !h.ofThisSpace()));
    }
    lock_ = std::move(l);
    folder_ = std::make_unique<files::HeldFolder>(folder);
    path_ = seen.lockFile;
    text_ = text;
    identity_ = files::fileIdentity(seen.lockFile);
    numbersTell_ = files::numbersTellFilesOn(files::fileSystemOf(folder));
}

// The lock file is removed only where it is surely this instance's: after a
// rename the old path may lead to another instance's lock in another folder
// now there, so the file at the path goes only while it is this very file,
// and otherwise this instance's file is removed from the folder held,
// wherever that is now. Where numbers do not tell files apart (a user-space
// or network file system numbers files by their names), only a lock at the
// path that holds this instance's very text, read afresh, is removed. A lock
// file deleted by hand while the project was open may since be another
// instance's: that one is left alone. The file is let go in any case.
ProjectLock::~ProjectLock() {
    const QByteArray name = QFile::encodeName(path_);
    if (!numbersTell_) {
        if (files::readAfresh(path_, kLockBytes) == text_) ::unlink(name.constData());
    } else if (files::fileIdentity(path_) == identity_) {
        ::unlink(name.constData());
    } else if (folder_->fileIdentity(kProjectLockFile) == identity_) {
        folder_->remove(kProjectLockFile);
    }
}

OpenFile::OpenFile(const QString& road, const QString& folder, const ProjectLock& lock)
    : held_(road), lock_(lock), road_(road), folder_(folder), lockFile_(lock.path()), lockText_(lock.text()),
      numbersTell_(lock.numbersTell()) {}

// The engine writes into the file it opened wherever that went: after the
// folder was deleted or moved to another disk (which copies the files and
// deletes the originals) every change would go into a deleted file and be
// lost without a word, and after a rename into a folder the program no
// longer shows.
void OpenFile::guardWrite() const {
    const files::HeldFile::Place where = place();
    QString told;
    switch (where) {
    case files::HeldFile::Place::AtPath: return;
    case files::HeldFile::Place::Elsewhere: told = MovedMessage(folder_); break;
    case files::HeldFile::Place::Gone: told = GoneMessage(folder_); break;
    case files::HeldFile::Place::Untold: told = MovedOrGoneMessage(folder_); break;
    case files::HeldFile::Place::ConnectionLost: told = ConnectionLostMessage(folder_); break;
    }
    throw vb::Error(LeftPlaceNumber(where), told);
}

// Where numbers do not tell files apart, a user-space or network file system
// may answer for the held file and the path from what it keeps of names and
// attributes (sshfs, for 20 s). A share whose connection was lost since the
// open no longer knows the files open here, though nothing may have moved:
// the lock's own handle tells, without a round trip to the server. The
// folder at the project's path is then asked itself whether it is the one
// opened, by reading this instance's own lock there afresh, which goes to
// the file server. Another lock there is another folder's. No lock there,
// and the folder was moved, renamed or deleted, or another put in its place:
// which of these cannot be told without making a file in whatever folder is
// at the path, which may be another project's, so nothing is made there and
// the refusal says what holds for each.
files::HeldFile::Place OpenFile::place() const {
    const files::HeldFile::Place seen = held_.placeFrom(road_);
    if (numbersTell_) return seen;
    if (lock_.handleLost()) return files::HeldFile::Place::ConnectionLost;
    if (seen != files::HeldFile::Place::AtPath) return seen;
    const std::optional<QByteArray> lock = files::readAfresh(lockFile_, kLockBytes);
    if (lock == lockText_) return seen;
    return lock ? files::HeldFile::Place::Elsewhere : files::HeldFile::Place::Untold;
}

namespace {

// Who holds a lock, as the refusals name it: " (on HOST, process N)".
QString holderText(const QString& host, qint64 pid, bool ofAnotherSpace) {
    const QString process = pid <= 0         ? QString()
                            : ofAnotherSpace ? QStringLiteral("process %1 of a sandbox or container of its own").arg(pid)
                                             : QStringLiteral("process %1").arg(pid);
    if (!host.isEmpty() && !process.isEmpty()) return QStringLiteral(" (on %1, %2)").arg(host, process);
    if (!host.isEmpty()) return QStringLiteral(" (on %1)").arg(host);
    if (!process.isEmpty()) return QStringLiteral(" (%1)").arg(process);
    return {};
}

} // namespace

QString InUseMessage(const QString& folder, const QString& host, qint64 pid, bool ofAnotherSpace) {
    return QStringLiteral("The project '%1' is open in another instance of the program%2. One instance at a time may "
                          "open a project: close it there, then open it here. If that instance no longer has the "
                          "project open, end that instance, or delete the lock file '%3', then open the project here.")
        .arg(QDir::toNativeSeparators(folder), holderText(host, pid, ofAnotherSpace),
             QDir::toNativeSeparators(folder + kProjectLockFile));
}

QString UnreadableLockMessage(const QString& folder, int error) {
    const bool permission = error == EACCES || error == EPERM;
    const QString why = permission ? QStringLiteral("you have no permission to read it")
                                   : QStringLiteral("the system reports: %1").arg(qt_error_string(error));
    const QString todo = permission ? QStringLiteral("Ask whoever manages the folder for permission to read the lock "
                                                     "file")
                                    : QStringLiteral("Check the disk holding the folder");
    return QStringLiteral("The project '%1' was not opened: its lock file '%2' cannot be read (%3), so it cannot be "
                          "told whether another instance of the program has the project open. Nothing in the project "
                          "was changed. %4; or, if no instance of the program has the project open, delete the lock "
                          "file. Then open the project again.")
        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(folder + kProjectLockFile), why, todo);
}

QString LockedMessage(const QString& folder, const QString& host, qint64 pid, bool ofAnotherSpace) {
    return QStringLiteral("The project '%1' is locked by another instance of the program%2, which cannot be checked "
                          "from here. One instance at a time may open a project: close it there, then open it here. "
                          "If no instance has it open any more, delete the lock file '%3' and open the project again.")
        .arg(QDir::toNativeSeparators(folder), holderText(host, pid, ofAnotherSpace),
             QDir::toNativeSeparators(folder + kProjectLockFile));
}

int LeftPlaceNumber(files::HeldFile::Place how) {
    switch (how) {
    case files::HeldFile::Place::Gone: return vb::err::FileNotFound;
    case files::HeldFile::Place::ConnectionLost: return vb::err::PathFileAccess;
    default: return vb::err::PathNotFound;
    }
}

QString LeftPlaceMessage(const QString& folder, files::HeldFile::Place how, const QString& notDone,
                         const QString& again) {
    const QString at = QDir::toNativeSeparators(folder);
    if (how == files::HeldFile::Place::ConnectionLost) {
        const QString todo = again.isEmpty() ? QStringLiteral("The project is closed; open it again.")
                                             : QStringLiteral("Close the project and open it again, then %1.").arg(again);
        return QStringLiteral("The connection to the network share holding the project folder '%1' was lost while the "
                              "project was open here, so %2. %3")
            .arg(at, notDone, todo);
    }
    // What happened, and what the folder did if it is to be opened at its new place.
    QString happened, ifItWas;
    switch (how) {
    case files::HeldFile::Place::Gone:
        happened = QStringLiteral("was deleted, or moved to another disk,");
        ifItWas = QStringLiteral("was moved");
        break;
    case files::HeldFile::Place::Untold:
        happened = QStringLiteral("was moved, renamed or deleted");
        ifItWas = QStringLiteral("was moved or renamed");
        break;
    default: happened = QStringLiteral("was moved or renamed"); break;
    }
    QString todo;
    if (again.isEmpty())
        todo = ifItWas.isEmpty()
                   ? QStringLiteral("The project is closed; open it at its new place.")
                   : QStringLiteral("The project is closed; if the folder %1, open it at its new place.").arg(ifItWas);
    else
        todo = ifItWas.isEmpty()
                   ? QStringLiteral("Close the project and open it at its new place, then %1.").arg(again)
                   : QStringLiteral("If the folder %1, close the project and open it at its new place, then %2.")
                         .arg(ifItWas, again);
    return QStringLiteral("The project folder '%1' %2 while the project was open here, so %3. %4")
        .arg(at, happened, notDone, todo);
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

QString MovedOrGoneMessage(const QString& folder) {
    return QStringLiteral("The project folder '%1' was moved, renamed or deleted while the project was open here: its "
                          "database file is no longer at that path, so this change was not stored. If the folder was "
                          "moved or renamed, close the project and open it at its new place, then make the change "
                          "again.")
        .arg(QDir::toNativeSeparators(folder));
}

QString ConnectionLostMessage(const QString& folder) {
    return QStringLiteral("The connection to the network share holding the project folder '%1' was lost while the "
                          "project was open here, so this change was not stored. Close the project and open it again, "
                          "then make the change again.")
        .arg(QDir::toNativeSeparators(folder));
}

QString ShareBehindMessage(const QString& folder) {
    return QStringLiteral("The project '%1' was not opened: the network share holding it still shows files that its "
                          "server removed a moment ago (the database's log files, removed when the project was last "
                          "closed), so the database engine could not open them. Nothing in the project was changed. "
                          "Wait a few seconds, then open the project again.")
        .arg(QDir::toNativeSeparators(folder));
}

QString GoneMessage(const QString& folder) {
    return QStringLiteral("The project folder '%1' was deleted, or moved to another disk, while the project was open "
                          "here: its database file is no longer there, so this change was not stored. If the folder "
                          "was moved, close the project and open it at its new place, then make the change again.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace MdlRoad
