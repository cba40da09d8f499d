#pragma once
// The schema of a project database, in one place: every table, field (type,
// size, default) and index, the empty template Tovrik.mdb made from it, and
// the layouts of the level file and the settings database. The fields are the
// declared lists of core/ProjectFields.h; the indexes are added here.
#include "platform/db/Database.h"
#include "platform/db/TableDef.h"

#include <QList>
#include <QString>

namespace ProjectSchema {

// Every table of a project database, the template's order.
const QList<db::TableDef>& projectTables();
// One of them by name (case ignored); nullptr when the project has no such table.
const db::TableDef* projectTable(const QString& name);
// The tables the project copy carries when they exist in both files.
QStringList copiedTables();
// The table whose presence marks a file of the current version.
inline QString currentVersionMark() { return QStringLiteral("Cen"); }

// Table Grl of a level file (.grl).
db::TableDef levelFileTable();
// Table Pwd of the settings database suprt.dll.
db::TableDef settingsTable();

// A level file opened with the level-file key (a project database given here
// fails with 3031), and a new one with an empty table Grl.
db::Database openLevelFile(const QString& path);
db::Database createLevelFile(const QString& path);

// The settings database suprt.dll of the program folder, made with an empty
// table Pwd when missing.
QString settingsDatabasePath();
db::Database openSettingsDatabase();

// A new empty project database at `path` (58 when it exists).
db::Database createProjectFile(const QString& path);
// The template of the program folder, made from the schema when missing;
// returns its path.
QString templatePath();
QString ensureTemplate();

} // namespace ProjectSchema
