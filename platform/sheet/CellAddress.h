#pragma once
// A1-style cell addresses: "B6", "$B$6", ranges "A1:H1", columns "B:O".
// Rows and columns are counted from 0 here; an address that cannot be read
// raises vb::Error 1004.
#include <QString>

namespace sheet {

struct Cell {
    int row = 0;
    int col = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Range {
    Cell first, last;
};

// "A" is 0, "Z" 25, "AA" 26 ... up to "XFD".
QString columnLetters(int col);
int columnIndex(const QString& letters);

Cell parseCell(const QString& address);
// "A1:C3", a single cell, "B:O" (whole columns) or "3:4" (whole rows).
Range parseRange(const QString& address);
QString cellName(int row, int col);

constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

} // namespace sheet
