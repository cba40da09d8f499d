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

namespace files {
namespace {

QString parentOf(const QString& path) { return QFileInfo(path).absolutePath(); }

[[noreturn]] void raiseForRead(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) vb::raise(vb::err::PathFileAccess);
    if (!info.exists()) vb::raise(QFileInfo(parentOf(path)).isDir() ? vb::err::FileNotFound : vb::err::PathNotFound);
    vb::raise(vb::err::PermissionDenied);
}

[[noreturn]] void raiseForWrite(const QString& path, QFileDevice::FileError error) {
    const QFileInfo info(path);
    if (info.isDir()) vb::raise(vb::err::PathFileAccess);
    if (!QFileInfo(parentOf(path)).isDir()) vb::raise(vb::err::PathNotFound);
    if (error == QFileDevice::ResourceError) vb::raise(vb::err::DiskFull);
    vb::raise(vb::err::PermissionDenied);
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) raiseForRead(path);
    return file.readAll();
}

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// Windows-1252, or UTF-8 after its byte-order mark.
QString decodeFile(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf8Mark)) return QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    return decode1252(bytes);
}

} // namespace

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

LinesRead forEachLine(const QString& path, qsizetype maxLineLength,
                      const std::function<bool(qsizetype number, const QString& line)>& line) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) raiseForRead(path);
    LinesRead out;
    std::optional<QStringDecoder> utf8;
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
            if (c == u'\n' && afterCR && i == start && current.isEmpty()) {
                afterCR = false;
                start = i + 1;
                continue;
            }
            current += QStringView(text).mid(start, i - start);
            if (current.size() > maxLineLength) {
                out.tooLong = out.lines + 1;
                return out;
            }
            afterCR = c == u'\r';
            if (!hand()) return out;
            start = i + 1;
        }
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

void writeBytesAtomic(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).isDir()) vb::raise(vb::err::PathFileAccess);
    // Written beside the target and renamed over it: a failed write leaves the
    // old file as it was. No direct-write fallback, or that promise breaks.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) raiseForWrite(path, file.error());
    if (file.write(bytes) != bytes.size()) {
        const auto error = file.error();
        file.cancelWriting();
        raiseForWrite(path, error);
    }
    if (!file.commit()) raiseForWrite(path, file.error());
}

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

void appendLine(const QString& path, const QString& line) {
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

QString join(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    if (QDir::isAbsolutePath(name)) return name;
    return withSeparator(folder) + name;
}

QString withSeparator(const QString& folder) {
    if (folder.isEmpty()) return folder;
    QString out = folder;
    while (out.size() > 1 && out.endsWith(u'/')) out.chop(1);
    if (!out.endsWith(u'/')) out += u'/';
    return out;
}

bool restrictToOwner(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (info.isDir()) p |= QFileDevice::ExeOwner;
    return QFile::setPermissions(path, p);
}

void copyFile(const QString& from, const QString& to, bool overwrite) {
    const QFileInfo source(from);
    if (!source.exists() || source.isDir()) {
        if (source.isDir()) vb::raise(vb::err::PathFileAccess);
        raiseForRead(from);
    }
    const QFileInfo target(to);
    if (target.exists()) {
        if (target.isDir()) vb::raise(vb::err::PathFileAccess);
        if (!overwrite) vb::raise(vb::err::FileAlreadyExists);
        if (target.canonicalFilePath() == source.canonicalFilePath()) return; // nothing to copy
    }
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) raiseForRead(from);
    QSaveFile out(to);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) raiseForWrite(to, out.error());
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            const auto error = out.error();
            out.cancelWriting();
            raiseForWrite(to, error);
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        raiseForRead(from);
    }
    if (!out.commit()) raiseForWrite(to, out.error());
}

} // namespace files
