#pragma once
// The road details register frmOthers ("Road-Details.") as data: its two
// grids, road structures (tab 0 "Notetions", Othr Tno 2) and roadside
// features (tab 1 "Symbols", Tno 3), filled from the stored rows, edited with
// the grid keys and the code look-up, saved as a whole and exported as
// comma-separated text. Crust-case rows (Tno 1) are never touched.
#include "layers/RoadDetail.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <vector>

namespace layers {

namespace regcol {
// Columns of both grids; structures have Width before Remark.
enum : int { SNo = 0, Chn = 1, Code = 2, Perticular = 3, Number = 4, Width = 5 };
}
constexpr int kStructureTab = 0, kFeatureTab = 1;

// The column of the remark (6 for structures, 5 for features).
int registerRemarkColumn(int tab);

// Heading, widths, "1" in column 0 of row 1, column 1 current.
void layoutRegisterGrid(ui::GridModel& g, int tab);
// Load: the grid of `tab` from the rows of its Tno, in the order given (the
// order the table presents them), Widt 0 shown as an empty cell; a grid that
// receives none keeps one empty row numbered 1.
void loadRegisterGrid(ui::GridModel& g, int tab, const std::vector<store::OthrRow>& rows);

inline const QString kBadCode = QStringLiteral("Code is not Correct");

// Enter in the Code column: the particular of the code goes into the
// Perticular cell, which becomes current. Structures look up 1 to 6, features
// 1 to 18; another code returns kBadCode and changes nothing. Returns "" on
// success.
QString registerCodeLookup(ui::GridModel& g, int tab);

// KeyPress on a grid in edit mode (the window ignores typing in view mode).
// `copied` is the window's copied text, shared by both grids (Ctrl+C, Ctrl+V,
// Ctrl+B). Returns a message to show, or "".
QString registerKeyPress(ui::GridModel& g, int tab, int keyAscii, QString& copied);
// KeyDown in either mode: Delete empties the cell, F12 steps the font size.
void registerKeyDown(ui::GridModel& g, int keyCode);

// Save: the rows to append after deleting every row whose Tno is not 1,
// structures then features, numbered 1, 2, 3 ... in grid order; a row counts
// when its chainage is not blank. Every row is checked before anything is
// written: a chainage that is not one, a number cell (Code, Length, Offset,
// Width) that is not a number, or a text longer than its field refuses the
// save with a message naming the tab and row. Chainages are stored in the
// project's form.
struct RegisterSave {
    QString refusal;
    std::vector<store::OthrRow> rows;
};
RegisterSave planRegisterSave(const ui::GridModel& structures, const ui::GridModel& features, int kmDigits);

// Export of the grid of the tab in front: project folder + "Oth" + tab +
// ".csv", every cell of every row followed by a comma, a field holding a
// comma, a quote or a line break put in quotes. Returns the message shown.
QString registerExportPath(const QString& projectFolder, int tab);
QByteArray registerCsv(const ui::GridModel& g);
QString exportRegister(const ui::GridModel& g, const QString& projectFolder, int tab);

} // namespace layers
