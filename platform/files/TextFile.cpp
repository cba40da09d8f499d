// Plain text files: reading, atomic writing, appending and copying, with the
// runtime's error numbers.
#include "platform/files/TextFile.h"

#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <optional>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace files {
namespace {

// One guard for the whole process, empty until setFileGuard sets it. guardRead and guardWrite call
// it only when it is set.
std::function<void(const QString&, Access)>& fileGuard() {
    static std::function<void(const QString&, Access)> guard;
    return guard;
}

QString parentOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// Chooses the error from what the path is now. A folder gives PathFileAccess. A missing file gives
// FileNotFound when its folder exists and PathNotFound when it does not. Anything else gives
// PermissionDenied.
[[noreturn]] void raiseForRead(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) vb::raise(vb::err::PathFileAccess);
    if (!info.exists()) vb::raise(QFileInfo(parentOf(path)).isDir() ? vb::err::FileNotFound : vb::err::PathNotFound);
    vb::raise(vb::err::PermissionDenied);
}

// A folder gives PathFileAccess, a missing parent folder PathNotFound, Qt's ResourceError
// DiskFull, and any other failure PermissionDenied.
[[noreturn]] void raiseForWrite(const QString& path, QFileDevice::FileError error) {
    const QFileInfo info(path);
    if (info.isDir()) vb::raise(vb::err::PathFileAccess);
    if (!QFileInfo(parentOf(path)).isDir()) vb::raise(vb::err::PathNotFound);
    if (error == QFileDevice::ResourceError) vb::raise(vb::err::DiskFull);
    vb::raise(vb::err::PermissionDenied);
}

QByteArray readBytes(const QString& path) {
    guardRead(path);
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) raiseForRead(path);
    return file.readAll();
}

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// Windows-1252, or UTF-8 after its byte-order mark.
QString decodeFile(const QByteArray& bytes) {
    // The mark is dropped before decoding; bytes without it are read as Windows-1252, even when
    // they are valid UTF-8.
    if (bytes.startsWith(kUtf8Mark)) return QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    return decode1252(bytes);
}

} // namespace

void setFileGuard(std::function<void(const QString& path, Access access)> guard) { fileGuard() = std::move(guard); }

void guardWrite(const QString& path) {
    if (const auto& guard = fileGuard()) guard(path, Access::Write);
}

void guardRead(const QString& path) {
    if (const auto& guard = fileGuard()) guard(path, Access::Read);
}

// Each LF, CR or CRLF ends a line, and a last line without an end is kept. Example: "a\r\nb\n\nc"
// gives a, b, an empty line and c.
QStringList readLines(const QString& path) {
    const QString text = decodeFile(readBytes(path));
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r') {
            lines << text.mid(start, i - start);
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

QString readText(const QString& path) { return decodeFile(readBytes(path)); }

// Reads 64 KiB at a time and hands each line to the callback with its number, counted from 1. It
// stops when the callback returns false, or before handing a line longer than maxLineLength, whose
// number goes to tooLong.
LinesRead forEachLine(const QString& path, qsizetype maxLineLength,
                      const std::function<bool(qsizetype number, const QString& line)>& line) {
    guardRead(path);
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) raiseForRead(path);
    LinesRead out;
    std::optional<QStringDecoder> utf8;
    // The mark is peeked at first, so a file without it loses no byte. One UTF-8 decoder is kept
    // across chunks, so a character split between two reads still decodes whole.
    if (file.peek(kUtf8Mark.size()) == kUtf8Mark) {
        file.read(kUtf8Mark.size());
        utf8.emplace(QStringDecoder::Utf8);
    }
    QString current;
    bool afterCR = false; // the last line ended at a CR: an LF right after it belongs to that end
    auto hand = [&]() {
        ++out.lines;
        const bool more = line(out.lines, current);
        current.clear();
        return more;
    };
    constexpr qint64 kChunk = 1 << 16;
    while (true) {
        const QByteArray bytes = file.read(kChunk);
        if (bytes.isEmpty()) break;
        const QString text = utf8 ? QString(utf8->decode(bytes)) : decode1252(bytes);
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c != u'\n' && c != u'\r') continue;
            // This is the LF of a CRLF whose CR already ended a line, in this chunk or the one
            // before. It is skipped, so CRLF is one end, but a second LF still ends an empty line.
            if (c == u'\n' && afterCR && i == start && current.isEmpty()) {
                afterCR = false;
                start = i + 1;
                continue;
            }
            current += QStringView(text).mid(start, i - start);
            // The length is checked as pieces are gathered, so a line far over the limit is never
            // held whole; at most one chunk more than the limit is held.
            if (current.size() > maxLineLength) {
                out.tooLong = out.lines + 1;
                return out;
            }
            afterCR = c == u'\r';
            if (!hand()) return out;
            start = i + 1;
        }
        // Text after the chunk's last end is carried in current into the next chunk. afterCR is
        // cleared because an LF that follows would end this text, not complete the CR.
        if (start < text.size()) {
            afterCR = false;
            current += QStringView(text).mid(start);
            if (current.size() > maxLineLength) {
                out.tooLong = out.lines + 1;
                return out;
            }
        }
    }
    if (!current.isEmpty()) hand();
    return out;
}

