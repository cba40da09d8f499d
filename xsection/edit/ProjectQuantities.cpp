// The project's fill and cut quantities shown in the main window: average end
// areas over the chainage range of the last earthwork statement (sst.zq1),
// from the areas stored with the sections.
#include "xsection/edit/ProjectQuantities.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/RowAccess.h"
#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/edit/SectionEditor.h"

namespace edit {

Quantities projectQuantities(db::Database& db, const QString& from, const QString& to) {
    namespace ls = fld::LSect;
    using store::number;
    using store::text;
    Quantities q;
    db::Recordset rs = db.OpenTable(ls::def.text());
    rs.SetIndex(QStringLiteral("Chn"));
    if (rs.RecordCount() == 0) {
        q.intervals = -1;
        return q;
    }
    rs.MoveFirst();
    // The start row: the first chainage at or after From.
    while (!rs.Eof() && db::compareText(text(rs, ls::chn), from) < 0) rs.MoveNext();
    if (rs.Eof()) return q;
    // Areas, chainages and sums in double, as the earthwork statement sums
    // them: the main window and the statement show one total.
    double prevFill = number(rs, ls::LfA) + number(rs, ls::RfA);
    double prevCut = number(rs, ls::LcA) + number(rs, ls::RcA);
    double prevChn = G2().StoF(text(rs, ls::chn));
    rs.MoveNext();
    while (!rs.Eof()) {
        const QString chn = text(rs, ls::chn);
        if (db::compareText(chn, to) > 0) break;
        const double here = G2().StoF(chn);
        const double fill = number(rs, ls::LfA) + number(rs, ls::RfA);
        const double cut = number(rs, ls::LcA) + number(rs, ls::RcA);
        // A distance override gives the interval's length.
        const QVariant over = rs.HasField(ls::Rem2.view()) ? rs.Value(ls::Rem2.view()) : QVariant();
        const QString overText = over.isValid() ? over.toString() : QString();
        const double dist = !overText.isEmpty() ? vb::Val(overText) : here - prevChn;
        q.fill += dist * (prevFill + fill) / 2;
        q.cut += dist * (prevCut + cut) / 2;
        ++q.intervals;
        prevFill = fill;
        prevCut = cut;
        prevChn = here;
        rs.MoveNext();
    }
    rs.Close();
    return q;
}

void SectionEditor::CQty() {
    try {
        QString from, to;
        const QString range = files::join(main_.projectFolder(), QStringLiteral("sst.zq1"));
        if (files::exists(range)) {
            const QStringList lines = files::readLines(range);
            if (lines.size() < 2) vb::raise(62);   // "Input past end of file"
            from = lines[0];
            to = lines[1];
        }
        // A range without an interval shows zero quantities; a project
        // without sections keeps the captions as they are.
        const Quantities q = projectQuantities(MdlRoad::DbRoad, from, to);
        if (q.intervals < 0) return;
        main_.setQuantityCaption(0, QStringLiteral("Fill=") + vb::Format(q.fill, u"#0.0"));
        main_.setQuantityCaption(1, QStringLiteral("Cut=") + vb::Format(q.cut, u"#0.0"));
        if (quantitiesChanged) quantitiesChanged();
    } catch (const vb::Error& e) {
        showError("OrvaneMain-CQty-", e.description());
    }
}

} // namespace edit
