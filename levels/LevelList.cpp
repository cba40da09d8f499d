/*
 * Fills the level list from the sections' stored readings and copies it to a workbook.
 * showLevelList walks the chainage texts from `from` and collapses runs of equal chainages. It
 * orders each chainage's readings with fromCentre and lets listReading write one row per reading
 * into the spare empty row kept at the grid's bottom, which is removed at the end. writeLevelList
 * refuses a grid longer than a worksheet before writing anything.
 */
#include "levels/LevelList.h"

#include "core/FileNames.h"
#include "core/clsOrvaneG2.h"
#include "levels/GridKeys.h"
#include "platform/db/TextCompare.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/GridHeadings.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace levels {
namespace {

using namespace listcol;

const ui::Heading kHeadings[Count] = {{"SNo", 400},  {"Chn", 900},   {"Left", 950}, {"Cen", 900},
                                      {"Right", 950}, {"GRL", 1000}, {"FRL", 1000}};

// The readings in the order of the reading index (side, then offset), from the
// centre reading at offset 0 on; none without that reading.
std::vector<ListReading> fromCentre(std::vector<ListReading> rs) {
    // A stable sort by side text, then offset; everything sorting before the centre reading at
    // offset 0 is cut off below.
    std::stable_sort(rs.begin(), rs.end(), [](const ListReading& a, const ListReading& b) {
        const int c = db::compareText(a.Side, b.Side);
        return c != 0 ? c < 0 : a.oft < b.oft;
    });
    auto centre = std::find_if(rs.begin(), rs.end(), [](const ListReading& r) {
        return db::textEqual(r.Side, u"C") && r.oft == 0;
    });
    // No centre reading at offset 0 gives an empty result, so that chainage adds no row.
    if (centre == rs.end()) return {};
    rs.erase(rs.begin(), centre);
    return rs;
}

void listReading(ui::GridModel& g, const QString& chn, const ListReading& rd, bool formation) {
    // Colour marks only computed readings, and only in the formation listing.
    const bool marked = formation && rd.Calc;
    // The row written is always the spare empty bottom row; the setRows at the end adds the next
    // spare.
    const int r = g.rows() - 1;
    if (db::textEqual(rd.Side, u"C")) {
        g.setText(r, Cen, QStringLiteral("0"));
    } else {
        // A side reading at offset 0 adds no row.
        if (rd.oft == 0) return;
        const int col = db::textEqual(rd.Side, u"L") ? Left : Right;
        g.setText(r, col, vb::CStr(rd.oft));
        if (marked) g.setBackColour(r, col, kComputedColour);
    }
    g.setText(r, SNo, QString::number(r));
    g.setText(r, Chn, chn);
    // A ground level of 0 counts as missing and leaves both level cells empty; a formation level
    // of 0 shows the ground level instead, so Grl 101.5 with FRL 0 lists 101.500 twice.
    if (rd.Grl != 0) {
        g.setText(r, Grl, vb::Format(rd.Grl, "#0.000"));
        g.setText(r, Frl, vb::Format(rd.FRL != 0 ? rd.FRL : rd.Grl, "#0.000"));
        if (marked) {
            g.setBackColour(r, Grl, kComputedColour);
            g.setBackColour(r, Frl, kComputedColour);
        }
    }
    g.setRows(g.rows() + 1);
}

} // namespace

void layoutLevelList(ui::GridModel& g) { ui::layoutNumberedList(g, kHeadings, Count); }

QString showLevelList(ui::GridModel& g, const QStringList& sections, const ReadingsOf& readingsOf,
                      const QString& from, const QString& to, ListLevel level,
                      const std::function<void(int)>& progress) {
    // A `from` not found returns before the grid is hidden or cleared, so it keeps what it showed.
    qsizetype k = sections.indexOf(from);
    if (k < 0) return QString::fromLatin1(kNoFromChainage);
    const bool formation = level == ListLevel::Formation;
    HiddenGrid hidden(g);
    // An empty grid: the heading row and one empty row.
    g.setRows(2);
    for (int c = 0; c < g.cols(); ++c) {
        g.setText(1, c, QString());
        g.setStyle(1, c, {});
    }
    g.setCurrent(1, 1);
    const qsizetype n = sections.size();
    while (k < n) {
        // A run of repeated chainages is listed under its last text.
        const QString plain = G2().RemvX(sections[k]);
        while (k + 1 < n && db::textEqual(G2().RemvX(sections[k + 1]), plain)) ++k;
        const QString chn = sections[k];
        const std::vector<ListReading> rs = fromCentre(readingsOf(chn));
        for (const ListReading& rd : rs) {
            // The ground listing leaves out readings inserted by the section design.
            if (!formation && rd.Calc) continue;
            listReading(g, chn, rd, formation);
        }
        // The percentage is reported only for chainages that had readings: k = 49 of n = 200
        // reports 25.
        if (!rs.empty() && progress) progress(int((k + 1) * 100 / n));
        ++k;
        // The stop test compares texts, so it follows text order, not chainage value.
        if (k >= n || db::textLess(to, sections[k])) break;
    }
    // Drops the spare row; when nothing was listed only the heading row remains.
    g.removeRow(g.rows() - 1);
    return {};
}

QString writeLevelList(const ui::GridModel& g, const QString& projectFolder, const QString& from,
                       const QString& to) {
    if (g.rows() > kSheetRows)
        throw vb::Error(1004, QStringLiteral("The list has %1 rows, more than a worksheet holds (%2).")
                                  .arg(g.rows())
                                  .arg(kSheetRows));
    sheet::Workbook book;
    sheet::Worksheet& ws = book.addWorksheet(QStringLiteral("Sheet1"));
    for (int r = 0; r < g.rows(); ++r) {
        // The serial number column is left out: Chn goes to sheet column A, and grid row r,
        // heading included, to sheet row index r.
        for (int c = Chn; c <= Frl; ++c) {
            const QString t = g.text(r, c);
            if (!t.isEmpty()) ws.writeValue(r, c - Chn, t);
        }
    }
    const QString name = QStringLiteral("AllRl") + core::chainageFilePart(from) + QStringLiteral("TO") +
                         core::chainageFilePart(to);
    return book.saveAs(sheet::workbookPath(projectFolder, name)) ? book.savedPath() : QString();
}

} // namespace levels
