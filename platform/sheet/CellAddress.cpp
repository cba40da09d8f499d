/*
 * Converts A1-style addresses to zero-based cells and ranges and back, raising error 1004 through
 * badAddress() for anything it cannot read.
 */
#include "platform/sheet/CellAddress.h"

#include "platform/vb/VbError.h"

#include <QStringList>
#include <algorithm>

namespace sheet {

namespace {
[[noreturn]] void badAddress() {
    throw vb::Error(1004, QStringLiteral("Application-defined or object-defined error"));
}
} // namespace

QString columnLetters(int col) {
    QString s;
    // Base 26 with no zero digit: col 27 gives c=28, letter B, then c=1, letter A, so "AB".
    for (int c = col + 1; c > 0; c = (c - 1) / 26) s.prepend(QChar('A' + (c - 1) % 26));
    return s;
}

int columnIndex(const QString& letters) {
    // "XFD" gives 24*676+6*26+4 = 16384, the last column allowed. The three-letter limit keeps col
    // small before that check.
    if (letters.isEmpty() || letters.size() > 3) badAddress();
    int col = 0;
    for (QChar ch : letters) {
        const char16_t c = ch.toUpper().unicode();
        if (c < 'A' || c > 'Z') badAddress();
        col = col * 26 + (c - 'A' + 1);
    }
    if (col > kMaxCols) badAddress();
    return col - 1;
}

Cell parseCell(const QString& address) {
    QString a = address.trimmed();
    a.remove(QLatin1Char('$'));
    qsizetype i = 0;
    while (i < a.size() && a[i].isLetter()) ++i;
    // A cell needs letters and then something after them.
    if (i == 0 || i == a.size()) badAddress();
    bool ok = false;
    const int row = a.mid(i).toInt(&ok);
    // The digit check rejects a sign or a space after the letters, as in "A+1", which toInt would
    // accept.
    if (!ok || row < 1 || row > kMaxRows || !a[i].isDigit()) badAddress();
    return {row - 1, columnIndex(a.left(i))};
}

Range parseRange(const QString& address) {
    const QString a = QString(address).remove(QLatin1Char('$')).trimmed();
    const QStringList parts = a.split(QLatin1Char(':'));
    if (parts.size() == 1) {
        const Cell c = parseCell(parts[0]);
        return {c, c};
    }
    if (parts.size() != 2) badAddress();
    bool rowsOnly1 = false, rowsOnly2 = false;
    const int r1 = parts[0].toInt(&rowsOnly1), r2 = parts[1].toInt(&rowsOnly2);
    // "3:4" gives rows 2 to 3 across all columns. Unlike two cells, the rows must be in order.
    if (rowsOnly1 && rowsOnly2) {
        if (r1 < 1 || r2 < r1 || r2 > kMaxRows) badAddress();
        return {{r1 - 1, 0}, {r2 - 1, kMaxCols - 1}};
    }
    const bool letters1 = !parts[0].isEmpty() && std::all_of(parts[0].begin(), parts[0].end(), [](QChar c) { return c.isLetter(); });
    const bool letters2 = !parts[1].isEmpty() && std::all_of(parts[1].begin(), parts[1].end(), [](QChar c) { return c.isLetter(); });
    if (letters1 && letters2) {
        const int c1 = columnIndex(parts[0]), c2 = columnIndex(parts[1]);
        if (c2 < c1) badAddress();
        return {{0, c1}, {kMaxRows - 1, c2}};
    }
    // Corners in any order make the same range: "C3:A1" covers rows 0 to 2 and columns 0 to 2.
    const Cell a1 = parseCell(parts[0]), a2 = parseCell(parts[1]);
    return {{std::min(a1.row, a2.row), std::min(a1.col, a2.col)}, {std::max(a1.row, a2.row), std::max(a1.col, a2.col)}};
}

QString cellName(int row, int col) { return columnLetters(col) + QString::number(row + 1); }

} // namespace sheet
