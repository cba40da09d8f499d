/*
 * Sends the section check's messages either to a message box or, during a batch run, to the notes
 * callback (when set) and as a line appended to Grr.grr in the project folder, which also sets
 * batchErr. Run-time failures are formatted as tag, errLoc, a comma and the description, and are
 * then shown or logged.
 */
#include "xsection/design/CheckLog.h"

#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"
#include "xsection/design/DesignEnv.h"

namespace design {

QString checkLogPath(const DesignEnv& env) { return files::join(env.projectFolder, QStringLiteral("Grr.grr")); }

void reportCheckMessage(DesignEnv& env, const QString& message) {
    if (!env.batchRun) {
        ui::MsgBox(message);
        return;
    }
    // The note goes out before the log write, so the line is kept even when the append throws.
    if (env.addNote) env.addNote(message);
    files::appendLine(checkLogPath(env), message);
    env.batchErr = true;
}

namespace {
QString failureText(const DesignEnv& env, const QString& tag, const QString& description) {
    return tag + QString::number(env.errLoc) + QStringLiteral(", ") + description;
}
} // namespace

void showFailure(const DesignEnv& env, const QString& tag, const QString& description) {
    ui::MsgBox(failureText(env, tag, description));
}

void reportFailure(DesignEnv& env, const QString& tag, const QString& description) {
    try {
        reportCheckMessage(env, failureText(env, tag, description));
    } catch (const vb::Error&) {
        // The notes hold the line; a log that cannot be written is not reported twice.
        env.batchErr = true;
    }
}

} // namespace design
