#include "core/Backup.h"

#include "core/ProjectKeys.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>

#include <QFileInfo>

namespace Backup {

QString folderName(const QDateTime& when) { return "RBak" + vb::FormatDate(when, "yyMMddhhmmss"); }

QString MakeBackup(const db::Database& project, const QString& projectFolder, const QDateTime& when) {
    return MakeBackup(project, projectFolder, when, ProjectKeys::projectKey());
}

QString MakeBackup(const db::Database& project, const QString& projectFolder, const QDateTime& when,
                   const QString& key) {
    const QDir project_dir(projectFolder);
    const QString name = folderName(when);
    // The backup's folder is made in the project's folder: asked as its files are.
    files::guardWrite(project_dir.filePath(name));
    if (project_dir.exists(name)) vb::raise(vb::err::FileAlreadyExists);
    if (!project_dir.mkdir(name)) vb::raise(vb::err::PathFileAccess);
    const QString folder = files::withSeparator(project_dir.filePath(name));

    const QString dbFile = QFileInfo(project.Path()).fileName();
    // The engine's online backup copies the committed pages of the open file;
    // nothing half-written is copied and the project stays open.
    project.BackupTo(files::join(folder, dbFile), key);
    // The database's own side files (journal, log) are the engine's business.
    // So is the lock of the instance that has the project open.
    const QStringList skip{dbFile, dbFile + "-journal", dbFile + "-wal", dbFile + "-shm", dbFile + "-lock"};
    for (const QFileInfo& f : project_dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (skip.contains(f.fileName(), Qt::CaseInsensitive)) continue;
        files::copyFile(f.absoluteFilePath(), files::join(folder, f.fileName()), false);
    }
    return folder;
}

} // namespace Backup
