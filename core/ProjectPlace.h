#pragma once
// The open project's hold on its place: the lock that keeps other instances
// of the program out of its folder, and the place of its database file,
// which every write asks about first. The rules are written once, as code:
//
// - The lock: `Road.mdb-lock` beside Road.mdb, made only where nothing is
//   under that name (files::LockFile), in the lines a QLockFile writes
//   (process, program, host, machine and boot), followed by the project it
//   was taken for (which file Road.mdb is, its path, and the kind of file
//   system holding it), the process-number space of the instance and a
//   number of its own. Nothing under that name, and the lock is taken.
//   Anything else is judged by the table of cases
//   `kLockCases` in ProjectPlace.cpp: what is found under the lock's name,
//   what the open does, why, and the test that shows it; the first case
//   that holds decides. A lock is removed only while no live process holds
//   it and its path still leads to the file judged, so of two instances
//   opening at once over a stale lock one opens and the other is refused
//   naming it. The lock is held with its folder: the close takes it out of
//   the folder wherever that was renamed or moved meanwhile, and leaves any
//   other file now at the old path alone.
// - The place: a write goes on, and a file of the project's folder is read,
//   only while the file at the project's path is the file open here, with a
//   name; the table of places is files::HeldFile::placeFrom, and
//   OpenFile::guardWrite and LeftPlaceMessage name the refusal.
//   Where numbers do not tell files apart (a user-space or network file
//   system), the folder at the path must also hold this instance's own lock,
//   read afresh from the file server (OpenFile::place).
//
// The file system's questions beneath them are platform/files/FilePlace.h.
#include "platform/files/FilePlace.h"

#include <QString>

#include <memory>

namespace MdlRoad {

// The refusal of a project another instance of the program has open; the
// host and the process are named where known (empty or 0 when not), the
// process as one of a sandbox or container of its own where it is of
// another process-number space (its number names another process here, or
// none: a sandboxed instance is most often process 1 there), and what frees
// the project if that instance no longer has it open (ending that instance,
// or deleting the lock file).
QString InUseMessage(const QString& folder, const QString& host, qint64 pid, bool ofAnotherSpace = false);
// The refusal of a project whose lock cannot be judged from here (it names
// another host, or a process of another process-number space: a sandboxed
// or contained instance): it names the lock file and how to clear it.
QString LockedMessage(const QString& folder, const QString& host, qint64 pid, bool ofAnotherSpace = false);
// The refusal of a project whose lock file cannot be read (`error`: the
// system's error number of the read; EACCES or EPERM, no permission to read
// it): whether another instance has the project open cannot be told, so it
// names the lock file, why it cannot be read and what to do.
QString UnreadableLockMessage(const QString& folder, int error);
// The refusal of a project whose lock's name holds something that is no
// lock file of the program (`what`: "a folder", "a named pipe" ...).
QString NotALockMessage(const QString& folder, const QString& what);
// The refusal of a write to the open project after its folder was moved or
// renamed while it was open here.
QString MovedMessage(const QString& folder);
// The refusal of a write to the open project after its folder was deleted or
// moved to another disk while it was open here: its file is no longer there.
QString GoneMessage(const QString& folder);
// The refusal of a write to the open project once its database file is no
// longer at the project's path, where whether its folder was moved, renamed
// or deleted cannot be told without making a file in whatever folder is at
// that path now (a network or user-space file system): words that hold for
// each.
QString MovedOrGoneMessage(const QString& folder);
// The refusal of a write to the open project after the connection to the
// network share holding it was lost while it was open: the share's server
// no longer knows the files opened here, so nothing more is written through
// them, though nothing may have moved.
QString ConnectionLostMessage(const QString& folder);
// The refusal of the open of a project on a network share that still shows
// files its server removed a moment ago (the database's log files, removed
// by the last close through another path): the database engine cannot open
// what the share shows. Nothing was changed; a few seconds later the share
// shows the folder as it is.
QString ShareBehindMessage(const QString& folder);
// Why a file of the folder of a project that left its place while open here
// could not be read or written (`how`, as OpenFile::place tells it:
// Elsewhere for a folder moved or renamed, Gone for one deleted or moved to
// another disk, Untold where which of them cannot be told, ConnectionLost
// for a share whose connection was lost): the folder, what happened, what
// was not done (`notDone`: "the run's log 'Grr.grr' could not be written
// there", "the rates ('Rate.qz1') were not read from there") and what to do
// (`again`: "start the run again"; empty at the close, which goes on).
QString LeftPlaceMessage(const QString& folder, files::HeldFile::Place how, const QString& notDone,
                         const QString& again);
// The error number of the refusal of a read or a write for `how` (not AtPath): 53 for
// Gone, 75 for ConnectionLost, 76 for the others.
int LeftPlaceNumber(files::HeldFile::Place how);

// The lock of the project open here, from the open to the close.
class ProjectLock {
public:
    // Takes the lock of the project in `folder` (ending with a separator),
    // or raises the refusal its case gives: 3051 with NotALockMessage,
    // UnreadableLockMessage, LockedMessage or InUseMessage; 3027 with
    // ReadOnlyMessage or 3035 with DiskFullMessage when no lock can be made
    // there.
    explicit ProjectLock(const QString& folder);
    // Lets go of the lock, and removes it where it is surely this one.
    ~ProjectLock();
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    const QString& path() const { return path_; }
    // What this instance wrote into the lock: no other lock holds it.
    const QByteArray& text() const { return text_; }
    // The folder's file system tells files apart by their numbers.
    bool numbersTell() const { return numbersTell_; }
    // The connection to the network share holding the lock was lost since
    // it was taken: its handle is not known there any more
    // (files::LockFile::handleLost).
    bool handleLost() const { return lock_ && lock_->handleLost(); }

private:
    std::unique_ptr<files::LockFile> lock_;
    std::unique_ptr<files::HeldFolder> folder_;
    QString path_;
    QByteArray text_;
    QByteArray identity_;   // which file the lock file is (files::fileIdentity)
    bool numbersTell_ = false;
};

// The project's database file as the engine opened it, held by its place.
class OpenFile {
public:
    OpenFile(const QString& road, const QString& folder, const ProjectLock& lock);
    // Raises the refusal of a write once the file at the project's path is
    // not the file open here, or that cannot be told: 76 with MovedMessage
    // (renamed or moved on its disk, another file at the path), 53 with
    // GoneMessage (deleted, or moved to another disk, and nothing there), 76
    // with MovedOrGoneMessage (one of those, which cannot be told), 75 with
    // ConnectionLostMessage. Nothing of the write is stored then.
    void guardWrite() const;
    // Where the file open here is, seen from the project's path: AtPath,
    // Elsewhere, Gone or Untold as files::HeldFile::placeFrom tells them;
    // where numbers do not tell files apart, ConnectionLost once the
    // network share's connection was lost since the open, Elsewhere where
    // another lock stands at the path, and Untold where no lock does.
    files::HeldFile::Place place() const;
    // The file at the project's path is the file open here.
    bool atItsPath() const { return place() == files::HeldFile::Place::AtPath; }
    const QString& folder() const { return folder_; }
    // The folder's file system tells files apart by their numbers: where it
    // does not, the engine's log files at the path are never removed at the
    // close (they may be another project's, put there unseen).
    bool numbersTell() const { return numbersTell_; }

private:
    files::HeldFile held_;
    const ProjectLock& lock_;   // taken before the file was opened, let go after it was closed
    QString road_, folder_, lockFile_;
    QByteArray lockText_;
    bool numbersTell_ = false;
};

} // namespace MdlRoad
