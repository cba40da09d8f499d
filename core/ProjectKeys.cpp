#include "core/ProjectKeys.h"

#include "platform/db/DbError.h"
#include "platform/files/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace ProjectKeys {
namespace {

QString entry(const char* name) {
    const QString path = keysFile();
    if (!QFileInfo::exists(path)) db::raise(db::err::FileNotFound);
    // Only the owner may read the keys.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSettings s(path, QSettings::IniFormat);
    const QString v = s.value(QStringLiteral("keys/") + QLatin1String(name)).toString();
    if (v.isEmpty()) db::raise(db::err::FileNotFound);
    return v;
}

} // namespace

QString keysFile() { return files::programFile(QStringLiteral("keys.ini")); }
QString projectKey() { return entry("project"); }
QString levelFileKey() { return entry("levelfile"); }
QString settingsKey() { return entry("settings"); }

} // namespace ProjectKeys
