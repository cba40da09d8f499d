/*
 * Lays out the apex and data grids, loads stored apexes into the apex grid, derives its distance,
 * back bearing and angle columns, and gathers the rows a Save stores. Every function here works
 * only on grid cells, with row 0 holding the headings and data starting at row 1. fillApexGrid
 * writes apex, chainage and fore bearing; CalMsfg reads those back to fill columns 3 and 5 to 7.
 * planRowsFromGrid reads the grid again to build PlanRow records and to find repeated chainages.
 * markDuplicates and duplicateMessage present a refused Save to the user.
 */
#include "plan/ApexGrid.h"

#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/ui/GridHeadings.h"
#include "platform/vb/Vb.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace plan {

namespace {

float number(const ui::GridModel& g, int row, int col) { return float(vb::Val(g.text(row, col))); }

// Chainage text is parsed by G2().StoF rather than Val, the same reader the entry rules use for
// chainages.
float chainage(const ui::GridModel& g, int row) { return float(G2().StoF(g.text(row, ac::Chainage))); }

} // namespace

void setUpApexGrid(ui::GridModel& g) {
    g.setCols(ac::Count);
    // Keeps at least the heading row and one data row, which row 1's "1" and the current cell
    // below need.
    if (g.rows() < 2) g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    static const ui::Heading heads[ac::Count] = {
        {"SrNo", 500}, {"Apex", 700}, {"Chainage", 900}, {"Dist", 500}, {"F.B.", 900},
        {"B.B.", 900}, {"Deflect.", 950}, {"Included", 950}, {"Radius", 2}};
    ui::writeHeadings(g, heads, ac::Count);
    g.setText(1, ac::SrNo, QStringLiteral("1"));
    g.setCurrent(1, ac::Apex);
}

void setUpDataGrid(ui::GridModel& g) {
    static const ui::Heading heads[] = {
        {"SrNo", 500}, {"Chn.", 700}, {"Dist", 500}, {"F.B.", 900}, {"L.Cr.", 600}, {"R.Cr.", 600},
        {"L.RW.", 600}, {"R.RW.", 600}, {"L.Drn", 600}, {"R.Drn", 600}, {"L.Toe", 600}, {"R.Toe", 600}};
    ui::layoutNumberedList(g, heads, int(std::size(heads)));
}

void fillApexGrid(ui::GridModel& g, const std::vector<store::PlanRow>& rows) {
    // The grid is hidden while it is rewritten and then returned to its earlier visibility rather
    // than forced visible.
    const bool shown = g.isVisible();
    g.setVisible(false);
    // Cutting back to two rows drops the old apexes; reserving rows.size() + 1 covers the heading
    // row plus one row per apex.
    g.setRows(2);
    g.reserveRows(int(rows.size()) + 1);
    g.setText(1, ac::SrNo, QStringLiteral("1"));
    int r = 1;
    for (const store::PlanRow& p : rows) {
        // Grows one row at a time past row 1, so N apexes leave N + 1 rows.
        if (r >= g.rows()) g.setRows(r + 1);
        g.setText(r, ac::SrNo, QString::number(r));
        g.setText(r, ac::Apex, p.Apx);
        g.setText(r, ac::Chainage, p.chn);
        g.setText(r, ac::FB, vb::CStr(p.FB));
        ++r;
    }
    g.setVisible(shown);
}

void CalMsfg(ui::GridModel& g) {
    const bool shown = g.isVisible();
    g.setVisible(false);
    const int last = g.rows() - 1;
    const QString dash = QStringLiteral("-");
    // c and f carry the previous row's chainage and fore bearing through the loop.
    float c = chainage(g, 1);
    float f = number(g, 1, ac::FB);
    for (int col : {ac::Dist, ac::BB, ac::Deflect, ac::Included}) g.setText(1, col, dash);
    for (int i = 2; i <= last; ++i) {
        const float c2 = chainage(g, i);
        const float f2 = number(g, i, ac::FB);
        // Each leg's distance lands on the row where the leg starts: rows at 1000 and 1250.5 give
        // 250.5 on the first of them.
        g.setText(i - 1, ac::Dist, vb::Format(std::fabs(c2 - c), u"##0.##"));
        // Reverse of the previous fore bearing: 30 gives 210, and 200 gives 20.
        const float back = f < 180 ? f + 180.0f : f - 180.0f;
        g.setText(i, ac::BB, vb::CStr(back));
        if (i < last) {
            // The back bearing is read back from the text just written, so the angle uses its
            // printed value. Example: previous FB 30 and this FB 90 give BB 210 and a difference
            // of 120, so Included is 120 and Deflect. is 60; FB 350 then 10 gives BB 170 and a
            // difference of 160.
            double x = std::fabs(vb::Val(g.text(i, ac::BB)) - double(f2));
            if (x > 180) x = 360 - x;
            g.setText(i, ac::Included, vb::Format(x, u"#0.00##"));
            g.setText(i, ac::Deflect, vb::Format(180 - x, u"#0.00##"));
        } else {
            g.setText(i, ac::Deflect, dash);
            g.setText(i, ac::Included, dash);
        }
        c = c2;
        f = f2;
    }
    g.setVisible(shown);
}

SaveRows planRowsFromGrid(const ui::GridModel& g, bool fixWidth, const QString& roadWidthText) {
    SaveRows out;
    // Keys compared as the table's unique index compares them.
    struct KeyLess {
        bool operator()(const QString& a, const QString& b) const { return db::textLess(a, b); }
    };
    // Remembers the first grid row seen for each chainage. A repeat adds both that row and the
    // later one to a sorted set, so chainage 1/200 on rows 2 and 5 yields [2, 5], and a third copy
    // adds only its own row.
    std::map<QString, int, KeyLess> firstRow;
    std::set<int> repeated;
    const double half = vb::Val(roadWidthText) / 2;
    for (int r = 1; r < g.rows(); ++r) {
        const QString chn = g.text(r, ac::Chainage);
        // Rows without chainage text are neither stored nor checked for duplicates.
        if (chn.isEmpty()) continue;
        store::PlanRow p;
        p.Apx = g.text(r, ac::Apex);
        p.chn = chn;
        p.FB = vb::Val(g.text(r, ac::FB));
        if (fixWidth) {
            // A road width of 7 gives 3.5 on both sides.
            p.LW = p.RW = half;
        } else {
            p.LW = vb::Val(g.text(r, ac::Deflect));
            p.RW = vb::Val(g.text(r, ac::Included));
        }
        // Rows are stored even when their chainage repeats; ok() decides whether the caller may
        // use them.
        out.rows.push_back(p);
        const auto [it, added] = firstRow.emplace(chn, r);
        if (!added) {
            repeated.insert(it->second);
            repeated.insert(r);
        }
    }
    out.duplicateGridRows.assign(repeated.begin(), repeated.end());
    return out;
}

void markDuplicates(ui::GridModel& g, int col, const std::vector<int>& gridRows) {
    for (int r = 1; r < g.rows(); ++r)
        if (g.backColour(r, col) == DuplicateColour) g.setBackColour(r, col, vb::vbWhite);
    for (int r : gridRows) g.setBackColour(r, col, DuplicateColour);
}

QString duplicateMessage(const QString& chainage) {
    return QStringLiteral("There is a Duplicate Chainage of ") + chainage + QStringLiteral(" Please Check it...");
}

} // namespace plan
