/*
 * Builds the change-point list from a book grid and handles its keys and outputs.
 * buildChangePointList copies the book's first data line, then every line that listed accepts, and
 * tags each copied line with its book line in the Line column. jumpTarget reads that column back,
 * and exportTbmList writes the remarked rows. Both key handlers catch vb::Error so a failing key
 * shows its description; permission denied passes silently.
 */
#include "levelbook/ChangePointList.h"

#include "levelbook/BookGrid.h"
#include "levelbook/CellKeys.h"
#include "levelbook/FunctionKeys.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace levelbook {

namespace {

// Matches both cases: 'p' matches 'p' and 'P'.
bool isLetter(int key, char lower) { return key == lower || key == lower - 'a' + 'A'; }

bool listed(const ui::GridModel& book, int r) {
    // The "CP" test is case sensitive and runs on the trimmed chainage; a line with any remark is
    // listed whatever its chainage.
    return !book.text(r, col::Remark).isEmpty() || vb::Trim(book.text(r, col::Chn)) == QLatin1String("CP");
}

void keys(ui::GridModel& g, int key) {
    const int c = g.col();
    if (c == cpcol::Line) {
        // The line column holds the jump's target: only copy and select all work there.
        if (key == ui::key::CtrlC) copyBlock(g);
        else if (key == ui::key::CtrlA) selectAll(g, cpcol::Line);
        return;
    }
    if (key == ui::key::Back) {
        const QString t = g.text();
        if (!t.isEmpty()) g.setText(t.chopped(1));
        return;
    }
    if (key == ui::key::CtrlC) {
        copyBlock(g);
        return;
    }
    if (key == ui::key::CtrlA) {
        selectAll(g, cpcol::Line);
        return;
    }
    if (key == ui::key::CtrlV) {
        pasteClipboard(g, col::Remark);
        return;
    }
    // "t" only fills the remark: no later test matches it outside the remark column.
    if (isLetter(key, 't') && c < col::Remark) g.setText(g.row(), col::Remark, QStringLiteral("TBM"));
    if (key == '+') {
        if (c == col::Chn) {
            nextKilometre(g);
            return;
        }
        if (c == col::Left || c == col::Right) {
            offsetFromPrevious(g);
            return;
        }
        // A "+" on I.S. whose answer is 0 stops here; an accepted one falls through, but no test
        // below matches "+" in that column.
        if (c == col::IS && !addToIntermediateSights(g)) return;
    }
    const QString t = g.text();
    // t was read before any edit, so each branch below appends to the cell as it stood when the
    // key came in.
    if (key >= '0' && key <= '9' && c < col::Remark) g.setText(t + QChar(key));
    if (key == '-' && c == col::Chn) {
        // A chainage takes only one "-", and each cell only one ".".
        if (t.contains(u'-')) return;
        g.setText(t + QChar(key));
    }
    if (key == '.' && c < col::Remark) {
        if (t.contains(u'.')) return;
        g.setText(t + QChar(key));
    }
    if (key == '-' && (c == col::BS || c == col::IS || c == col::FS)) negateSight(g);
    if (c == col::Remark) {
        // In the remark, every key from Space up is appended as typed, "t" and "p" included.
        if (key >= ui::key::Space) g.setText(t + QChar(key));
    } else if (isLetter(key, 'p')) {
        makeChangePoint(g);
    }
}

} // namespace

void setupChangePointList(ui::GridModel& list) {
    list.setFixedRows(0);
    list.setFixedCols(0);
    list.setCols(cpcol::Count);
    list.setRows(2);
    // The single fixed row is set after the row count of two, leaving row 0 as the header over one
    // empty data row.
    list.setFixedRows(1);
    for (int c = 0; c < cpcol::Count; ++c) {
        list.setText(0, c, c < col::Count ? header(c) : QString());
        list.setColWidth(c, c < col::Count ? columnWidth(c) : 1000);
        list.setAlignment(0, c, ui::Align::Centre);
        list.setBold(0, c, true);
    }
    list.setCurrent(1, 0);
}

ui::GridModel buildChangePointList(const ui::GridModel& book) {
    ui::GridModel list;
    setupChangePointList(list);
    // Row 1 always copies the book's row 1, listed or not, and gets no line number, so jumpTarget
    // gives none for it.
    for (int c = 0; c < col::Count; ++c) list.setText(1, c, book.text(1, c));
    int n = 1;
    for (int r = 2; r < book.rows(); ++r) {
        if (!listed(book, r)) continue;
        list.setRows(++n + 1);
        // The chainage comes from the book line above, while the other cells come from the listed
        // line itself.
        list.setText(n, col::Chn, book.text(r - 1, col::Chn));
        for (int c = 1; c < col::Count; ++c) list.setText(n, c, book.text(r, c));
        list.setText(n, cpcol::Line, QString::number(r));
    }
    list.setCurrent(1, 0);
    return list;
}

std::optional<int> jumpTarget(const ui::GridModel& list, int bookRows) {
    const QString t = vb::Trim(list.text(list.row(), cpcol::Line));
    bool ok = false;
    const int n = t.toInt(&ok);
    // For a book of 20 grid rows, "19" is a target but "20", "0" and "abc" are not.
    if (!ok || n < 1 || n >= bookRows) return std::nullopt;
    return n;
}

void changePointKeyPress(ui::GridModel& list, int keyAscii) {
    try {
        keys(list, keyAscii);
    } catch (const vb::Error& e) {
        if (e.number() != vb::err::PermissionDenied) ui::MsgBox(e.description());
    }
}

void changePointKeyDown(ui::GridModel& list, int keyCode) {
    try {
        // Delete leaves the Line column as it is.
        if (keyCode == ui::key::Delete && list.col() != cpcol::Line) list.setText(QString());
        else if (keyCode == ui::key::F12) cycleFontSize(list);
    } catch (const vb::Error& e) {
        if (e.number() != vb::err::PermissionDenied) ui::MsgBox(e.description());
    }
}

ExportOutcome exportTbmList(const ui::GridModel& list, const QString& projectFolder, const QString& nameOfWork) {
    QStringList lines = {files::csvField(nameOfWork), QStringLiteral("TBM. List"), QStringLiteral("SNo.,Chn,RL,Rem")};
    const QString path = files::join(projectFolder, QStringLiteral("TBMList.csv"));
    // Two rows mean the header and the first line only. The message replaces writeExport's only
    // when the file was written.
    if (list.rows() <= 2) {
        ExportOutcome out = writeExport(path, lines);
        if (out.written) out.message = QStringLiteral("There is no data to export....");
        return out;
    }
    int serial = 0;
    // Row 1 counts when it has a remark; the serial numbers only the remarked rows, so remarks
    // "TBM", "", "BM" are numbered 1 and 2.
    for (int r = 1; r < list.rows(); ++r) {
        if (list.text(r, col::Remark).isEmpty()) continue;
        lines << files::csvLine({QString::number(++serial), list.text(r, col::Chn), list.text(r, col::RL),
                                 list.text(r, col::Remark)});
    }
    return writeExport(path, lines);
}

} // namespace levelbook
