/*
 * Writes the reduced levels of a book's lines into another project's sections as formation levels,
 * all inside one transaction, and words the message shown after a copy that stored.
 */
#include "levelbook/OtherProject.h"

#include "core/ProjectFields.h"
#include "core/ProjectKeys.h"
#include "core/SectionStore.h"
#include "levelbook/BookGrid.h"
#include "levelbook/LevelFile.h"
#include "platform/db/Database.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QDir>

namespace levelbook {

namespace ls = fld::LSect;
namespace cs = fld::CSect;

CopyOutcome copyFormationLevels(const QString& projectFile, const ui::GridModel& book) {
    CopyOutcome out;
    try {
        db::Database d = db::Database::Open(projectFile, ProjectKeys::projectKey());
        // Commit is reached only after every line was handled; a thrown error skips it.
        db::Transaction t(d);
        // Row 0 holds the headers, so book lines start at 1.
        for (int r = 1; r < book.rows(); ++r) {
            const QString typed = book.text(r, col::Chn);
            if (isBlank(typed) || isChangePoint(typed) || isBlank(book, r, col::RL)) continue;
            // The level as typed; the database refuses a text that is not a number.
            const QString level = vb::Trim(book.text(r, col::RL));
            const QString chn = tTm(typed);
            // A centre reading is one whose Center cell is exactly "0"; it keeps side C and offset
            // 0 without looking at Left or Right.
            const bool centre = vb::Trim(book.text(r, col::Center)) == QLatin1String("0");
            QChar side = u'C';
            float oft = 0;
            // Otherwise the first non-blank offset cell, in the order Left, Center, Right, gives
            // the side: Left 3.5 gives side L, offset 3.5.
            if (!centre) {
                if (!isBlank(book, r, col::Left)) side = u'L', oft = float(cellValue(book, r, col::Left));
                else if (!isBlank(book, r, col::Center)) side = u'C', oft = float(cellValue(book, r, col::Center));
                else if (!isBlank(book, r, col::Right)) side = u'R', oft = float(cellValue(book, r, col::Right));
                else continue;   // no offset: no reading to write
            }
            // A chainage the project lacks is added with the level as both its
            // levels; a centre reading sets the formation level of one it has.
            store::Row section(ls::def), fresh(ls::def);
            // `section` carries FRL only for a centre reading, so any other line leaves an
            // existing chainage row's levels alone; `fresh` is what a missing chainage is given.
            if (centre) section.set(ls::FRL, level);
            fresh.set(ls::Grl, level);
            fresh.set(ls::FRL, level);
            // A locked section counts the line and skips its reading; the loop goes on with the
            // next line.
            if (store::putSection(d, chn, section, fresh) == store::Put::Locked) {
                ++out.lockedLines;
                continue;
            }
            // Looked up before putReading, so the remark can tell an edited reading from an added
            // one.
            const bool found = store::heldAt(d, chn, QString(side), oft) != store::Held::Nothing;
            store::Row point(cs::def);
            point.set(cs::Rmk, found || centre ? QStringLiteral("GF") : QStringLiteral("FF"));
            point.set(cs::FRL, level);
            store::putReading(d, chn, QString(side), oft, point);
        }
        t.Commit();
    } catch (const vb::Error& e) {
        // Any error ends the copy with its description; `done` stays false.
        out.message = e.description();
        return out;
    }
    out.done = true;
    return out;
}

QString copiedMessage(const QString& projectFile, const CopyOutcome& out) {
    QString m = QStringLiteral("Formation levels are written into ") + QDir::toNativeSeparators(projectFile);
    // The count is added only when at least one line was left out.
    if (out.lockedLines > 0)
        m += QStringLiteral("\n\n%1 line(s) of a locked section left out.").arg(out.lockedLines);
    return m;
}

} // namespace levelbook
