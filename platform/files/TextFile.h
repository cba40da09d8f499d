#pragma once
// Plain text files as the program keeps them: 8-bit Windows-1252 text, lines
// ended by CR LF when written, LF or CR LF accepted when read. Outputs are
// replaced atomically (written beside the target, then renamed over it).
// Missing files raise vb::Error 53, unwritable ones 70; a missing folder raises
// 76, a folder given where a file belongs 75, an existing copy target that may
// not be replaced 58. Every file read or written is first put to the file
// guard.
#include <QString>
#include <QStringList>
#include <functional>

#include <memory>

class QIODevice;
class QSaveFile;

namespace files {

// The file guard: asked with the path of every file about to be read, and
// of every file about to be made or replaced (before anything of it is
// written), by the readers and writers here (readLines, readText,
// forEachLine, copyFile's source; SafeFile and all that write through it,
// appendLine, copyFile's target) and by the other stand-ins that read or
// write files (a drawing read or saved, a workbook read or saved, the
// printer's PDF, a database file opened by its path or made). It raises the
// refusal of that path, or returns. One at a time, set by whoever owns the
// folders read and written (the open project's, in core); none set: every
// path is read and written.
enum class Access { Read, Write };
void setFileGuard(std::function<void(const QString& path, Access access)> guard);
// Puts a path to the file guard: a writer that makes a file or a folder by
// other means asks guardWrite first, a reader that opens a file by other
// means guardRead.
void guardWrite(const QString& path);
void guardRead(const QString& path);

QString decode1252(const QByteArray& bytes);
// Characters outside Windows-1252 become "?".
QByteArray encode1252(const QString& text);
// True when every character of the text has a Windows-1252 byte.
bool fits1252(const QString& text);

// Lines end at CR LF, LF or a lone CR; a last line without an end is kept, a
// final line end does not add an empty line. A file that starts with the
// UTF-8 byte-order mark is read as UTF-8 (see writeLinesExact).
QStringList readLines(const QString& path);
QString readText(const QString& path);                       // whole file, line ends kept

// How a file read line by line ended: `tooLong` holds the number of the first
// line longer than the bound (reading stopped there), else 0.
struct LinesRead {
    qsizetype lines = 0;    // lines handed over
    qsizetype tooLong = 0;
};
// Reads a file line by line as readLines splits and decodes it, without
// holding more than one line: `line` gets each line with its 1-based number
// and returns false to stop. A line longer than `maxLineLength` characters
// stops the reading before it is kept whole.
LinesRead forEachLine(const QString& path, qsizetype maxLineLength,
                      const std::function<bool(qsizetype number, const QString& line)>& line);
void writeLines(const QString& path, const QStringList& lines); // each line + CR LF
// Lines that must come back exactly (folder paths): Windows-1252 when every
// character fits, else UTF-8 marked by the byte-order mark at the start.
void writeLinesExact(const QString& path, const QStringList& lines);
void writeText(const QString& path, const QString& text);    // bytes as given (no line-end change)
void appendLine(const QString& path, const QString& line);   // creates the file when missing; line + CR LF
void writeEmpty(const QString& path);                        // creates or empties a file

// Writes bytes to path atomically (a temporary file beside it, renamed over it;
// a failed write leaves the old file unchanged).
void writeBytesAtomic(const QString& path, const QByteArray& bytes);

// A file written beside its target and put in its place by commit(). Every
// write, the flush and the sync to the disk are checked before the rename, so
// a failure (a full disk, a medium gone) leaves the old file as it was, removes
// the one beside it and raises an error naming the file and the cause: 61 on a
// full disk ("The file '<path>' could not be written: the disk is full."), 70
// otherwise. Leaving the scope without commit() drops what was written.
class SafeFile {
public:
    explicit SafeFile(const QString& path);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    void write(const QByteArray& bytes);
    // For writers that stream into a device; what they wrote is checked at commit().
    QIODevice& device();
    // Raises the write failure a streaming writer met on the device, if any
    // (for a writer that stopped at a failed write with an error of its own).
    void raiseIfFailed();
    void commit();

private:
    class Device;
    bool put(const char* data, qint64 size);   // false when the write failed (failure_ set)
    [[noreturn]] void fail(int errnum);
    QString path_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<Device> device_;
    int failure_ = 0;   // the system's number of a write that failed
};

// The error of a file that could not be written, by the system's error
// number (ENOSPC, EACCES ...): 61 for a full disk, else 70, named and explained.
[[noreturn]] void raiseWriteFailure(const QString& path, int errnum);

bool exists(const QString& path);                            // a file (not a folder) is there
bool folderExists(const QString& path);
// Joins a folder and a name with the path API; a folder may or may not end with a separator.
QString join(const QString& folder, const QString& name);
// The folder text with exactly one trailing separator.
QString withSeparator(const QString& folder);
void copyFile(const QString& from, const QString& to, bool overwrite); // raises 53/70
// Takes the group's and others' permissions from a file or folder; the
// owner's stay as they are (a file marked read-only stays read-only). False
// when the permissions cannot be changed (another user's file).
bool restrictToOwner(const QString& path);
// Why a file may not be changed, or empty when it may: "the file is marked
// read-only", "its folder is marked read-only", "the disk is read-only",
// "you have no permission to write it" or "... to write in its folder". The
// marks count for every user, the superuser too.
QString readOnlyReason(const QString& path);
// Whether a file can be written in a folder now: a small file is written
// there and removed again. 0 when it could be written, else the system's
// number of the failure (ENOSPC, EFBIG or EDQUOT on a full disk, EACCES ...).
int writeFailureIn(const QString& folder);
// The number is one of a full disk (ENOSPC, EFBIG, EDQUOT).
bool isDiskFull(int errnum);
} // namespace files
