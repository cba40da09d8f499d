#pragma once
// Plain text files as the program keeps them: 8-bit Windows-1252 text, lines
// ended by CR LF when written, LF or CR LF accepted when read. Outputs are
// replaced atomically (written beside the target, then renamed over it).
// Missing files raise vb::Error 53, unwritable ones 70; a missing folder raises
// 76, a folder given where a file belongs 75, an existing copy target that may
// not be replaced 58.
#include <QString>
#include <QStringList>
#include <functional>

namespace files {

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

bool exists(const QString& path);                            // a file (not a folder) is there
bool folderExists(const QString& path);
// Joins a folder and a name with the path API; a folder may or may not end with a separator.
QString join(const QString& folder, const QString& name);
// The folder text with exactly one trailing separator.
QString withSeparator(const QString& folder);
void copyFile(const QString& from, const QString& to, bool overwrite); // raises 53/70
// Lets only the owner read and write the file (enter the folder); false when
// the permissions cannot be changed (another user's file).
bool restrictToOwner(const QString& path);

} // namespace files
