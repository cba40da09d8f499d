#pragma once
// Keys of the chainage list that have no button of their own: F3 finds a
// chainage, F12 changes the list's font size.
#include <QFont>
#include <QString>
#include <QStringList>

namespace edit {

// F3: asks for a chainage ("Enter Chainage to FIND...", title "Find", "00-000"
// offered). A number alone is metres along the road and becomes a chainage text
// with the project's kilometre digits (2540 with two digits: 02-540); any other
// entry is looked for as typed. Returns the position of the first entry equal
// to it (case counts), or -1 after telling the text followed by
// " Chainage not found..".
int findChainage(const QStringList& items, int kmDigits);

// The chainage text a find entry stands for.
QString findText(const QString& entry, int kmDigits);

// F12: 8.25 -> 9.75 -> 12 -> 8.25 points; any other size stays.
float nextListFontSize(float points);

// The list's font when the window opens: Verdana 9.75 points, or where Verdana
// is not installed the system's sans font at that size (the size F12 cycles
// is the one asked for, whichever family draws it).
QFont chainageListFont();

} // namespace edit