// Goes through SafeFile, so a failed write raises and leaves any old file at the path as it was.
void writeBytesAtomic(const QString& path, const QByteArray& bytes) {
    SafeFile file(path);
    file.write(bytes);
    file.commit();
}

// Always throws. A folder in place and a missing parent folder are checked before the number. The
// disk-full numbers give DiskFull. A read-only disk, EACCES, EPERM and 0 give PermissionDenied
// with a text of their own. Any other number gives PermissionDenied with the system's text.
void raiseWriteFailure(const QString& path, int errnum) {
    const QString name = QDir::toNativeSeparators(path);
    const QString head = QStringLiteral("The file '%1' could not be written: ").arg(name);
    if (QFileInfo(path).isDir())
        throw vb::Error(vb::err::PathFileAccess, head + QStringLiteral("a folder of that name is in its place."));
    if (!QFileInfo(parentOf(path)).isDir()) vb::raise(vb::err::PathNotFound);
    switch (errnum) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT: throw vb::Error(vb::err::DiskFull, head + QStringLiteral("the disk is full."));
    case EROFS: throw vb::Error(vb::err::PermissionDenied, head + QStringLiteral("the disk is read-only."));
    case EACCES:
    case EPERM:
    case 0: throw vb::Error(vb::err::PermissionDenied, head + QStringLiteral("permission denied."));
    default:
        throw vb::Error(vb::err::PermissionDenied, head + QString::fromLocal8Bit(std::strerror(errnum)) + u'.');
    }
}

