/*
 * Reads a drain file into drain points and loads them into an empty drain table. readDrainFile
 * walks the file line by line, splits each line as CSV, and checks the field count, the point
 * limit, the chainage and each number. At the first bad line it throws a vb TypeMismatch error
 * naming the file and the line, so a partly bad file returns nothing. fillDrainTable reads the
 * whole file before it opens a transaction, then adds one row per point and commits at the end.
 */
#include "shell/DrainFiles.h"

#include "core/RowAccess.h"
#include "core/ValueRange.h"
#include "platform/db/TableDef.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QFileInfo>
#include <cmath>

namespace shell {
namespace {

// Trims, then strips one pair of surrounding double quotes: ` "A1" ` gives A1, while a lone `"`
// stays as it is.
QString unquote(const QString& s) {
    QString t = vb::Trim(s);
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"')) t = t.mid(1, t.size() - 2);
    return t;
}

// Every refusal throws a TypeMismatch vb::Error whose message names only the file's name, not its
// folder, and the line.
[[noreturn]] void refuse(const QString& path, int line, const QString& why) {
    throw vb::Error(vb::err::TypeMismatch, QStringLiteral("%1 was not imported: line %2, %3.")
                                               .arg(QFileInfo(path).fileName())
                                               .arg(line)
                                               .arg(why));
}

// A value of the file: empty reads as 0; anything but a whole finite number
// (blanks around it allowed) is refused.
double number(const QString& path, int line, const char* what, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    // For example, " 12.5 " gives 12.5 after trimming, while "abc" sets ok to false.
    const double v = t.toDouble(&ok);
    // toDouble takes "nan" and "inf"; neither is a value of a drain.
    if (!ok || !std::isfinite(v))
        refuse(path, line, QStringLiteral("the %1 \"%2\" is not a number").arg(QLatin1String(what), t.left(40)));
    return v;
}

} // namespace

QList<DrainPoint> readDrainFile(const QString& path, int chainageSize, const DrainFileLimits& limits) {
    QList<DrainPoint> points;
    const files::LinesRead read = files::forEachLine(path, limits.maxLineLength, [&](qsizetype lineNumber, const QString& line) {
        const int n = int(lineNumber);
        // Blank lines are skipped but keep their numbers, so the line numbers in messages match
        // the file.
        if (vb::Trim(line).isEmpty()) return true;
        const auto v = files::splitCsvLine(line);
        if (!v) refuse(path, n, QStringLiteral("a quote does not close its field"));
        if (v->size() != 4)
            refuse(path, n, QStringLiteral("the line holds %1 values, not the four of a drain point (chainage, distance, "
                                           "grade, formation level)")
                                .arg(v->size()));
        // The check comes before adding, so with maxPoints at 100,000 the line of the 100,001st
        // point is refused.
        if (points.size() >= limits.maxPoints)
            refuse(path, n, QStringLiteral("the file holds more than %1 drain points, more than a road of 100 km")
                                .arg(limits.maxPoints));
        DrainPoint p;
        const files::CsvField& chn = (*v)[0];
        // A field read as quoted is only trimmed; an unquoted one also loses quotes that sit
        // inside blanks, such as ` "A1" `.
        p.chn = chn.quoted ? vb::Trim(chn.text) : unquote(chn.text);
        for (QChar c : p.chn)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) refuse(path, n, QStringLiteral("the chainage holds control characters"));
        if (p.chn.size() > chainageSize)
            refuse(path, n, QStringLiteral("the chainage is longer than %1 characters").arg(chainageSize));
        p.dist = number(path, n, "distance", (*v)[1].text);
        p.g1 = number(path, n, "grade", (*v)[2].text);
        p.frl = number(path, n, "formation level", (*v)[3].text);
        // The range message quotes the field's raw text, not the parsed number.
        if (!core::inRange(p.frl, core::kLevel))
            throw vb::Error(vb::err::TypeMismatch,
                            core::outOfRangeMessage(QStringLiteral("%1 was not imported: line %2, the formation level")
                                                        .arg(QFileInfo(path).fileName())
                                                        .arg(n),
                                                    (*v)[3].text, core::kLevel));
        points << p;
        return true;
    });
    // A nonzero tooLong is the number of the over-long line, and it becomes the line named in the
    // message.
    if (read.tooLong)
        refuse(path, int(read.tooLong), QStringLiteral("the line is longer than %1 characters").arg(limits.maxLineLength));
    return points;
}

int fillDrainTable(db::Database& project, db::Recordset& rs, const QString& table, const QString& path) {
    // Fills only an empty table (Bof and Eof both true) from a file that exists; otherwise it adds
    // nothing and returns 0.
    if (!(rs.Bof() && rs.Eof()) || !files::exists(path)) return 0;
    const db::FieldDef* chn = project.Definition(table).field(fld::LDrn::chn.text());
    // The chainage limit is the table field's size, or 255 when the field is missing or has no
    // size. Reading comes before the transaction, so a refused file throws while the table is
    // still untouched.
    const QList<DrainPoint> points = readDrainFile(path, chn && chn->size > 0 ? chn->size : 255);
    db::Transaction tx(project);
    // sno numbers the rows 1, 2, 3 and so on; its final value is the count returned.
    int sno = 0;
    for (const DrainPoint& p : points) {
        // LDrn and RDrn have the same fields.
        rs.AddNew();
        store::set(rs, fld::LDrn::SNo, ++sno);
        store::set(rs, fld::LDrn::chn, p.chn);
        store::set(rs, fld::LDrn::Dist, p.dist);
        store::set(rs, fld::LDrn::g1, p.g1);
        store::set(rs, fld::LDrn::FRL, p.frl);
        rs.Update();
    }
    // The commit comes only after every row has been updated.
    tx.Commit();
    return sno;
}

} // namespace shell
