#pragma once
// The chainage texts of the whole project rewritten ("Km. Digit Format:" with
// "&Change", and "..."): every section's row, readings and layer rows take
// the new text; locked sections too, the range is not looked at. All new
// texts are checked against every chainage first, and a collision refuses the
// whole command, naming it.
#include "alterations/AlterRows.h"

namespace alter {

// The number of kilometre digits of the combo's text: its whole part, 2 when
// that is below 1 (the window then shows "2").
int reformatDigits(const QString& comboText, bool* comboReset = nullptr);

// A chainage text in the form with `digits` kilometre digits: kilometres
// zero-filled (more digits when they need them), "-", the metres with three
// integer digits and their decimals, the "X" marks kept. A text already in
// that form, whatever its kilometres, is returned as it is; so is an empty one.
// With 2 digits: "7-012.25X" gives "07-012.25X", "005-500" "05-500",
// "012-345" "12-345", "05-9.5" "05-009.5", "123-456" stays.
QString reformattedChainage(const QString& chn, int digits);

// "&Change". An empty project is refused ("There is no data..."); the message
// is "Completed".
Outcome reformatChainages(const std::vector<Section>& sections, int digits);

// "...": one leading line feed or carriage return goes from each text.
Outcome stripLeadingBreaks(const std::vector<Section>& sections);

} // namespace alter
