/*
 * Sets the formation levels of the whole project from the vertical curves and the crust cases, and
 * offers this as a key command of the section editor. curveLevel interpolates the curve points and
 * crustThickness picks a crust thickness from a case and a subgrade height. formationLevels reads
 * the sections, curve points and Othr rows, then runs a curve pass and a crust pass inside one
 * transaction. The crust pass changes only the rows the curve pass marked as curved.
 * cmdStart_KeyPress runs it on MdlRoad::DbRoad and reports the outcome in message boxes.
 */
#include "xsection/edit/FormationLevels.h"

#include "core/MdlRoad.h"
#include "core/Records.h"
#include "core/SectionStore.h"
#include "core/clsOrvaneG2.h"
#include "platform/db/DbError.h"
#include "platform/db/TextCompare.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/edit/SectionEditor.h"

#include <functional>

namespace edit {

std::optional<double> curveLevel(const std::vector<CurvePoint>& p, double x) {
    // An empty point list, or a chainage before the first point or after the last, has no level.
    if (p.empty() || x < p.front().chn || x > p.back().chn) return std::nullopt;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const CurvePoint& a = p[i];
        const CurvePoint& b = p[i + 1];
        // The first segment of positive length that holds x gives a linear interpolation. For
        // example, a=(100, 10.0), b=(200, 12.0) and x=150 give 10 + 2·50/100 = 11.0. Zero-length
        // segments are skipped here, so their zero width is never divided by.
        if (a.chn <= x && x <= b.chn && b.chn > a.chn) return a.level + (b.level - a.level) * (x - a.chn) / (b.chn - a.chn);
    }
    // Only points of zero-length segments (or a single point) reach here.
    for (size_t i = p.size(); i-- > 0;)
        if (p[i].chn == x) return p[i].level;
    return std::nullopt;
}

