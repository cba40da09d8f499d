#include "levelbook/OtherProject.h"

#include "core/ProjectFields.h"
#include "core/ProjectKeys.h"
#include "core/RowAccess.h"
#include "levelbook/BookGrid.h"
#include "levelbook/LevelFile.h"
#include "platform/db/Database.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace levelbook {

namespace {

void writePoint(db::Recordset& cs, const QString& chn, QChar side, float oft, const QString& level, bool centre) {
    cs.Seek(u"=", {chn, QString(side), oft});
    const bool found = !cs.NoMatch();
    if (found) cs.Edit();
    else cs.AddNew();
    store::set(cs, fld::CSect::chn, chn);
    store::set(cs, fld::CSect::Side, QString(side));
    store::set(cs, fld::CSect::oft, oft);
    store::set(cs, fld::CSect::Rmk, found || centre ? QStringLiteral("GF") : QStringLiteral("FF"));
    store::set(cs, fld::CSect::FRL, level);
    cs.Update();
}

} // namespace

CopyOutcome copyFormationLevels(const QString& projectFile, const ui::GridModel& book) {
    CopyOutcome out;
    try {
        db::Database d = db::Database::Open(projectFile, ProjectKeys::projectKey());
        db::Transaction t(d);
        db::Recordset ls = d.OpenTable(fld::LSect::def.text());
        db::Recordset cs = d.OpenTable(fld::CSect::def.text());
        ls.SetIndex(QStringLiteral("Chn"));
        cs.SetIndex(QStringLiteral("CSO"));
        for (int r = 1; r < book.rows(); ++r) {
            const QString typed = book.text(r, col::Chn);
            if (isBlank(typed) || isChangePoint(typed) || isBlank(book, r, col::RL)) continue;
            // The level as typed; the database refuses a text that is not a number.
            const QString level = vb::Trim(book.text(r, col::RL));
            const QString chn = tTm(typed);
            const bool centre = vb::Trim(book.text(r, col::Center)) == QLatin1String("0");
            QChar side;
            float oft = 0;
            if (!centre) {
                if (!isBlank(book, r, col::Left)) side = u'L', oft = float(cellValue(book, r, col::Left));
                else if (!isBlank(book, r, col::Center)) side = u'C', oft = float(cellValue(book, r, col::Center));
                else if (!isBlank(book, r, col::Right)) side = u'R', oft = float(cellValue(book, r, col::Right));
                else continue;   // no offset: no reading to write
            }
            ls.Seek(u"=", {chn});
            if (ls.NoMatch()) {
                ls.AddNew();
                store::set(ls, fld::LSect::chn, chn);
                store::set(ls, fld::LSect::FRL, level);
                store::set(ls, fld::LSect::Grl, level);
                ls.Update();
            } else if (centre) {
                ls.Edit();
                store::set(ls, fld::LSect::FRL, level);
                ls.Update();
            }
            if (centre) writePoint(cs, chn, u'C', 0, level, true);
            else writePoint(cs, chn, side, oft, level, false);
        }
        t.Commit();
    } catch (const vb::Error& e) {
        out.message = e.description();
        return out;
    }
    out.done = true;
    return out;
}

} // namespace levelbook
