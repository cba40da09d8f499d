#pragma once
// The baseline of the database benchmarks: a project database opened with
// SQLite itself, keyed and with our text collation, as the recordsets find it.
#include "core/ProjectKeys.h"
#include "platform/db/TextCompare.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sqlcipher/sqlite3.h>

namespace benchsupport {

// The open handle (the caller closes it); each benchmark adds its own pragmas.
inline sqlite3* openRawProject(const QString& path) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const QByteArray key = ProjectKeys::projectKey().toUtf8();
    sqlite3_key(h, key.constData(), int(key.size()));
    sqlite3_exec(h, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
    db::registerTextCollation(h);
    return h;
}

} // namespace benchsupport
