#include "xsection/edit/BatchRun.h"

#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/ui/Texts.h"

#include <QDateTime>

#include <exception>

namespace edit {

QString batchLogLine(const QString& date, const QString& from, const QString& to, const QString& projectFolder) {
    return date + u'|' + from + u'|' + to + u'|' + projectFolder;
}

int batchWalkLength(const QStringList& list, int start, const QString& to) {
    // Before each entry the one worked last (at first the start entry itself)
    // must sort before the To text.
    int n = 0;
    for (int p = start; p >= 0 && p < list.size(); ++p) {
        const QString& before = list[p == start ? p : p - 1];
        if (QString::compare(before, to, Qt::CaseSensitive) >= 0) break;
        ++n;
    }
    return n;
}

namespace {

void call(const std::function<void()>& f) {
    if (f) f();
}

// Writes the run's log in the project folder; a folder that left its place
// while the project was open is named, with what happened.
void writeLog(const std::function<void()>& write) {
    MdlRoad::WriteInFolder(write, QStringLiteral("the run's log 'Grr.grr' could not be written there"),
                           QStringLiteral("start the run again"));
}

// A message of the run: the progress window's notes and the check-message log.
void logNote(BatchEditor& editor, BatchProgress& progress, const QString& logPath, const QString& line, bool& logged) {
    progress.addNote(line);
    editor.setBatchErr(true);
    logged = true;
    writeLog([&] { files::appendLine(logPath, line); });
}

} // namespace

BatchResult runBatch(BatchEditor& editor, BatchProgress& progress, const BatchOptions& o, const QString& projectFolder,
                     const BatchWindows& windows) {
    BatchResult result;
    // Start rules.
    if (o.drawMode && !o.draw) {
        ui::MsgBox(QStringLiteral("1st click on 'Draw Section ....' check box."));
        return result;
    }
    if (!o.drawMode && !o.save) {
        ui::MsgBox(QStringLiteral("You must click on 'Save data while calc...' check box"));
        return result;
    }
    // A section in the editor would be overwritten by the loads of the run.
    if (editor.busy()) {
        ui::MsgBox(ui::text::kSaveSectionFirst);
        return result;
    }
    const QStringList list = editor.chainages();
    const int start = int(list.indexOf(o.from));
    if (start < 0) {
        ui::MsgBox(QStringLiteral("From Chainage \"") + o.from + QStringLiteral("\" is not in the Chainage list..."));
        return result;
    }

    const QString folder = files::withSeparator(projectFolder);
    const QString logPath = files::join(folder, QStringLiteral("Grr.grr"));
    bool inBatch = false;
    bool mainHidden = false;
    bool logged = false;   // a message of the run was logged
    QString working;       // the chainage being worked on
    int total = 0;
    // A failure ends the run at once: the main window back, one message that
    // says how far the run got.
    const auto stopped = [&](const QString& description) {
        result.failed = true;
        if (inBatch) editor.endBatch();
        progress.finish();
        if (windows.showMain) windows.showMain(true);
        QString message = QStringLiteral("OrvaneMain-") + QString::number(MdlRoad::ErrLoc) + QStringLiteral(", ") +
                          description;
        // How far the run got: what was stored stays stored.
        if (!working.isEmpty())
            message += QStringLiteral("\nThe run stopped at %1: %2 of %3 chainages were saved.")
                           .arg(working)
                           .arg(result.saved.size())
                           .arg(total);
        ui::MsgBox(message);
        result.errors = editor.batchErr();
        return result;
    };
    try {
        files::appendLine(files::programFile(QStringLiteral("Orvane.yq9")),
                          batchLogLine(vb::FormatDate(QDateTime::currentDateTime(), u"YYMMDD"), o.from, o.to, folder));
        result.started = true;
        editor.beginBatch(o.draw, [&progress](const QString& line) { progress.addNote(line); });
        inBatch = true;
        if (MainState* m = mainState()) m->settings().chkSameGrl = o.sameGrl;
        total = batchWalkLength(list, start, o.to);
        progress.start(o.from, o.to, total);
        editor.setBatchErr(false);
        writeLog([&] { files::writeEmpty(logPath); });
        if (windows.showMain) windows.showMain(false);
        mainHidden = true;

        const bool calRun = o.useCal;
        for (int k = 0; k < total; ++k) {
            const QString chn = list[start + k];
            working = chn;
            if (!calRun && editor.batchErr()) progress.showNotes();
            progress.showChainage(chn, k + 1, total);
            const BatchEditor::Load loaded = editor.load(chn);
            if (loaded == BatchEditor::Load::NotFound) {
                logNote(editor, progress, logPath, chn + QStringLiteral(" Chainage not found.."), logged);
                continue;
            }
            // A half-loaded section is neither checked, saved nor drawn.
            if (loaded == BatchEditor::Load::Failed) {
                result.notSaved << chn;
                logNote(editor, progress, logPath, chn + QStringLiteral(" could not be loaded: not saved.."), logged);
                continue;
            }
            result.worked << chn;
            if (!editor.isLocked()) {
                const bool calculated = calRun || o.useCheck;
                bool done = true;
                if (calRun)
                    done = editor.runCal();
                else if (o.useCheck)
                    done = editor.runCheck();
                if (o.save && !done) {
                    // Its stored section stays as it was.
                    result.notSaved << chn;
                    logNote(editor, progress, logPath,
                            chn + (calRun ? QStringLiteral(" Cal failed") : QStringLiteral(" Check failed")) +
                                QStringLiteral(": not saved.."),
                            logged);
                } else if (o.save) {
                    if (!calculated) editor.keepStoredCheckFlag();
                    if (editor.saveSection()) result.saved << chn;
                }
            }
            if (o.draw && editor.findDatum()) {
                editor.draw();
                result.drawn << chn;
            }
        }
        working.clear();
        if (!result.saved.isEmpty()) editor.recomputeQuantities();
        logged = logged || editor.batchErr();
    } catch (const vb::Error& e) {
        return stopped(e.description());
    } catch (const std::exception& e) {
        // A standard exception (no memory left, say) ends the run the same way:
        // the main window must come back and the progress window go, or the
        // program is left with nothing on the screen but a window that cannot
        // be closed.
        return stopped(QString::fromLocal8Bit(e.what()));
    }

    if (mainHidden && windows.showMain) windows.showMain(true);
    progress.finish();
    editor.endBatch();
    call(windows.hideFrame);
    result.errors = logged;
    if (result.errors) {
        result.end = BatchResult::End::Notes;
        call(windows.showNotes);
    } else if (o.save) {
        result.end = BatchResult::End::Statement;
        call(windows.showStatement);
    }
    return result;
}

} // namespace edit
