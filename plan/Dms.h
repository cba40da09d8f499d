#pragma once
// Angles of the bearing statement: decimal degrees as degrees, minutes and
// seconds, and degrees to radians as the plan drawing takes them.
#include <QString>

namespace plan {

// The angle as "<d>%%d<m>'" followed, when the seconds are not 0, by the
// seconds with two digits and a double quotation mark ("%%d" is the drawing's
// code for the degree sign). The total seconds are rounded once (halves to
// even) and carried into minutes and degrees, so 30.2 is 30%%d12', never
// 30%%d11'60". A negative angle is written as a minus sign and the magnitude
// (-10.25 is -10%%d15'). A text that is not a number comes back unchanged.
QString DMS(const QString& angle);
QString DMS(double angle);

// Degrees × 3.14159265358979 / 180 in single precision.
float AtoR(float degrees);

} // namespace plan
