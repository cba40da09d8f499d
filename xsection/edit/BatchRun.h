#pragma once
// The batch runs AutoCal and AutoDraw: a walk over the chainage list from the
// From entry up to and including the first entry that sorts at or after the To
// text, loading each section and, unless it is locked, running Check (or Cal)
// and Save, and drawing it when drawing is chosen. The progress window shows
// the range, the chainage being worked on and the check messages, which also go
// to the project's check-message log Grr.grr (emptied when the run starts).
// Each run that starts adds a line to the run log Orvane.yq9 of the program
// folder. The project quantities are computed once, at the end of the run.
#include "platform/ui/BatchProgress.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace edit {

// What the run needs of the section editor.
class BatchEditor {
public:
    virtual ~BatchEditor() = default;
    // A section is being edited, or holds corrections not yet checked or saved.
    virtual bool busy() const = 0;
    // The chainage list's texts in list order.
    virtual QStringList chainages() const = 0;
    // Makes the chainage the list's current entry and loads it as a
    // double-click does: NotFound when no stored section has that text, Failed
    // when the load stopped at a failure (it told its own).
    enum class Load { Loaded, NotFound, Failed };
    virtual Load load(const QString& chainage) = 0;
    // The loaded section is locked.
    virtual bool isLocked() const = 0;
    // The Check button; false when the check was refused, stopped at its
    // message or failed (the message was logged): the section is not checked.
    virtual bool runCheck() = 0;
    // The Cal button; false when it failed (told).
    virtual bool runCal() = 0;
    // The next save stores the section's checked flag as the load found it
    // (no calculation ran).
    virtual void keepStoredCheckFlag() = 0;
    // Stores the section as the Save button does, without the project
    // quantities; true when it was stored. A failure of the storage (the file
    // in use, a full disk) raises: the run stops there with one message that
    // says how far it got.
    virtual bool saveSection() = 0;
    // The datum of the drawing; true when the grid holds readings.
    virtual bool findDatum() = 0;
    virtual void draw() = 0;                // the Draw button
    virtual void recomputeQuantities() = 0; // the project quantities
    // Batch mode on: check messages go to `addNote` and the log, Save
    // overwrites without asking, Draw accepts a zero datum; `drawing` while a
    // drawing run draws. Clears the check-message flag.
    virtual void beginBatch(bool drawing, std::function<void(const QString&)> addNote) = 0;
    virtual void endBatch() = 0;
    // A check message was logged since beginBatch.
    virtual bool batchErr() const = 0;
    virtual void setBatchErr(bool on) = 0;
};

// The progress window frmFront as the run drives it.
using BatchProgress = ui::BatchProgress;

// The options of the batch frame ff5.
struct BatchOptions {
    bool drawMode = false;      // AutoDraw: "Draw Sections to AutoCAD" is the shown box
    bool save = true;           // chkSS(0) "Save Data While Calculation"
    bool draw = false;          // chkSS(1) "Draw Sections to AutoCAD"
    bool useCal = false;        // chkSS(3) "Use Cal Button Procedure"
    bool useCheck = true;       // chkSS(5) "Use Check Button Procedure"
    bool sameGrl = true;        // chkSS(4) "Increase Offset with Same GRL."
    QString from, to;           // cboFrChn, cboToChn as they read
};

struct BatchResult {
    bool started = false;       // passed the start rules
    bool failed = false;        // a failure ended the run (reported)
    QStringList worked;         // chainages loaded, in order
    QStringList saved;          // chainages stored
    QStringList notSaved;       // chainages whose load or calculation failed: kept as stored
    QStringList drawn;
    bool errors = false;        // check messages were logged (BatchErr)
    enum class End { Nothing, Notes, Statement } end = End::Nothing;
};

// The window side of a run: the main window hidden and shown, the closing
// windows. Empty functions do nothing.
struct BatchWindows {
    std::function<void(bool shown)> showMain;
    std::function<void()> hideFrame;          // ff5
    std::function<void()> showNotes;          // frmNotes, modal
    std::function<void()> showStatement;      // frmStmt, modal (when that window exists)
};

// How many entries of `list` a run works from position `start` with the To
// text `to`: up to and including the first entry that sorts at or after `to`
// (by character codes), none when the start entry does.
int batchWalkLength(const QStringList& list, int start, const QString& to);

// The run log line: "YYMMDD|From|To|project folder".
QString batchLogLine(const QString& date, const QString& from, const QString& to, const QString& projectFolder);

// Click of "&Start". `projectFolder` is the open project's folder (ending with
// a separator); the run log goes to the program folder.
BatchResult runBatch(BatchEditor& editor, BatchProgress& progress, const BatchOptions& options,
                     const QString& projectFolder, const BatchWindows& windows = {});

} // namespace edit
