// The per-user program folder and its seeding from the installed defaults.
#include "platform/files/ProgramFolder.h"

#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace files {
namespace {

QMutex folderLock;
QString cachedFolder;

QString envPath(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

QString resolveProgramFolder() {
    const QString home = envPath("ORVANE_HOME");
    if (!home.isEmpty()) return QDir::cleanPath(QDir(home).absolutePath());
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(QDir(data).absoluteFilePath(QStringLiteral("orvane")));
}

bool isSourceTree(const QDir& dir) {
    return QFileInfo(dir.filePath(QStringLiteral("resources"))).isDir()
           && QFileInfo(dir.filePath(QStringLiteral("CMakeLists.txt"))).isFile();
}

// True when path is folder itself or lies inside it.
bool within(const QString& path, const QString& folder) {
    const QString p = QFileInfo(path).canonicalFilePath();
    const QString f = QFileInfo(folder).canonicalFilePath();
    if (p.isEmpty() || f.isEmpty()) return false;
    return p == f || p.startsWith(withSeparator(f));
}

} // namespace

QString defaultsFolder() {
    const QString given = envPath("ORVANE_DEFAULTS");
    if (!given.isEmpty()) return QDir::cleanPath(QDir(given).absolutePath());
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!appDir.isEmpty()) {
        const QString installed = QDir::cleanPath(appDir + QStringLiteral("/../share/orvane"));
        if (QFileInfo(installed).isDir()) return installed;
    }
    const QString source = envPath("ORVANE_SOURCE_DIR");
    if (!source.isEmpty() && isSourceTree(QDir(source))) return QDir::cleanPath(QDir(source).filePath(QStringLiteral("resources")));
    if (!appDir.isEmpty()) {
        // A program run from a build folder inside (or beside) the source tree.
        QDir dir(appDir);
        for (int up = 0; up < 4; ++up) {
            if (isSourceTree(dir)) return QDir::cleanPath(dir.filePath(QStringLiteral("resources")));
            if (!dir.cdUp()) break;
        }
    }
    return QString();
}

int seedProgramFolder() {
    const QString defaults = defaultsFolder();
    QString home;
    {
        QMutexLocker lock(&folderLock);
        home = cachedFolder.isEmpty() ? resolveProgramFolder() : cachedFolder;
    }
    if (defaults.isEmpty() || !QFileInfo(defaults).isDir()) return 0;
    if (!QDir().mkpath(home)) vb::raise(vb::err::PermissionDenied);
    // A program folder that is the defaults folder (or lies in it) is never written.
    if (within(home, defaults) || within(defaults, home)) return 0;
    const QDir from(defaults);
    int copied = 0;
    QDirIterator it(defaults, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(home).filePath(from.relativeFilePath(source));
        if (QFileInfo::exists(target)) continue;
        const QString folder = QFileInfo(target).absolutePath();
        QDir().mkpath(folder);
        restrictToOwner(folder);
        copyFile(source, target, false);
        // Installed files may be read-only; the user's copies are the user's
        // alone (the keys of the encrypted files are among them).
        restrictToOwner(target);
        ++copied;
    }
    return copied;
}

QString programFolder() {
    {
        QMutexLocker lock(&folderLock);
        if (!cachedFolder.isEmpty()) return cachedFolder;
    }
    const QString folder = resolveProgramFolder();
    if (!QDir().mkpath(folder)) vb::raise(vb::err::PermissionDenied);
    // The folder holds the keys and the settings database: the user's alone.
    restrictToOwner(folder);
    {
        QMutexLocker lock(&folderLock);
        cachedFolder = folder;
    }
    seedProgramFolder();
    return folder;
}

QString programFile(const QString& name) { return join(programFolder(), name); }

void resetProgramFolder() {
    QMutexLocker lock(&folderLock);
    cachedFolder.clear();
}

} // namespace files
