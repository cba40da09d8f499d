#pragma once
// The grid of one level book: ten columns (chainage, the three offset columns,
// back, intermediate and fore sight, height of instrument, reduced level and
// remark), a fixed header row and one book line per row from row 1. Cells hold
// text as typed; numbers are read from a cell as its leading number.
#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"

#include <QString>
#include <optional>

namespace levelbook {

// Book columns.
namespace col {
constexpr int Chn = 0, Left = 1, Center = 2, Right = 3, BS = 4, IS = 5, FS = 6, HI = 7, RL = 8, Remark = 9;
constexpr int Count = 10;
constexpr int Last = Remark;
} // namespace col

// Which book: the index of the tab and of the grid (MSFG(0), MSFG(1)).
enum class Book { Ground = 0, Formation = 1 };

// Cell colours the book's operations set (0x00BBGGRR).
namespace colour {
constexpr uint32_t Header = vb::RGB(255, 255, 128);
constexpr uint32_t GroundBook = vb::RGB(128, 128, 255);
constexpr uint32_t FormationBook = vb::RGB(255, 170, 170);
constexpr uint32_t Window = vb::RGB(192, 192, 255);
// A reading that failed a check while it was typed.
constexpr uint32_t Warning = vb::RGB(250, 210, 230);
// A line without a sight and without a level of its own (reduction).
constexpr uint32_t MissingSight = vb::RGB(240, 210, 220);
// A cell that could not be stored (save).
constexpr uint32_t BadCell = vb::RGB(75, 150, 150);
// A line marked by the transfer into the sections (3328250).
constexpr uint32_t Mark = vb::RGB(250, 200, 50);
} // namespace colour

// The ten headers and widths in twips.
QString header(int column);
int columnWidth(int column);

// Lays out an empty book: ten columns, the header row (bold, centred, light
// yellow), the widths, one empty line, and the current cell at row 1, column 0.
void setupBook(ui::GridModel& g);
// Cuts a book back to its header and one empty line (styles of that line too).
void resetBook(ui::GridModel& g);

// The number a cell text starts with (0 for an empty text or one without).
inline double cellValue(const QString& text) { return vb::Val(text); }
inline double cellValue(const ui::GridModel& g, int row, int column) { return vb::Val(g.text(row, column)); }
// The offset of a "Left" or "Right" cell, read by its leading number ("2.5m"
// is 2.5); none for a cell without a number, with a decimal comma or with an
// offset beyond what a road holds: its line would store a reading no one meant.
std::optional<double> offsetCell(const QString& text);
// The cell holds nothing but blanks.
bool isBlank(const QString& text);
inline bool isBlank(const ui::GridModel& g, int row, int column) { return isBlank(g.text(row, column)); }
// A change-point chainage ("CP" in any letter case, blanks around ignored).
bool isChangePoint(const QString& chainage);
// The book's last line.
inline int lastLine(const ui::GridModel& g) { return g.rows() - 1; }

// The window's activation: the first line whose chainage equals `chainage`
// exactly (letter case and blanks count); none for "--" or no such line.
std::optional<int> activationLine(const ui::GridModel& g, const QString& chainage);

} // namespace levelbook
