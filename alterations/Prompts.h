#pragma once
// The questions the alteration windows ask before a command runs, with their
// titles. The commands themselves return their messages (alter::Outcome).
#include "alterations/RangeWalk.h"

#include <QString>

namespace alter::prompt {

struct Input {
    const char* prompt;
    const char* title;
    const char* defaultText;
};

// "Record Alternations"
inline constexpr Input kShiftChainages{"Enter +/- Value in Meters to change then chainages...", "Be Sure!!!", ""};
inline constexpr Input kShiftFormation{"Enter +/- Value in Meters to change the FRL's...", "Be Sure!!!", ""};
inline constexpr Input kShiftGround{"Enter +/- Value in Meters to change All GRL's...", "Be Sure!!!", ""};
inline constexpr Input kFormationFromGround{"Enter value to add in GRL and take as FRL (?)", "Add in GRL", "0"};
inline constexpr Input kTotalFormationWidth{"Enter Total Formation Width: ", "Total Formation Width", ""};
inline constexpr Input kTotalCarriageWidth{"Enter Total New CarriageWay Width: ", "Total CarriageWay Width", ""};
// Yes, No and Cancel; only Yes goes on.
inline constexpr const char* kGroundFromFormation =
    "Are you Sure to Convert FRL to GRL, because once tranfer then its Final";

// "Change/Add Records": Yes, No and Cancel; only Yes goes on.
inline constexpr const char* kDeleteOffsets =
    "Once you Delete will naver be UNDO, so 1st take backup, if backup taken press 'Yes' else 'No'";
inline constexpr const char* kDeleteOffsetsTitle = "Confirm it (Not UNDO)";

// "Clear FRL" asks too, for each of its two forms.
inline QString clearFormationLevels(const RangeChoice& r, bool computedOnly) {
    const QString where = r.takeAll ? QStringLiteral("all chainages")
                                    : QStringLiteral("chainages %1 to %2").arg(r.from, r.to);
    return computedOnly
               ? QStringLiteral("The computed (inserted) readings of %1 will be deleted. Continue?").arg(where)
               : QStringLiteral("The Formation Levels of every reading of %1 will be set to 0. Continue?").arg(where);
}

} // namespace alter::prompt
