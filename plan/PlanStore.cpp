#include "plan/PlanStore.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace plan {

namespace {

QString text(const db::Recordset& rs, const char* name) { return G2().IsN(rs.Fields(QLatin1String(name))).toString(); }
double number(const db::Recordset& rs, const char* name) {
    return G2().IsN(rs.Fields(QLatin1String(name))).toDouble();
}
std::optional<double> optionalNumber(const db::Recordset& rs, const char* name) {
    const QVariant v = rs.Value(QLatin1String(name));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}

} // namespace

PlanRead readPlan(db::Database& project) {
    PlanRead out;
    try {
        db::Recordset rs = project.OpenTable(QStringLiteral("Plan"));
        rs.SetIndex(QStringLiteral("Chn"));
        if (rs.RecordCount() > 0) rs.MoveFirst();
        while (!rs.Eof()) {
            PlanRow p;
            p.Apx = text(rs, "Apx");
            p.chn = text(rs, "chn");
            p.FB = number(rs, "FB");
            p.LW = number(rs, "LW");
            p.RW = number(rs, "RW");
            out.rows.push_back(p);
            rs.MoveNext();
        }
    } catch (const vb::Error& e) {
        out.error = e.description();
    }
    return out;
}

void writePlan(db::Database& project, const std::vector<PlanRow>& rows, bool withWidths) {
    db::Transaction tx(project);
    project.Execute(QStringLiteral("DELETE FROM Plan"));
    db::Recordset rs = project.OpenTable(QStringLiteral("Plan"));
    for (const PlanRow& p : rows) {
        rs.AddNew();
        rs.Fields(u"Apx").SetValue(p.Apx);
        rs.Fields(u"chn").SetValue(p.chn);
        rs.Fields(u"FB").SetValue(p.FB);
        if (withWidths) {
            rs.Fields(u"LW").SetValue(p.LW);
            rs.Fields(u"RW").SetValue(p.RW);
        }
        rs.Update();
    }
    rs.Close();
    tx.Commit();
}

QString partialLoadMessage() {
    return QStringLiteral("The apex table could not be read completely, so it is not saved: "
                          "close the plan window and open it again...");
}

SaveOutcome savePlan(db::Database& project, ui::GridModel& grid, bool fixWidth, const QString& roadWidthText,
                     bool loadComplete) {
    SaveOutcome out;
    markDuplicates(grid, {});
    if (!loadComplete) {
        out.message = partialLoadMessage();
        return out;
    }
    const SaveRows rows = planRowsFromGrid(grid, fixWidth, roadWidthText);
    if (!rows.ok()) {
        markDuplicates(grid, rows.duplicateGridRows);
        out.message = duplicateMessage(grid.text(rows.duplicateGridRows.front(), ac::Chainage));
        return out;
    }
    try {
        writePlan(project, rows.rows);
    } catch (const vb::Error& e) {
        out.message = e.description();
        return out;
    }
    out.saved = true;
    return out;
}

std::vector<CentreLevel> readCentreLevels(db::Database& project) {
    std::vector<CentreLevel> out;
    db::Recordset rs = project.OpenQuery(QStringLiteral("SELECT chn, Grl FROM LSect ORDER BY chn"));
    while (!rs.Eof()) {
        out.push_back({text(rs, "chn"), number(rs, "Grl")});
        rs.MoveNext();
    }
    return out;
}

std::vector<Reading> readReadings(db::Database& project) {
    std::vector<Reading> out;
    db::Recordset rs =
        project.OpenQuery(QStringLiteral("SELECT chn, Side, oft, Grl FROM CSect ORDER BY chn, Side, oft"));
    while (!rs.Eof()) {
        out.push_back({text(rs, "chn"), text(rs, "Side"), optionalNumber(rs, "oft"), optionalNumber(rs, "Grl")});
        rs.MoveNext();
    }
    return out;
}

std::vector<RoadDetail> readRoadDetails(db::Database& project) {
    std::vector<RoadDetail> out;
    db::Recordset rs = project.OpenQuery(QStringLiteral(
        "SELECT Tno, SNo, chn, Code, Remk, RemNum, RemTx, Widt FROM Othr WHERE Tno >= 2 ORDER BY chn"));
    while (!rs.Eof()) {
        RoadDetail d;
        d.Tno = int(number(rs, "Tno"));
        d.SNo = number(rs, "SNo");
        d.chnKm = G2().StoF(text(rs, "chn")) / 1000;
        d.Code = int(number(rs, "Code"));
        d.Remk = text(rs, "Remk");
        d.RemNum = number(rs, "RemNum");
        d.RemTx = text(rs, "RemTx");
        d.Widt = number(rs, "Widt");
        out.push_back(d);
        rs.MoveNext();
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const RoadDetail& a, const RoadDetail& b) { return a.chnKm < b.chnKm; });
    return out;
}

} // namespace plan
