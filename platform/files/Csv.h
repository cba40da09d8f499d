#pragma once
// Comma-separated text as the exports write it: a field is written as it is
// unless it holds a comma, a double quote, a line break or blanks at either
// end; then it is put in double quotes with its quotes doubled.
#include <QString>
#include <QStringList>

namespace files {

QString csvField(const QString& text);
// The fields joined by commas, each through csvField.
QString csvLine(const QStringList& fields);

} // namespace files
