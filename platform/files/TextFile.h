#pragma once
// Plain text files as the program keeps them: 8-bit Windows-1252 text, lines
// ended by CR LF when written, LF or CR LF accepted when read. Outputs are
// replaced atomically (written beside the target, then renamed over it).
// Missing files raise vb::Error 53, unwritable ones 70; a missing folder raises
// 76, a folder given where a file belongs 75, an existing copy target that may
// not be replaced 58.
#include <QString>
#include <QStringList>

namespace files {

QString decode1252(const QByteArray& bytes);
// Characters outside Windows-1252 become "?".
QByteArray encode1252(const QString& text);

// Lines end at CR LF, LF or a lone CR; a last line without an end is kept, a
// final line end does not add an empty line.
QStringList readLines(const QString& path);
QString readText(const QString& path);                       // whole file, line ends kept
void writeLines(const QString& path, const QStringList& lines); // each line + CR LF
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

} // namespace files
