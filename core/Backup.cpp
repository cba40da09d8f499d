#include "core/Backup.h"

#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFileInfo>

namespace Backup {

QString folderName(const QDateTime& when) { return "RBak" + vb::FormatDate(when, "yyMMddhhmmss"); }

void copyDatabase(const db::Database& d, const QString& target) {
    if (files::exists(target)) vb::raise(vb::err::FileAlreadyExists);
    // The engine writes the copy from one read transaction: it holds every
    // committed change and nothing half-done.
    db::Database source = d;
    source.Execute("VACUUM INTO ?", {QDir::toNativeSeparators(target)});
}

QString MakeBackup(const db::Database& project, const QString& projectFolder, const QDateTime& when) {
    const QDir project_dir(projectFolder);
    const QString name = folderName(when);
    if (project_dir.exists(name)) vb::raise(vb::err::FileAlreadyExists);
    if (!project_dir.mkdir(name)) vb::raise(vb::err::PathFileAccess);
    const QString folder = files::withSeparator(project_dir.filePath(name));

    const QString dbFile = QFileInfo(project.Path()).fileName();
    copyDatabase(project, files::join(folder, dbFile));
    // The database's own side files (journal, log) are the engine's business.
    const QStringList skip{dbFile, dbFile + "-journal", dbFile + "-wal", dbFile + "-shm"};
    for (const QFileInfo& f : project_dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (skip.contains(f.fileName(), Qt::CaseInsensitive)) continue;
        files::copyFile(f.absoluteFilePath(), files::join(folder, f.fileName()), false);
    }
    return folder;
}

} // namespace Backup
