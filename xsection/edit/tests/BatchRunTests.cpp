// The AutoCal and AutoDraw walks, with a fake editor and progress window.
#include "core/MainState.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ScriptedDialogsFixture.h"
#include "xsection/edit/BatchRun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <stdexcept>

namespace edittest {
namespace {

using edit::BatchOptions;
using edit::BatchResult;

// Stands in for the editor: each step the run drives is appended to calls in order, so tests
// compare the exact sequence, and the sets below choose per chainage what the step reports.
class FakeBatchEditor : public edit::BatchEditor {
public:
    // Returned by chainages() as the run's chainage list; the walk goes by position in it, so its
    // order matters.
    QStringList list;
    QSet<QString> missing;                 // listed but not stored
    QSet<QString> locked;
    QSet<QString> failLoad;                // a load that stops at a failure
    QSet<QString> failCheck;               // a check (or Cal) that fails or is refused there
    QMap<QString, QString> checkMessages;  // what the check logs at a chainage
    QString logPath;                       // Grr.grr, written by the check as the design does
    // Reported by busy(); when true the run refuses to start and touches nothing.
    bool editing = false;
    QString failSaveAt;                    // a save that fails there ...
    std::function<void()> saveFailure;     // ... raising this
    QStringList calls;
    // The last chainage that load found; isLocked, runCheck, runCal and saveSection all key off
    // it. A NotFound load leaves it at the previous chainage.
    QString loaded;
    // Raised by a check that logs a message; the run reads it through batchErr and resets it
    // through setBatchErr.
    bool err = false;
    // Handed in by beginBatch and cleared by endBatch; check messages reach the progress window's
    // notes only through it.
    std::function<void(const QString&)> note;