int crustThickness(double thk, float h, bool* warn) {
    // The default is the case thickness in millimetres, for example 0.475 → 475. A thickness equal
    // to none of the four cases below keeps this value.
    int lyr = int(vb::Round(thk * 1000, 0));
    if (warn) *warn = false;
    // The tests run in order and a later match overrides an earlier one. For 0.15: h=−0.05 gives
    // 325, h=0.2 gives 250 and sets warn (0.2 > 0.175), and h between 0 and 0.1 stays at 150.
    if (thk == 0.15) {
        if (h < 0) lyr = 325;
        if (h > 0.1f) lyr = 250;
        if (h > 0.175f && warn) *warn = true;
    } else if (thk == 0.25) {
        // For 0.25 with h=0.3: 325 is overridden by 475 because 0.3 > 0.225, and 625 is not
        // reached. An h from 0 to 0.125 keeps 250.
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

namespace ls = fld::LSect;

// A crust case's thickness in metres (RemNum holds millimetres; none is 0).
double thicknessOf(const store::OthrRow& r) { return vb::Round(r.RemNum.value_or(0) / 1000, 3); }

// The centre reading's formation level, moved by `change` from its stored value.
void moveCentreFrl(db::Database& db, const QString& chn, const std::function<double(double)>& change) {
    const std::optional<store::Row> centre = store::readCentreReading(db, chn);
    // A chainage with no centre reading leaves nothing to move.
    if (!centre) return;
    store::Row r(fld::CSect::def);
    r.set(fld::CSect::FRL, change(centre->number(fld::CSect::FRL)));
    store::updateCentreReading(db, chn, r);
}

} // namespace

FormationOutcome formationLevels(db::Database& db) {
    FormationOutcome out;
    try {
        // The sections are sorted by chainage, so the crust pass below can walk the cases
        // alongside them.
        const std::vector<store::Row> sections = store::readAll(db, ls::def, {ls::chn});
        if (sections.empty()) {
            out.result = FormationOutcome::Result::NoSections;
            return out;
        }
        // The curve points in the order the table keeps them (ascending chainage).
        const std::vector<store::Row> curve = store::readAll(db, fld::VCur::def);
        if (curve.empty()) {
            out.result = FormationOutcome::Result::NoCurves;
            return out;
        }
        std::vector<CurvePoint> points;
        // Each curve point's chainage text becomes metres through StoF, and its level is the final
        // formation level FFrl.
        for (const store::Row& p : curve) points.push_back({G2().StoF(p.text(fld::VCur::chn)), p.number(fld::VCur::FFrl)});
        struct Row {
            QString chn;
            bool locked = false;
            bool curved = false;
        };
        std::vector<Row> rows;
        for (const store::Row& r : sections) rows.push_back({r.text(ls::chn), r.flag(ls::Lok), false});

        // All writes of both passes happen inside this transaction. It is committed only at the
        // two Commit calls, and a vb::Error jumps to the catch without committing.
        db::Transaction tx(db);
        // Curve pass: chainages within the curves take the curves' level.
        for (Row& r : rows) {
            const std::optional<double> level = curveLevel(points, G2().StoF(r.chn));
            if (!level) continue;
            // A locked row inside the curves is listed and never marked curved, so the crust pass
            // leaves it alone too.
            if (r.locked) {
                out.locked << r.chn;
                continue;
            }
            store::Row frl(ls::def);
            frl.set(ls::FRL, *level);
            // Zero updated rows means the section row is gone. This raises NoCurrentRecord, which
            // ends in the catch as a failure.
            if (store::updateRows(db, frl, ls::chn, r.chn) == 0) db::raise(db::err::NoCurrentRecord);
            // The centre reading takes the curve level, whatever it held before.
            moveCentreFrl(db, r.chn, [&](double) { return *level; });
            r.curved = true;
        }

        // Crust pass over the chainages the curve pass set.
        namespace ot = fld::Othr;
        // The rows are sorted by type and then by chainage, so the type-1 cases form one run in
        // chainage order, with other types before and after it.
        const std::vector<store::OthrRow> othr =
            store::readAll<store::OthrRow>(db, {ot::Tno, ot::chn, ot::RemNum}, {ot::Tno, ot::chn});
        size_t p = 0;
        while (p < othr.size() && othr[p].Tno != 1) ++p;
        // With no type-1 case, only the curve pass is committed and noCrustCases tells the caller.
        if (p == othr.size()) {
            tx.Commit();
            out.noCrustCases = true;
            out.result = FormationOutcome::Result::Done;
            return out;
        }
        // rows is not empty here, because an empty section table returned earlier.
        const QString lastChn = rows.back().chn;
        // The first case applies from the start of the project. nextChn is where the next case
        // begins, or the last chainage when there is none.
        double thk = thicknessOf(othr[p]);
        ++p;
        QString nextChn = p < othr.size() ? othr[p].chn : lastChn;
        for (const Row& r : rows) {
            // One case step per chainage, as the cases are walked in chainage order.
            if (db::compareText(r.chn, nextChn) >= 0) {
                if (p < othr.size()) {
                    if (othr[p].Tno == 1) {
                        thk = thicknessOf(othr[p]);
                        ++p;
                    } else {
                        // A row of another type ends the type-1 run, so nothing changes until the
                        // last chainage.
                        nextChn = lastChn;
                    }
                }
                if (p < othr.size()) nextChn = othr[p].Tno == 1 ? othr[p].chn : lastChn;
            }
            // Every row is walked to keep the case walk in step, but only the rows the curve pass
            // set are changed.
            if (!r.curved) continue;
            const std::optional<store::Row> stored = store::readRow(db, ls::chn, r.chn);
            if (!stored) db::raise(db::err::NoCurrentRecord);
            const double frl = stored->number(ls::FRL);
            // h is the height of the subgrade top (formation less the case thickness) above the
            // ground, rounded to millimetres. For FRL 101.0, thk 0.25 and GRL 100.5, h=0.25, which
            // gives lyr 475.
            const float h = float(vb::Round(frl - thk - stored->number(ls::Grl), 3));
            bool warn = false;
            const int lyr = crustThickness(thk, h, &warn);
            if (warn) out.caseBWarnings << r.chn;
            const double t = vb::Round(lyr / 1000.0, 3);
            store::Row change(ls::def);
            change.set(ls::lyr, lyr);
            // Continuing that example: t=0.475, FRL becomes 100.525, and both widths become 3.75 +
            // 0.95 = 4.70.
            change.set(ls::FRL, frl - t);
            change.set(ls::LRW, 3.75 + 2 * t);
            change.set(ls::RRW, 3.75 + 2 * t);
            store::updateRows(db, change, ls::chn, r.chn);
            // The centre reading is lowered by the same crust from the level the curve pass gave
            // it.
            moveCentreFrl(db, r.chn, [&](double c) { return c - t; });
        }
        tx.Commit();
        out.result = FormationOutcome::Result::Done;
    } catch (const vb::Error& e) {
        // A fresh outcome drops any lists gathered before the failure, and its result defaults to
        // Failed.
        out = FormationOutcome();
        out.failure = e.description();
    }
    return out;
}

void SectionEditor::cmdStart_KeyPress(int& keyAscii) {
    // Only the line-feed key starts the command. keyAscii is set to 0 so the grid does not also
    // type the key.
    if (keyAscii != ui::key::LineFeed) return;
    keyAscii = 0;
    // The command writes every section, so a section with unsaved edits must first be saved or
    // cancelled.
    if (EdtMode) {
        ui::MsgBox(QStringLiteral("Current C/S is in edit mode, 1st Save or Cancel it..."));
        return;
    }
    const FormationOutcome o = formationLevels(MdlRoad::DbRoad);
    switch (o.result) {
    case FormationOutcome::Result::NoSections:
        ui::MsgBox(QStringLiteral("There is no data filled in Corss-Sections."));
        return;
    case FormationOutcome::Result::NoCurves:
        ui::MsgBox(QStringLiteral("There is no data Saved in the Vertcal Curve table"));
        return;
    case FormationOutcome::Result::Failed:
        showError("OrvaneMain-", o.failure);
        return;
    case FormationOutcome::Result::Done: break;
    }
    // The section shown holds the levels written.
    sectionsChanged();
    ui::MsgBox(QStringLiteral("This action -> Subtract the Layer thickness from your DATA.."));
    if (o.noCrustCases) ui::MsgBox(QStringLiteral("There is no any Layer Defination...."));
    for (const QString& chn : o.caseBWarnings)
        ui::MsgBox(QStringLiteral("Check chn ") + chn + QStringLiteral(" For height because case B exceeds ht"));
    showLocked(o.locked);
}

} // namespace edit
