#pragma once
// Backup of a project: a folder "RBak" followed by the time stamp
// "yyMMddhhmmss" inside the project folder, holding a consistent copy of the
// open project database (taken through the database, so a file being written
// is never copied half-way) and a copy of the project's other files.
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

namespace Backup {

// "RBak" and the stamp of the time.
QString folderName(const QDateTime& when);
// Makes the backup folder in the project folder; returns its path (ending with
// the separator). Raises 58 when that folder exists already.
// The project database is copied with the project key.
QString MakeBackup(const db::Database& project, const QString& projectFolder, const QDateTime& when);
QString MakeBackup(const db::Database& project, const QString& projectFolder, const QDateTime& when,
                   const QString& key);

} // namespace Backup
