#pragma once
// A new project folder: Road.mdb from the template Tovrik.mdb of the program
// folder, the project information in Dddd, and the drawing templates.
#include "shell/ProjectInfo.h"

#include <QString>

namespace shell {

// "" when the name may be a project folder's name, else why not. Names that
// would lead out of the parent folder or that the file system refuses are
// not taken.
QString checkFolderName(const QString& name);
// Makes the project in `folder` (made when missing). Raises 58 when the folder
// already holds a project database.
void createProject(const QString& folder, const ProjectInfo& info);

} // namespace shell
