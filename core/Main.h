#pragma once
// Start-up of the program: Main fills the table of strata short names and shows
// the splash window. The windows live in the shell, above this library, so the
// shell registers how the splash window is shown before Main runs.
#include <QString>
#include <QStringList>
#include <functional>

// Short names of the strata, index 1 to 9 ("Slush", "Soil", "S.M.", "H.M.",
// "H.M.B.", "S.R.", "H.R. - I", "H.R. -II", "Other"); index 0 is the full
// section ("Filling"). Empty until Main has run.
extern QStringList StrNm;
// The short name of stratum i, "" outside 0..9.
QString strataShortName(int i);

namespace startup {
// How Main shows the splash window (set by the shell).
void setShowSplash(std::function<void()> show);
} // namespace startup

// Fills StrNm and shows the splash window (nothing is shown when the shell
// registered no splash window).
void Main();
