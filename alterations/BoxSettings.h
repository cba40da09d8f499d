#pragma once
// The box-cutting settings of the "Change/Add Records" window: the "Box"
// frame's Apply over the range, and the grid of every chainage's settings
// with its keys and "Update Table". The settings are the box string of the
// section row (field Rem), read and built by the shared box text.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"
#include "platform/ui/GridModel.h"

namespace alter {

// The frame's controls, index 0 left and 1 right.
struct BoxChoice {
    bool take[2] = {false, false};      // chkMid "Take BOX"
    QString depth[2] = {QStringLiteral("0.3"), QStringLiteral("0.3")};    // txtMidA
    QString length[2] = {QStringLiteral("1.8"), QStringLiteral("1.8")};   // txtBoxLen
    bool bcs[2] = {false, false};       // chkBCS: no length of its own
};

// Apply: the box string of the frame (a side without "Take BOX" is all 0,
// one with B.C.S. has length 0) into every unlocked section of the range.
// Values below 0 or from 1000 are refused. Message "OK"; the window then
// refills the grid.
Outcome applyBox(const std::vector<Section>& sections, const RangeChoice& range, const BoxChoice& choice);

// Grid columns.
namespace boxcol {
constexpr int Chn = 0, LBox = 1, LDep = 2, LBCS = 3, LLen = 4, RBox = 5, RDep = 6, RBCS = 7, RLen = 8, Rem = 9;
constexpr int Count = 10;
} // namespace boxcol

// The grid's heading row, widths and font; row 1 column 1 current.
void layoutBoxGrid(ui::GridModel& g);
// One row per section, every section of the project: chainage, "Yes"/"No"
// flags and the four values ("#0.0##"). Cell marks go.
void fillBoxGrid(ui::GridModel& g, const std::vector<Section>& sections);

// The grid's keys. Typed keys mark the cell and its row's chainage cell as
// changed (bold); "Update Table" writes the marked cells of marked rows. The
// flag columns only show the values: keys leave them alone.
class BoxGridKeys {
public:
    explicit BoxGridKeys(ui::GridModel& g) : g_(g) {}
    void keyPress(int keyAscii);
    void keyDown(int keyCode);

private:
    void mark();
    ui::GridModel& g_;
};

// "Update Table": for each marked row, the stored settings with the marked
// values put in; Mir becomes "0" (mirror off) when the two sides differ. The
// lock is not looked at. Every row is checked first: a chainage no longer
// stored ("There is no Data Entry...") or a value outside 0 to 999.999
// refuses the whole update. Message "Data updated..".
Outcome updateBoxTable(const ui::GridModel& g, const std::vector<Section>& sections);

} // namespace alter
