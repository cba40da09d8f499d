/*
 * Computes the haulage statement in the lead grid. layLeadGrid sets the fixed headers, a
 * Req./volume pair per lead distance and a borrow pit column. calculateLead copies the grid into a
 * LeadTable of float values and runs Calculation stretch by stretch. It then runs passes from the
 * shortest lead to the longest, each moving surplus useable cut into short rows within its lead,
 * with Dif. as the running balance. The table is pushed back and the columns summed into a new
 * Total row.
 */
#include "statements/LeadStatement.h"

#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "statements/StatementGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "platform/ui/KeyCodes.h"

namespace stmt {
namespace {

const QString kZero = QStringLiteral("0");

// Single-precision values written to three places.
QString f3(float x) { return vb::Format(x, u"#0.000"); }

// The grid's data rows as numbers with the texts they came from or were
// written as. Rows 1..last as in the grid; columns as in the grid.
class LeadTable {
public:
    // Row 0 stays empty. Cells from Dif. on start empty with value 0, so each calculation begins
    // with a fresh balance and empty lead columns.
    LeadTable(const ui::GridModel& g, int last) : rows_(last + 1), cols_(g.cols()) {
        cells_.resize(size_t(rows_) * size_t(cols_));
        for (int r = 1; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                Cell& cell = at(r, c);
                if (c >= lc::Dif) continue; // computed afresh
                cell.text = g.text(r, c);
                // Values are parsed with vb::Val and kept as float, so all arithmetic here is
                // single precision.
                cell.value = float(vb::Val(cell.text));
            }
    }

    float value(int r, int c) const { return at(r, c).value; }
    const QString& text(int r, int c) const { return at(r, c).text; }
    // The value is reparsed from the text, so later reads see the rounded figure: f3 of 1.23456 is
    // read back as 1.235.
    void set(int r, int c, const QString& text) {
        Cell& cell = at(r, c);
        cell.text = text;
        cell.value = float(vb::Val(text));
        cell.written = true;
    }
    void colour(int r, int c, uint32_t colour) { at(r, c).colour = colour; }

    // The texts and colours into the grid; the computed columns are emptied
    // where this calculation wrote nothing.
    void push(ui::GridModel& g) const {
        for (int r = 1; r < rows_; ++r)
            for (int c = lc::CtQty; c < cols_; ++c) {
                const Cell& cell = at(r, c);
                if (cell.written || c >= lc::Dif) g.setText(r, c, cell.text);
                if (c >= lc::Dif) {
                    ui::CellStyle s = g.style(r, c);
                    s.back = cell.colour ? cell.colour : ui::CellStyle::Default;
                    g.setStyle(r, c, s);
                }
            }
    }

private:
    struct Cell {
        QString text;
        float value = 0;
        uint32_t colour = 0;
        bool written = false;
    };
    // Cells are stored row by row, cols_ per row.
    Cell& at(int r, int c) { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }
    const Cell& at(int r, int c) const { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }

    int rows_, cols_;
    std::vector<Cell> cells_;
};

class Calculation {
public:
    Calculation(LeadTable& t, int last, const Progress& progress) : t_(t), last_(last), progress_(progress) {}

    // One stretch: cut and fill volumes, strata, useable cut, balance.
    void stretch(int r, float soft, float use) {
        // CtMean times Dist to two places; the value used afterwards is parsed from that text.
        const QString ctQty = vb::Format(vb::Val(t_.text(r, lc::CtMean)) * vb::Val(t_.text(r, lc::Dist)), u"#0.00");
        t_.set(r, lc::CtQty, ctQty);
        const float c = t_.value(r, lc::CtQty);
        // Soft strata is the soft percentage of the cut and hard is the rest: cut 200 at 40 gives
        // SoftSt 80.000 and HardSt 120.000.
        const float softSt = float(double(c) * soft / 100);
        t_.set(r, lc::HardSt, f3(c - softSt));
        t_.set(r, lc::SoftSt, f3(softSt));
        float u = 0;
        const QString given = t_.text(r, lc::Useable);
        // An empty cell takes the overall percentage of the soft strata. "25%" takes the row's own
        // percentage. Any other number is an amount capped at the soft strata, and a non-number
        // raises a type mismatch. With soft 80: "25%" gives 20, "50" gives 50, "100" gives 80.
        if (given.isEmpty()) {
            u = float(double(softSt) * use / 100);
        } else if (given.endsWith(u'%')) {
            u = float(double(softSt) * vb::Val(given.chopped(1)) / 100);
        } else {
            bool ok = false;
            const double cap = given.trimmed().toDouble(&ok);
            if (!ok) vb::raise(vb::err::TypeMismatch);
            u = cap < softSt ? float(cap) : softSt;
        }
        t_.set(r, lc::Useable, f3(u));
        t_.set(r, lc::FlQty, vb::Format(vb::Val(t_.text(r, lc::FlMean)) * vb::Val(t_.text(r, lc::Dist)), u"#0.00"));
        const float f = t_.value(r, lc::FlQty);
        // Dif. is useable less fill; a shortfall is also written as a positive requirement in the
        // first Req. column.
        t_.set(r, lc::Dif, f3(u - f));
        if (u - f < 0) t_.set(r, lc::FirstReq, f3(f - u));
    }

