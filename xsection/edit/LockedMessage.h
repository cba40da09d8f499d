#pragma once
// The one refusal of every command that would change a locked section: Edit,
// Check and Save from the middle button on Edit, the area correction and the
// preview's Save.
#include <QString>

namespace edit {

inline QString lockedMessage() { return QStringLiteral("This Chainage is Locked.. Please unloak to EDIT.."); }

} // namespace edit
