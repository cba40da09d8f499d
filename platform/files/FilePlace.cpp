// Which file is where: file identities, names, folders and file systems,
// and files and folders held by their place.
#include "platform/files/FilePlace.h"

#include "platform/files/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace files {

namespace {

// What the disk says of a file now: its disk, number and names. A user-space
// or network file system keeps what it last said for a while (a second, by
// default) and is asked afresh; a local disk always answers afresh. The
// folders on the way may still be those it kept: a folder renamed beneath
// such a mount a moment ago may still lead to its files' old names, which
// then answer for whatever file is there now, or for none.
struct Seen {
    dev_t dev = 0;
    ino_t ino = 0;
    nlink_t names = 0;
};

std::optional<Seen> seenAt(int dirfd, const char* path, int flags) {
    struct statx st {};
    if (::statx(dirfd, path, flags | AT_STATX_FORCE_SYNC, STATX_INO | STATX_NLINK, &st) != 0) return std::nullopt;
    return Seen{makedev(st.stx_dev_major, st.stx_dev_minor), ino_t(st.stx_ino), nlink_t(st.stx_nlink)};
}

std::optional<Seen> seenAt(const QString& path) { return seenAt(AT_FDCWD, QFile::encodeName(path).constData(), 0); }

QByteArray identityOf(const Seen& s) {
    return QByteArray::number(quint64(s.dev)) + ':' + QByteArray::number(quint64(s.ino));
}

} // namespace

QByteArray fileIdentity(const QString& path) {
    const std::optional<Seen> s = seenAt(path);
    return s ? identityOf(*s) : QByteArray();
}

int nameCount(const QString& path) {
    const std::optional<Seen> s = seenAt(path);
    return s ? int(s->names) : 0;
}

bool surelyAnotherFolder(const QString& here, const QString& there) {
    struct stat st {};
    const QByteArray other = QFile::encodeName(withSeparator(QFileInfo(there).absoluteFilePath()));
    if (::stat(other.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    QByteArray probe = QFile::encodeName(withSeparator(QFileInfo(here).absoluteFilePath())) + ".orvane-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    errno = 0;
    const bool absent = ::stat((other + probe.mid(probe.lastIndexOf('/') + 1)).constData(), &st) != 0 && errno == ENOENT;
    ::unlink(probe.constData());
    return absent;
}

bool surelyMissing(const QString& path) {
    errno = 0;
    return !seenAt(path) && (errno == ENOENT || errno == ENOTDIR);
}

QString notAPlainFile(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return QStringLiteral("a folder");
    if (S_ISLNK(st.st_mode)) return QStringLiteral("a symbolic link");
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(st.st_mode)) return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

bool removeLockFileIf(const QString& path, const std::function<bool()>& stale) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The native locks of QLockFile: flock for this machine, fcntl for a
    // network disk, held until the file is closed. The fcntl lock is taken
    // after `stale` has read the file: closing any other handle of the file
    // in this process lets that kind go.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    struct stat locked {}, now {};
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 &&
                         ::stat(name.constData(), &now) == 0 && locked.st_dev == now.st_dev &&
                         locked.st_ino == now.st_ino && stale() && ::fcntl(fd, F_SETLK, &whole) == 0 &&
                         ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

// Held by its place alone (O_PATH): a folder that may not be listed is held
// too, and closing such a handle lets go of none of the record locks this
// process holds on a file (a database engine's).
HeldPlace::HeldPlace(const QString& path, bool folder)
    : fd_(::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC | (folder ? O_DIRECTORY : 0))) {}

HeldPlace::~HeldPlace() {
    if (fd_ >= 0) ::close(fd_);
}

QByteArray HeldFolder::fileIdentity(const QString& name) const {
    if (fd_ < 0) return {};
    const std::optional<Seen> s = seenAt(fd_, QFile::encodeName(name).constData(), 0);
    return s ? identityOf(*s) : QByteArray();
}

bool HeldFolder::remove(const QString& name) const {
    return fd_ >= 0 && ::unlinkat(fd_, QFile::encodeName(name).constData(), 0) == 0;
}

QByteArray fileSystemOf(const QString& path) {
    struct statfs fs {};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0) return {};
    return QByteArray::number(quint64(quint32(fs.f_type)), 16);
}

bool numbersTellFilesOn(const QByteArray& fileSystem) {
    bool read = false;
    const quint32 kind = fileSystem.toUInt(&read, 16);
    if (!read) return false;
    // The file systems of local disks, whose numbers a file keeps for as long
    // as it exists, whatever path it is reached by.
    constexpr quint32 kJfs = 0x3153464a, kZfs = 0x2fc12fc1, kBcachefs = 0xca451a4e;
    switch (kind) {
    case EXT4_SUPER_MAGIC:   // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case NILFS_SUPER_MAGIC:
    case kJfs:
    case kZfs:
    case kBcachefs: return true;
    default: return false;
    }
}

HeldFile::HeldFile(const QString& path) : HeldPlace(path, false) {
    if (fd_ < 0) return;
    if (const std::optional<Seen> s = seenAt(fd_, "", AT_EMPTY_PATH)) taken_ = identityOf(*s);
}

HeldFile::Place HeldFile::placeFrom(const QString& path) const {
    const std::optional<Seen> held = taken_.isEmpty() ? std::nullopt : seenAt(fd_, "", AT_EMPTY_PATH);
    const std::optional<Seen> now = seenAt(path);
    if (held && now && held->names > 0 && identityOf(*held) == taken_ && identityOf(*now) == taken_)
        return Place::AtPath;
    // Not there; gone when nothing is at the path and the file held has no
    // name, or cannot be looked at any more (that disk lost it).
    return !now && (!held || held->names == 0) ? Place::Gone : Place::Elsewhere;
}

} // namespace files
