#include "core/ProjectKeys.h"

#include "platform/db/DbError.h"
#include "platform/vb/VbError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace ProjectKeys {
namespace {

// Where the program folder's files were to come from, for the message of a missing keys.ini.
QString defaultsNote() {
    const QString defaults = files::defaultsFolder();
    if (defaults.isEmpty()) return QStringLiteral("none were found beside this program.");
    return QStringLiteral("those in %1 were used.").arg(defaults);
}

QString entry(const char* name) {
    const QString path = keysFile();
    // Error 53 as for any missing file, but naming this one: a missing key
    // settings file is not a missing project.
    if (!QFileInfo::exists(path))
        throw vb::Error(vb::err::FileNotFound,
                        QStringLiteral("The key settings file keys.ini is missing from the program folder (%1). "
                                       "The program folder is filled from the program's default files; %2 "
                                       "Set ORVANE_DEFAULTS to the folder that holds them (resources/ of the "
                                       "source tree, or share/orvane where the program is installed).")
                            .arg(path, defaultsNote()));
    // Only the owner may read the keys.
    files::restrictToOwner(path);
    QSettings s(path, QSettings::IniFormat);
    const QString v = s.value(QStringLiteral("keys/") + QLatin1String(name)).toString();
    if (v.isEmpty())
        throw vb::Error(vb::err::FileNotFound,
                        QStringLiteral("The key settings file keys.ini (%1) holds no key \"%2\".").arg(path, QLatin1String(name)));
    return v;
}

} // namespace

QString keysFile() { return files::programFile(QStringLiteral("keys.ini")); }
QString projectKey() { return entry("project"); }
QString levelFileKey() { return entry("levelfile"); }
QString settingsKey() { return entry("settings"); }

} // namespace ProjectKeys
