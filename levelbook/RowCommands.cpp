/*
 * Deletes and inserts book lines in the grid, either with a given count or with one asked of the
 * user. Lines move by swapping rows, so texts and styles travel together.
 */
#include "levelbook/RowCommands.h"

#include "levelbook/BookGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"

#include <algorithm>

namespace levelbook {

namespace {

void emptyLine(ui::GridModel& g, int r) {
    for (int c = 0; c < g.cols(); ++c) g.setText(r, c, QString());
}

int askedCount(const QString& prompt, const QString& title) {
    // The prompt starts at "1". The answer is read by its leading number and rounded. Anything
    // below 1, Cancel included, gives 0.
    const double v = vb::Round(vb::Val(ui::InputBox(prompt, title, QStringLiteral("1"))));
    if (v < 1) return 0;
    // The count is capped so it fits an int.
    return int(std::min(v, 2.0e9));
}

} // namespace

void deleteLine(ui::GridModel& g) { deleteLines(g, 1); }

void deleteLines(ui::GridModel& g, int n) {
    ui::HiddenGrid hidden(g);
    // The current row is taken as at least 1. The count is cut to the lines from that row to the
    // end.
    const int row = std::max(g.row(), 1), column = g.col();
    n = std::min(n, g.rows() - row);
    if (n < 1) return;
    // A grid of two rows holds a single line. That line is emptied rather than removed.
    if (g.rows() == 2) {
        g.setCurrent(1, column);
        emptyLine(g, 1);
        return;
    }
    if (n == 1) {
        g.removeRow(row);
    } else {
        // One pass: the lines below move up over the deleted ones, which end at the bottom.
        for (int r = row + n; r < g.rows(); ++r) g.swapRows(r, r - n);
        g.setRows(g.rows() - n);
    }
    if (g.rows() < 2) {
        g.setRows(2);
        for (int c = 0; c < g.cols(); ++c) g.setStyle(1, c, ui::CellStyle{});
    }
    g.setCurrent(std::min(row, g.rows() - 1), column);
}

void insertLines(ui::GridModel& g, int n) {
    if (n < 1) return;
    ui::HiddenGrid hidden(g);
    const int row = std::max(g.row(), 1), column = g.col();
    if (n == 1) {
        g.insertRow(row);
    } else {
        const int last = g.rows() - 1;
        g.setRows(g.rows() + n);
        // Example: 6 rows, row 2, n 3. Rows 5 down to 2 swap with rows 8 down to 5, so the added
        // rows end up in 2 to 4.
        for (int r = last; r >= row; --r) g.swapRows(r, r + n);
    }
    g.setCurrent(row, column);
}

void deleteLinesAsked(ui::GridModel& g) {
    int n = askedCount(QStringLiteral("Enter Number of Rows want to Delete...(it counts from current row to below...)"),
                       QStringLiteral("Rows Deleting"));
    if (n < 1) return;
    // The count is cut before the question, so the number asked about is the number deleted. Only
    // Yes goes on.
    n = std::min(n, g.rows() - std::max(g.row(), 1));
    if (ui::MsgBox(QStringLiteral("Are you sure to delete ") + QString::number(n) +
                       QStringLiteral(" Rows, Because ones delete then never come.."),
                   ui::Buttons::YesNoCancel, QStringLiteral("Conferm!!!")) != ui::Answer::Yes)
        return;
    deleteLines(g, n);
}

void insertLinesAsked(ui::GridModel& g) {
    const int n =
        askedCount(QStringLiteral("Enter Number of Rows that you want to Insert"), QStringLiteral("Rows Inserting"));
    insertLines(g, n);
}

} // namespace levelbook
