#pragma once
// Which file is where: the questions a program asks the file system about the
// files it keeps open (which file a path leads to, how many names it has,
// whether two paths lead to one folder, what kind of disk holds it), and
// files and folders held by their place while they are renamed or moved.
#include <QByteArray>
#include <QString>

#include <functional>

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
// Removes a lock file that QLockFile made once `stale`, asked while this
// process holds the file's native locks (those QLockFile takes), agrees, and
// only while the path still leads to the file locked: as
// QLockFile::removeStaleLockFile, but a lock that another process removed and
// took again meanwhile stays. False when it was not removed.
bool removeLockFileIf(const QString& path, const std::function<bool()>& stale);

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
    // | cannot be looked at (a user-  | nothing               | Gone      |
    // |   space disk that lost it),   |                       |           |
    // |   or was never held           | a file                | Elsewhere |
    //
    // The numbers seen at `path` must also be those the file had when it was
    // taken: a user-space file system may look the held file up again by the
    // path it was opened by, and then shows whatever file is there now.
    enum class Place { AtPath, Elsewhere, Gone };
    Place placeFrom(const QString& path) const;

private:
    QByteArray taken_;   // which file it was when taken (as fileIdentity); empty when not held
};

} // namespace files