    // One lead pass over lead `dSt` metres; `xCl` is the pass's "Req."
    // column and its volumes go into the column after it.
    void pass(int dSt, int xCl) {
        const int vol = xCl + 1;
        // Row 1 takes no part. A row with a negative balance looks for surplus behind it first and
        // then ahead, within dSt metres summed along Dist.
        for (int r = 2; r <= last_; ++r) {
            const float b = balance(r);
            if (b >= 0) {
                t_.set(r, vol, kZero);
                continue;
            }
            const float s = -b;
            // Rows behind within the lead, from row 2 on.
            int k = r;
            float d = 0;
            while (k != 2) {
                d += t_.value(k, lc::Dist);
                if (d > float(dSt)) break;
                --k;
            }
            float a = 0;
            bool covered = false;
            // Surpluses are added from the farthest row toward r, and rows used up are set to 0.
            // The row that completes the need keeps a - s: need 10 from 6 and 7 leaves 0 and 3. If
            // the need is not met, a carries into the search ahead.
            for (int j = k; j < r; ++j) {
                const float bj = balance(j);
                if (!(bj > 0)) continue;
                a += bj;
                if (s > a) {
                    t_.set(j, lc::Dif, kZero);
                } else {
                    t_.set(j, lc::Dif, vb::CStr(a - s));
                    t_.colour(j, lc::Dif, leadcolour::SourceBehind);
                    covered = true;
                    break;
                }
            }
            if (covered) {
                t_.set(r, vol, vb::CStr(s));
                t_.colour(r, vol, leadcolour::CoveredBehind);
                continue;
            }
            // Rows ahead within the lead, nearest first.
            d = 0;
            k = r;
            bool pastEnd = false;
            while (true) {
                ++k;
                if (k > last_) {
                    pastEnd = true;
                    break;
                }
                d += t_.value(k, lc::Dist);
                if (d > float(dSt)) break;
                if (balance(k) > 0) {
                    a += balance(k);
                    t_.set(k, lc::Dif, kZero);
                }
                if (s <= a) break;
            }
            // The end is reached only while a is below the need, so b + a is the shortfall left:
            // need 10 with 4 gathered leaves -6.
            if (pastEnd) {
                t_.set(r, vol, vb::CStr(a));
                t_.set(r, lc::Dif, vb::CStr(b + a));
            } else if (s <= a) {
                t_.set(k, lc::Dif, vb::CStr(a - s));
                t_.colour(k, lc::Dif, leadcolour::SourceAhead);
                t_.set(r, vol, f3(s));
                t_.colour(r, vol, leadcolour::CoveredAhead);
            } else if (a > 0) {
                t_.set(r, lc::Dif, f3(a - s));
                t_.colour(r, lc::Dif, leadcolour::ShortLeft);
                t_.set(r, vol, f3(a));
                t_.colour(r, vol, leadcolour::PartlyCovered);
            } else {
                t_.set(r, vol, kZero);
            }
            // Progress is the row's place among last_ + 1, so row 5 of last_ 9 reports 50.
            tick(r);
        }
    }

    // After the first pass: the requirement left, and the first lead column
    // also counts the row's own useable cut placed in its own fill.
    void afterFirstPass() {
        // The requirement left is taken before the first volume is raised by min(useable, fill),
        // the row's own cut in its own fill. For useable 20, fill 30, req 10 and placed 4, the
        // next Req. is 6 and the first volume 24.
        for (int r = 2; r <= last_; ++r) {
            const float u = t_.value(r, lc::Useable), f = t_.value(r, lc::FlQty);
            const float req = t_.value(r, lc::FirstReq), placed = t_.value(r, lc::FirstReq + 1);
            t_.set(r, lc::FirstReq + 2, f3(req - placed));
            t_.set(r, lc::FirstReq + 1, f3(placed + std::min(u, f)));
            settle(r, req - placed);
        }
    }

