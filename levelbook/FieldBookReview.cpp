/*
 * Builds and exports the field-book review. buildReview sizes the grid to the Grl row count and
 * fills one row per stored line through fillRecorded. It then opens CSect on its CSO index and
 * runs compare on each row to fill the New RL., Diff. and New IS cells. A vb::Error from either
 * pass is returned as the message. exportReview writes the grid's rows as they stand.
 */
#include "levelbook/FieldBookReview.h"

#include "core/ProjectFields.h"
#include "core/StoredRow.h"
#include "levelbook/BookGrid.h"
#include "levelbook/BookStore.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/ui/GridHeadings.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <array>

namespace levelbook {

namespace {

const ui::Heading kHeadings[fbcol::Count] = {
    {"Chainage", 900}, {"Left", 700},     {"Center", 650},   {"Right", 700},   {"B.S.", 700},
    {"I.S.", 700},     {"F.S.", 700},     {"Hgt.Inst", 830}, {"R.Level.", 920}, {"New RL.", 920},
    {"Diff.", 920},    {"New IS", 920},   {"Remark", 1600}};

void fillRecorded(ui::GridModel& g, int r, const BookRow& row) {
    // A Null offset counts as 0 and shows "0" under Center, except on a "cp" line (any case),
    // which leaves all three offset cells blank.
    const double oft = row.oft.value_or(0);
    g.setText(r, col::Chn, row.chn);
    if (oft < 0) g.setText(r, col::Left, vb::CStr(-oft));
    else if (oft > 0) g.setText(r, col::Right, vb::CStr(oft));
    else if (vb::LCase(row.chn) != QLatin1String("cp")) g.setText(r, col::Center, QStringLiteral("0"));
    // A line without an I.S. is shown as a B.S./F.S. line: a Null sight shows "0", and the height
    // of instrument shows three decimals.
    if (!row.i) {
        g.setText(r, col::BS, vb::CStr(row.b.value_or(0)));
        g.setText(r, col::FS, vb::CStr(row.f.value_or(0)));
        g.setText(r, col::HI, vb::Format(row.hI.value_or(0), "#0.000"));
    } else {
        g.setText(r, col::IS, vb::CStr(*row.i));
    }
    g.setText(r, col::RL, vb::Format(row.rL.value_or(0), "#0.000"));
    g.setText(r, fbcol::Remark, row.Rem.value_or(QString()));
}

void compare(ui::GridModel& g, int r, db::Recordset& cs) {
    const QString chn = g.text(r, col::Chn);
    const QString trimmed = vb::Trim(chn);
    // Blank and change-point lines are not compared.
    if (trimmed.isEmpty() || vb::LCase(trimmed) == QLatin1String("cp")) return;
    QString side;
    float oft = 0;
    // Each later test overrides an earlier one, so Right wins over Center and Center over Left:
    // Left "2.5" with Center "0" seeks side "C", offset 0.
    if (!g.isEmpty(r, col::Left)) side = QStringLiteral("L"), oft = float(cellValue(g, r, col::Left));
    if (g.text(r, col::Center) == QLatin1String("0")) side = QStringLiteral("C"), oft = 0;
    if (!g.isEmpty(r, col::Right)) side = QStringLiteral("R"), oft = float(cellValue(g, r, col::Right));
    if (side.isEmpty()) return;
    // The seek uses the chainage untrimmed and the offset as a float; it must match the index key
    // exactly or the row is left as it is.
    cs.Seek(u"=", {chn, side, oft});
    if (cs.NoMatch()) return;
    const QVariant stored = cs.Value(fld::CSect::Grl.view());
    // A Null stored level reads as 0.
    const double grl = stored.isValid() ? stored.toDouble() : 0.0;
    const double rl = cellValue(g, r, col::RL);
    // Stored 101.25 against a book level of 101.00 gives Diff "0.25", and an I.S. of 1.5 gives New
    // IS "1.25": a higher level needs a shorter sight.
    const double diff = grl - rl;
    g.setText(r, fbcol::NewRL, vb::CStr(grl));
    if (grl != rl) g.setBackColour(r, fbcol::NewRL, kChangedLevel);
    g.setText(r, fbcol::Diff, vb::Format(diff, "#0.00#"));
    g.setText(r, fbcol::NewIS, vb::Format(cellValue(g, r, col::IS) - diff, "#0.00#"));
}

} // namespace

void setupReview(ui::GridModel& g) {
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(fbcol::Count);
    g.setRows(2);
    g.setFixedRows(1);
    ui::writeHeadings(g, kHeadings, fbcol::Count);
    g.setCurrent(1, 0);
}

QString buildReview(db::Database& d, ui::GridModel& g, const std::function<void(int)>& progress) {
    try {
        const long long n = store::countRows(d, fld::Grl::def);
        // An empty table returns before the grid is touched.
        if (n == 0) return QStringLiteral("There is no record in Field Book File..");
        ui::HiddenGrid hidden(g);
        // The grid is shrunk to its header row before it grows to n + 1.
        g.setRows(1);
        g.setRows(int(n) + 1);
        int r = 0;
        forEachStoredLine(d, bookTable(Book::Ground), [&](const BookRow& row) {
            if (++r < g.rows()) fillRecorded(g, r, row);
            if (progress) progress(int(double(r) * 100.0 / double(n)));
        });
        db::Recordset cs = d.OpenTable(fld::CSect::def.text());
        cs.SetIndex(QStringLiteral("CSO"));
        for (int k = 1; k < g.rows(); ++k) {
            compare(g, k, cs);
            // This pass divides by the grid's row count, so with 201 rows it ends at 99.
            if (progress) progress(int(double(k) * 100.0 / double(g.rows())));
        }
        g.setCurrent(1, 0);
    } catch (const vb::Error& e) {
        return e.description();
    }
    return {};
}

ExportOutcome exportReview(const ui::GridModel& g, const QString& projectFolder) {
    QStringList lines;
    lines.reserve(g.rows());
    for (int r = 1; r < g.rows(); ++r) {
        QString line;
        // The header row is not written; each line ends with a comma.
        for (int c = 0; c < fbcol::Count; ++c) line += files::csvField(g.text(r, c)) + u',';
        lines << line;
    }
    ExportOutcome out = writeExport(files::join(projectFolder, QStringLiteral("FBook.csv")), lines);
    if (out.written) out.message = out.path + QStringLiteral(" file Is generated");
    return out;
}

} // namespace levelbook
