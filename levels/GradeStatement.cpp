/*
 * Writes one or two grade grids into a fresh single-sheet workbook and saves it under the grade
 * statement name in the project folder. Cells go out as text and empty grid cells leave their
 * sheet cells blank.
 */
#include "levels/GradeStatement.h"

#include "platform/sheet/Workbook.h"

namespace levels {
namespace {

// Grid columns 1 to 5 of every row, the heading row included, from sheet row
// `firstRow` (1-based) down.
void writeGrid(sheet::Worksheet& ws, const ui::GridModel& g, int firstRow) {
    // The heading row 0 is included; column 0 (the serial number) is left out, and grid column c
    // goes to sheet column c - 1, so 1 lands in A.
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 1; c <= 5; ++c) {
            const QString t = g.text(r, c);
            // firstRow is 1-based and writeValue 0-based: with firstRow 3, grid row 0 goes to
            // index 2, sheet row 3.
            if (!t.isEmpty()) ws.writeValue(firstRow - 1 + r, c - 1, t);
        }
}

QString save(sheet::Workbook& book, const QString& projectFolder) {
    const QString path = sheet::workbookPath(projectFolder, QString::fromLatin1(kGradeStatementName));
    // A false saveAs gives the empty text.
    return book.saveAs(path) ? book.savedPath() : QString();
}

} // namespace

QString writeGradeStatement(const ui::GridModel& grade, const QString& nameOfWork, const QString& projectFolder) {
    sheet::Workbook book;
    sheet::Worksheet& ws = book.addWorksheet(QStringLiteral("Sheet1"));
    ws.writeValue(QStringLiteral("A1"), nameOfWork);
    ws.writeValue(QStringLiteral("A2"), QStringLiteral("Grade Statement"));
    writeGrid(ws, grade, 3);
    return save(book, projectFolder);
}

QString writeDrainStatement(const ui::GridModel& left, const ui::GridModel& right, const QString& nameOfWork,
                            const QString& projectFolder) {
    sheet::Workbook book;
    sheet::Worksheet& ws = book.addWorksheet(QStringLiteral("Sheet1"));
    // With r0 = 4 the left grid fills sheet rows 3 to 6, rows 7 to 9 stay empty, the right title
    // sits on row 10 and its grid starts on row 11.
    const int r0 = left.rows();
    ws.writeValue(QStringLiteral("A1"), nameOfWork);
    ws.writeValue(QStringLiteral("A2"), QStringLiteral("Grade Statement(Left)"));
    writeGrid(ws, left, 3);
    ws.writeValue(QStringLiteral("A%1").arg(r0 + 6), QStringLiteral("Grade Statement(Right)"));
    writeGrid(ws, right, r0 + 7);
    return save(book, projectFolder);
}

} // namespace levels
