#pragma once
// Where the messages of the section check go: a message box, or, during a
// batch run, the run's notes and the project's check-message log Grr.grr
// (plain text, one message a line, appended; emptied when a batch run starts).
// Also the message box of a run-time failure in the design procedures.
#include <QString>

namespace design {

struct DesignEnv;

// The check-message log of the project.
QString checkLogPath(const DesignEnv& env);

// Reports one message: during a batch run it is added to the notes, appended to
// Grr.grr and batchErr is set; otherwise it is shown in a message box. A failure
// to write the log raises vb::Error.
void reportCheckMessage(DesignEnv& env, const QString& message);

// Shows a run-time failure in a message box: tag & errLoc & ", " & description.
void showFailure(const DesignEnv& env, const QString& tag, const QString& description);

// Reports a run-time failure: tag & errLoc & ", " & description. Outside a batch
// run in a message box; during one it is logged like a check message (a log that
// cannot be written is then skipped: the notes still have the line).
void reportFailure(DesignEnv& env, const QString& tag, const QString& description);

} // namespace design
