#pragma once
// What the design procedures need from the program around the section editor,
// handed in explicitly: whether a batch run is going on, where the project's
// check-message log lies, where batch notes go, and the form-level values of
// the editor that these procedures read and set.
#include <QString>
#include <functional>

namespace design {

struct DesignEnv {
    // --- batch run -------------------------------------------------------------
    // True while a batch run (AutoCal, AutoDraw) is in progress: messages are
    // logged instead of shown.
    bool batchRun = false;
    // Set when a message went to the log during a batch run; the batch run
    // clears it when it starts and reads it at its end.
    bool batchErr = false;
    // Receives each logged message line (the progress window's notes add a line
    // break after it). May be empty.
    std::function<void(const QString& line)> addNote;

    // --- project -----------------------------------------------------------------
    // The project folder, home of the check-message log Grr.grr.
    QString projectFolder;

    // --- section in the editor -----------------------------------------------------
    // Chainage text of the section in the editor, named in the check's messages.
    QString sectionChainage;
    // Error-location step shown in error messages ("OrvaneMain-ChkMe-" & errLoc & ", " ...).
    int errLoc = 0;

    // --- form-level values of the editor ---------------------------------------------
    // The section has changes not yet stored (set when computed rows are removed
    // and when the check takes a row out).
    bool unSaved = false;
    // The one pending message of the check (empty: nothing to report).
    QString chkMsg;
    // Offset of the meet point last computed by the check.
    float meetX = 0;
};

} // namespace design
