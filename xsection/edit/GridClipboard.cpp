/*
 * Copies and pastes rectangular blocks of the reading grid as text. copyBlock reads the selection
 * into tab- and CR-separated text and reselects the block. pasteBlock splits text into rows and
 * cells and checks every cell against its column through checkedCell. It writes only when the
 * whole block passes, appending rows past the end of the grid. Column positions come from
 * design::gc.
 */
#include "xsection/edit/GridClipboard.h"

#include "platform/vb/Vb.h"
#include "xsection/design/ReadingGrid.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace edit {

using namespace design::gc;

QString copyBlock(ui::GridModel& g) {
    // The selection bounds are read before the cursor moves, because setCurrent below changes the
    // selection.
    const int top = g.selTop(), bottom = g.selBottom();
    int left = g.selLeft();
    const int right = g.selRight();
    // A block that starts at the offset column is widened to the side column, so each offset is
    // copied with its side.
    if (left == Offset) left = Side;
    QString out;
    for (int r = top; r <= bottom; ++r) {
        QString line;
        for (int c = left; c <= right; ++c) line += g.text(r, c) + u'\t';
        // Dropping the trailing tab and ending every row, the last one included, with CR turns a
        // 2×2 block into "a\tb\rc\td\r".
        line.chop(1);
        out += line + u'\r';
    }
    // The current cell and selection are set again so that the copied block stays highlighted.
    g.setCurrent(top, left);
    g.setRowSel(bottom);
    g.setColSel(right);
    return out;
}

namespace {

// A side text normalised, or nothing when it is not a side for that row.
std::optional<QString> sideText(const QString& text, int row) {
    const QString t = vb::Trim(text).toUpper();
    if (t.isEmpty()) return std::nullopt;
    const QChar c = t.at(0);
    // Row 1 is the centre row: only a text starting with C is accepted there. On other rows the
    // first letter decides, so "lft" becomes "Left".
    if (row == 1) {
        if (c == u'C') return QStringLiteral("Center");
        return std::nullopt;
    }
    if (c == u'L') return QStringLiteral("Left");
    if (c == u'R') return QStringLiteral("Right");
    return std::nullopt;
}

// Offsets, levels, heights and areas of one reading all lie well within this;
// a larger number is a slip (and would overflow the single-precision design).
constexpr double kLargestCell = 10000;

bool isNumber(const QString& text, double& value) {
    bool ok = false;
    value = vb::Trim(text).toDouble(&ok);
    // Text that converts to an infinite or NaN value is not a number for any column.
    return ok && std::isfinite(value);
}

// The cell as it is to be written, or nothing when it does not belong in its column.
std::optional<QString> checkedCell(const QString& text, int row, int col) {
    const QString t = vb::Trim(text);
    if (col == Side) return sideText(t, row);
    if (col >= Offset && col <= Frl) {
        // An empty cell is allowed. Any value at or above 10000 in size is refused, and so is a
        // negative offset.
        if (t.isEmpty()) return t;
        double v = 0;
        if (!isNumber(t, v) || std::fabs(v) >= kLargestCell) return std::nullopt;
        if (col == Offset && v < 0) return std::nullopt;
        return t;
    }
    if (col >= Filing && col <= Area) {
        // The computed columns also accept the dash markers they show when they have no value.
        if (t.isEmpty() || t == QLatin1String("--") || t == QLatin1String("-")) return t;
        double v = 0;
        if (!isNumber(t, v) || std::fabs(v) >= kLargestCell) return std::nullopt;
        return t;
    }
    return text;   // the hidden remark columns keep what they are given
}

} // namespace

PasteResult pasteBlock(ui::GridModel& g, const QString& text, QChar curSide) {
    PasteResult result;
    // An empty clipboard returns with no message, which the caller takes as nothing to do.
    if (text.isEmpty()) return result;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // A trailing line break leaves an empty last piece: "a\tb\r\n" splits into "a\tb" and "". The
    // empty piece is dropped and remembered so the cursor can move below the block.
    const bool endsWithBreak = lines.size() > 1 && lines.last().isEmpty();
    if (endsWithBreak) lines.removeLast();

    // Pasting at the offset column starts at the side column, matching how copyBlock widens such a
    // block.
    const int startCol = g.col() == Offset ? Side : g.col();
    const int startRow = g.row();
    std::vector<std::vector<QString>> block;
    // The first pass checks all cells and writes nothing, so a bad cell anywhere leaves the grid
    // unchanged.
    for (int i = 0; i < lines.size(); ++i) {
        const int r = startRow + i;
        const QStringList cells = lines[i].split(u'\t');
        std::vector<QString> out;
        for (int k = 0; k < cells.size(); ++k) {
            const int c = startCol + k;
            if (c >= g.cols()) {
                result.message = QStringLiteral("The copied block is wider than the grid: row ") +
                                 QString::number(i + 1) + QStringLiteral(" has ") + QString::number(cells.size()) +
                                 QStringLiteral(" cells from column ") + QString::number(startCol) +
                                 QStringLiteral(". Nothing pasted...");
                return result;
            }
            // r may lie beyond the grid's rows; the check uses the row only to recognise the
            // centre row.
            const std::optional<QString> cell = checkedCell(cells[k], r, c);
            if (!cell) {
                result.message = QStringLiteral("\"") + cells[k] + QStringLiteral("\" does not fit column \"") +
                                 g.text(0, c) + QStringLiteral("\" of row ") + QString::number(r) +
                                 QStringLiteral(". Nothing pasted...");
                return result;
            }
            out.push_back(*cell);
        }
        block.push_back(std::move(out));
    }

    const bool visible = g.isVisible();
    // The grid is hidden while it is written and put back to its earlier visibility afterwards.
    g.setVisible(false);
    const QString newSide = curSide == u'C' || curSide == u'L' ? QStringLiteral("Left") : QStringLiteral("Right");
    int lastRow = startRow, lastCol = startCol;
    for (size_t i = 0; i < block.size(); ++i) {
        const int r = startRow + int(i);
        if (r >= g.rows()) {
            g.setRows(r + 1);
            // An appended row gets a default side, which a block starting at the side column then
            // overwrites.
            g.setText(r, Side, newSide);
        }
        for (size_t k = 0; k < block[i].size(); ++k) {
            const int c = startCol + int(k);
            g.setText(r, c, block[i][k]);
            lastRow = r;
            lastCol = c;
        }
    }
    if (endsWithBreak && lastRow + 1 < g.rows())
        g.setCurrent(lastRow + 1, startCol);
    else
        g.setCurrent(lastRow, lastCol);
    g.setVisible(visible);
    result.pasted = true;
    return result;
}

} // namespace edit
