#pragma once
// The keys of the program's encrypted files, kept as settings of the program
// folder (keys.ini, section [keys]), so files made by one installation open in
// another that has the same settings. A key is never logged, shown or put in
// an error text. A missing settings file or entry raises 53 naming keys.ini.
#include <QString>

namespace ProjectKeys {

QString projectKey();     // project databases and the template (entry "project")
QString levelFileKey();   // level files (entry "levelfile")
QString settingsKey();    // the settings database suprt.dll (entry "settings")
QString keysFile();       // the settings file's path

} // namespace ProjectKeys
