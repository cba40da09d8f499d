#pragma once
// What the wiring (shell/Wiring.cpp) is given of the main window: the window
// as parent and owner, its state, its section editor, the menu items and
// buttons the wiring connects (named as frmMain names them), the window's own
// commands, and a way to run something when the window has loaded and when its
// settings frame is shown. frmMain fills it from itself; the wiring sees no more
// of the window than this.
#include "core/MainState.h"

#include <functional>

class QAction;
class QObject;
class QPushButton;
class QWidget;
namespace edit {
class SectionEditor;
}

namespace shell {

// The menu items of the main window that open a window or run a command:
// frmMain holds them as its own members, the wiring connects them.
struct MenuItems {
    // File
    QAction* mnuInfo = nullptr;       // "Project &Information..."
    QAction* mnuMerge = nullptr;      // "&Merge Project..."
    QAction* mnuBackup = nullptr;     // "&Backup"
    QAction* mnuQry = nullptr;        // "&Quary", Ctrl+Q
    QAction* mnuAStation = nullptr;   // "Orvane Station"
    QAction* mnuPassword = nullptr;   // "Change &Password..."
    QAction* mnuClose = nullptr;      // "&Close Project"
    QAction* mnuExit = nullptr;       // "E&xit"
    // C-Sect
    QAction* mnuChn = nullptr;        // "Chainage Notes"
    QAction* mnuFB = nullptr;         // "&Field Book" (level list)
    QAction* mnuSettings = nullptr;   // "&Settings", F6
    QAction* mnuAutoCal = nullptr;    // "AutoCal", F9
    QAction* mnuAuto = nullptr;       // "&AutoDraw", F7
    // Levels
    QAction* mnuGRL = nullptr;        // "Field Book" (level book)
    // Plan
    QAction* mnuPlan = nullptr;       // "&Plan", F4
    // Tools
    QAction* mnuHCurve = nullptr;     // "&Hor. Curve"
    QAction* mnuChange = nullptr;     // "&Change"
    QAction* mnuLay = nullptr;        // "&Laying Chart"
    QAction* mnuCrust = nullptr;      // "Cr&ust Cases" (the crust-case window)
    QAction* mnuDesign = nullptr;     // "&Design Tables"
    QAction* mnuWidths = nullptr;     // "Road &Widths" (the widths and levels report)
    QAction* mnuStrata = nullptr;     // "Stratawise &Dataentry" (the tabbed form)
    QAction* mnuStrata2 = nullptr;    // "Stratawise &Grid" (the one-grid form)
    QAction* mnuIRCTables = nullptr;  // "&IRC Tables" (minimum vertical-curve lengths)
    QAction* mnuDrawings = nullptr;   // "D&rawings..." (the drawing window)
    // Help
    QAction* mnuContents = nullptr;   // "&Contents"
    QAction* mnuDataHelp = nullptr;   // "&Data Entry Help"
    QAction* mnuFrlHelp = nullptr;    // "&F.R.L. Help"
    QAction* mnuTips = nullptr;       // "&Tip of the Day"
    QAction* mnuAbout = nullptr;      // "&About Orvane..."
};

struct MainMenus {
    // --- the window ------------------------------------------------------------------
    QWidget* window = nullptr;              // parent of the windows opened from it
    QObject* owner = nullptr;               // context of the connections; its going resets the module hooks
    MainState& state;                       // what other windows read of it
    edit::SectionEditor* editor = nullptr;  // the section editor in its places

    // --- buttons ---------------------------------------------------------------------
    QPushButton* cmdTitle = nullptr;  // "T..": the name of work into the section drawing
    QPushButton* cmdstat = nullptr;   // "S&tatement"
    QPushButton* cmdLSect = nullptr;  // "L-Sect"
    QPushButton* cmdClose = nullptr;  // "&Close"
    QPushButton* cmdDraw = nullptr;   // in FMain: "Connect AutoCAD", "Draw" once connected
    QPushButton* cmdOK = nullptr;     // "OK" of fraSet

    // --- menu items ------------------------------------------------------------------
    MenuItems items{};

    // --- the window's own commands ---------------------------------------------------
    std::function<void()> info{};       // mnuInfo_Click: the project information window
    std::function<void()> merge{};      // mnuMerge_Click: merge another project into this one
    std::function<void()> backup{};     // mnuBackup_Click: back the project up
    std::function<void()> password{};   // mnuPassword_Click: change the password
    std::function<void()> close{};      // cmdClose_Click: close the window (and the project)
    std::function<void()> exit{};       // mnuExit_Click: close the project, end the program
    std::function<void()> settings{};   // mnuSettings_Click: show the settings frame fraSet
    std::function<void()> settingsOK{}; // cmdOK_Click: hide fraSet, show the grid again
    std::function<void()> contents{};   // mnuContents_Click: the help contents
    std::function<void()> tips{};       // mnuTips_Click: the tip of the day
    std::function<void()> about{};      // mnuAbout_Click: the about window

    // --- its signals -----------------------------------------------------------------
    // Runs the function each time the window has loaded (frmMain::loaded), while
    // the context lives.
    std::function<void(QObject* context, std::function<void()>)> onLoaded{};
    // Runs the function each time the settings frame is shown
    // (frmMain::settingsShown), while the context lives.
    std::function<void(QObject* context, std::function<void()>)> onSettingsShown{};
};

} // namespace shell
