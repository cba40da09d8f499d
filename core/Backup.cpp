#include "core/Backup.h"

#include "core/ProjectKeys.h"
#include "platform/db/Connection.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>

#include <sqlcipher/sqlite3.h>
#include <QFileInfo>

namespace Backup {

QString folderName(const QDateTime& when) { return "RBak" + vb::FormatDate(when, "yyMMddhhmmss"); }

void copyDatabase(const db::Database& d, const QString& target, const QString& key) {
    if (files::exists(target)) vb::raise(vb::err::FileAlreadyExists);
    // The engine's online backup copies the committed pages of the open file
    // into a new file made with the same key and settings; nothing half-written
    // is copied, and the source stays open and usable.
    d.connection()->quiesce();
    db::Database copy = db::Database::Create(target, key);
    sqlite3* to = copy.connection()->handle();
    sqlite3_backup* b = sqlite3_backup_init(to, "main", d.connection()->handle(), "main");
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(to);
    if (b) {
        const int finished = sqlite3_backup_finish(b);
        if (rc == SQLITE_DONE) rc = finished;
    }
    copy.Close();
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        QFile::remove(target);
        vb::raise(rc == SQLITE_FULL ? vb::err::DiskFull : vb::err::PathFileAccess);
    }
}

QString MakeBackup(const db::Database& project, const QString& projectFolder, const QDateTime& when) {
    return MakeBackup(project, projectFolder, when, ProjectKeys::projectKey());
}

QString MakeBackup(const db::Database& project, const QString& projectFolder, const QDateTime& when,
                   const QString& key) {
    const QDir project_dir(projectFolder);
    const QString name = folderName(when);
    if (project_dir.exists(name)) vb::raise(vb::err::FileAlreadyExists);
    if (!project_dir.mkdir(name)) vb::raise(vb::err::PathFileAccess);
    const QString folder = files::withSeparator(project_dir.filePath(name));

    const QString dbFile = QFileInfo(project.Path()).fileName();
    copyDatabase(project, files::join(folder, dbFile), key);
    // The database's own side files (journal, log) are the engine's business.
    const QStringList skip{dbFile, dbFile + "-journal", dbFile + "-wal", dbFile + "-shm"};
    for (const QFileInfo& f : project_dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (skip.contains(f.fileName(), Qt::CaseInsensitive)) continue;
        files::copyFile(f.absoluteFilePath(), files::join(folder, f.fileName()), false);
    }
    return folder;
}

} // namespace Backup
