#pragma once
// What the reading grid's key commands need of the editor around the grid:
// its form-level values, its display settings, the Click procedures of its
// buttons, the chainage list and the windows a key opens. The editor
// implements it; tests drive the commands with a fake.
#include <QChar>
#include <QString>

namespace edit {

class GridKeyHost {
public:
    virtual ~GridKeyHost() = default;

    // ---- form-level values --------------------------------------------------------------
    // Edit mode (the edit bar f2 shows while it is on, the bar f1 while it is off).
    virtual bool inEdit() const = 0;
    // Marks the section as changed since it was loaded, started or saved (Crctd).
    virtual void setCorrected() = 0;
    // Side given to the next reading typed: 'C', 'L' or 'R'.
    virtual QChar curSide() const = 0;
    virtual void setCurSide(QChar side) = 0;
    // The section was opened with Edit rather than started with New.
    virtual bool edtOld() const = 0;
    // Level rounding step of the key commands (RndStep).
    virtual float rndStep() const = 0;
    // The section shown is locked (imgLock shows).
    virtual bool isLocked() const = 0;

    // ---- display settings ------------------------------------------------------------------
    // "Offset alignment according to side".
    virtual bool alignBySide() const = 0;
    // "Oft Incr." set to "Fix." and its increment text (txtOIncr).
    virtual bool fixedIncrement() const = 0;
    virtual QString offsetIncrement() const = 0;

    // ---- buttons -------------------------------------------------------------------------------
    virtual void edit() = 0;         // Edit (refuses on a locked or unnamed section)
    virtual void check() = 0;        // Check
    virtual void save() = 0;         // Save (leaves edit mode when it stored the section)
    virtual void newSection() = 0;   // New
    virtual void addRow() = 0;       // "+ Row": an empty row before the current row
    virtual void deleteRow() = 0;    // "- Row": the current row
    virtual void cal() = 0;          // Cal
    virtual void clear() = 0;        // Clear: the rows Check inserted go
    virtual void calcAreas() = 0;    // the area calculation alone (CalCal)
    virtual void draw() = 0;         // Draw the section into the drawing
    virtual void preview() = 0;      // the section preview, modal

    // ---- chainage list -------------------------------------------------------------------------
    virtual int listCount() const = 0;
    virtual int listCurrent() const = 0;
    virtual void setListCurrent(int index) = 0;
    // Loads the list's current chainage as a double-click does.
    virtual void openCurrent() = 0;
    virtual void focusList() {}

    // ---- windows -----------------------------------------------------------------------------------
    virtual void showHelp(int page) = 0;                       // F1
    virtual void showLevelBook(const QString& chainage) = 0;   // F11
    virtual QString chainageText() const = 0;                  // txtChn

    // ---- the grid's widget -------------------------------------------------------------------------
    virtual void focusGrid() {}
    // One Down-arrow key press for the grid, run after the key being handled.
    virtual void queueDownKey() {}
};

// Values that only the grid's keys use: the offset of the last reading row
// appended by Enter and the value of the current cell when it became current.
struct GridKeyState {
    float lastOft = 0;
    float oldVal = 0;
};

// The question of every editing key outside edit mode; Yes runs Edit. True when
// the editor is in edit mode afterwards (Edit may refuse: a locked section).
bool askToEdit(GridKeyHost& host);

} // namespace edit
