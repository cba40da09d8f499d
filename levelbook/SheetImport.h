#pragma once
// A field book kept in a workbook, read into the book in front: each sheet row
// from row 2 down becomes one book line until a row without data. The user
// names the sheet column of each item by its letters and chooses the offset
// layout: three offset columns (left, centre, right) or one signed offset
// column (negative to the left), or one fixed offset for every line.
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace levelbook {

// The import frame's controls.
struct SheetImportChoices {
    // Column letters: 0 chainage, 1 the signed offset, 2 left, 3 centre, 4 right
    // offset, 5 B.S., 6 I.S., 7 F.S., 8 H.I., 9 R.L.
    std::array<QString, 10> cboCol;
    bool chkNgv = false;                     // one signed offset column
    bool chkFix = false;                     // one fixed offset for every line
    QString txtFix = QStringLiteral("0.00");
    bool chkBIF = true;                      // read the sights and heights too
    bool chkAppend = false;                  // add after the book's lines

    SheetImportChoices() { setThreeColumnLayout(); }
    // The choosers' defaults: A, A, B, C, D, E, F, G, H, I ...
    void setThreeColumnLayout();
    // ... and A, B, (hidden), C, D, E, F, G for one offset column.
    void setOneColumnLayout();
};

// The 55 column letters the choosers offer: "A" to "Z", "AA" to "BC".
QStringList columnChoices();

// A number cell cleaned: blanks trimmed; before the first point digits, "-"
// and the point kept, after it digits only. A comma is the decimal point of a
// text without a point (1,425 gives 1.425) and a thousands separator of one
// with a point (1,234.5 gives 1234.5).
QString nMrc(const QString& text);
// The chainage text of a chainage cell, whitespace around it (blanks, tabs,
// line ends) dropped: "" for an empty cell, "CP" for cp, a text with "-" (or
// "/") as it stands, a number of metres, alone or with its unit ("540",
// "540<tab>", "540.5 m"), as "00-540", "01-540", "12-540.5". std::nullopt
// when the cell is no chainage: a text that begins with no number ("TBM"),
// a number followed by anything but a unit of metres ("0+540", "0 TBM",
// "540<tab>TBM"), or metres beyond the widest chainage.
std::optional<QString> sheetChainage(const QString& cell);

struct SheetImportOutcome {
    int lines = 0;              // sheet rows read into the book
    QStringList unreadable;     // cells that could not be read, as "B7"
    // Chainage cells that are no chainage: their lines are read without a
    // chainage, so that no transfer puts their levels into a section.
    QStringList noChainage;
};

// The rows of a sheet in order, each with its cells by column (the reader's
// forEachRow, or a sheet read whole); rows are numbered from 0.
using SheetRows = std::function<void(const sheet::XlsxReader::RowVisitor&)>;

// Reads the sheet into the book: without "Append" the book is cut to one
// emptied line first, with it one line is added after the book's last. The
// rows stream through, so a sheet of any length is read in little memory.
SheetImportOutcome importSheet(ui::GridModel& g, const SheetRows& rows, const SheetImportChoices& choices);
SheetImportOutcome importSheet(ui::GridModel& g, const sheet::XlsxReader& reader, const QString& sheet,
                               const SheetImportChoices& choices);
SheetImportOutcome importSheet(ui::GridModel& g, const sheet::SheetCells& cells, const SheetImportChoices& choices);
// "" when every cell was read, else the message that counts and names the cells.
QString unreadableMessage(const SheetImportOutcome& outcome);

} // namespace levelbook
