/*
 * Lays a statement grid out as a worksheet. The constructor maps each exported slot to a sheet
 * column, and write adds the header rows 1 to 4, one sheet row per grid chainage (grid row i goes
 * to sheet row i + 4), and then the totals. Each row keeps its numbers in values, so formulas can
 * be written together with their computed results and the totals summed. Since a row reads the
 * values of the row before it, rows are written in order from 1.
 */
#include "statements/StatementWorkbook.h"

#include "platform/vb/Vb.h"
#include "statements/ExportSupport.h"
#include "statements/StatementGrid.h"

#include <array>
#include <vector>

namespace stmt {
namespace {

using sheet::CellFormat;
using sheet::HAlign;

// Column slots of the sheet, in order; a slot of a group not exported gets no
// column.
enum Slot : int {
    // Slots start at 1; index 0 of on and col_ is never an exported slot.
    SChn = 1, SDist, SOgl, SFrl,
    SCutArea, SCutMean, SCutQty,
    SFillArea, SFillMean, SFillQty,
    SGutLeft, SGutRight, SGutTotal, SGutMean, SGutQty,
    SCamArea, SCamMean, SCamQty,
    SlotCount
};

// One column group with a mean and a quantity.
struct Group {
    bool on;
    int area, mean, qty;  // slots
    int gridArea, gridMean, gridQty;
};

class Sheet {
public:
    Sheet(sheet::Worksheet& ws, const ui::GridModel& g, const StatementExportOptions& o) : ws_(ws), g_(g), o_(o) {
        // The chainage and distance slots are always exported.
        const bool on[SlotCount] = {false, true, true, o.chkGFrl, o.chkGFrl, o.chkCut, o.chkCut, o.chkCut,
                                    o.chkFill, o.chkFill, o.chkFill, o.chkGutter, o.chkGutter, o.chkGutter,
                                    o.chkGutter, o.chkGutter, o.chkCamCor, o.chkCamCor, o.chkCamCor};
        int next = 0;
        // Example: with the default options (levels and camber off), Chn goes to column 0, Dist to
        // 1, cutting to 2–4, filling to 5–7 and gutter to 8–12, so lastCol_ is 12.
        for (int s = 1; s < SlotCount; ++s) col_[size_t(s)] = on[s] ? next++ : -1;
        lastCol_ = next - 1;
        groups_ = {{
            {o.chkCut, SCutArea, SCutMean, SCutQty, sc::CtArea, sc::CtMean, sc::CtQty},
            {o.chkFill, SFillArea, SFillMean, SFillQty, sc::FlArea, sc::FlMean, sc::FlQty},
            {o.chkGutter, SGutTotal, SGutMean, SGutQty, sc::TotGut, sc::GMean, sc::GutQty},
            {o.chkCamCor, SCamArea, SCamMean, SCamQty, sc::CamCor, sc::CCMean, sc::CCQty},
        }};
    }

    void write(const QString& nameOfWork) {
        header(nameOfWork);
        // Grid row 0 is the header and the last row the totals. values has one entry more than the
        // chainages, so index i matches grid row i, and values[0] starts at zero.
        const int chainages = g_.rows() - 2;
        std::vector<std::array<double, SlotCount>> values(size_t(std::max(chainages, 0)) + 1);
        for (int i = 1; i <= chainages; ++i) row(i, values);
        totals(chainages, values);
        ws_.autofit(QStringLiteral("B:O"));
        ws_.setPrintTitleRows(QStringLiteral("3:4"));
        CellFormat km;
        km.numberFormat = QStringLiteral("##0.000#");
        ws_.setColumnFormat(QStringLiteral("A"), km);
        if (g_.rows() > 41) ws_.setFooter({}, QStringLiteral("&P/&N"), {});
        ws_.setCenterHorizontally();
        ws_.setPrintGridlines();
    }

private:
    // Sheet rows are 1-based here, and cellName takes 0-based rows. The slot must be exported, or
    // its column is -1.
    QString cell(int slot, int row) const { return sheet::cellName(row - 1, col_[size_t(slot)]); }
    bool on(int slot) const { return col_[size_t(slot)] >= 0; }

