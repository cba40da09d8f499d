/*
 * Moves the two level books between the grids and the Grl and GFrl tables. saveBooks first runs
 * checkBook on both grids, which marks every bad cell. If any cell is bad, nothing is written;
 * otherwise both tables are replaced inside one transaction, each grid line becoming one row
 * through storedLine. loadBook resets the grid, sizes it from the row count and passes each stored
 * row to fillLine.
 */
#include "levelbook/BookStore.h"

#include "core/ValueRange.h"

#include "core/ProjectFields.h"
#include "core/RowInserter.h"
#include "core/StoredRow.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <array>

namespace levelbook {

namespace {

// The number columns of a line and the fields they are stored in.
constexpr std::array<int, 5> kNumberColumns = {col::BS, col::IS, col::FS, col::HI, col::RL};

QString plain(double v) { return vb::CStr(v); }

// A cell counts as marked by checkBook only when it has both the strike-through and the BadCell
// colour. That way a colour set by other operations survives when the mark is cleared.
bool isBadMark(const ui::CellStyle& s) { return s.strike && s.back == colour::BadCell; }

const fld::Table& bookDef(Book book) { return book == Book::Ground ? fld::Grl::def : fld::GFrl::def; }

// The field of `table` (Grl or GFrl) that `f` of Grl names: both books have
// the same fields, declared once.
const fld::Field& bookField(const fld::Table& table, const fld::Field& f) { return table.fields[f.position]; }

std::optional<double> optionalNumber(const store::Row& r, const fld::Field& f) {
    const QVariant v = r.stored(f);
    // An invalid variant stands for a null field. It becomes an empty optional, so the cell stays
    // blank instead of reading 0.
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

QVariant orNull(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// Too long a text raises 3163, as the recordsets do.
void writeBook(db::Database& d, const ui::GridModel& g, Book book) {
    namespace bk = fld::Grl;
    const fld::Table& t = bookDef(book);
    auto field = [&t](const fld::Field& f) -> const fld::Field& { return bookField(t, f); };
    // All rows are deleted before inserting, so the table ends up holding exactly the grid's
    // lines, with Ln set to each grid row number.
    store::deleteAll(d, t);
    store::RowInserter add(d, t);
    store::Row line(t);
    for (int r = 1; r < g.rows(); ++r) {
        const BookRow row = storedLine(g, r);
        line.set(field(bk::Ln), row.Ln);
        line.set(field(bk::chn), row.chn);
        line.set(field(bk::oft), orNull(row.oft));
        line.set(field(bk::b), orNull(row.b));
        line.set(field(bk::i), orNull(row.i));
        line.set(field(bk::f), orNull(row.f));
        line.set(field(bk::hI), orNull(row.hI));
        line.set(field(bk::rL), orNull(row.rL));
        line.set(field(bk::Rem), row.Rem ? QVariant(*row.Rem) : QVariant());
        add.insert(line);
    }
}

} // namespace

QString bookTable(Book book) { return bookDef(book).text(); }

void forEachStoredLine(db::Database& d, const QString& table, const std::function<void(const BookRow&)>& visit) {
    namespace bk = fld::Grl;
    const fld::Table* t = fld::findTable(table);
    if (!t) db::raise(db::err::ItemNotFound, table);
    auto field = [t](const fld::Field& f) -> const fld::Field& { return bookField(*t, f); };
    // row is reused for every stored row, so visit gets a reference whose contents change with the
    // next row; it must copy whatever it keeps.
    BookRow row;
    store::forEachRow(d, *t, {field(bk::Ln)}, [&](const store::Row& r) {
        row.Ln = qint64(r.number(field(bk::Ln)));
        row.chn = r.text(field(bk::chn));
        row.oft = optionalNumber(r, field(bk::oft));
        row.b = optionalNumber(r, field(bk::b));
        row.i = optionalNumber(r, field(bk::i));
        row.f = optionalNumber(r, field(bk::f));
        row.hI = optionalNumber(r, field(bk::hI));
        row.rL = optionalNumber(r, field(bk::rL));
        const QVariant rem = r.stored(field(bk::Rem));
        row.Rem = rem.isValid() ? std::optional<QString>(rem.toString()) : std::nullopt;
        visit(row);
    });
}

void fillLine(ui::GridModel& g, int r, const BookRow& row) {
    g.setText(r, col::Chn, vb::Trim(row.chn));
    // A null offset reads as 0 and lands in Center as "0". A negative offset goes to Left as its
    // magnitude, so -2.5 shows 2.5 under Left.
    const double oft = row.oft.value_or(0);
    if (oft < 0) g.setText(r, col::Left, plain(-oft));
    else if (oft == 0) g.setText(r, col::Center, QStringLiteral("0"));
    else g.setText(r, col::Right, plain(oft));
    auto number = [&](int c, const std::optional<double>& v) {
        if (v) g.setText(r, c, plain(*v));
    };
    number(col::BS, row.b);
    number(col::IS, row.i);
    number(col::FS, row.f);
    number(col::HI, row.hI);
    number(col::RL, row.rL);
    if (row.Rem) g.setText(r, col::Remark, *row.Rem);
}

void loadBook(db::Database& d, Book book, ui::GridModel& g) {
    const QString table = bookTable(book);
    ui::HiddenGrid hidden(g);
    resetBook(g);
    const long long n = store::countRows(d, bookDef(book));
    if (n == 0) return;
    g.setRows(int(n) + 1);
    int r = 0;
    forEachStoredLine(d, table, [&](const BookRow& row) {
        if (++r < g.rows()) fillLine(g, r, row);
    });
    // When fewer rows arrive than were counted, the grid is cut to fit but never below the header
    // and one line; 5 counted and 3 read gives 4 rows.
    if (r + 1 < g.rows()) g.setRows(std::max(r + 1, 2));
    g.setCurrent(1, col::Chn);
}

BookRow storedLine(const ui::GridModel& g, int r) {
    BookRow row;
    row.Ln = r;
    row.chn = vb::Trim(g.text(r, col::Chn));
    // Each later test overwrites oft, so Left wins over Center and Right wins over both: Left 2
    // with Right 3 stores 3. A Center of "x" reads as 0.
    double oft = isBlank(g, r, col::Center) ? 0.0 : cellValue(g, r, col::Center);
    if (!isBlank(g, r, col::Left)) oft = -cellValue(g, r, col::Left);
    if (!isBlank(g, r, col::Right)) oft = cellValue(g, r, col::Right);
    row.oft = oft;
    std::array<std::optional<double>*, 5> fields = {&row.b, &row.i, &row.f, &row.hI, &row.rL};
    for (size_t k = 0; k < kNumberColumns.size(); ++k) {
        const QString t = g.text(r, kNumberColumns[k]);
        if (isBlank(t)) continue;
        double v = 0;
        // A filled number cell that db::parseNumber rejects raises a type-conversion error.
        // saveBooks catches it as a vb::Error and uses it as its message.
        if (!db::parseNumber(t, &v)) vb::raise(vb::err::DataTypeConversion);
        *fields[k] = v;
    }
    const QString rem = g.text(r, col::Remark);
    if (!isBlank(rem)) row.Rem = rem;
    return row;
}

std::optional<BadCell> checkBook(ui::GridModel& g, Book book) {
    std::optional<BadCell> first;
    for (int r = 1; r < g.rows(); ++r) {
        const QString chn = g.text(r, col::Chn);
        // A slash in a chainage is replaced in the grid itself before the length check. Only the
        // first slash changes, so "1/2/3" becomes "1-2/3".
        if (const qsizetype slash = chn.indexOf(u'/'); slash >= 0) {
            QString fixed = chn;
            fixed[slash] = u'-';
            g.setText(r, col::Chn, fixed);
        }
        const auto markCell = [&](int c, bool bad, int length) {
            ui::CellStyle s = g.style(r, c);
            if (bad) {
                s.strike = true;
                s.back = colour::BadCell;
                g.setStyle(r, c, s);
                // Only the first bad cell, in row-then-column order, is reported, but every bad
                // cell in the book is marked.
                if (!first) first = BadCell{book, r, c, length};
            } else if (isBadMark(s)) {
                s.strike = false;
                s.back = ui::CellStyle::Default;
                g.setStyle(r, c, s);
            }
        };
        const auto tooLong = [&](int c, const fld::Field& f) {
            const qsizetype n = vb::Trim(g.text(r, c)).size();
            // The trimmed text is measured against the field size. A length is passed only for a
            // too-long cell, and a nonzero length is what makes saveBooks word a too-long message.
            markCell(c, n > f.shape.size, n > f.shape.size ? int(n) : 0);
        };
        tooLong(col::Chn, fld::Grl::chn);
        for (int c : {col::Left, col::Right}) {
            const QString t = g.text(r, c);
            markCell(c, !isBlank(t) && !offsetCell(t), 0);
        }
        // Any text marks a centre reading; a number there is still its offset,
        // so one beyond a road or with a decimal comma is a typing mistake.
        const core::LeadingNumber centre = core::leadingNumber(g.text(r, col::Center));
        markCell(col::Center, centre.decimalComma() || (centre.value && !core::inRange(*centre.value, core::kOffset)), 0);
        for (int c : kNumberColumns) {
            const QString t = g.text(r, c);
            double v = 0;
            // Each of the five number columns must parse and lie in the level range; a cell such
            // as "abc" is marked.
            const bool bad = !isBlank(t) && (!db::parseNumber(t, &v) || !core::inRange(v, core::kLevel));
            markCell(c, bad, 0);
        }
        tooLong(col::Remark, fld::Grl::Rem);
    }
    return first;
}

SaveOutcome saveBooks(db::Database& d, ui::GridModel& ground, ui::GridModel& formation) {
    SaveOutcome out;
    std::optional<BadCell> bad = checkBook(ground, Book::Ground);
    const std::optional<BadCell> badFormation = checkBook(formation, Book::Formation);
    if (!bad) bad = badFormation;
    if (bad) {
        const ui::GridModel& g = bad->book == Book::Ground ? ground : formation;
        out.badCell = bad;
        const QString chn = g.text(bad->row, col::Chn);
        if (bad->length > 0) {
            const int kept = bad->col == col::Chn ? fld::Grl::chn.shape.size : fld::Grl::Rem.shape.size;
            out.message = QStringLiteral("Too long ch @%1: the %2 cell holds %3 characters, at most %4 are kept.")
                               .arg(chn.size() > 20 ? chn.left(20) + QStringLiteral("...") : chn, header(bad->col))
                               .arg(bad->length)
                               .arg(kept);
        } else {
            out.message = QStringLiteral("Typing Mistake ch @") + chn;
        }
        return out;
    }
    try {
        ui::HiddenGrid hideGround(ground);
        ui::HiddenGrid hideFormation(formation);
        // Both books are written under one Transaction. An error before Commit leaves that object
        // to go out of scope as the exception reaches the catch below.
        db::Transaction t(d);
        writeBook(d, ground, Book::Ground);
        writeBook(d, formation, Book::Formation);
        t.Commit();
    } catch (const vb::Error& e) {
        // Any vb::Error ends the save with saved false and the error's description as the message.
        // That includes a text too long for its field and a failed number conversion.
        out.message = e.description();
        return out;
    }
    out.saved = true;
    return out;
}

} // namespace levelbook
