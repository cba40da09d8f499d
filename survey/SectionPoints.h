#pragma once
// The points of every cross section: each station's centre point and one point
// per offset-list entry, square to the station's own bearing; then the levels
// of the points that have none from the surveyed points.
#include "survey/OffsetList.h"
#include "survey/SurveyLevels.h"
#include "survey/SurveyRows.h"

#include <vector>

namespace survey {

// Station by station: the centre point (the station's position and level,
// offset 0), then a point per entry in list order. A left point lies at
// (X - d cos b, Y + d sin b), a right one at (X + d cos b, Y - d sin b), b the
// station's bearing; side points have no level yet (Z 0).
std::vector<OffsetRow> sectionPoints(const std::vector<MidRow>& mid, const std::vector<OffsetEntry>& offsets);

// Gives every point whose level is 0 the level of the surveyed ground there.
void levelSectionPoints(std::vector<OffsetRow>& points, const SurveyLevels& levels);

// True when some point still needs a level.
bool needsLevels(const std::vector<OffsetRow>& points);

} // namespace survey