    void header(const QString& nameOfWork) {
        CellFormat bold;
        bold.bold = true;
        CellFormat across;
        across.align = HAlign::CenterAcross;
        // The title spans the groups: to the last column of the camber
        // correction, else of the gutter, else of the filling, else of what
        // is exported.
        int end = lastCol_;
        // With only cutting exported, the title spans to lastCol_.
        if (o_.chkCamCor) end = col_[SCamQty];
        else if (o_.chkGutter) end = col_[SGutQty];
        else if (o_.chkFill) end = col_[SFillQty];
        CellFormat title = across;
        title.wrap = true;
        ws_.merge(QStringLiteral("A1:") + sheet::cellName(0, end), nameOfWork, title);
        ws_.writeText(QStringLiteral("A2"), QStringLiteral("EARTH-WORK STATEMENT"), bold);
        ws_.writeText(cell(SChn, 3), QStringLiteral("Chn."), across);
        ws_.writeText(cell(SDist, 3), QStringLiteral("Dist."), across);
        if (o_.chkGFrl) {
            ws_.writeText(cell(SOgl, 3), QStringLiteral("O.G.L."));
            ws_.writeText(cell(SFrl, 3), QStringLiteral("F.R.L."));
        }
        QString cutting = QStringLiteral("Cutting");
        // The cutting caption depends on the totals row's gutter quantity. Only when that is
        // non-zero does the "Cutting w/o Gutter Area" option pick between the two wordings.
        if (vb::Val(g_.text(g_.rows() - 1, sc::GutQty)) != 0)
            cutting = o_.chkCutArea ? QStringLiteral("Cutting(w/o Gut.)") : QStringLiteral("Cutting(with Gut.)");
        caption(o_.chkCut, SCutArea, SCutQty, cutting, {"Area", "Mean", "Qty"});
        caption(o_.chkFill, SFillArea, SFillQty, QStringLiteral("Filling"), {"Area", "Mean", "Qty"});
        caption(o_.chkGutter, SGutLeft, SGutQty, QStringLiteral("Gutter"), {"Left", "Right", "Total", "Mean", "Qty"});
        caption(o_.chkCamCor, SCamArea, SCamQty, QStringLiteral("Camber Corr."), {"Area", "Mean", "Qty"});
    }

    // The group caption is merged across row 3 from the first slot to the last. The sub-captions
    // fill row 4 one slot each, so the gutter's five names cover Left through Qty.
    void caption(bool exported, int first, int last, const QString& text, std::initializer_list<const char*> below) {
        if (!exported) return;
        CellFormat across;
        across.align = HAlign::CenterAcross;
        ws_.merge(cell(first, 3) + u':' + cell(last, 3), text, across);
        int slot = first;
        for (const char* t : below) ws_.writeText(cell(slot++, 4), QString::fromLatin1(t));
    }

    // A grid number as the sheet takes it ("--" is 0.000); returns its value.
    double number(int slot, int row, const QString& gridText) {
        // The value is read back from the written text, so later formulas carry the numbers the
        // sheet actually shows.
        const QString text = sheetNumber(vb::Val(gridText));
        ws_.writeValue(cell(slot, row), text);
        return vb::Val(text);
    }

