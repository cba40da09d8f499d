#include "plan/CurveRegister.h"

#include "plan/ApexGrid.h"
#include "platform/vb/Vb.h"

namespace plan {

double nextCurveNumber(db::Database& project) {
    db::Recordset rs = project.OpenQuery(QStringLiteral("SELECT MAX(CNo) AS Top FROM HCur"));
    const QVariant top = rs.Eof() ? QVariant() : rs.Value(u"Top");
    return top.isValid() && !top.isNull() ? top.toDouble() + 1 : 1;
}

int syncCurveRegister(db::Database& project, const ui::GridModel& g, const QString& speedText,
                      const QString& radiusText) {
    db::Transaction tx(project);
    db::Recordset rs = project.OpenTable(QStringLiteral("HCur"));
    int added = 0;
    for (int r = 2; r <= g.rows() - 2; ++r) {
        const QString chn = g.text(r, ac::Chainage);
        bool found = false;
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            while (!rs.Eof()) {
                if (rs.Value(u"Apex").toString() == chn) {
                    found = true;
                    break;
                }
                rs.MoveNext();
            }
        }
        if (found) {
            rs.Edit();
        } else {
            const double number = nextCurveNumber(project);
            rs.AddNew();
            rs.Fields(u"CNo").SetValue(number);
            rs.Fields(u"Sped").SetValue(vb::Val(speedText));
            rs.Fields(u"Rads").SetValue(vb::Val(radiusText));
            ++added;
        }
        rs.Fields(u"Apex").SetValue(chn);
        rs.Fields(u"FB").SetValue(vb::Val(g.text(r, ac::FB)));
        rs.Fields(u"bB").SetValue(vb::Val(g.text(r, ac::BB)));
        rs.Fields(u"Delt").SetValue(vb::Val(g.text(r, ac::Deflect)));
        rs.Update();
    }
    rs.Close();
    tx.Commit();
    return added;
}

} // namespace plan
