/*
 * Holds shared message texts as C++17 inline constants, so every file that includes the header
 * uses the same single object for each text.
 */
#pragma once
// Texts several windows show alike, defined once so they stay the same
// everywhere they appear.
#include <QString>

namespace ui::text {

// Each text is kept exactly as it is shown, spelling and punctuation included, because a change
// here changes it in every window at once.
inline const QString kNoDataEntry = QStringLiteral("There is no Data Entry...");
inline const QString kNoData = QStringLiteral("There is no data...");
inline const QString kSaveSectionFirst = QStringLiteral("Current C/S is not saved, 1st save it");
inline const QString kNotInEditMode = QStringLiteral("This is not in edit mode, Do you want to edit this???");
inline const QString kProcessCancelled = QStringLiteral("You Cancel the process...");
inline const QString kEnterStartChainage = QStringLiteral("Enter Starting Chainage(Format = 00-000)...");
inline const QString kNoNameOfWork = QStringLiteral("This project have no Name you want to give Name of Work");
inline const QString kSelectReadingFirst = QStringLiteral("Select Reading from list 1st...");
inline const QString kEnterOffsetFirst = QStringLiteral("Enter Offset Distance 1st...");

} // namespace ui::text
