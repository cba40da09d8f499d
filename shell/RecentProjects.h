#pragma once
// The recent-projects list QJX.QJX of the program folder: one line per project
// folder, the most recent first, the folder and the time it was last opened
// separated by a tab.
#include <QDateTime>
#include <QList>
#include <QString>

namespace shell {

struct RecentProject {
    QString folder;   // ends with the separator
    QString opened;   // "dd-MM-yyyy hh:mm"
};

constexpr int MaxRecentProjects = 20;

QString recentListPath();   // QJX.QJX of the program folder
// A missing file gives an empty list; blank lines are skipped.
QList<RecentProject> loadRecent(const QString& path);
void saveRecent(const QString& path, const QList<RecentProject>& list);
// Puts the folder at the top (taking it out of its old place) and keeps at most
// MaxRecentProjects entries.
void addRecent(QList<RecentProject>& list, const QString& folder, const QDateTime& when);
// Takes the folder out of the list; true when it was there.
bool removeRecent(QList<RecentProject>& list, const QString& folder);
// Adds the folder to the list file now.
void rememberProject(const QString& folder);

} // namespace shell