    // The requirement left before a later pass, or the borrow pit.
    void requirement(int cc) {
        // cc - 2 is the previous pass's Req. and cc - 1 its volume. With cc the last column, this
        // gives the borrow pit.
        for (int r = 2; r <= last_; ++r) {
            const float req = t_.value(r, cc - 2), placed = t_.value(r, cc - 1);
            t_.set(r, cc, f3(req - placed));
            settle(r, req - placed);
        }
    }

private:
    // Dif. holds the running balance: negative is short, positive is surplus.
    float balance(int r) const { return t_.value(r, lc::Dif); }

    // A short row enters the next pass with minus the requirement left.
    void settle(int r, float left) {
        // Only rows still negative change. Their balance becomes minus the requirement left, or 0
        // when none is left, so a row whose need was met drops out of later passes.
        if (balance(r) < 0) t_.set(r, lc::Dif, left > 0 ? vb::CStr(-left) : kZero);
    }

    void tick(int r) {
        if (progress_) progress_(int(double(r) * 100.0 / double(last_ + 1)));
    }

    LeadTable& t_;
    const int last_;
    const Progress& progress_;
};

} // namespace

void layLeadGrid(ui::GridModel& g, const LeadDistances& leads) {
    static const char* const kHeaders[] = {"SrNo.", "Chan.", "Dist.", "CtArea", "CtMean", "CtQty.", "HardSt",
                                           "SoftSt", "Useable", "FlArea", "FlMean", "FlQty.", "Dif."};
    const std::vector<int> metres = leads.metres();
    // Thirteen fixed columns, one Req./volume pair per lead and the borrow pit: four leads give 22
    // columns.
    const int cols = 2 * int(metres.size()) + 14;
    g.setCols(cols);
    // Ensures a header row and at least one data row.
    if (g.rows() < 2) g.setRows(2);
    for (int c = 0; c <= lc::Dif; ++c) {
        g.setText(0, c, QString::fromLatin1(kHeaders[c]));
        g.setColWidth(c, c == 0 ? 500 : 700);
    }
    for (size_t i = 0; i < metres.size(); ++i) {
        const int req = lc::FirstReq + 2 * int(i);
        g.setText(0, req, QStringLiteral("Req."));
        // A volume header shows the lead in metres, such as "300m".
        g.setText(0, req + 1, vb::CStr(metres[i]) + u'm');
        g.setColWidth(req, 700);
        g.setColWidth(req + 1, 700);
    }
    g.setText(0, cols - 1, QStringLiteral("BarrowPit"));
    g.setColWidth(cols - 1, 1000);
    for (int c = 0; c < cols; ++c) {
        g.setBold(0, c, true);
        g.setAlignment(0, c, ui::Align::Centre);
    }
    g.setText(1, 0, QStringLiteral("1"));
    g.setCol(1);
}

LeadOutcome calculateLead(ui::GridModel& g, const LeadDistances& leads, const LeadSettings& settings,
                          const Progress& progress) {
    layLeadGrid(g, leads);
    // A previous Total row is removed so it is not read as data; with only two rows nothing is
    // removed.
    if (g.rows() > 2 && g.text(g.rows() - 1, lc::Chan) == QStringLiteral("Total")) g.removeRow(g.rows() - 1);
    const int last = g.rows() - 1;
    const int cols = g.cols();
    const std::vector<int> metres = leads.metres();
    // Both settings are percentages; non-numbers read as 0.
    const float soft = float(vb::Val(settings.txtSoft)), use = float(vb::Val(settings.txtUse));

    LeadTable t(g, last);
    Calculation calc(t, last, progress);
    // Row 1 is the first chainage and has no distance behind it, so stretches start at row 2.
    for (int r = 2; r <= last; ++r) calc.stretch(r, soft, use);
    // The first pass is always 50 m, matching the first entry that LeadDistances keeps.
    calc.pass(50, lc::FirstReq);
    calc.afterFirstPass();
    // The second pass uses the Req. that afterFirstPass wrote; later passes each compute their
    // Req. first. The default leads run passes at 50, 300, 500 and 1000 m, then fill the borrow
    // pit.
    if (metres.size() >= 2) {
        calc.pass(metres[1], lc::FirstReq + 2);
        for (size_t i = 2; i < metres.size(); ++i) {
            const int cc = lc::FirstReq + 2 * int(i);
            calc.requirement(cc);
            calc.pass(metres[i], cc);
        }
        calc.requirement(cols - 1);
    }
    // With one lead distance the borrow pit is the requirement left after
    // the pass, which afterFirstPass already wrote there.

    g.setVisible(false);
    t.push(g);
    // Summed: Dist, the quantity, strata, useable and fill columns, each lead volume and the
    // borrow pit; Req. and Dif. are not summed.
    std::vector<double> sums(size_t(cols), 0.0);
    std::vector<bool> summed(size_t(cols), false);
    summed[lc::Dist] = summed[lc::CtQty] = summed[lc::HardSt] = summed[lc::SoftSt] = summed[lc::Useable] = true;
    summed[lc::FlQty] = summed[size_t(cols - 1)] = true;
    for (int c = lc::FirstReq + 1; c < cols - 1; c += 2) summed[size_t(c)] = true;
    // Rows 1 to last are summed, so row 1's entries count too.
    for (int r = 1; r <= last; ++r)
        for (int c = 0; c < cols; ++c)
            if (summed[size_t(c)]) sums[size_t(c)] += vb::Val(g.text(r, c));
    g.setRows(last + 2);
    const int total = last + 1;
    g.setText(total, lc::Chan, QStringLiteral("Total"));
    g.setText(total, lc::Dist, vb::CStr(sums[lc::Dist]));
    // Columns not summed, and sums that are not positive, show "0".
    for (int c = lc::CtQty; c < cols; ++c)
        g.setText(total, c, sums[size_t(c)] > 0 ? vb::Format(sums[size_t(c)], u"#0.00") : kZero);
    g.setVisible(true);
    // The borrow pit total is returned unformatted.
    return {vb::CStr(sums[size_t(cols - 1)])};
}

// Needs a valid earthwork statement. With chkCutArea its cut total excludes gutters, so the gutter
// total is added back.
std::optional<LeadTotals> leadTotals(const ui::GridModel& MSFG, const EarthworkStatement& s, bool chkCutArea) {
    if (MSFG.rows() < 2 || !s.valid()) return std::nullopt;
    LeadTotals t;
    t.lblC = s.total(sc::CtQty);
    if (chkCutArea) t.lblC = vb::Format(vb::Val(t.lblC) + vb::Val(s.total(sc::GutQty)), u"#0.00");
    t.lblF = s.total(sc::FlQty);
    // The cut total reparsed, as the soft strata's base.
    t.lblSS = vb::CStr(vb::Val(t.lblC));
    return t;
}

std::optional<QString> softQuantity(const QString& txtSoft, const QString& lblC) {
    const double soft = vb::Val(txtSoft);
    // Zero or a non-number gives nothing; otherwise 40 percent of 500 gives 200.00.
    if (soft == 0) return std::nullopt;
    return vb::Format(soft * vb::Val(lblC) / 100, u"#0.00");
}

std::optional<QString> useableQuantity(const QString& txtUse, const QString& lblSS) {
    const double use = vb::Val(txtUse);
    // Zero or a non-number gives nothing; otherwise the useable percentage of the soft strata.
    if (use == 0) return std::nullopt;
    return vb::Format(vb::Val(lblSS) * use / 100, u"#0.00");
}

void leadKeyPress(ui::GridModel& g, int key) {
    const int r = g.row(), c = g.col();
    // The header row is never edited.
    if (r < 1) return;
    const QString text = g.text(r, c);
    const bool input = c == lc::Dist || c == lc::Useable;
    // Backspace only shortens the Dist. and Useable cells.
    if (key == ui::key::Back) {
        if (input && !text.isEmpty()) g.setText(r, c, text.chopped(1));
        return;
    }
    if (key == ui::key::Return) {
        // Return turns a leading point into "0.", as ".5" to "0.5", in any column.
        if (text.startsWith(u'.')) g.setText(r, c, QStringLiteral("0") + text);
        return;
    }
    if (!input) return;
    const bool digit = key >= '0' && key <= '9';
    const bool point = key == '.';
    const bool p = key == 'P' || key == 'p';
    if (!digit && !point && !p) return;
    // A second decimal point is ignored.
    if (point && text.contains(u'.')) return;
    // P or p appends a percent sign in Useable, which stretch then reads as a percentage.
    if (p && c == lc::Useable) g.setText(r, c, text + u'%');
    else g.setText(r, c, text + QChar(key));
}

void leadSelChange(ui::GridModel& g) {
    const QString text = g.text();
    // Leaving a cell applies the same leading-zero rule as Return.
    if (g.row() >= 1 && text.startsWith(u'.')) g.setText(QStringLiteral("0") + text);
}

} // namespace stmt
