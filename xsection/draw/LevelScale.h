#pragma once
// The level scale and the area texts of the section drawing, as numbers and
// texts (the drawing run writes them).
#include "xsection/design/AreaLabels.h"
#include "xsection/draw/AreaAnnotation.h"
#include "xsection/draw/DrawTable.h"

#include <vector>

namespace draw {

// A datum far below the section would write a level for every metre between:
// the scale stops after this many texts.
constexpr int MaxLevelTexts = 100;

// How many levels the scale writes: up to the first level above the highest
// whole level of the section, one per drawing unit of height.
int levelScaleCount(long maxRL, double datum, double scale);
// The level of the i-th text (i from 1), in its shortest form.
QString levelScaleText(double datum, double scale, int i);

// The area texts of the drawing: strip values in the pattern of the area
// digits, side and total values rounded to `areaDgt` decimals.
AreaTexts drawingAreaTexts(const std::vector<DrawRow>& rows, double centreX, double scale, int optArea,
                           const QString& cboDigit, int areaDgt, const QString& word,
                           const design::AreaLabels& labels);

} // namespace draw