    void row(int i, std::vector<std::array<double, SlotCount>>& values) {
        // Grid row 1 lands on sheet row 5, just below the two caption rows.
        const int r = i + 4;
        auto& v = values[size_t(i)];
        v.fill(0);
        const auto& above = values[size_t(i - 1)];
        // The chainage goes in as kilometres, matching column A's "##0.000#" format.
        v[SChn] = number(SChn, r, sheetNumber(chainageKm(g_.text(i, sc::Chn))));
        if (on(SCutArea)) v[SCutArea] = number(SCutArea, r, g_.text(i, sc::CtArea));
        if (on(SFillArea)) v[SFillArea] = number(SFillArea, r, g_.text(i, sc::FlArea));
        if (on(SOgl)) {
            v[SOgl] = number(SOgl, r, g_.text(i, sc::Grl));
            v[SFrl] = number(SFrl, r, g_.text(i, sc::Frl));
        }
        if (on(SGutLeft)) {
            v[SGutLeft] = number(SGutLeft, r, g_.text(i, sc::LGut));
            v[SGutRight] = number(SGutRight, r, g_.text(i, sc::RGut));
            v[SGutTotal] = v[SGutLeft] + v[SGutRight];
            ws_.writeFormula(cell(SGutTotal, r), QStringLiteral("=(") + cell(SGutLeft, r) + u'+' + cell(SGutRight, r) + u')',
                             v[SGutTotal]);
        }
        if (on(SCamArea)) v[SCamArea] = number(SCamArea, r, g_.text(i, sc::CamCor));
        // The first chainage has nothing before it, so it gets no distance, mean or quantity.
        if (i == 1) return;

        // A yellow distance cell is an override, and the chainage difference would not reproduce
        // it, so it is always written as the number shown.
        const bool override = g_.backColour(i, sc::Dist) == kYellow;
        if (!o_.chkWithFormula || override) {
            v[SDist] = number(SDist, r, g_.text(i, sc::Dist));
        } else {
            // Chainages 0.100 and 0.120 km give (0.120 - 0.100) × 1000 = 20 m.
            v[SDist] = (v[SChn] - above[SChn]) * 1000;
            ws_.writeFormula(cell(SDist, r), QStringLiteral("=(") + cell(SChn, r) + u'-' + cell(SChn, r - 1) + QStringLiteral(")*1000"), v[SDist]);
        }
        for (const Group& grp : groups_) {
            if (!grp.on) continue;
            // Without formulas, the grid's own mean and quantity texts are copied as they are.
            if (!o_.chkWithFormula) {
                v[size_t(grp.mean)] = number(grp.mean, r, g_.text(i, grp.gridMean));
                v[size_t(grp.qty)] = number(grp.qty, r, g_.text(i, grp.gridQty));
                continue;
            }
            // Areas 4 and 6 over a distance of 20 give mean 5 and quantity 100. The quantity
            // formula uses $B, the distance column, which is always exported second.
            v[size_t(grp.mean)] = (v[size_t(grp.area)] + above[size_t(grp.area)]) / 2;
            ws_.writeFormula(cell(grp.mean, r), QStringLiteral("=(") + cell(grp.area, r) + u'+' + cell(grp.area, r - 1) + QStringLiteral(")/2"),
                             v[size_t(grp.mean)]);
            v[size_t(grp.qty)] = v[SDist] * v[size_t(grp.mean)];
            ws_.writeFormula(cell(grp.qty, r), QStringLiteral("=$B") + QString::number(r) + u'*' + cell(grp.mean, r),
                             v[size_t(grp.qty)]);
        }
    }

    void totals(int chainages, const std::vector<std::array<double, SlotCount>>& values) {
        // The totals row comes right after the last chainage row: sheet row chainages + 4, plus
        // one.
        const int t = chainages + 5;
        CellFormat bold;
        bold.bold = true;
        ws_.writeText(cell(SChn, t), QStringLiteral("Total"), bold);
        if (chainages < 1) return; // no rows to add up
        for (const Group& grp : groups_) {
            if (!grp.on) continue;
            double sum = 0;
            // The sum starts at row 2 because row 1 has no quantity. The formula covers sheet rows
            // 5 to t - 1, and this sum is its stored result.
            for (int i = 2; i <= chainages; ++i) sum += values[size_t(i)][size_t(grp.qty)];
            ws_.writeFormula(cell(grp.qty, t), QStringLiteral("=Sum(") + cell(grp.qty, 5) + u':' + cell(grp.qty, t - 1) + u')', sum,
                             bold);
        }
    }

    sheet::Worksheet& ws_;
    const ui::GridModel& g_;
    const StatementExportOptions& o_;
    std::array<int, SlotCount> col_{};
    int lastCol_ = 1;
    std::array<Group, 4> groups_;
};

} // namespace

void buildStatementSheet(sheet::Workbook& book, const ui::GridModel& MSFGS, const StatementExportOptions& options,
                         const QString& nameOfWork) {
    book.setTitle(QStringLiteral("EARTH-WORK STATEMENT"));
    book.setSubject(QStringLiteral("Road earthwork quantities"));
    Sheet(book.addWorksheet(QStringLiteral("Sheet1")), MSFGS, options).write(nameOfWork);
}

QString statementWorkbookPath(const QString& projectFolder, const core::ChainageRange& range) {
    return rangeWorkbookPath(projectFolder, QStringLiteral("EarthWork"), range);
}

bool writeStatementWorkbook(const QString& path, const ui::GridModel& MSFGS, const StatementExportOptions& options,
                            const QString& nameOfWork) {
    sheet::Workbook book;
    buildStatementSheet(book, MSFGS, options, nameOfWork);
    // The result is that of saveAs.
    return book.saveAs(path);
}

} // namespace stmt
