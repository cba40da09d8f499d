#pragma once
// File-dialog filters: the program writes them in the legacy form
// "Description|*.ext|Other|*.a;*.b"; Qt's dialogs want
// "Description (*.ext);;Other (*.a *.b)".
#include <QString>

namespace ui {

// Converts a legacy filter to Qt's form. A filter without "|" is taken to be in
// Qt's form already and returned unchanged. A description that already ends with
// its own patterns in parentheses ("Text (*.txt)|*.txt") is not given them twice.
QString qtFileFilter(const QString& legacy);

} // namespace ui
