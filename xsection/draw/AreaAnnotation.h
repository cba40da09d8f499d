#pragma once
// The cut and fill annotation of a section, shared by the section drawing and
// the preview sheet: the strip-by-strip trapezoid terms ("Area Calculation
// Details"), the list of strip areas ("Area Details"), or the totals alone
// ("Total Area"), with the nil texts of sides and totals without area.
//
// The readings run from the left edge over the centre reading to the right
// edge. A reading's strip area is the strip between it and its neighbour
// towards the centre line (the centre reading has none).
#include "xsection/design/AreaLabels.h"

#include <QString>
#include <functional>
#include <vector>

namespace draw {

enum AreaMode { AreaCalculationDetails = 0, AreaDetails = 1, TotalArea = 2, NoAreaDisplay = 3 };

struct AreaRow {
    bool left = true;     // left of the centre line or the centre reading itself
    double dist = 0;      // distance from the centre line, metres
    double fill = 0;      // filling height ("Filing")
    double cut = 0;       // cutting depth ("Cuting")
    double area = 0;      // strip area ("Area")
};

// Left, right and total areas as the area labels read (a nil label reads 0).
struct AreaValues {
    double FL = 0, FR = 0, FT = 0;
    double CL = 0, CR = 0, CT = 0;
};

// The areas the labels show; a nil label ("--") reads 0.
AreaValues areaValues(const design::AreaLabels& labels);

// The six texts; empty when the mode does not write them.
struct AreaTexts {
    QString FL, FR, FT;
    QString CL, CR, CT;
};

// The number pattern of the strip values for a count of decimals: "#0",
// "#0.0", "#0.0#", "#0.0##"; a larger count gives "#0." and that many zeros.
QString areaPattern(int digits);

// `strip` writes the heights, distances and strip areas of the terms,
// `value` the side and total values after " = ". `word` is the word for
// filling ("Filling").
AreaTexts buildAreaTexts(const std::vector<AreaRow>& rows, int mode, const QString& word, const AreaValues& values,
                         const std::function<QString(double)>& strip, const std::function<QString(double)>& value);

} // namespace draw
