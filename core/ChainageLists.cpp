// Chainage choosers and the emptying of a grid.
#include "core/MdlRoad.h"

#include "core/ProjectFields.h"
#include "core/SectionStore.h"
#include "core/clsOrvaneG2.h"
#include "platform/db/DbError.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Texts.h"

namespace MdlRoad {

// Keeps only the last chainage of each run of neighbours that RemvX makes equal, so a chainage
// followed directly by its repeats gives one item. Only the next entry is compared, so equal
// chainages that are not adjacent both stay.
QStringList lastOfRuns(const QStringList& chainages) {
    const clsOrvaneG2& g = G2();
    QStringList items;
    for (qsizetype i = 0; i < chainages.size(); ++i) {
        const QString& current = chainages[i];
        if (current.isEmpty()) continue;
        if (i + 1 < chainages.size() && g.RemvX(chainages[i + 1]) == g.RemvX(current)) continue;
        items << current;
    }
    return items;
}

std::optional<QStringList> FillChn() {
    try {
        RsLSect.SetIndex(QStringLiteral("Chn"));
        RsLSect.MoveFirst();
    } catch (const vb::Error& e) {
        // An empty table fails at MoveFirst with NoCurrentRecord, which is shown as the no-data
        // text. In that case nullopt tells callers that nothing was read, unlike the empty list
        // returned when a later read fails.
        ui::MsgBox(e.number() == db::err::NoCurrentRecord ? ui::text::kNoDataEntry : e.description());
        return std::nullopt;
    }
    try {
        const clsOrvaneG2& g = G2();
        QStringList chainages;
        for (; !RsLSect.Eof(); RsLSect.MoveNext()) chainages << g.IsN(RsLSect[fld::LSect::chn.view()]).toString();
        return lastOfRuns(chainages);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return QStringList();
    }
}

// Reads without showing anything. A read error gives an empty list with the error's text, and an
// empty table gives nullopt with the no-data text; only a successful read leaves the message
// empty.
ChainageList readChainageList(db::Database& db) {
    QStringList chainages;
    try {
        chainages = store::sectionChainages(db);
    } catch (const vb::Error& e) {
        return {QStringList(), e.description()};
    }
    if (chainages.isEmpty()) return {std::nullopt, ui::text::kNoDataEntry};
    return {lastOfRuns(chainages), {}};
}

std::optional<QStringList> FillChn(db::Database& db) {
    ChainageList read = readChainageList(db);
    if (!read.message.isEmpty()) ui::MsgBox(read.message);
    return std::move(read.items);
}

// Leaves the grid with two rows, clears every cell of row 1, and puts the cursor at row 1, column
// 1.
void ClrGrid(ui::GridModel& grid) {
    try {
        grid.setRows(2);
        for (int c = 0; c < grid.cols(); ++c) grid.setText(1, c, QString());
        grid.setRow(1);
        grid.setCol(1);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

} // namespace MdlRoad