// What a streaming writer writes into: every write goes to the file at once
// and a failed one is kept with its reason for commit().
class SafeFile::Device final : public QIODevice {
public:
    // The device is opened at once and unbuffered, so each write reaches writeData and a failed
    // put shows as -1 at the write that met it.
    explicit Device(SafeFile& file) : file_(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override { return file_.put(data, size) ? size : -1; }

private:
    SafeFile& file_;
};

// Written beside the target and renamed over it: a failed write leaves the
// old file as it was. No direct-write fallback, or that promise breaks. The
// writes are unbuffered, so a failure is seen at the write that met it with
// the system's reason still at hand.
SafeFile::SafeFile(const QString& path) : path_(path), file_(std::make_unique<QSaveFile>(path)) {
    // The guard is asked before the path is looked at. A folder there raises as EISDIR before any
    // temporary file is opened.
    guardWrite(path);
    if (QFileInfo(path).isDir()) raiseWriteFailure(path, EISDIR);
    file_->setDirectWriteFallback(false);
    errno = 0;
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail(errno);
}

SafeFile::~SafeFile() = default;   // QSaveFile drops an uncommitted file

QIODevice& SafeFile::device() {
    if (!device_) device_ = std::make_unique<Device>(*this);
    return *device_;
}

// Never returns. The temporary file is dropped and file_ is reset before raising, so any later put
// returns false.
void SafeFile::fail(int errnum) {
    // A failure Qt saw without the system's number: a short write means the disk is full.
    if (errnum == 0 && file_ && file_->error() == QFileDevice::ResourceError) errnum = ENOSPC;
    if (file_) file_->cancelWriting();
    file_.reset();
    raiseWriteFailure(path_, errnum);
}

bool SafeFile::put(const char* data, qint64 size) {
    // After one failure every later put fails too, so failure_ keeps the first reason.
    if (failure_ || !file_) return false;
    errno = 0;
    // A short write without the system's number: the disk took no more.
    if (file_->write(data, size) != size) failure_ = errno ? errno : ENOSPC;
    return failure_ == 0;
}

void SafeFile::write(const QByteArray& bytes) {
    if (!put(bytes.constData(), bytes.size())) fail(failure_);
}

// The system's number of a failure a streaming writer met on the device,
// read back from the reason the device kept.
static int errnoOf(const QFileDevice& f) {
    // ResourceError means ENOSPC. Otherwise the message is matched against the system texts of a
    // few numbers, and EIO stands for any text that does not match.
    if (f.error() == QFileDevice::ResourceError) return ENOSPC;
    for (const int e : {ENOSPC, EFBIG, EDQUOT, EROFS, EACCES, EIO})
        if (f.errorString() == QString::fromLocal8Bit(std::strerror(e))) return e;
    return EIO;
}

void SafeFile::raiseIfFailed() {
    if (failure_) fail(failure_);
    if (file_ && file_->error() != QFileDevice::NoError) fail(errnoOf(*file_));
}

void SafeFile::commit() {
    // A writer that streamed into the device: a write that failed is kept as the device's error.
    raiseIfFailed();
    // The order is flush, then fsync, then commit, which renames the temporary file over the
    // target. This way the bytes reach the disk before the new file takes the old one's name.
    errno = 0;
    if (!file_->flush()) fail(errno ? errno : ENOSPC);
    if (::fsync(file_->handle()) != 0) fail(errno);
    errno = 0;
    if (!file_->commit()) {
        const int e = errno;
        file_.reset();
        raiseWriteFailure(path_, e);
    }
}

// Each line is written in Windows-1252 and followed by CRLF, the last one too; an empty list gives
// an empty file.
void writeLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encode1252(line);
        bytes += "\r\n";
    }
    writeBytesAtomic(path, bytes);
}

void writeLinesExact(const QString& path, const QStringList& lines) {
    bool fits = true;
    // The file is Windows-1252 only when every line fits it. Otherwise the whole file is UTF-8
    // after its mark, which decodeFile and forEachLine read back as UTF-8.
    for (const QString& line : lines) fits = fits && fits1252(line);
    if (fits) return writeLines(path, lines);
    QByteArray bytes = kUtf8Mark;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    writeBytesAtomic(path, bytes);
}

void writeText(const QString& path, const QString& text) { writeBytesAtomic(path, encode1252(text)); }

void writeEmpty(const QString& path) { writeBytesAtomic(path, QByteArray()); }

// Not atomic: the file is opened for appending, made when missing, and the line is written in
// place and flushed.
void appendLine(const QString& path, const QString& line) {
    guardWrite(path);
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) raiseForWrite(path, file.error());
    const QByteArray bytes = encode1252(line) + "\r\n";
    if (file.write(bytes) != bytes.size() || !file.flush()) raiseForWrite(path, file.error());
}

bool exists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool folderExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// An absolute name wins over the folder, and an empty folder gives the name alone. Example:
// join("/a//", "b") gives "/a/b".
QString join(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    if (QDir::isAbsolutePath(name)) return name;
    return withSeparator(folder) + name;
}

