#pragma once
// The stratum-wise entry forms: the tabbed form ("Stratawise Dataentry.",
// ten grids: the full section and nine strata) and the single wide grid of
// the same name (the full section and seven strata side by side, three
// columns each). What is typed lives in the grids only.
//
// Keys, tested in this order; the first that applies acts:
//
// | key        | applies when (tabbed / wide)              | effect                                        |
// |------------|-------------------------------------------|-----------------------------------------------|
// | "+", "-"   | always / a depth column or column 2 or 5  | the value plus or minus an entry, to 0.005; one row down |
// | "a"        | below the centre row                      | every non-empty level of column 2 plus an entry, 3 decimals |
// | "z"        | from the third reading row on             | column 2 extrapolated from the two rows above, to the rounding step |
// | "s"        | below the centre row                      | the text of the cell above                    |
// | Esc        | always                                    | the text the cell had when it became current  |
// | "d"        | columns 0 to 3                            | empties the cell                              |
// | "l", "r"   | below the headings / from the centre row  | the row's side "Left" or "Right"              |
// | Backspace, digits, "." | / column 3 and columns not a multiple of 3 | typing (at most 8 characters, values below 1000) |
// | Enter      | always                                    | side check, new row at the end, next cell     |
#include "platform/ui/GridModel.h"

#include <QString>

#include <array>

namespace views {

enum class StrataForm {
    Tabbed,   // frmStrata: centre row 1, the full-section grid 7 columns, the strata 8
    Wide,     // frmStrata2: centre row 2, 28 columns
};

// The window-wide state the grids share.
struct StrataState {
    QString prvTxt;          // text the Esc key writes back
    float rndStp = 0.005f;   // level rounding step of the main window
    QChar curSd = u'L';      // side of a row added by Enter
};

// Set-up of the tabbed form's grid `index` (0 the full section, 1 to 9 the strata).
void initStrataGrid(ui::GridModel& g, int index);
// Set-up of the wide grid.
void initWideStrataGrid(ui::GridModel& g);
// The state after set-up: the rounding step from the main window's text.
StrataState initialStrataState(const QString& roundText);

// The tabbed form's "Available Strata": box k (0 to 6) makes tab k + 1
// available; none of them ticked ticks box 0 again; box 7 and tabs 0, 8 and 9
// take no part.
struct StrataTabs {
    std::array<bool, 8> ticks{};
    std::array<bool, 10> available{};
};
StrataTabs strataTabs(std::array<bool, 8> ticks);

// The wide grid's strata levels (Enter on a soil depth, column 8): the S.M.
// top level is the soil top less its depth, and when the S.M. depth is given
// the H.M. top level is that less the S.M. depth ("#0.00#").
void calv(ui::GridModel& g, int row, int col);

class StrataKeys {
public:
    StrataKeys(ui::GridModel& g, StrataState& state, StrataForm form) : g_(g), s_(state), form_(form) {}
    void keyPress(int keyAscii);
    void keyDown(int keyCode);
    // The current cell changed (the grid's SelChange).
    void selChanged() { s_.prvTxt = g_.text(); }
    // "+ Row": a row before the current one; "- Row": the current row goes.
    void addRow();
    void deleteRow();

private:
    int centreRow() const { return form_ == StrataForm::Wide ? 2 : 1; }
    int lastCol() const { return g_.cols() - 1; }
    bool typingColumn(int c) const;
    void moveTo(int row, int col);
    void appendRow();
    void plusMinus(bool add);
    void changeAllLevels();
    void extrapolate();
    void enter(int c0);
    ui::GridModel& g_;
    StrataState& s_;
    StrataForm form_;
};

} // namespace views
