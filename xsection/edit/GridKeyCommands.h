#pragma once
// The reading grid's character keys: the one interpreter that types numbers
// into the current cell, moves on with Enter (growing the grid and switching
// from the left to the right side by itself) and runs the one-key commands.
// Letters match in either case; every key that changes the section outside
// edit mode first asks to edit it, and a locked section is never changed.
//
//   Ctrl+L, Ctrl+R  toggle the left (right) gutter, Check and Save
//   Ctrl+C, Ctrl+V  copy and paste a block
//   p  preview        d  draw          w  add row        o  delete row
//   c  Check          +  add           -  subtract       a  shift all levels
//   z  straight line  n  level at an angle               q  save and new
//   v  save and edit the next chainage (k: the same, "Last Section" at the end)
//   s, [  centre F.R.L. from its G.R.L. (s elsewhere: the value above)
//   b  white row      h  centre F.R.L. = G.R.L.           y  F.R.L. = G.R.L.
//   m  G.R.L. = F.R.L.   Esc  the value before Delete     l, r  Left, Right
//   x  swap sides     g, f  shift all G.R.L.s, F.R.L.s    e  meet point
//   *, /  G.R.L. (F.R.L.) from a filling or cutting in millimetres
#include "xsection/edit/GridKeyHost.h"

#include "platform/ui/GridModel.h"

namespace design {
class TemplatePanel;
}

namespace edit {

class GridKeyCommands {
public:
    GridKeyCommands(ui::GridModel& grid, design::TemplatePanel& tpl, GridKeyHost& host, GridKeyState& state)
        : g_(grid), tpl_(tpl), host_(host), state_(state) {}

    // KeyPress of the grid (character code); failures are shown as
    // "OrvaneMain-MSFG KP-" & step & ", " & description.
    void keyPress(int keyAscii);
    // The current cell changed: OldVal takes its value.
    void cellEntered();
    // Esc has a value to put back: in edit mode, the current cell no longer
    // holds the value it had when it became current (Delete took it, or
    // digits were typed). Then Esc is the grid's, not the Cancel button's.
    bool escapeRestores() const;

private:
    // Returns true when the key was handled and the handling stops.
    bool run(int key);
    void enterAdvance();
    void nextChainage(bool save, bool warnAtEnd);
    void saveAndNew();
    void copy();
    void paste();
    void addOrSubtract(bool add);
    bool levelFromHeight(bool ground);
    // A command wrote cells: the section counts as changed; the handling stops.
    bool changed();

    ui::GridModel& g_;
    design::TemplatePanel& tpl_;
    GridKeyHost& host_;
    GridKeyState& state_;
};

} // namespace edit
