/*
 * Builds a project file with an older table layout. Each table in the lacking list is created from
 * the current schema's definition minus the listed fields and minus any index that uses one of
 * them; only the tables in that list are created. Three sections are then filled in, with a road
 * detail, two apexes and a curve. oldestProjectLacks reads the same list, so the fields the tests
 * expect to be missing and the fields left out of the file always agree.
 */
#include "tests/project/OldestProject.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "platform/db/Database.h"

namespace testsupport {

namespace {

struct Lacking {
    const char* table;
    QStringList fields;
};

// Built once on the first call; later calls return the same list.
const QList<Lacking>& lacking() {
    static const QList<Lacking> out = [] {
        QList<Lacking> l{
            {"LSect", {"LGDst", "RGDst", "Wc", "chk", "lyr", "Rem2", "RemRem", "Lok", "Mir"}},
            {"CSect", {"Calc", "Rmk", "Remk"}},
            {"Othr", {"SNo", "Widt", "RemTx"}},
            {"Plan", {"LW", "RW"}},
            {"HCur", {"Sped", "tS"}},
            {"NLay", {"Remk"}},
        };
        // Appends L0Cr through L15Cr (16 fields) to the last entry, so NLay must stay last in the
        // list above.
        for (int k = 0; k < 16; ++k) l.back().fields << QStringLiteral("L%1Cr").arg(k);
        return l;
    }();
    return out;
}

} // namespace

QStringList oldestProjectLacks() {
    QStringList out;
    for (const Lacking& l : lacking())
        for (const QString& f : l.fields) out << QString::fromLatin1(l.table) + u'.' + f;
    return out;
}

void makeOldestProject(const QString& road) {
    db::Database d = db::Database::Create(road, ProjectKeys::projectKey());
    for (const Lacking& l : lacking()) {
        // Dereferenced unchecked: every table named in the list must exist in the project schema.
        db::TableDef t = *ProjectSchema::projectTable(QString::fromLatin1(l.table));
        t.fields.removeIf([&](const db::FieldDef& f) { return l.fields.contains(f.name); });
        // An index is dropped if any of its fields was dropped; otherwise the table would be
        // created with an index on a field it lacks.
        t.indexes.removeIf([&](const db::IndexDef& ix) {
            for (const QString& f : ix.fields)
                if (l.fields.contains(f)) return true;
            return false;
        });
        d.CreateTable(t);
    }
    const QStringList chainages{QStringLiteral("00-000"), QStringLiteral("00-020"), QStringLiteral("00-040")};
    for (int n = 0; n < chainages.size(); ++n) {
        const QString& c = chainages[n];
        // Ground levels run 100, 101, 102 and FRL is one higher; at 00-020 that gives Grl 101, FRL
        // 102, and side readings of 100.75 (L) and 101.25 (R).
        const double grl = 100.0 + n;
        d.Execute(QStringLiteral("INSERT INTO LSect (chn, Grl, FRL, LfA, RcA, LCamW, RCamW, LRW, RRW) "
                                 "VALUES (?, ?, ?, 1.5, 0.5, 3.75, 3.75, 6, 6)"),
                  {c, grl, grl + 1});
        d.Execute(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES (?, 'C', 0, ?, ?)"),
                  {c, grl, grl + 1});
        d.Execute(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?, 'L', 5, ?)"), {c, grl - 0.25});
        d.Execute(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES (?, 'R', 5, ?)"), {c, grl + 0.25});
        d.Execute(QStringLiteral("INSERT INTO NLay (chn, L0, L0n, L0h, L0wl, L0wr, L0a) VALUES (?, 1, 'B.T.', 0.02, 3.75, 3.75, 0.15)"),
                  {c});
    }
    d.Execute(QStringLiteral("INSERT INTO Othr (Tno, chn, Code, Remk, RemNum) VALUES (1, '00-000', 1, 'Case - A', 150)"));
    d.Execute(QStringLiteral("INSERT INTO Plan (Apx, chn, FB) VALUES ('1', '00-000', 45)"));
    d.Execute(QStringLiteral("INSERT INTO Plan (Apx, chn, FB) VALUES ('2', '00-040', 90)"));
    d.Execute(QStringLiteral("INSERT INTO HCur (CNo, Apex, Chn1, Chn2, Chn3, Delt, Rads) VALUES (1, '2', 20, 40, 60, 45, 100)"));
    d.Close();
}

} // namespace testsupport
