#pragma once
// The book in front written as comma-separated text in the project folder:
// the whole grid with its headings as a printable field book (FB_Grl.csv,
// FB_Frl.csv), or one line per reading with the chainage in metres, the signed
// offset and the reduced level (FbOrg.csv). Fields that need it are quoted.
#include "levelbook/BookGrid.h"

#include <QString>

namespace levelbook {

struct ExportOutcome {
    bool written = false;
    QString message;   // "... File is Created", "There is no data to export....", or the failure
    QString path;
};

// "FB_Grl.csv" or "FB_Frl.csv".
QString fieldBookFileName(Book book);
// A book with no line holding anything has no data to export.
bool hasData(const ui::GridModel& g);

// The name of work, "GRL Field Book" or "FRL Field Book", the headings, then
// every line: each field followed by a comma.
ExportOutcome exportFieldBook(const ui::GridModel& g, Book book, const QString& projectFolder, const QString& nameOfWork);
// FbOrg.csv: lines with a chainage that is not a change point: the chainage in
// metres, the left offset negated ("#0.0##"), the centre and right offsets and
// the level as typed; empty cells left out with their commas.
ExportOutcome exportReadings(const ui::GridModel& g, const QString& projectFolder);

// Writes lines to a file of the project folder and words the outcome: the
// file's full name and " File is Created", or " file is allready Open, Please
// Close this file 1st..." when it cannot be written (70).
ExportOutcome writeExport(const QString& path, const QStringList& lines);

} // namespace levelbook
