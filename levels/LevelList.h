#pragma once
// The level list of frmRls: the stored readings of the sections of a chainage
// range, one grid row each (side and offset, ground and formation level), and
// its copy into the workbook "AllRl...". In the formation listing the readings
// the section design inserted are marked by the colour of their cells.
#include "platform/ui/GridModel.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace levels {

namespace listcol {
enum : int { SNo = 0, Chn = 1, Left = 2, Cen = 3, Right = 4, Grl = 5, Frl = 6, Count = 7 };
}

// The colour of a computed reading's cells in the formation listing.
inline constexpr uint32_t kComputedColour = 0xB4C8DCu;   // RGB(220, 200, 180)

// A stored reading (CSect) as the list reads it.
struct ListReading {
    QString Side;       // "C", "L" or "R"
    float oft = 0;
    double Grl = 0;     // 0 for a missing level
    double FRL = 0;
    bool Calc = false;  // inserted by the section design
};

enum class ListLevel { Ground, Formation };

void layoutLevelList(ui::GridModel& g);

// The readings of one chainage text (any order).
using ReadingsOf = std::function<std::vector<ListReading>(const QString& chn)>;

// "Show": `sections` the LSect chainage texts in index order; the list starts
// at the section whose text equals `from` and ends before the first whose text
// sorts after `to`. Of a run of repeated chainages only the last is listed; a
// chainage without a centre reading adds no row. `progress` gets a percentage.
// Returns the message for a `from` that is not found (the grid then keeps what
// it showed), else an empty text. The grid is shown again however it ends.
QString showLevelList(ui::GridModel& g, const QStringList& sections, const ReadingsOf& readingsOf,
                      const QString& from, const QString& to, ListLevel level,
                      const std::function<void(int)>& progress = {});
inline constexpr const char* kNoFromChainage = "No Records or wrong from chainage...";

// The workbook of the list: the project folder and "AllRl", From, "TO", To
// (the chainage characters of the statement range's texts). Sheet row r + 1
// holds grid row r: Chn, Left, Cen, Right, GRL, FRL. Returns the saved file, or
// an empty text when the user declined to replace an existing one; a list
// longer than a worksheet, or a file that cannot be written, raises vb::Error.
QString writeLevelList(const ui::GridModel& g, const QString& projectFolder, const QString& from,
                       const QString& to);

// The rows a worksheet holds.
inline constexpr int kSheetRows = 1048576;

} // namespace levels