    bool busy() const override { return editing; }
    QStringList chainages() const override { return list; }
    // A missing chainage returns NotFound before anything is recorded, so no "load" entry appears
    // for it and loaded is not changed.
    Load load(const QString& c) override {
        if (missing.contains(c)) return Load::NotFound;
        loaded = c;
        calls << "load " + c;
        return failLoad.contains(c) ? Load::Failed : Load::Loaded;
    }
    bool isLocked() const override { return locked.contains(loaded); }
    // Logging and failing are separate: a chainage in checkMessages writes its line to both the
    // notes and Grr.grr and raises err, and its pass or fail still comes from failCheck alone.
    // Both happen for 00-040 in the load-failure test.
    bool runCheck() override {
        calls << "check";
        if (checkMessages.contains(loaded)) {
            const QString line = loaded + " " + checkMessages.value(loaded);
            if (note) note(line);
            files::appendLine(logPath, line);
            err = true;
        }
        return !failCheck.contains(loaded);
    }
    // Writes no message, only passes or fails by failCheck, so a Cal run never sends a note.
    bool runCal() override {
        calls << "cal";
        return !failCheck.contains(loaded);
    }
    void keepStoredCheckFlag() override { calls << "keep"; }
    // The failure is raised before "save" is recorded, so the failing chainage never appears as
    // saved in calls.
    bool saveSection() override {
        if (loaded == failSaveAt) saveFailure();
        calls << "save";
        return true;
    }
    bool findDatum() override {
        calls << "datum";
        return true;
    }
    void draw() override { calls << "draw"; }
    void recomputeQuantities() override { calls << "quantities"; }
    // Records "begin " with a trailing space when not drawing, which is why the AutoCal
    // expectations start with that exact string.
    void beginBatch(bool drawing, std::function<void(const QString&)> addNote) override {
        calls << QString("begin ") + (drawing ? "drawing" : "");
        note = std::move(addNote);
    }
    void endBatch() override {
        calls << "end";
        note = nullptr;
    }
    bool batchErr() const override { return err; }
    void setBatchErr(bool on) override { err = on; }
};

// Records the window's lifecycle as strings; notes are kept apart from events so a test can place
// "tall" between the "at" events.
class FakeProgress : public edit::BatchProgress {
public:
    QStringList events;
    QStringList notes;
    void start(const QString& f, const QString& t, int total) override {
        events << "start " + f + " " + t + " " + QString::number(total);
    }
    void showChainage(const QString& c, int number, int total) override {
        events << QString("at %1 %2/%3").arg(c).arg(number).arg(total);
    }
    void addNote(const QString& line) override { notes << line; }
    // "tall" marks the point where the window grows to show its notes.
    void showNotes() override { events << "tall"; }
    void finish() override { events << "finish"; }
};

// Each test gets a fresh temporary project, the fake editor with six chainages and window hooks
// that log, in order, what the run did to each window.
class BatchRun : public testsupport::ScriptedDialogsFixture {
protected:
    QTemporaryDir project;
    FakeBatchEditor editor;
    FakeProgress progress;
    SimpleMainState main;
    // Held in an optional so that SetUp can create it after the base fixture is set up, and
    // TearDown can drop it before the base fixture is torn down.
    std::optional<ScopedMainState> scope;
    QStringList windows;
    // The four callbacks, in order: main window shown or hidden, frame hidden, notes shown,
    // statement shown.
    edit::BatchWindows hooks{[this](bool shown) { windows << (shown ? "main shown" : "main hidden"); },
                             [this] { windows << "frame hidden"; }, [this] { windows << "notes"; },
                             [this] { windows << "statement"; }};

    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        scope.emplace(main);
        // "00-040X" repeats 00-040 just after it and sits between 00-040 and 00-060, so ranges can
        // start on it, end on it or pass over it.
        editor.list = {"00-000", "00-020", "00-040", "00-040X", "00-060", "00-080"};
        // The fake check writes to the same Grr.grr that the run reads and empties.
        editor.logPath = grr();
        // The run log is in the program folder, not the temporary project, so it outlives each
        // test; removing it keeps the line counts per test.
        QFile::remove(runLog());
    }
    void TearDown() override {
        scope.reset();
        ScriptedDialogsFixture::TearDown();
    }
    QString folder() const { return project.path() + "/"; }
    QString grr() const { return project.path() + "/Grr.grr"; }
    static QString runLog() { return files::programFile("Orvane.yq9"); }
    // folder() ends in a slash, and the run log line is expected to carry it exactly as passed.
    BatchResult run(const BatchOptions& o) { return edit::runBatch(editor, progress, o, folder(), hooks); }
    // Leaves every other option at its default; the defaults must allow an AutoCal start, because
    // WalkTable runs them unchanged and expects started.
    static BatchOptions autoCal(const char* from, const char* to) {
        BatchOptions o;
        o.from = QString::fromLatin1(from);
        o.to = QString::fromLatin1(to);
        return o;
    }
};

// Example of the unlisted To: 00-020 to 00-050 works 00-020, 00-040, 00-040X and then 00-060, the
// first entry past 00-050, and stops there.
TEST_F(BatchRun, WalkTable) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        QStringList worked;
    };
    const Case cases[] = {
        {"From equal to To works nothing", "00-020", "00-020", {}},
        {"To before From works nothing", "00-060", "00-020", {}},
        {"a range is inclusive", "00-000", "00-040", {"00-000", "00-020", "00-040"}},
        {"repeated chainages are both worked", "00-040", "00-060", {"00-040", "00-040X", "00-060"}},
        {"a To that is no entry ends after the first entry past it", "00-020", "00-050",
         {"00-020", "00-040", "00-040X", "00-060"}},
        {"a To past every entry ends with the list", "00-060", "99-999", {"00-060", "00-080"}},
        {"the repeat alone as From", "00-040X", "00-080", {"00-040X", "00-060", "00-080"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.calls.clear();
        progress.events.clear();
        const BatchResult r = run(autoCal(c.from, c.to));
        // A run with an equal or reversed From and To still counts as started; it just works no
        // chainage.
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.worked, c.worked);
        // The progress window knows the count from the start and follows each chainage.
        const qsizetype n = c.worked.size();
        // For 00-000 to 00-040 this builds "start 00-000 00-040 3", "at 00-000 1/3" through "at
        // 00-040 3/3", then "finish".
        QStringList shown{QString("start %1 %2 %3").arg(c.from, c.to).arg(n)};
        for (qsizetype k = 0; k < n; ++k) shown << QString("at %1 %2/%3").arg(c.worked[k]).arg(k + 1).arg(n);
        shown << "finish";
        EXPECT_EQ(progress.events, shown);
        EXPECT_EQ(r.saved, c.worked);
        EXPECT_EQ(r.end, BatchResult::End::Statement);
        // Quantities are recomputed once after a run that worked anything, not once per chainage.
        EXPECT_EQ(editor.calls.count("quantities"), c.worked.isEmpty() ? 0 : 1);
    }
}

