/*
 * Writes a level book grid as comma-separated files in the project folder. Both exports return
 * early with the no-data message when hasData finds nothing below the header. They build every
 * line in memory and then hand the lines to writeExport, the only place a file is written.
 * writeExport turns success or a vb::Error into an ExportOutcome. The field book copies every row,
 * header included, after a name-of-work line and a title line; the readings file keeps only filled
 * cells of chainage lines.
 */
#include "levelbook/BookExports.h"

#include "core/clsOrvaneG2.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace levelbook {

namespace {

const QString kNoData = QStringLiteral("There is no data to export....");

// Each field followed by a comma.
QString terminated(const QStringList& fields) {
    QString out;
    // Every field, the last one too, gets a trailing comma, so three fields give "a,b,c,"; an
    // empty list gives an empty line.
    for (const QString& f : fields) out += files::csvField(f) + u',';
    return out;
}

QStringList rowTexts(const ui::GridModel& g, int r) {
    QStringList out;
    // All ten columns are read, blanks included, so every field-book line carries as many commas
    // as the header line.
    for (int c = 0; c < col::Count; ++c) out << g.text(r, c);
    return out;
}

} // namespace

QString fieldBookFileName(Book book) {
    return book == Book::Ground ? QStringLiteral("FB_Grl.csv") : QStringLiteral("FB_Frl.csv");
}

bool hasData(const ui::GridModel& g) {
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 0; c < col::Count; ++c)
            if (!isBlank(g, r, c)) return true;
    return false;
}

ExportOutcome writeExport(const QString& path, const QStringList& lines) {
    ExportOutcome out;
    out.path = path;
    try {
        files::writeLines(path, lines);
    } catch (const vb::Error& e) {
        // Only PermissionDenied gets the "already open" wording; any other error passes its own
        // description through, and written stays false.
        out.message = e.number() == vb::err::PermissionDenied
                          ? path + QStringLiteral(" file is allready Open, Please Close this file 1st...")
                          : e.description();
        return out;
    }
    out.written = true;
    out.message = path + QStringLiteral(" File is Created");
    return out;
}

ExportOutcome exportFieldBook(const ui::GridModel& g, Book book, const QString& projectFolder, const QString& nameOfWork) {
    if (!hasData(g)) return ExportOutcome{false, kNoData, {}};
    QStringList lines;
    lines.reserve(g.rows() + 2);
    lines << files::csvField(nameOfWork)
          << (book == Book::Ground ? QStringLiteral("GRL Field Book") : QStringLiteral("FRL Field Book"));
    for (int r = 0; r < g.rows(); ++r) lines << terminated(rowTexts(g, r));
    return writeExport(files::join(projectFolder, fieldBookFileName(book)), lines);
}

ExportOutcome exportReadings(const ui::GridModel& g, const QString& projectFolder) {
    if (!hasData(g)) return ExportOutcome{false, kNoData, {}};
    QStringList lines;
    for (int r = 1; r < g.rows(); ++r) {
        const QString chn = g.text(r, col::Chn);
        if (chn.isEmpty() || vb::UCase(chn) == QLatin1String("CP")) continue;
        QStringList fields;
        fields << vb::CStr(G2().StoF(chn));
        // The left offset is written negated, so a Left cell of 2.5 becomes -2.5 in the file.
        // Empty cells add no field at all, so later fields move one place left.
        if (!g.isEmpty(r, col::Left)) fields << vb::Format(-cellValue(g, r, col::Left), "#0.0##");
        if (!g.isEmpty(r, col::Center)) fields << g.text(r, col::Center);
        if (!g.isEmpty(r, col::Right)) fields << g.text(r, col::Right);
        if (!g.isEmpty(r, col::RL)) fields << g.text(r, col::RL);
        lines << terminated(fields);
    }
    return writeExport(files::join(projectFolder, QStringLiteral("FbOrg.csv")), lines);
}

} // namespace levelbook
