/*
 * Loads, updates and saves the recent-projects list as tab-separated lines. rememberProject reads
 * the file, moves the folder to the front with the current time, cuts the list to
 * MaxRecentProjects and writes it back.
 */
#include "shell/RecentProjects.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

#include <QDir>

namespace shell {
namespace {

// Folders are compared after cleaning the path, which drops a trailing slash, so Road/A/ and
// Road/A match. The comparison is case-sensitive.
QString key(const QString& folder) { return QDir::cleanPath(QDir::fromNativeSeparators(folder)); }

} // namespace

QString recentListPath() { return files::programFile("QJX.QJX"); }

QList<RecentProject> loadRecent(const QString& path) {
    QList<RecentProject> list;
    if (!files::exists(path)) return list;
    for (const QString& line : files::readLines(path)) {
        const int tab = line.indexOf(u'\t');
        RecentProject p;
        // A line without a tab is taken as a folder only, with no time.
        p.folder = vb::Trim(tab < 0 ? line : line.left(tab));
        p.opened = tab < 0 ? QString() : line.mid(tab + 1);
        // Lines whose folder is blank after trimming are skipped.
        if (p.folder.isEmpty()) continue;
        p.folder = files::withSeparator(p.folder);
        list << p;
    }
    return list;
}

void saveRecent(const QString& path, const QList<RecentProject>& list) {
    QStringList lines;
    for (const RecentProject& p : list) lines << p.folder + "\t" + p.opened;
    files::writeLinesExact(path, lines);
}

void addRecent(QList<RecentProject>& list, const QString& folder, const QDateTime& when) {
    // Removing the folder first keeps it from appearing twice.
    removeRecent(list, folder);
    // The pattern is VB-style, where nn stands for minutes.
    list.prepend({files::withSeparator(folder), vb::FormatDate(when, "dd-mm-yyyy hh:nn")});
    while (list.size() > MaxRecentProjects) list.removeLast();
}

bool removeRecent(QList<RecentProject>& list, const QString& folder) {
    const QString k = key(folder);
    // Every entry with the same key is removed, so duplicates in a hand-edited file go as well.
    const auto n = list.removeIf([&](const RecentProject& p) { return key(p.folder) == k; });
    return n > 0;
}

void rememberProject(const QString& folder) {
    const QString path = recentListPath();
    QList<RecentProject> list = loadRecent(path);
    addRecent(list, folder, QDateTime::currentDateTime());
    saveRecent(path, list);
}

} // namespace shell