// Trailing slashes become exactly one: "/a//" gives "/a/", "/" stays "/", and an empty text stays
// empty.
QString withSeparator(const QString& folder) {
    if (folder.isEmpty()) return folder;
    QString out = folder;
    while (out.size() > 1 && out.endsWith(u'/')) out.chop(1);
    if (!out.endsWith(u'/')) out += u'/';
    return out;
}

// Returns false when nothing is there, and true without a change when no group or other bit is
// set. Otherwise it keeps the owner's bits as they are and clears the rest.
bool restrictToOwner(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions now = QFile::permissions(path);
    if (!(now & others)) return true;
    return QFile::setPermissions(path, now & owner);
}

// No one may write it by its mode, or its owner (the user) took the write bit
// away: read-only for every user, the superuser too.
static bool markedReadOnly(const struct stat& st) {
    if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return true;
    return st.st_uid == ::geteuid() && !(st.st_mode & S_IWUSR);
}

// Returns the first reason found, in order: disk mounted read-only, file marked read-only, no
// write access to the file, folder marked read-only, no write and search access to the folder. A
// missing file skips the file's checks, and the result is empty when no reason is found.
QString readOnlyReason(const QString& path) {
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const QByteArray folder = QFile::encodeName(parentOf(path));
    struct statvfs disk {};
    if (statvfs(folder.constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
        return QStringLiteral("the disk is read-only");
    struct stat st {};
    if (::stat(file.constData(), &st) == 0) {
        if (markedReadOnly(st)) return QStringLiteral("the file is marked read-only");
        if (::access(file.constData(), W_OK) != 0)
            return errno == EROFS ? QStringLiteral("the disk is read-only")
                                  : QStringLiteral("you have no permission to write it");
    }
    // The database engine and the lock keep files of their own beside it.
    if (::stat(folder.constData(), &st) == 0 && markedReadOnly(st))
        return QStringLiteral("its folder is marked read-only");
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno == EROFS ? QStringLiteral("the disk is read-only")
                              : QStringLiteral("you have no permission to write in its folder");
    return {};
}

// Writes one block to a temporary file, then removes it. Returns the system's number of the
// failure, ENOSPC for a short write without one, or 0 when the block was written.
int writeFailureIn(const QString& folder) {
    QByteArray name = QFile::encodeName(withSeparator(QFileInfo(folder).absoluteFilePath())) + ".orvane-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return errno;
    // A block of the disk: what a file of the smallest size takes.
    const QByteArray block(4096, '\0');
    int failure = 0;
    errno = 0;
    if (::write(fd, block.constData(), size_t(block.size())) != block.size()) failure = errno ? errno : ENOSPC;
    ::close(fd);
    ::unlink(name.constData());
    return failure;
}

bool isDiskFull(int errnum) { return errnum == ENOSPC || errnum == EFBIG || errnum == EDQUOT; }

// Streams the source in 1 MiB pieces through SafeFile, so a failed copy leaves any old target as
// it was.
void copyFile(const QString& from, const QString& to, bool overwrite) {
    // Asked before either is looked at: a file there may be another folder's.
    guardWrite(to);
    guardRead(from);
    const QFileInfo source(from);
    if (!source.exists() || source.isDir()) {
        if (source.isDir()) vb::raise(vb::err::PathFileAccess);
        raiseForRead(from);
    }
    const QFileInfo target(to);
    if (target.exists()) {
        if (target.isDir()) raiseWriteFailure(to, EISDIR);
        if (!overwrite) vb::raise(vb::err::FileAlreadyExists);
        // Paths are compared canonically, so a link to the source or another spelling of it counts
        // as the same file.
        if (target.canonicalFilePath() == source.canonicalFilePath()) return; // nothing to copy
    }
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) raiseForRead(from);
    SafeFile out(to);
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) out.write(chunk);
    // An empty read ends the loop both at the end of the file and on a failure, so the error is
    // checked after the loop.
    if (in.error() != QFileDevice::NoError) raiseForRead(from);
    out.commit();
}

} // namespace files