// 00-040 is locked, so it is loaded and then skipped: nothing runs on it and it is not saved,
// whichever of Cal, Check or neither is chosen.
TEST_F(BatchRun, WhatEachChainageGoesThrough) {
    struct Case {
        const char* name;
        bool useCal, useCheck, save;
        QStringList calls;
    };
    const Case cases[] = {
        {"Check and Save", false, true, true,
         {"load 00-020", "check", "save", "load 00-040", "load 00-040X", "check", "save"}},
        {"Cal wins over Check", true, true, true,
         {"load 00-020", "cal", "save", "load 00-040", "load 00-040X", "cal", "save"}},
        {"neither keeps the stored check flag", false, false, true,
         {"load 00-020", "keep", "save", "load 00-040", "load 00-040X", "keep", "save"}},
    };
    editor.locked = {"00-040"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.calls.clear();
        BatchOptions o = autoCal("00-020", "00-040X");
        o.useCal = c.useCal;
        o.useCheck = c.useCheck;
        o.save = c.save;
        const BatchResult r = run(o);
        QStringList expected = c.calls;
        // Not drawing, so the begin entry keeps its trailing space.
        expected.prepend("begin ");
        expected << "quantities" << "end";
        EXPECT_EQ(editor.calls, expected);
        EXPECT_EQ(r.saved, (QStringList{"00-020", "00-040X"}));
    }
}

// Drawing ignores the lock: both chainages get datum and draw, nothing is saved, and no quantities
// are recomputed.
TEST_F(BatchRun, AutoDrawDrawsLockedSectionsAndSavesNothing) {
    editor.locked = {"00-040"};
    BatchOptions o = autoCal("00-020", "00-040");
    o.drawMode = true;
    o.draw = true;
    o.save = o.useCheck = o.useCal = false;
    const BatchResult r = run(o);
    EXPECT_EQ(editor.calls, (QStringList{"begin drawing", "load 00-020", "datum", "draw", "load 00-040", "datum",
                                         "draw", "end"}));
    EXPECT_EQ(r.drawn, (QStringList{"00-020", "00-040"}));
    EXPECT_EQ(r.end, BatchResult::End::Nothing);
    // The main window is hidden for the run and shown again after it; the frame is hidden last,
    // and no notes or statement follow.
    EXPECT_EQ(windows, (QStringList{"main hidden", "main shown", "frame hidden"}));
}

// The two refusals are checked in turn: an AutoCal without Save, then an AutoDraw whose Draw box
// is unticked by default. Neither touches the editor or the progress window, and neither writes
// the run log.
TEST_F(BatchRun, StartRules) {
    BatchOptions o = autoCal("00-020", "00-040");
    o.save = false;
    dialogs().expectMessage("You must click on 'Save data while calc...' check box");
    EXPECT_FALSE(run(o).started);
    o.drawMode = true;
    dialogs().expectMessage("1st click on 'Draw Section ....' check box.");
    EXPECT_FALSE(run(o).started);
    EXPECT_TRUE(editor.calls.isEmpty());
    EXPECT_TRUE(progress.events.isEmpty());
    EXPECT_FALSE(QFile::exists(runLog()));
}

// A refused start also leaves the old Grr.grr lines in place and calls no window hook.
TEST_F(BatchRun, RefusedWhileASectionIsEditedOrUnsaved) {
    files::writeLines(grr(), {"kept"});
    editor.editing = true;
    dialogs().expectMessage("Current C/S is not saved, 1st save it");
    EXPECT_FALSE(run(autoCal("00-020", "00-040")).started);
    EXPECT_TRUE(editor.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(runLog()));
    EXPECT_EQ(files::readLines(grr()), QStringList{"kept"});
    EXPECT_TRUE(windows.isEmpty());
}

// Only From must be an entry; an unlisted To is accepted, as WalkTable shows with 00-050.
TEST_F(BatchRun, FromThatIsNoEntryIsRefusedBeforeAnythingChanges) {
    files::writeLines(grr(), {"kept"});
    dialogs().expectMessage("From Chainage \"00-030\" is not in the Chainage list...");
    EXPECT_FALSE(run(autoCal("00-030", "00-060")).started);
    EXPECT_FALSE(QFile::exists(runLog()));
    EXPECT_EQ(files::readLines(grr()), QStringList{"kept"});
    EXPECT_TRUE(windows.isEmpty());
    EXPECT_TRUE(progress.events.isEmpty());
}

