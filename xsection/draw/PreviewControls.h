#pragma once
// What the preview window does besides drawing and the mouse: the background
// graph setting kept in Prv.ini, the zoom steps, and stepping to the next or
// previous chainage of the main window's list. The window reaches the section
// editor through PreviewHost.
#include "xsection/draw/PreviewSheet.h"

#include <QString>

namespace ui {
class GridModel;
}

namespace draw {

// The section editor as the preview sees it.
class PreviewHost {
public:
    virtual ~PreviewHost() = default;
    virtual ui::GridModel& grid() = 0;
    // The sheet's inputs: the main window's settings, the section's boxes,
    // the area labels and the project information (grid and picture size are
    // set by the window).
    virtual SheetInput sheetInput() = 0;
    // The scale box read 0: the drawing writes "100" into it.
    virtual void setScaleText(const QString& text) = 0;
    virtual QString roundStep() const = 0;            // cboRound
    virtual bool dashedGround() const = 0;            // chkGLD
    virtual bool dashedFormation() const = 0;         // chkFLD
    virtual bool inEditMode() const = 0;
    virtual bool locked() const = 0;                  // the section shown, or the stored one its save would overwrite
    // lstChn: its current entry and count; loading the current entry as a
    // double-click does (which may decline after its own question).
    virtual int listIndex() const = 0;
    virtual int listCount() const = 0;
    virtual void setListIndex(int index) = 0;
    virtual void loadCurrent() = 0;
    virtual void check() = 0;                         // ChkMe
    virtual void calcAreas() = 0;                     // CalCal
    // SavMe; when the project refuses the write or it fails, the section is
    // shown again as it was before the preview changed it (grid and labels).
    virtual void save() = 0;
};

// Prv.ini in the program folder: "Tovrik" on its first line switches the
// background graph off; any other line, or no file, leaves it on.
bool readBackgroundGraph();
void writeBackgroundGraph(bool on);

// Zoom of the sheet in steps of 1.1 from the size that fits the window, within
// limits, and the print font base that follows it.
struct PreviewZoom {
    static constexpr int MinSteps = -8;
    static constexpr int MaxSteps = 24;   // about 9.8 times the fitted size
    int steps = 0;
    float PrnFont = 7;

    bool zoomIn();    // false at the limit (nothing changes)
    bool zoomOut();
    void origin();    // "Orgn": the fitted size, print font base 0.25
    double factor() const;
};

enum class StepResult { Refused, Moved, AtEnd };

// PgUp (next) and PgDn (previous): refused in edit mode with "You are in edit
// mode, 1st Save this Section..."; at the end of the list "This Last Section"
// or "This 1st Section". `redraw` draws the sheet from the grid.
StepResult stepChainage(PreviewHost& host, bool next, const std::function<void()>& redraw);

} // namespace draw
