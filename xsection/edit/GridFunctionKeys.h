#pragma once
// The reading grid's keys that type no character: F1 the data-entry help, F2
// shows the remark column, F8 inserts a row wherever the section passes from
// filling to cutting between two readings, F11 the level book at the current
// chainage, F12 the grid's font size, Delete empties the current cell (Esc
// puts it back). The shift state does not matter. None marks the section as
// changed.
#include "xsection/edit/GridKeyHost.h"

#include "platform/ui/GridModel.h"

namespace edit {

// F8 on the grid alone, after the computed rows are gone: for every reading row
// whose filling and cutting are the reverse of the row before it (pure filling
// to pure cutting or back), an empty row is put before it holding the offset
// where ground and formation meet ("#0.00"). Every offset is computed before a
// row moves: equal heights raise vb::Error 11 with the grid as it was. Returns
// the number of rows inserted.
int insertMeetRows(ui::GridModel& g);

// F12: 8.25 -> 9.75 -> 12 -> 8.25 points; any other size stays.
float nextGridFontSize(float points);

// The remark column's width in twips once F2 shows it: as wide as the offset
// column, so that its header and the remark codes show whole.
constexpr int RemarkWidth = 900;

class GridFunctionKeys {
public:
    GridFunctionKeys(ui::GridModel& grid, GridKeyHost& host, GridKeyState& state)
        : g_(grid), host_(host), state_(state) {}

    // KeyDown of the grid; failures are shown as "OrvaneMain-MSFG KD" & step &
    // ", " & description.
    void keyDown(int& keyCode, int shift);

private:
    void meetRows();

    ui::GridModel& g_;
    GridKeyHost& host_;
    GridKeyState& state_;
};

} // namespace edit
