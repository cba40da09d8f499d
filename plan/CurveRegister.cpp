/*
 * Keeps the curve register HCur in step with the apex grid. nextCurveNumber scans the register's
 * CNo values for the highest. syncCurveRegister walks the grid's intermediate rows and searches
 * the open table for each row's chainage text. It edits the matching curve or adds a numbered one
 * with the given speed and radius, then writes the grid's chainage and angles into it. Every edit
 * and addition runs inside one transaction, committed after the recordset is closed.
 */
#include "plan/CurveRegister.h"

#include "core/Records.h"
#include "plan/CurveRecord.h"
#include "plan/ApexGrid.h"
#include "platform/vb/Vb.h"

#include <algorithm>

namespace plan {

namespace hc = fld::HCur;

double nextCurveNumber(db::Database& project) {
    double top = 0;
    bool any = false;
    // Only CNo is read, and rows whose CNo is null are skipped; with numbers 3 and 7 the result is
    // 8.
    for (const store::HCurRow& c : store::readAll<store::HCurRow>(project, {hc::CNo})) {
        if (!c.CNo) continue;
        top = any ? std::max(top, double(*c.CNo)) : double(*c.CNo);
        any = true;
    }
    return any ? top + 1 : 1;
}

int syncCurveRegister(db::Database& project, const ui::GridModel& g, const QString& speedText,
                      const QString& radiusText) {
    db::Transaction tx(project);
    db::Recordset rs = project.OpenTable(hc::def.text());
    // Each added curve takes the next number after the highest.
    double number = nextCurveNumber(project);
    int added = 0;
    // Row 1 is the first apex and row rows-1 the last, so with rows 0 to 5 the loop visits rows 2
    // to 3 only.
    for (int r = 2; r <= g.rows() - 2; ++r) {
        const QString chn = g.text(r, ac::Chainage);
        bool found = false;
        // The search restarts at the first record for every grid row, so the work grows as rows ×
        // curves; an empty table goes straight to adding.
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            while (!rs.Eof()) {
                if (store::fromCurrent<store::HCurRow>(rs, {hc::Apex}).Apex == chn) {
                    found = true;
                    break;
                }
                rs.MoveNext();
            }
        }
        store::HCurRow curve;
        // A found curve keeps its CNo, Sped and Rads, because only the fields named in each
        // setPending list are written.
        if (found) {
            rs.Edit();
        } else {
            rs.AddNew();
            // The number advances after each addition, so two new apexes after a highest curve 7
            // get 8 and 9.
            curve.CNo = curveNumberOf(number++);
            curve.Sped = vb::Val(speedText);
            curve.Rads = vb::Val(radiusText);
            store::setPending(rs, curve, {hc::CNo, hc::Sped, hc::Rads});
            ++added;
        }
        curve.Apex = chn;
        curve.FB = vb::Val(g.text(r, ac::FB));
        curve.bB = vb::Val(g.text(r, ac::BB));
        curve.Delt = vb::Val(g.text(r, ac::Deflect));
        store::setPending(rs, curve, {hc::Apex, hc::FB, hc::bB, hc::Delt});
        rs.Update();
    }
    rs.Close();
    tx.Commit();
    return added;
}

} // namespace plan
