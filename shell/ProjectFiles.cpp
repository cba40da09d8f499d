/*
 * Locates and maintains the files around a project: the path of the project database, the default
 * road folder kept as the first line of set.ini, the current-project pointer Tovrik.tmp, and the
 * drawing copies. It also finds program-folder files whatever the case of their names. Folders
 * written to the pointer and settings files get a trailing separator from files::withSeparator.
 */
#include "shell/ProjectFiles.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

#include <QDir>

namespace shell {

QString projectDatabasePath(const QString& folder) { return files::join(folder, "Road.mdb"); }

bool hasProjectDatabase(const QString& folder) {
    // A blank folder counts as having no project database, whatever file may exist.
    return !vb::Trim(folder).isEmpty() && files::exists(projectDatabasePath(folder));
}

QString defaultRoadPath() {
    const QString ini = files::programFile("set.ini");
    if (files::exists(ini)) {
        const QStringList lines = files::readLines(ini);
        // A first line that is blank or only spaces is treated as unset and falls through to the
        // home-folder default.
        if (!lines.isEmpty() && !vb::Trim(lines.first()).isEmpty())
            return files::withSeparator(vb::Trim(lines.first()));
    }
    return files::withSeparator(QDir(QDir::homePath()).filePath("Road"));
}

void setDefaultRoadPath(const QString& folder) {
    // The folder is trimmed and given a separator, so defaultRoadPath reads back the same text.
    files::writeLinesExact(files::programFile("set.ini"), {files::withSeparator(vb::Trim(folder))});
}

void writeCurrentProject(const QString& folder) {
    files::writeLinesExact(files::programFile("Tovrik.tmp"), {files::withSeparator(folder)});
}

QString currentProject() {
    const QString path = files::programFile("Tovrik.tmp");
    if (!files::exists(path)) return {};
    const QStringList lines = files::readLines(path);
    // The line is returned as written, without trimming.
    return lines.isEmpty() ? QString() : lines.first();
}

int copyDrawingTemplates(const QString& folder) {
    static const std::pair<const char*, const char*> drawings[] = {{"rod.dxf", "Road.dxf"},
                                                                   {"rod1.dxf", "LRod.dxf"}};
    int copied = 0;
    for (const auto& [templ, drawing] : drawings) {
        const QString target = files::join(folder, drawing);
        // An existing drawing is never overwritten, so running this on an existing project only
        // fills gaps.
        if (files::exists(target)) continue;
        // The template is looked up whatever its case, so ROD.DXF is found for rod.dxf.
        const QString source = findProgramFile(templ);
        if (source.isEmpty()) continue;
        files::copyFile(source, target, false);
        ++copied;
    }
    return copied;
}

QString findProgramFile(const QString& name) {
    // The exact name is tried first; the folder is listed only when that fails.
    const QString exact = files::programFile(name);
    if (files::exists(exact)) return exact;
    const QDir dir(files::programFolder());
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

} // namespace shell