// Each started run appends one run log line, and Grr.grr is emptied at the start, so "older
// message" is gone. The first progress event is still from the first run because the events are
// not cleared between the runs.
TEST_F(BatchRun, LogsOfTheRun) {
    files::writeLines(grr(), {"older message"});
    main.values.chkSameGrl = true;
    BatchOptions o = autoCal("00-000", "00-020");
    o.sameGrl = false;
    run(o);
    run(autoCal("00-060", "00-080"));
    const QString today = vb::FormatDate(QDateTime::currentDateTime(), u"YYMMDD");
    // Each line is date in YYMMDD form, From, To and the project folder, joined by "|".
    EXPECT_EQ(files::readLines(runLog()), (QStringList{today + "|00-000|00-020|" + folder(),
                                                     today + "|00-060|00-080|" + folder()}));
    EXPECT_TRUE(files::readLines(grr()).isEmpty());
    EXPECT_EQ(progress.events.first(), "start 00-000 00-020 2");
}

// The run copies its same-ground-level choice into the main settings.
TEST_F(BatchRun, SameGroundLevelOptionGoesToTheSettings) {
    main.values.chkSameGrl = true;
    BatchOptions o = autoCal("00-000", "00-020");
    o.sameGrl = false;
    run(o);
    EXPECT_FALSE(main.values.chkSameGrl);
}

// 00-000 to 00-060 covers five entries, including 00-040X. The one message at 00-020 goes to both
// the notes and Grr.grr, and the run ends on the notes window instead of the statement.
TEST_F(BatchRun, CheckMessagesShowTheNotesAndEndWithThem) {
    editor.checkMessages = {{"00-020", "Meet point not found"}};
    const BatchResult r = run(autoCal("00-000", "00-060"));
    EXPECT_TRUE(r.errors);
    EXPECT_EQ(r.end, BatchResult::End::Notes);
    EXPECT_EQ(windows.last(), "notes");
    EXPECT_FALSE(windows.contains("statement"));
    EXPECT_EQ(progress.notes, QStringList{"00-020 Meet point not found"});
    EXPECT_EQ(files::readLines(grr()), QStringList{"00-020 Meet point not found"});
    // The notes come into view at the chainage after the message.
    EXPECT_EQ(progress.events.mid(1, 4), (QStringList{"at 00-000 1/5", "at 00-020 2/5", "tall", "at 00-040 3/5"}));
}

// With useCal set, runCal is called instead of runCheck, so the message set for 00-020 is never
// sent.
TEST_F(BatchRun, MessagesOfACalRunNeverEnlargeTheWindow) {
    editor.checkMessages = {{"00-020", "x"}};
    BatchOptions o = autoCal("00-000", "00-060");
    o.useCal = true;
    run(o);
    EXPECT_FALSE(progress.events.contains("tall"));
}

// 00-020 to 00-060 counts four chainages. The missing 00-040 keeps its place in the count but is
// left out of worked, and it gets a "Chainage not found.." line in both logs.
TEST_F(BatchRun, ChainageNotFoundIsLoggedAndTheRunGoesOn) {
    editor.missing = {"00-040"};
    const BatchResult r = run(autoCal("00-020", "00-060"));
    EXPECT_EQ(r.worked, (QStringList{"00-020", "00-040X", "00-060"}));
    EXPECT_TRUE(progress.events.contains("at 00-040 2/4"));   // counted, though not found
    EXPECT_EQ(files::readLines(grr()), QStringList{"00-040 Chainage not found.."});
    EXPECT_EQ(progress.notes, QStringList{"00-040 Chainage not found.."});
    EXPECT_EQ(r.end, BatchResult::End::Notes);
}

