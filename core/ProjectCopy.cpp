// Copying a project into another database and merging another project's
// missing chainages.
#include "core/MdlRoad.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "platform/db/DbError.h"

#include <optional>

namespace MdlRoad {
namespace {

// The fields of `table` that both databases have, in the target's order.
QStringList commonFields(const db::Database& from, const db::Database& to, const QString& table) {
    const db::TableDef src = from.Definition(table);
    const db::TableDef dst = to.Definition(table);
    QStringList names;
    // Walks the target's fields, so the list and every statement built from it follow the target's
    // order; a field only one side has is left out.
    for (const auto& f : dst.fields)
        if (src.field(f.name)) names << f.name;
    return names;
}

QString columns(const QStringList& names) {
    QStringList q;
    // The same joined list serves the SELECT and the INSERT, which keeps their columns lined up.
    for (const auto& n : names) q << QString::fromUtf8(db::quoteName(n));
    return q.join(QStringLiteral(", "));
}

QString insertSql(const QString& table, const QStringList& names) {
    QStringList marks;
    // One marker per field, e.g. three fields give "?, ?, ?", so parameter i+1 takes field i.
    for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QString::fromUtf8(db::quoteName(table)), columns(names), marks.join(QStringLiteral(", ")));
}

QString selectSql(const QString& table, const QStringList& names, const QString& tail = {}) {
    // tail follows the table name: an ORDER BY, or a WHERE with its own marker for the chainage.
    return QStringLiteral("SELECT %1 FROM %2 %3").arg(columns(names), QString::fromUtf8(db::quoteName(table)), tail);
}

// Copies the current row of `sel` into `ins`, with field `replace` (when >= 0)
// given `value` instead.
void copyRow(db::Statement& sel, db::Statement& ins, int count, int replace = -1, const QVariant& value = {}) {
    // Both statements come from the same name list, so column i of sel feeds parameter i+1; with
    // replace left at -1 no index matches and every column is copied as read.
    for (int i = 0; i < count; ++i) {
        if (i == replace) ins.Bind(i + 1, value);
        else ins.BindColumn(i + 1, sel, i);
    }
    ins.Run();
}

bool bothHave(const db::Database& a, const db::Database& b, const QString& table) {
    return a.HasTable(table) && b.HasTable(table);
}

} // namespace

long long CpyPrj(const db::Database& from, const db::Database& to) {
    long long copied = 0;
    // All tables are emptied and filled inside this one transaction, committed only after the last
    // table.
    db::Transaction tx(to);
    for (const QString& table : ProjectSchema::copiedTables()) {
        // Skipped when either database lacks the table or they share no field; such a target table
        // keeps its rows.
        if (!bothHave(from, to, table)) continue;
        const QStringList names = commonFields(from, to, table);
        if (names.isEmpty()) continue;
        db::Database target = to;
        target.Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(db::quoteName(table))));
        db::Database source = from;
        db::Statement sel = source.Prepare(selectSql(table, names, QStringLiteral("ORDER BY rowid")));
        db::Statement ins = target.Prepare(insertSql(table, names));
        while (sel.Step()) {
            copyRow(sel, ins, int(names.size()));
            ++copied;
        }
    }
    tx.Commit();
    return copied;
}

int MrgPrj(const QString& otherPath) {
    db::Database other = db::Database::Open(otherPath, ProjectKeys::projectKey());
    try {
        const int n = MrgPrj(other);
        other.Close();
        return n;
    } catch (...) {
        other.Close();
        throw;
    }
}

