#pragma once
// The two level books in the project database: tables Grl (ground levels) and
// GFrl (formation levels), one stored row per book line in the order of Ln.
// Loading fills a book grid row by row from the table; saving checks every
// cell first and then replaces both tables in one transaction, so a book that
// cannot be stored leaves both tables as they were.
#include "levelbook/BookGrid.h"

#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <functional>
#include <optional>

namespace levelbook {

// One stored line; members named after the table's fields. A Null field is
// an empty optional.
struct BookRow {
    long long Ln = 0;
    QString chn;
    std::optional<double> oft, b, i, f, hI, rL;
    std::optional<QString> Rem;
};

// "Grl" or "GFrl".
QString bookTable(Book book);

// Walks the stored lines of a book table in Ln order.
void forEachStoredLine(db::Database& d, const QString& table, const std::function<void(const BookRow&)>& visit);

// Writes a stored line into grid row r: the chainage trimmed, the offset under
// "Left" (its distance), "Center" ("0", also for a Null offset) or "Right",
// the numbers in their plain form, Nulls as empty cells.
void fillLine(ui::GridModel& g, int r, const BookRow& row);
// Loads a book table into its grid: one line per stored row, or the header and
// one empty line for an empty table.
void loadBook(db::Database& d, Book book, ui::GridModel& g);

// The stored form of grid line r: Ln = r, the chainage trimmed, the signed
// offset (Right over Left over Center, 0 when none), the sights, height and
// level, the remark; blank cells give Nulls. A number cell that is not a
// number raises 3421.
BookRow storedLine(const ui::GridModel& g, int r);

struct BadCell {
    Book book;
    int row = 0;
    int col = 0;
    int length = 0;   // a text cell longer than its field keeps: its length (0 for a number cell)
};

struct SaveOutcome {
    bool saved = false;
    QString message;                 // "" when saved
    std::optional<BadCell> badCell;  // the first cell that is not a number
};

// Checks one book: every number cell that is not blank must be a number (an
// offset, sight or level of the range rule), and the chainage and remark must
// fit their fields (50 and 255 characters). Bad cells are struck through and
// coloured; cells marked so by an earlier check that are now good lose the
// mark. The first "/" of a chainage becomes "-" (the cell shows it). Returns
// the first bad cell.
std::optional<BadCell> checkBook(ui::GridModel& g, Book book);
// Save: both books checked ("Typing Mistake ch @" and the chainage of the
// first bad cell's line; for a text too long, "Too long ch @", the chainage,
// the column and the lengths), then both tables replaced in one transaction. A
// database failure leaves both tables unchanged and gives its description.
SaveOutcome saveBooks(db::Database& d, ui::GridModel& ground, ui::GridModel& formation);

} // namespace levelbook
