/*
 * Maps the four cross-drainage symbols to their Othr codes, fills the cross-drainage grid from
 * stored type-2 Othr rows, lists the low points of the left drain grid, and turns the edited grid
 * into the adds, updates and deletes for Othr. The one table kSymbols drives the symbol/code
 * lookups, the row filter and the 1–4 keys, so its order and contents tie all of them together.
 * planCrossDrainage reads every grid row first, then matches stored rows in two passes, then
 * derives the changes from those matches.
 */
#include "levels/CrossDrainage.h"

#include "levels/DrainGrid.h"
#include "levels/GridKeys.h"
#include "platform/db/TextCompare.h"
#include "platform/ui/GridHeadings.h"
#include "platform/vb/Vb.h"

namespace levels {
namespace {

const ui::Heading kHeadings[cdcol::Count] = {
    {"SNo", 500}, {"Chn.", 1100}, {"Symbol", 900}, {"Inv.R.L.", 900}, {"Remark", 2000}};

struct Symbol {
    const char* text;
    int code;
};
// The order is the key order of crossDrainageKeyPress: key "3" takes index 2, "Pipe", code 6.
// Reordering or adding entries changes what the keys write and what counts as cross-drainage.
const Symbol kSymbols[] = {{"Culvert", 1}, {"Bridge", 2}, {"Pipe", 6}, {"Other", 7}};

// The fields the grid carries are the same; a stored Null counts as the 0 or
// the empty text the grid shows for it.
bool sameWork(const store::OthrRow& a, const store::OthrRow& b) {
    // Chainage and remark compare exactly, so any change in their text counts as a change of work.
    return a.SNo == b.SNo && a.chn == b.chn && a.Code.value_or(0) == b.Code.value_or(0) &&
           a.RemNum.value_or(0) == b.RemNum.value_or(0) && a.Remk == b.Remk;
}

} // namespace

// The match is exact and case-sensitive: "culvert" or " Culvert" gives 0, which planCrossDrainage
// refuses.
int crossDrainageCode(const QString& symbol) {
    for (const Symbol& s : kSymbols)
        if (symbol == QLatin1String(s.text)) return s.code;
    return 0;
}

QString crossDrainageSymbol(int code) {
    for (const Symbol& s : kSymbols)
        if (s.code == code) return QString::fromLatin1(s.text);
    return {};
}

// A Null code reads as 0, and 0 has no symbol, so such a row is never cross-drainage, whatever its
// Tno.
bool isCrossDrainage(const store::OthrRow& row) { return row.Tno == 2 && !crossDrainageSymbol(row.Code.value_or(0)).isEmpty(); }

void layoutCrossDrainageGrid(ui::GridModel& g) {
    ui::layoutNumberedList(g, kHeadings, cdcol::Count);
}

void showCrossDrainage(ui::GridModel& g, const std::vector<store::OthrRow>& othr) {
    HiddenGrid hidden(g);
    // Only the heading row is kept before refilling, so rows from an earlier display never remain.
    g.setRows(1);
    for (const store::OthrRow& o : othr) {
        if (!isCrossDrainage(o)) continue;
        g.setRows(g.rows() + 1);
        const int r = g.rows() - 1;
        // The serial is the grid row number, not the stored SNo, so the shown list always counts
        // 1, 2, 3… in the order given.
        g.setText(r, cdcol::SNo, QString::number(r));
        g.setText(r, cdcol::Chn, o.chn);
        g.setText(r, cdcol::Symbol, crossDrainageSymbol(o.Code.value_or(0)));
        g.setText(r, cdcol::Inv, vb::CStr(o.RemNum.value_or(0)));
        g.setText(r, cdcol::Remark, o.Remk);
    }
}

// Row 0 is the heading. The first and last data rows have only one neighbour and are never listed.
// With Irl 10, 9, 9.5 the second row is a low point; with 10, 9, 9 it is not, because the test is
// strict.
void listLowPoints(ui::GridModel& g, const ui::GridModel& leftDrain) {
    using namespace draincol;
    HiddenGrid hidden(g);
    g.setRows(1);
    const int last = leftDrain.rows() - 1;
    double prev = vb::Val(leftDrain.text(1, Irl));
    for (int r = 2; r < last; ++r) {
        const double cur = vb::Val(leftDrain.text(r, Irl));
        const double next = vb::Val(leftDrain.text(r + 1, Irl));
        if (cur < prev && cur < next) {
            g.setRows(g.rows() + 1);
            const int row = g.rows() - 1;
            g.setText(row, cdcol::SNo, QString::number(row));
            g.setText(row, cdcol::Chn, leftDrain.text(r, Chn));
            g.setText(row, cdcol::Inv, leftDrain.text(r, Irl));
        }
        // prev always takes the current level, listed or not, so each row is compared with its
        // true neighbours.
        prev = cur;
    }
}

void crossDrainageKeyPress(ui::GridModel& g, int keyAscii) {
    // Any other column or key leaves the cell untouched; key "1" maps to index 0.
    if (g.col() != cdcol::Symbol || keyAscii < '1' || keyAscii > '4') return;
    g.setText(QString::fromLatin1(kSymbols[keyAscii - '1'].text));
}

CrossDrainagePlan planCrossDrainage(const ui::GridModel& g, const std::vector<store::OthrRow>& othr) {
    CrossDrainagePlan plan;
    struct Wanted {
        store::OthrRow row;
        const store::OthrRow* match = nullptr;
    };
    std::vector<Wanted> wanted;
    for (int r = 1; r < g.rows(); ++r) {
        const QString chn = g.text(r, cdcol::Chn);
        // Rows without a chainage, such as a blank last row, are skipped and so take part in no
        // match, add or delete.
        if (chn.isEmpty()) continue;
        const int code = crossDrainageCode(g.text(r, cdcol::Symbol));
        if (code == 0) {
            plan.refusal = QStringLiteral("Give the work at %1 a symbol (1 Culvert, 2 Bridge, 3 Pipe, 4 Other) "
                                          "before storing the list.")
                               .arg(chn);
            // The refusal comes before any change is collected, so updates, deletes and adds stay
            // empty.
            return plan;
        }
        store::OthrRow o;
        o.Tno = 2;
        // int() drops the fraction of the typed serial, so "3.7" stores 3.
        o.SNo = int(vb::Val(g.text(r, cdcol::SNo)));
        o.chn = chn;
        o.Code = code;
        o.RemNum = vb::Val(g.text(r, cdcol::Inv));
        o.Remk = g.text(r, cdcol::Remark);
        wanted.push_back({o});
    }
    // Marks stored rows already claimed, so one stored row matches at most one grid row and
    // unclaimed ones can be deleted.
    std::vector<bool> taken(othr.size(), false);
    // A stored work of the same chainage and kind first, then one of the same
    // chainage whose kind changed.
    for (bool sameCode : {true, false})
        for (Wanted& w : wanted) {
            if (w.match) continue;
            for (size_t k = 0; k < othr.size(); ++k) {
                const store::OthrRow& o = othr[k];
                if (taken[k] || !isCrossDrainage(o) || !db::textEqual(o.chn, w.row.chn)) continue;
                // The first pass wants the same code as well; the second takes any unclaimed row
                // at that chainage, so a culvert changed to a pipe keeps its stored row.
                if (sameCode && o.Code != w.row.Code) continue;
                taken[k] = true;
                w.match = &o;
                break;
            }
        }
    for (const Wanted& w : wanted) {
        if (!w.match) {
            plan.adds.push_back(w.row);
            continue;
        }
        // Starting from the stored row keeps its rowid, Tno and every field the grid does not
        // carry.
        store::OthrRow u = *w.match;
        u.SNo = w.row.SNo;
        u.chn = w.row.chn;
        u.Code = w.row.Code;
        u.RemNum = w.row.RemNum;
        u.Remk = w.row.Remk;
        // An unchanged matched row produces no update, so a list saved again as it is gives an
        // empty plan.
        if (!sameWork(u, *w.match)) plan.updates.push_back(u);
    }
    for (size_t k = 0; k < othr.size(); ++k)
        if (!taken[k] && isCrossDrainage(othr[k])) plan.deletes.push_back(othr[k].rowid);
    return plan;
}

} // namespace levels
