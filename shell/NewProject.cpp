/*
 * Checks a proposed project folder name and creates a new project. It makes the folder, copies the
 * template database, writes the project information into Dddd and copies the drawing templates. If
 * filling the database fails, the copied file is removed so that no half-made project database
 * stays behind.
 */
#include "shell/NewProject.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "shell/ProjectFiles.h"

#include <QDir>
#include <QFile>

namespace shell {

QString checkFolderName(const QString& name) {
    const QString n = vb::Trim(name);
    if (n.isEmpty()) return "Give the name of the project folder...";
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    // Control characters below 32 are refused as well as the listed ones.
    for (QChar c : n)
        if (refused.contains(c) || c.unicode() < 32)
            return "A folder name may not hold any of \\ / : * ? \" < > |";
    // Refusing "." and ".." keeps the name from pointing at the parent folder or at the folder
    // itself.
    if (n == "." || n == ".." || n.endsWith(u'.')) return "A folder name may not end with a dot";
    return {};
}

void createProject(const QString& folder, const ProjectInfo& info) {
    const QString dir = files::withSeparator(folder);
    // The check comes before anything is made, so an existing project database is never
    // overwritten.
    if (hasProjectDatabase(dir))
        throw vb::Error(vb::err::FileAlreadyExists, "A project already exists in " + dir);
    if (!QDir().mkpath(dir)) vb::raise(vb::err::PathNotFound);
    const QString target = projectDatabasePath(dir);
    files::copyFile(ProjectSchema::ensureTemplate(), target, false);
    files::restrictToOwner(target); // a template of an older install may be readable by all
    try {
        db::Database d = db::Database::Open(target, ProjectKeys::projectKey());
        db::Recordset rs = d.OpenTable("Dddd");
        writeInfo(rs, info);
        rs.Close();
        d.Close();
    } catch (...) {
        QFile::remove(target);
        throw;
    }
    // The drawings are copied only after the database succeeded, so a failed creation adds no
    // drawings.
    copyDrawingTemplates(dir);
}

} // namespace shell
