#pragma once
// The profile (camber) correction of the existing carriageway: the net area
// between the existing surface (G.R.L.) and the new formation (F.R.L.) over
// the existing carriageway's width on both sides, by the trapezoid rule from
// the centre outwards.
#include <QString>

namespace ui {
class GridModel;
}

namespace draw {

// The readings of the grid in grid order (centre row 1, then each side from the
// centre outwards). A strip counts when the reading that ends it lies within
// the side's width (equal included); each side starts at the centre.
double profileCorrectionArea(const ui::GridModel& grid, double leftWidth, double rightWidth);

// "Profile Correction Area = " with the area in "#0.000" when the area digits
// read 3, else "#0.00", and " Sqm.".
QString profileCorrectionText(double area, const QString& cboDigit);

} // namespace draw
