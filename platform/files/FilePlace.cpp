// Which file is where: file identities, names, folders and file systems,
// and files and folders held by their place.
#include "platform/files/FilePlace.h"

#include "platform/files/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <limits>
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

// A write lock on the whole of a file.
struct flock wholeFile() {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return whole;
}

} // namespace

LockFile::Made LockFile::make(const QString& path, const QByteArray& bytes, int* error) {
    const auto failed = [&](Made made) {
        if (error) *error = errno;
        return made;
    };
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return failed(errno == EEXIST ? Made::Exists : Made::Failed);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += n;
    }
    if (written < bytes.size() || ::fsync(fd) != 0) {
        const int why = errno ? errno : EIO;
        ::unlink(name.constData());
        ::close(fd);
        errno = why;
        return failed(Made::Failed);
    }
    // A file system that keeps no native locks (some user-space ones) still
    // has the lock: it is judged by what it holds.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    struct flock whole = wholeFile();
    (void)::fcntl(fd, F_OFD_SETLK, &whole);
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Made::Made;
}

LockFile::~LockFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool LockFile::handleLost() const {
    if (fd_ < 0) return false;
    // Closing a copy lets go of no lock of the file: its locks are the open
    // file description's (flock, F_OFD_SETLK), which the handle kept keeps.
    const int copy = ::dup(fd_);
    if (copy < 0) return false;
    if (::close(copy) == 0) return false;
    return errno == EIO || errno == ENOTCONN;
}

std::optional<QByteArray> readAfresh(const QString& path, qint64 limit) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    // One read: each is a round trip to a file server.
    QByteArray bytes(limit + 1, Qt::Uninitialized);
    ssize_t n;
    while ((n = ::pread(fd, bytes.data(), size_t(bytes.size()), 0)) < 0 && errno == EINTR) {
    }
    const int why = errno;
    ::close(fd);
    if (n < 0) {
        errno = why;
        return std::nullopt;
    }
    bytes.truncate(n);
    return bytes;
}

bool shownButRemoved(const QString& path) {
    // Looked up as any program looks it up, from what the mount keeps (not
    // forced to ask again, as seenAt does).
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0) return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == ENOENT;
}

QByteArray processSpace() {
    char link[128] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
    return n > 0 ? QByteArray(link, n) : QByteArray();
}

namespace {

// The name of the executable of a process of this space; empty when it
// cannot be read.
QByteArray executableOf(const QByteArray& proc) {
    char exe[4096] = {};
    const ssize_t n = ::readlink(("/proc/" + proc + "/exe").constData(), exe, sizeof exe - 1);
    if (n <= 0) return {};
    QByteArray path(exe, n);
    if (path.endsWith(" (deleted)")) path.chop(10);   // the program was replaced while it runs
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

QByteArray processName() { return executableOf("self"); }

bool processRuns(qint64 pid, const QByteArray& app) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    errno = 0;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return false;
    const QByteArray running = app.isEmpty() ? QByteArray() : executableOf(QByteArray::number(pid));
    return running.isEmpty() || running == app;
}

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
    // The native locks of a lock file: flock for this machine, a record lock
    // for a network disk (an open-file-description one, which meets the
    // process-wide kind a QLockFile takes), held until the file is closed.
    struct flock whole = wholeFile();
    struct stat locked {}, now {};
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 &&
                         ::stat(name.constData(), &now) == 0 && locked.st_dev == now.st_dev &&
                         locked.st_ino == now.st_ino && stale() && ::fcntl(fd, F_OFD_SETLK, &whole) == 0 &&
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
    // Not there: another file at the path, or the file held has a name
    // elsewhere; gone when nothing is at the path and the file held has no
    // name. One that cannot be looked at any more (that disk lost it) may
    // have gone anywhere.
    if (now || (held && held->names > 0)) return Place::Elsewhere;
    return held ? Place::Gone : Place::Untold;
}

} // namespace files
