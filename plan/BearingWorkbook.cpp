/*
 * Builds the bearing statement workbook from the apex grid's cell texts and saves it in the
 * project folder.
 */
#include "plan/BearingWorkbook.h"

#include "platform/sheet/Workbook.h"

namespace plan {

QString writeBearingWorkbook(const ui::GridModel& g, const QString& nameOfWork, const QString& projectFolder) {
    sheet::Workbook book;
    book.setTitle(QStringLiteral("Bearing Statement"));
    book.setSubject(QStringLiteral("Bearing Statement"));
    sheet::Worksheet& ws = book.addWorksheet(QStringLiteral("Sheet1"));
    ws.writeText(0, 0, nameOfWork);
    ws.writeText(1, 0, QStringLiteral("Bearing Statement"));
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 1; c < g.cols(); ++c) {
            const QString t = g.text(r, c);
            // Grid row r lands on sheet row r + 2 and grid column c on sheet column c - 1, both
            // zero-based, leaving the two title rows above.
            if (!t.isEmpty()) ws.writeValue(r + 2, c - 1, t);
        }
    const QString path = sheet::workbookPath(projectFolder, QStringLiteral("BearingStmt"));
    // A failed saveAs returns an empty path for the caller to test.
    return book.saveAs(path) ? book.savedPath() : QString();
}

} // namespace plan