// 00-020 fails to load and 00-040 fails its check or Cal, once in a Check run and once in a Cal
// run.
TEST_F(BatchRun, SectionsThatFailToLoadOrCalculateAreLoggedAndNotSaved) {
    // A load that stopped part-way is neither checked, saved nor drawn; a
    // check that failed or was refused (its own message is logged by the
    // check), or a Cal that failed, leaves the stored section as it was.
    editor.failLoad = {"00-020"};
    editor.failCheck = {"00-040"};
    editor.checkMessages = {{"00-040", "Left road width is not valid or zero"}};
    for (bool cal : {false, true}) {
        SCOPED_TRACE(cal);
        editor.calls.clear();
        BatchOptions o = autoCal("00-000", "00-060");
        o.useCal = cal;
        o.draw = true;
        const BatchResult r = run(o);
        const QString step = cal ? "cal" : "check";
        // Index 0 is "begin ". 00-020 stops right after its load, and 00-040 runs its step and is
        // not saved.
        EXPECT_EQ(editor.calls.mid(1, 8), (QStringList{"load 00-000", step, "save", "datum", "draw", "load 00-020",
                                                       "load 00-040", step}));
        // 00-040 is still given a datum and drawn after its failed step; only 00-020, which did
        // not load, skips the drawing.
        EXPECT_EQ(editor.calls.mid(9, 3), (QStringList{"datum", "draw", "load 00-040X"}));
        EXPECT_EQ(r.saved, (QStringList{"00-000", "00-040X", "00-060"}));
        EXPECT_EQ(r.notSaved, (QStringList{"00-020", "00-040"}));
        const QString failed = cal ? "00-040 Cal failed: not saved.." : "00-040 Check failed: not saved..";
        QStringList expected{"00-020 could not be loaded: not saved.."};
        // Only the fake check logs its own message; a Cal run has just the run's "Cal failed"
        // line.
        if (!cal) expected << "00-040 Left road width is not valid or zero";
        expected << failed;
        EXPECT_EQ(files::readLines(grr()), expected);
        EXPECT_EQ(r.end, BatchResult::End::Notes);
    }
}

// A failure ends the run with one message saying how far it got, whatever
// raised it: a database error, or a standard exception of the library (no
// memory left for a section, say). The main window is back and the progress
// window gone before the message shows.
TEST_F(BatchRun, FailureEndsTheRunAndKeepsWhatWasDone) {
    // The save fails at 00-040, the third of the six chainages from 00-000 to 00-080, after 00-000
    // and 00-020 were saved. Hence "2 of 6".
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* told;
    };
    const Case cases[] = {
        {"a database error", [] { throw vb::Error(3022, "The changes were not successful"); },
         "The changes were not successful"},
        {"a standard exception", [] { throw std::length_error("section too large"); }, "section too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.calls.clear();
        progress.events.clear();
        windows.clear();
        dialogs().clearLog();
        // Removed for each case, so the single line expected below belongs to this failed run
        // alone.
        QFile::remove(runLog());
        editor.failSaveAt = "00-040";
        editor.saveFailure = c.raise;
        dialogs().expectMessage("OrvaneMain-");
        BatchResult r;
        // An exception derived from std::exception that escapes is recorded as a test failure
        // instead of ending the loop, so the second case still runs.
        try {
            r = run(autoCal("00-000", "00-080"));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "escaped the run: " << e.what();
        }
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.saved, (QStringList{"00-000", "00-020"}));
        // Everything before the first ", " (the "OrvaneMain-" title part) is dropped; the rest is
        // the raised text, then where the run stopped and how many chainages were saved.
        EXPECT_EQ(dialogs().lastMessage().section(", ", 1),
                  QString::fromLatin1(c.told) +
                      "\nThe run stopped at 00-040: 2 of 6 chainages were saved.");
        EXPECT_EQ(editor.calls.last(), "end");
        // A failed run skips the quantities but still ends the batch and finishes the progress
        // window.
        EXPECT_FALSE(editor.calls.contains("quantities"));
        EXPECT_EQ(progress.events.last(), "finish");
        // The main window is back; the frame stays open.
        EXPECT_EQ(windows, (QStringList{"main hidden", "main shown"}));
        // The failed run still wrote its one run log line.
        EXPECT_EQ(files::readLines(runLog()).size(), 1);
    }
}

// The fields go in order date, From, To, folder, with no separator after the folder.
TEST_F(BatchRun, LogLineForm) {
    EXPECT_EQ(edit::batchLogLine("240131", "00-000", "01-500", "/p/Road/"), "240131|00-000|01-500|/p/Road/");
}

} // namespace
} // namespace edittest