int MrgPrj(const db::Database& otherDb) {
    db::Database road = DbRoad;
    db::Database other = otherDb;
    // With no open project, ObjectNotSet is raised before the transaction starts.
    if (!road.IsOpen()) db::raise(db::err::ObjectNotSet);
    int added = 0;
    db::Transaction tx(road);

    // The last row `table` held before the merge: rows up to it are the open
    // project's own, the ones after it were copied in.
    auto maxRowid = [&](const QString& table) {
        db::Statement s = road.Prepare(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM %1").arg(QString::fromUtf8(db::quoteName(table))));
        s.Step();
        return s.ColumnInt(0);
    };

    if (bothHave(road, other, QStringLiteral("LSect"))) {
        const QStringList lf = commonFields(other, road, QStringLiteral("LSect"));
        // chnAt is -1 when the shared LSect fields lack chn; the loop below is then skipped and
        // nothing is added.
        const int chnAt = int(lf.indexOf(QStringLiteral("chn")));
        db::Statement selL = other.Prepare(selectSql(QStringLiteral("LSect"), lf, QStringLiteral("ORDER BY rowid")));
        db::Statement hasL = road.Prepare(QStringLiteral("SELECT 1 FROM LSect WHERE chn = ?"));
        db::Statement insL = road.Prepare(insertSql(QStringLiteral("LSect"), lf));

        const bool cs = bothHave(road, other, QStringLiteral("CSect"));
        const QStringList cf = cs ? commonFields(other, road, QStringLiteral("CSect")) : QStringList();
        std::optional<db::Statement> selC, insC;
        if (cs) {
            selC.emplace(other.Prepare(selectSql(QStringLiteral("CSect"), cf, QStringLiteral("WHERE chn = ? ORDER BY rowid"))));
            insC.emplace(road.Prepare(insertSql(QStringLiteral("CSect"), cf)));
        }
        const bool nl = bothHave(road, other, QStringLiteral("NLay"));
        const QStringList nf = nl ? commonFields(other, road, QStringLiteral("NLay")) : QStringList();
        std::optional<db::Statement> selN, hasN, insN;
        if (nl) {
            // LIMIT 1: at most the first NLay row of a chainage is taken from the other project.
            selN.emplace(other.Prepare(selectSql(QStringLiteral("NLay"), nf, QStringLiteral("WHERE chn = ? ORDER BY rowid LIMIT 1"))));
            hasN.emplace(road.Prepare(QStringLiteral("SELECT 1 FROM NLay WHERE chn = ?")));
            insN.emplace(road.Prepare(insertSql(QStringLiteral("NLay"), nf)));
        }
        if (chnAt >= 0) {
            while (selL.Step()) {
                // LSect rows with a Null chainage are never merged.
                if (selL.ColumnIsNull(chnAt)) continue;
                const QString chn = selL.ColumnText(chnAt);
                hasL.Bind(1, chn);
                const bool present = hasL.Step();
                hasL.Reset();
                // The inserts land in DbRoad inside this transaction, so a chainage repeated in
                // the other LSect is found by hasL on its second row and copied once.
                if (present) continue;
                copyRow(selL, insL, int(lf.size()));
                ++added;
                if (cs) {
                    selC->Bind(1, chn);
                    while (selC->Step()) copyRow(*selC, *insC, int(cf.size()));
                    selC->Reset();
                }
                if (nl) {
                    hasN->Bind(1, chn);
                    const bool layered = hasN->Step();
                    hasN->Reset();
                    selN->Bind(1, chn);
                    // NLay comes across only when DbRoad has no layer row for the chainage yet.
                    if (!layered && selN->Step()) copyRow(*selN, *insN, int(nf.size()));
                    selN->Reset();
                }
            }
        }
    }

    // Tables of change points and apexes: the rows whose chainage the open
    // project's table did not hold before the merge.
    for (const QString& table : {QStringLiteral("Plan"), QStringLiteral("FRL"), QStringLiteral("VCur"),
                                QStringLiteral("LDrn"), QStringLiteral("RDrn")}) {
        if (!bothHave(road, other, table)) continue;
        const QStringList names = commonFields(other, road, table);
        const int chnAt = int(names.indexOf(QStringLiteral("chn")));
        if (chnAt < 0) continue;
        const bool renumber = table == QLatin1String("VCur") && names.contains(QStringLiteral("SNo"));
        const int snoAt = renumber ? int(names.indexOf(QStringLiteral("SNo"))) : -1;
        // Rows after before came in with this merge, and rowid <= before ignores them: with before
        // 40, two rows of a new chainage are both copied, the first landing at 41.
        const qint64 before = maxRowid(table);
        long long nextSNo = 0;
        if (renumber) {
            db::Statement s = road.Prepare(QStringLiteral("SELECT ifnull(max(SNo), 0) FROM VCur"));
            s.Step();
            // SNo numbering continues after DbRoad's largest: with max 7, the copied rows get 8, 9
            // and on, in the other project's SNo order.
            nextSNo = s.ColumnInt(0);
        }
        const QString q = QString::fromUtf8(db::quoteName(table));
        db::Statement sel = other.Prepare(selectSql(table, names, renumber ? QStringLiteral("ORDER BY SNo, rowid") : QStringLiteral("ORDER BY rowid")));
        db::Statement has = road.Prepare(QStringLiteral("SELECT 1 FROM %1 WHERE chn = ? AND rowid <= ?").arg(q));
        db::Statement ins = road.Prepare(insertSql(table, names));
        while (sel.Step()) {
            // A row with a Null chainage skips the presence test and is always copied.
            if (!sel.ColumnIsNull(chnAt)) {
                has.Bind(1, sel.ColumnText(chnAt)).Bind(2, before);
                const bool present = has.Step();
                has.Reset();
                if (present) continue;
            }
            // Field snoAt takes the next number instead of the other project's SNo.
            if (renumber) copyRow(sel, ins, int(names.size()), snoAt, QVariant(++nextSNo));
            else copyRow(sel, ins, int(names.size()));
        }
    }
    tx.Commit();
    // The count is of LSect chainages added; rows merged into Plan, FRL, VCur, LDrn and RDrn do
    // not add to it.
    return added;
}

} // namespace MdlRoad
