/*
 * Builds the camber-correction statement. camberSideArea integrates formation minus ground across
 * one side's existing carriageway. computeCamberStatement fills the grid, one row per chainage,
 * with the areas and the average-end-area quantities, and restores the grid on a vb::Error.
 * showCamberStatement also writes the range file. buildCamberSheet reads the filled grid back,
 * including its yellow override marks, into a workbook of formulas.
 */
#include "statements/CamberStatement.h"

#include "core/MdlRoad.h"
#include "core/clsOrvaneG2.h"
#include "platform/files/TextFile.h"
#include "platform/ui/GridHeadings.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "statements/ExportSupport.h"
#include "statements/StatementGrid.h"
#include "statements/StatementStore.h"

#include <vector>

namespace stmt {
namespace {

// A stored offset at the carriageway's edge may differ from the width by the
// rounding of a 32-bit number.
constexpr double kEdgeTolerance = 0.0005;

} // namespace

void layCamberGrid(ui::GridModel& g) {
    static const ui::Heading kHeadings[ccol::Count] = {{"", 340},         {"Chn.", 920},      {"Dist.", 650},
                                                       {"LeftArea", 900}, {"RightArea", 900}, {"TotalArea", 900},
                                                       {"Mean", 720},     {"Qnty", 720}};
    g.setCols(ccol::Count);
    // Keeps at least the header row and one row below it.
    if (g.rows() < 2) g.setRows(2);
    ui::writeHeadings(g, kHeadings, ccol::Count);
    g.setText(1, 0, QStringLiteral("1"));
    g.setCurrent(1, 1);
}

double camberSideArea(const StoredSection& s, bool left) {
    const double width = left ? s.row.LExCrW : s.row.RExCrW;
    // A side without an existing carriageway width has no camber area.
    if (width == 0) return 0;
    const std::vector<store::CSectRow>& rd = s.readings;
    size_t i = 0;
    while (i < rd.size() && !(sideOf(rd[i]) == u'C' && rd[i].oft == 0)) ++i;
    if (i == rd.size()) return 0;
    double area = 0, prevOft = 0;
    // The first height is the section's FRL minus GRL, with a missing value read as 0.
    double prevHeight = s.row.FRL.value_or(0) - s.row.Grl.value_or(0);
    for (++i; i < rd.size(); ++i) {
        const store::CSectRow& r = rd[i];
        const QChar side = sideOf(r);
        // The left walk ends at the first right reading, and the right walk passes over left
        // readings.
        if (left && side == u'R') break;
        if (!left && side == u'L') continue;
        const double h = formationOf(r) - groundOf(r);
        // Trapezoid strip: from offset 0 at height 0.5 to offset 3.5 at height 0.3 adds 3.5 × 0.8
        // / 2 = 1.4.
        area += (double(r.oft) - prevOft) * (h + prevHeight) / 2;
        prevOft = r.oft;
        prevHeight = h;
        // The reading that reaches the width is included before stopping; an offset of 3.4995
        // counts as reaching a width of 3.5.
        if (double(r.oft) >= width - kEdgeTolerance) break;
    }
    return area;
}

CamberOutcome computeCamberStatement(ui::GridModel& g, const std::vector<StoredSection>& range,
                                     const QString& digitText, const Progress& progress) {
    CamberOutcome out;
    if (range.empty()) return out;
    // A copy of the grid is kept so a failure can put it back.
    const ui::GridModel before = g;
    const int n = areaDigits(digitText) + 1;
    g.setVisible(false);
    try {
        // Cutting to one row drops the previous statement, reserve sizes the grid for the range,
        // and two rows leave one empty row to fill.
        g.setRows(1);
        g.reserveRows(int(range.size()) + 2);
        g.setRows(2);
        g.setRow(1);
        double total = 0, prevTotal = 0, prevChainage = 0;
        for (size_t i = 0; i < range.size(); ++i) {
            // A superseded repeat writes no row and leaves prevTotal and prevChainage unchanged.
            if (isSupersededRepeat(range, i)) continue;
            const store::LSectRow& row = range[i].row;
            // r is always the trailing empty row; setRows(r + 2) adds the next one, and the last
            // of these finally takes the total.
            const int r = g.rows() - 1;
            g.setText(r, ccol::Index, vb::CStr(r));
            g.setText(r, ccol::Chn, row.chn);
            const double left = camberSideArea(range[i], true), right = camberSideArea(range[i], false);
            const double t = left + right;
            const double chainage = G2().StoF(row.chn);
            // The first written row has no distance and no quantity, and its areas use the fixed
            // "#0.00#" format instead of n digits.
            if (r == 1) {
                g.setText(r, ccol::Dist, QStringLiteral("--"));
                g.setText(r, ccol::Left, vb::Format(left, u"#0.00#"));
                g.setText(r, ccol::Right, vb::Format(right, u"#0.00#"));
                g.setText(r, ccol::Total, vb::Format(t, u"#0.00#"));
            } else {
                double d = chainage - prevChainage;
                const QString over = vb::Trim(row.Rem2);
                // A Rem2 value replaces the chainage difference, and the cell turns yellow so the
                // workbook writes it as a value.
                if (!over.isEmpty()) {
                    d = vb::Val(over);
                    g.setBackColour(r, ccol::Dist, kYellow);
                }
                // Average end areas: t 2, prevTotal 1 and d 20 give q 30.
                const double q = (t + prevTotal) * d / 2;
                g.setText(r, ccol::Dist, vb::Format(d, u"#0.00"));
                g.setText(r, ccol::Left, G2().FmT(float(left), n));
                g.setText(r, ccol::Right, G2().FmT(float(right), n));
                g.setText(r, ccol::Total, G2().FmT(float(t), n));
                g.setText(r, ccol::Mean, G2().FmT(float((t + prevTotal) / 2), n));
                g.setText(r, ccol::Qnty, G2().FmT(float(q), n));
                total += q;
            }
            prevTotal = t;
            prevChainage = chainage;
            // The percentage counts every range entry, skipped repeats included.
            if (progress) progress(int(double(i + 1) * 100.0 / double(range.size())));
            g.setRows(r + 2);
        }
        g.setText(g.rows() - 1, ccol::Qnty, vb::Format(total, u"#0.00"));
        g.setVisible(true);
        out.result = CamberOutcome::Result::Done;
        out.total = total;
    } catch (const vb::Error& e) {
        // On a vb::Error the grid goes back to its state before the call.
        g = before;
        g.setVisible(true);
        out.result = CamberOutcome::Result::Failed;
        out.message = failureMessage(e);
    }
    return out;
}

CamberOutcome showCamberStatement(ui::GridModel& g, const core::ChainageRange& range,
                                  const std::vector<StoredSection>& rows, const QString& digitText,
                                  const QString& projectFolder, const Progress& progress) {
    CamberOutcome out = computeCamberStatement(g, rows, digitText, progress);
    // The range file is written only after success and only when a project folder is given.
    if (out.result == CamberOutcome::Result::Done && !projectFolder.isEmpty())
        MdlRoad::WriteInFolder(
            [&] { files::writeLines(files::join(projectFolder, kCamberRangeFile), {range.from, range.to}); },
            QStringLiteral("the statement's range '%1' could not be written there").arg(kCamberRangeFile),
            QStringLiteral("show the statement again"));
    return out;
}

void buildCamberSheet(sheet::Workbook& book, const ui::GridModel& g, const QString& nameOfWork) {
    book.setTitle(QStringLiteral("CAMBER CORRECTION STATEMENT"));
    book.setSubject(QStringLiteral("CAMBER CORRECTION STATEMENT"));
    sheet::Worksheet& ws = book.addWorksheet(QStringLiteral("Sheet1"));
    sheet::CellFormat bold;
    bold.bold = true;
    ws.writeText(QStringLiteral("A1"), nameOfWork);
    ws.writeText(QStringLiteral("A2"), QStringLiteral("CAMBER CORRECTION STATEMENT"), bold);
    static const char* const kHeads[] = {"Chn.", "Dist.", "LeftArea", "RightArea", "TotalArea", "Mean", "Quantity"};
    for (int c = 0; c < 7; ++c) ws.writeText(2, c, QString::fromLatin1(kHeads[c]));

    // n leaves out the header row and the total row.
    const int n = g.rows() - 2;
    // Writes the number's formatted text and returns the value read back from it, so later
    // formulas work from the figures shown.
    const auto num = [&](const QString& cell, double value) {
        const QString text = sheetNumber(value);
        ws.writeValue(cell, text);
        return vb::Val(text);
    };
    const auto at = [](const char* col, int row) { return QString::fromLatin1(col) + QString::number(row); };
    double prevKm = 0, prevTotal = 0, sum = 0;
    for (int i = 1; i <= n; ++i) {
        // Headings are on sheet row 3, so grid row 1 lands on row 4.
        const int r = i + 3;
        const double km = num(at("A", r), chainageKm(g.text(i, ccol::Chn)));
        num(at("C", r), vb::Val(g.text(i, ccol::Left)));
        num(at("D", r), vb::Val(g.text(i, ccol::Right)));
        const double t = num(at("E", r), vb::Val(g.text(i, ccol::Total)));
        if (i >= 2) {
            double d = 0;
            // A yellow distance is written as its text; any other distance is the formula of the
            // km difference × 1000, so 0.100 and 0.120 give 20.
            if (g.backColour(i, ccol::Dist) == kYellow) {
                ws.writeValue(at("B", r), g.text(i, ccol::Dist));
                d = vb::Val(g.text(i, ccol::Dist));
            } else {
                d = (km - prevKm) * 1000;
                ws.writeFormula(at("B", r), QStringLiteral("=(A%1-A%2)*1000").arg(r).arg(r - 1), d);
            }
            const double mean = (t + prevTotal) / 2;
            ws.writeFormula(at("F", r), QStringLiteral("=(E%1+E%2)/2").arg(r).arg(r - 1), mean);
            // The quantity is the distance in column B times the mean in column F; sum adds up the
            // cached values.
            ws.writeFormula(at("G", r), QStringLiteral("=$B%1*F%1").arg(r), d * mean);
            sum += d * mean;
        }
        prevKm = km;
        prevTotal = t;
    }
    const int t = n + 4;
    ws.writeText(at("A", t), QStringLiteral("Total"), bold);
    // With fewer than two chainages there is no quantity to add up.
    if (n >= 2) ws.writeFormula(at("G", t), QStringLiteral("=Sum(G5:G%1)").arg(n + 3), sum, bold);
    else ws.writeNumber(at("G", t), 0, bold);
    ws.autofit(QStringLiteral("B:O"));
    ws.setPrintTitleRows(QStringLiteral("3:4"));
    sheet::CellFormat km;
    km.numberFormat = QStringLiteral("##0.000#");
    ws.setColumnFormat(QStringLiteral("A"), km);
    ws.setCenterHorizontally();
    ws.setPrintGridlines();
    ws.setFooter({}, QStringLiteral("Tovrik"), {});
}

QString camberWorkbookPath(const QString& projectFolder, const core::ChainageRange& range) {
    return rangeWorkbookPath(projectFolder, QStringLiteral("CamberCorraction"), range);
}

bool writeCamberWorkbook(const QString& path, const ui::GridModel& g, const QString& nameOfWork) {
    sheet::Workbook book;
    buildCamberSheet(book, g, nameOfWork);
    return book.saveAs(path);
}

} // namespace stmt
