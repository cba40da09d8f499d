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

QString entry(const char* name) {
    const QString path = keysFile();
    // Error 53 as for any missing file, but naming this one: a missing key
    // settings file is not a missing project.
    if (!QFileInfo::exists(path))
        throw vb::Error(vb::err::FileNotFound,
                        QStringLiteral("The key settings file keys.ini is missing from the program folder (%1).").arg(path));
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
