#pragma once
// The main window's settings files: setup.ini of the program folder (lines
// keyed by the four-character tags "c00-" to "c06-", "Area", "GRLD", "FRLD",
// "GSlp", "Incr", "NilQ", "SmeG") and tSet.ini of the project folder (lines
// "00001-" to "00020-"). A missing file leaves the values as they are.
#include "core/MainState.h"

#include <QList>
#include <QString>
#include <utility>

namespace shell {

// A line of a settings file that could not be read (a number too large for a
// Double): its setting keeps its value, the other lines are read.
struct UnreadLine {
    int number = 0; // from 1
    QString text;
};

// Reads setup.ini into the settings; true when the file exists. Lines that
// cannot be read are added to `unread` when given.
bool loadSetupIni(const QString& path, MainSettings& s, QList<UnreadLine>* unread = nullptr);
// Writes the settings into setup.ini; lines with tags of other uses are kept.
void saveSetupIni(const QString& path, const MainSettings& s);
// Reads tSet.ini ("00002-" the area option, "00003-" the centre X of the sheet,
// "00004-" the kilometre digits; the other numbered lines are kept as read).
bool loadTSetIni(const QString& path, MainSettings& s, QList<UnreadLine>* unread = nullptr);
// Writes the twenty numbered lines of tSet.ini.
void saveTSetIni(const QString& path, const MainSettings& s);

// The one message that tells the lines of the files (name, lines) that were
// not read; empty when there were none.
QString unreadMessage(const QList<std::pair<QString, QList<UnreadLine>>>& files);

} // namespace shell
