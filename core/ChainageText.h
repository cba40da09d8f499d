#pragma once
// Chainage texts as the editor stores them: kilometres and metres joined by
// "-", the kilometres zero-filled to the project's number of kilometre digits,
// the metres to three digits with their decimals, and the trailing "X"s of a
// repeated chainage kept. Chainage fields are compared as texts, so every
// stored chainage must have the project's width.
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

// A chainage as typed ("2-540", " 02-540.5 ", "02-540x") in the project's form
// ("02-540", "02-540.5", "02-540X"); std::nullopt when the text is not a
// chainage: kilometres, "-", metres (digits with at most one "."), then only
// "X"s. Blanks around the text are dropped.
std::optional<QString> normalChainage(const QString& typed, int kmDigits);

// The message shown for a text that is not a chainage.
QString badChainageMessage(const QString& typed);

// A chainage typed into a box named `where`: the project's form, or the
// refusal naming the box (`<where>: "abc" is not a Chainage, ...` or, for a
// chainage beyond 9999-999.999, the range rule's out-of-range message).
struct CheckedChainage {
    std::optional<QString> chainage;
    QString message;
};
CheckedChainage checkChainage(const QString& typed, int kmDigits, const QString& where);

// The kilometre digits of a project's chainage texts: the width of the
// kilometres that most of its stored chainages have (2 to 4). `setting` (the
// digits kept with the project's settings) decides when the chainages do not
// tell: no chainage, or widths equally common (the setting when it is one of
// them, else the smaller width).
int projectKmDigits(const QStringList& chainages, int setting);

// The same chainage written with other kilometre digits, the trailing "X"s
// kept ("02-540X" with 3 digits: "002-540X"); the text itself when it is not
// a chainage.
QString withKmDigits(const QString& chainage, int kmDigits);

} // namespace core
