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

// A From and a To chainage.
struct ChainageRange {
    QString from, to;
    bool operator==(const ChainageRange&) const = default;
};

// The From and To of a range as typed into two boxes, both read by the
// chainage rule of checkChainage and written in the project's form, so that
// they compare with the stored chainage texts as the chainages compare: "1-000"
// typed in a project of two kilometre digits is "01-000", which sorts after
// "00-980" as 1,000 m lies after 980 m. The project's form is that of
// `listed`, its chainages as the boxes list them (projectKmDigits, `setting`
// deciding when they do not tell); with none listed (a project without
// chainages) the texts are given as they stand, there being nothing to compare
// them with. An end that is no chainage refuses the whole range with
// checkChainage's message naming its box (`fromBox`, `toBox`: the names the
// user sees, "From Chn."); From is checked first.
struct CheckedRange {
    std::optional<ChainageRange> range;
    QString message;   // the refusal; empty when the range was read
    explicit operator bool() const { return range.has_value(); }
};
// An empty To (blanks only): no chainage, refusing the range; or, where the
// row at From is always taken (the section parameter table), a To that no
// later chainage lies at or before, kept as "".
enum class EmptyTo { Refused, FromAlone };
CheckedRange checkRange(const ChainageRange& typed, const QStringList& listed, int setting, const QString& fromBox,
                        const QString& toBox, EmptyTo emptyTo = EmptyTo::Refused);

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
