#include "xsection/edit/FormationLevels.h"

#include "core/MdlRoad.h"
#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/edit/RowFields.h"
#include "xsection/edit/SectionEditor.h"

namespace edit {

using namespace fields;

std::optional<double> curveLevel(const std::vector<CurvePoint>& p, double x) {
    if (p.empty() || x < p.front().chn || x > p.back().chn) return std::nullopt;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const CurvePoint& a = p[i];
        const CurvePoint& b = p[i + 1];
        if (a.chn <= x && x <= b.chn && b.chn > a.chn) return a.level + (b.level - a.level) * (x - a.chn) / (b.chn - a.chn);
    }
    // Only points of zero-length segments (or a single point) reach here.
    for (size_t i = p.size(); i-- > 0;)
        if (p[i].chn == x) return p[i].level;
    return std::nullopt;
}

int crustThickness(double thk, float h, bool* warn) {
    int lyr = int(vb::Round(thk * 1000, 0));
    if (warn) *warn = false;
    if (thk == 0.15) {
        if (h < 0) lyr = 325;
        if (h > 0.1f) lyr = 250;
        if (h > 0.175f && warn) *warn = true;
    } else if (thk == 0.25) {
        if (h < 0) lyr = 325;
        if (h > 0.125f) lyr = 325;
        if (h > 0.225f) lyr = 475;
        if (h > 0.375f) lyr = 625;
    } else if (thk == 0.325) {
        if (h < 0) lyr = 325;
        if (h > 0.15f) lyr = 475;
        if (h > 0.3f) lyr = 625;
    } else if (thk == 0.475) {
        if (h > 0.15f) lyr = 625;
    }
    return lyr;
}

namespace {

struct OthrRow {
    int tno = 0;
    QString chn;
    double remNum = 0;
};

double thicknessOf(const OthrRow& r) { return vb::Round(r.remNum / 1000, 3); }

} // namespace

void SectionEditor::cmdStart_KeyPress(int& keyAscii) {
    if (keyAscii != 10) return;
    keyAscii = 0;
    if (EdtMode) {
        ui::MsgBox(QStringLiteral("Current C/S is in edit mode, 1st Save or Cancel it..."));
        return;
    }
    db::Recordset& ls = MdlRoad::RsLSect;
    db::Recordset& cs = MdlRoad::RsCSect;
    db::Recordset& vc = MdlRoad::RsVCur;
    db::Recordset& ot = MdlRoad::RsOthr;
    try {
        if (ls.RecordCount() == 0) {
            ui::MsgBox(QStringLiteral("There is no data filled in Corss-Sections."));
            return;
        }
        if (vc.RecordCount() == 0) {
            ui::MsgBox(QStringLiteral("There is no data Saved in the Vertcal Curve table"));
            return;
        }
        // The curve points in the order the table keeps them (ascending chainage).
        std::vector<CurvePoint> points;
        vc.MoveFirst();
        while (!vc.Eof()) {
            points.push_back({G2().StoF(text(vc, "chn")), number(vc, "FFrl")});
            vc.MoveNext();
        }
        struct Row {
            QString chn;
            bool locked = false;
            bool curved = false;
        };
        std::vector<Row> rows;
        QStringList lockedOnes;
        ls.SetIndex(QStringLiteral("Chn"));
        ls.MoveFirst();
        while (!ls.Eof()) {
            rows.push_back({text(ls, "chn"), flag(ls, "Lok"), false});
            ls.MoveNext();
        }
        auto centre = [&](const QString& chn) {
            cs.SetIndex(QStringLiteral("CSO"));
            cs.Seek(u"=", {chn, QStringLiteral("C"), 0.0});
            return !cs.NoMatch();
        };

        db::Transaction tx(MdlRoad::DbRoad);
        // Curve pass: chainages within the curves take the curves' level.
        for (Row& r : rows) {
            const std::optional<double> level = curveLevel(points, G2().StoF(r.chn));
            if (!level) continue;
            if (r.locked) {
                lockedOnes << r.chn;
                continue;
            }
            ls.Seek(u"=", {r.chn});
            ls.Edit();
            set(ls, "FRL", *level);
            ls.Update();
            if (centre(r.chn)) {
                cs.Edit();
                set(cs, "FRL", *level);
                cs.Update();
            }
            r.curved = true;
        }
        ui::MsgBox(QStringLiteral("This action -> Subtract the Layer thickness from your DATA.."));

        // Crust pass over the chainages the curve pass set.
        std::vector<OthrRow> othr;
        ot.SetIndex(QStringLiteral("TChn"));
        if (ot.RecordCount() > 0) {
            ot.MoveFirst();
            while (!ot.Eof()) {
                othr.push_back({int(number(ot, "Tno")), text(ot, "chn"), number(ot, "RemNum")});
                ot.MoveNext();
            }
        }
        size_t p = 0;
        while (p < othr.size() && othr[p].tno != 1) ++p;
        if (p == othr.size()) {
            tx.Commit();
            ui::MsgBox(QStringLiteral("There is no any Layer Defination...."));
            showLocked(lockedOnes);
            return;
        }
        const QString lastChn = rows.back().chn;
        double thk = thicknessOf(othr[p]);
        ++p;
        QString nextChn = p < othr.size() ? othr[p].chn : lastChn;
        for (const Row& r : rows) {
            // One case step per chainage, as the cases are walked in chainage order.
            if (db::compareText(r.chn, nextChn) >= 0) {
                if (p < othr.size()) {
                    if (othr[p].tno == 1) {
                        thk = thicknessOf(othr[p]);
                        ++p;
                    } else {
                        nextChn = lastChn;
                    }
                }
                if (p < othr.size()) nextChn = othr[p].tno == 1 ? othr[p].chn : lastChn;
            }
            if (!r.curved) continue;
            ls.Seek(u"=", {r.chn});
            const double frl = number(ls, "FRL");
            const float h = float(vb::Round(frl - thk - number(ls, "Grl"), 3));
            bool warn = false;
            const int lyr = crustThickness(thk, h, &warn);
            if (warn)
                ui::MsgBox(QStringLiteral("Check chn ") + r.chn + QStringLiteral(" For height because case B exceeds ht"));
            const double t = vb::Round(lyr / 1000.0, 3);
            ls.Edit();
            set(ls, "lyr", lyr);
            set(ls, "FRL", frl - t);
            set(ls, "LRW", 3.75 + 2 * t);
            set(ls, "RRW", 3.75 + 2 * t);
            ls.Update();
            if (centre(r.chn)) {
                const double c = number(cs, "FRL");
                cs.Edit();
                set(cs, "FRL", c - t);
                cs.Update();
            }
        }
        tx.Commit();
        showLocked(lockedOnes);
    } catch (const vb::Error& e) {
        cancelPending(ls);
        cancelPending(cs);
        showError("OrvaneMain-", e.description());
    }
}

} // namespace edit
