#pragma once
// The files around a project folder: the current-project pointer Tovrik.tmp
// and the default road path set.ini of the program folder, the project
// database Road.mdb and the project drawings Road.dxf and LRod.dxf, copied
// from the program's templates rod.dxf and rod1.dxf when missing.
#include <QString>

namespace shell {

// The project database's file in a folder.
QString projectDatabasePath(const QString& folder);
bool hasProjectDatabase(const QString& folder);

// The default folder of road projects: the first line of set.ini, else the
// folder "Road" under the user's home; always ending with the separator.
QString defaultRoadPath();
void setDefaultRoadPath(const QString& folder);

// Tovrik.tmp: its first line is the folder of the current project.
void writeCurrentProject(const QString& folder);
QString currentProject();   // "" when the file is missing or empty

// Copies the drawing templates into the folder where the drawings are missing;
// a template missing from the program folder is passed over. Returns how many
// drawings were copied.
int copyDrawingTemplates(const QString& folder);

// A file of the program folder found whatever the case of its name
// (dataenthlp.qjx, FRLHELP.QJX); "" when there is none.
QString findProgramFile(const QString& name);

} // namespace shell
