#pragma once
// Comma-separated text as the exports write it: a field is written as it is
// unless it holds a comma, a double quote, a line break or blanks at either
// end; then it is put in double quotes with its quotes doubled.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace files {

QString csvField(const QString& text);
// The fields joined by commas, each through csvField.
QString csvLine(const QStringList& fields);

// One field of a line read: its text, and whether it was written in quotes.
struct CsvField {
    QString text;
    bool quoted = false;
};

// Splits one line of comma-separated text as spreadsheets write it: a field
// that starts with a double quote runs to the closing quote and may hold
// commas, a doubled quote in it being one quote; any other field is taken as
// written, blanks and quotes included. With `maxFields` above 0 the comma that
// would start one more field ends the line, and nothing after it is looked at.
// Nothing (std::nullopt) when a quoted field is not closed on the line or its
// closing quote is followed by something other than a comma.
std::optional<std::vector<CsvField>> splitCsvLine(QStringView line, int maxFields = 0);

} // namespace files
