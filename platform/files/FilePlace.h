#pragma once
// Which file is where: the questions a program asks the file system about the
// files it keeps open (which file a path leads to, how many names it has,
// whether two paths lead to one folder, what kind of disk holds it), and
// files and folders held by their place while they are renamed or moved.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace files {

// Which file a path leads to: its disk and its number there ("2049:1835012"),
// the same for every path to the file (a link, another spelling) and for no
// other file on the machine while it exists; empty when it cannot be read.
// The numbers tell files apart only on a disk whose file system keeps them
// (numbersTellFilesOn).
QByteArray fileIdentity(const QString& path);
// How many names (hard links) the file at a path has; 0 when it cannot be read.
int nameCount(const QString& path);
// Whether two folder paths surely lead to two folders: a file made in `here`
// does not appear in `there`. Two paths to one folder (a link, a share
// mounted twice) may show two disks, so this is asked of the folders
// themselves. False when `there` is missing or cannot be looked in, or no
// file can be made in `here`; the file made is removed again.
bool surelyAnotherFolder(const QString& here, const QString& there);
// Whether nothing is at a path, surely: looking it up says no such file or
// folder (a path that cannot be looked in may still lead to one).
bool surelyMissing(const QString& path);
// What is at a path when it is no plain file: "a folder", "a symbolic link",
// "a named pipe", "a device", "a socket"; empty for a plain file or nothing.
// A link is named as a link, not by what it leads to.
QString notAPlainFile(const QString& path);
// Removes a lock file (a LockFile, or one a QLockFile made) once `stale`,
// asked while this process holds the file's native locks, agrees, and only
// while the path still leads to the file locked: a lock that another process
// removed and took again meanwhile stays, and so does one whose holder still
// holds its native locks. False when it was not removed.
bool removeLockFileIf(const QString& path, const std::function<bool()>& stale);

// A lock file made by this process: made only where nothing is under its
// name, written whole, and held with its native locks (flock, for this
// machine; an open-file-description record lock, for a network disk, which
// another handle of the file closed in this process does not let go) until
// the object goes. Letting it go closes the file and removes nothing: the
// owner removes it where it is sure it is its own.
class LockFile {
public:
    // What make() found.
    enum class Made { Made, Exists, Failed };
    // Makes `path` with `bytes` when nothing is under that name; `error` gets
    // the system's error number of a failure (EEXIST for Exists). A file that
    // could not be written whole is removed again (Failed).
    Made make(const QString& path, const QByteArray& bytes, int* error = nullptr);
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    bool held() const { return fd_ >= 0; }
    // Whether the file server no longer knows the handle the lock is held
    // by: the connection to a network share ended since the lock was made
    // (and was made again since, or not), so every file this process had
    // open there is open no more, wherever it is. Asked of the handle itself
    // as closing a copy of it asks (a flush), which a user-space file system
    // answers from what it keeps of a live handle, without a round trip to
    // its server; sshfs answers a handle of an earlier connection with an
    // input/output error, and a mount whose program ended says it is not
    // connected. Always false on a local disk.
    bool handleLost() const;

private:
    int fd_ = -1;
};

// What a file holds, read by its path past what a user-space or network file
// system keeps of names and attributes (an open goes to the file server, and
// so does a read where the file system keeps no page of it across opens, as
// sshfs and bindfs keep none); at most `limit` + 1 bytes, in one read. Nothing
// when it cannot be opened or read (errno tells why).
std::optional<QByteArray> readAfresh(const QString& path, qint64 limit);
// Whether a user-space or network file system still shows a file at `path`
// that its file server no longer has: looking the name up answers from what
// the mount keeps of names (for a while after the file was removed beneath
// it), opening it asks the server, which says there is no such file. Nothing
// is made or changed.
bool shownButRemoved(const QString& path);

// The process-number space of this process ("pid:[4026531836]"): processes of
// two spaces (sandboxed programs, containers) may carry the same number, and
// neither can ask whether the other lives. Empty when it cannot be read.
QByteArray processSpace();
// Whether a process of this space with that number runs as the program
// named `app` (the name of its executable; empty: any). A number now carried
// by another program is a process that ended.
bool processRuns(qint64 pid, const QByteArray& app);
// The name of this process's executable, as processRuns asks it.
QByteArray processName();

// The kind of file system that holds a path, as the system numbers the kinds
// ("ef53" for ext4, "65735546" for a user-space file system); empty when it
// cannot be read.
QByteArray fileSystemOf(const QString& path);
// Whether the disk and file numbers of a file system of that kind tell one
// file from another, another name of it (a link, a bind mount) showing the
// same numbers: true only for the file systems of local disks that keep
// their numbers (ext2 to ext4, xfs, btrfs, tmpfs and the like). A user-space
// file system (FUSE: sshfs, a share opened from the desktop, a sync client,
// some USB-disk drivers) and a network file system number files as they
// please, a folder mounted twice shows each mount with numbers of its own,
// and a kind not known here may do either: false for those, and for "".
bool numbersTellFilesOn(const QByteArray& fileSystem);

// A file or folder held by its place alone, wherever it is renamed or moved
// on its disk while it is held; nothing is held when it cannot be opened.
// Letting it go ends none of the locks another handle of this process holds
// on it.
class HeldPlace {
public:
    HeldPlace(const HeldPlace&) = delete;
    HeldPlace& operator=(const HeldPlace&) = delete;

protected:
    HeldPlace(const QString& path, bool folder);
    ~HeldPlace();
    int fd_ = -1;
};

// A folder held open: its files are reached through the folder itself.
class HeldFolder : private HeldPlace {
public:
    explicit HeldFolder(const QString& path) : HeldPlace(path, true) {}

    // Which file a name in the folder leads to now (as fileIdentity); empty when none.
    QByteArray fileIdentity(const QString& name) const;
    // Removes the file of that name from the folder; false when it could not.
    bool remove(const QString& name) const;
};

// A file held: which file it is and whether it still has a name, after it
// is deleted too.
class HeldFile : private HeldPlace {
public:
    explicit HeldFile(const QString& path);

    // Where the file held is, seen from `path`:
    //
    // | the held file, looked at      | at `path`             | place     |
    // |-------------------------------|-----------------------|-----------|
    // | has a name, same numbers as   | the held file         | AtPath    |
    // |   when it was taken           |                       |           |
    // | has a name                    | another file, nothing | Elsewhere |
    // | has no name (deleted, or      | nothing               | Gone      |
    // |   moved to another disk)      |                       |           |
    // | has no name                   | another file          | Elsewhere |
    // | cannot be looked at (a user-  | nothing               | Untold    |
    // |   space disk that lost it),   |                       |           |
    // |   or was never held           | a file                | Elsewhere |
    //
    // The numbers seen at `path` must also be those the file had when it was
    // taken: a user-space file system may look the held file up again by the
    // path it was opened by, and then shows whatever file is there now. Such
    // a disk loses a file held once its path leads nowhere, whether it was
    // moved, renamed or deleted: which of them is not told (Untold).
    //
    // ConnectionLost is never answered here: it is the place of a file
    // reached through a network share whose connection was lost while the
    // file was open, which only a handle opened on the file server can tell
    // (LockFile::handleLost).
    enum class Place { AtPath, Elsewhere, Gone, Untold, ConnectionLost };
    Place placeFrom(const QString& path) const;

private:
    QByteArray taken_;   // which file it was when taken (as fileIdentity); empty when not held
};

} // namespace files
