#pragma once
// The readings of a section made between two stored sections: each side's
// readings are paired with the other section's readings of that side by their
// order outward from the centre line, and every offset and level interpolated
// linearly by chainage.
#include <QString>
#include <optional>
#include <vector>

namespace edit {

struct SideReading {
    double oft = 0;   // offset from the centre line (positive)
    double grl = 0;   // ground level
};

struct SectionReadings {
    double centreGrl = 0;
    double frl = 0;                      // formation level of the section row
    std::vector<SideReading> side[2];    // 0 left, 1 right; each outward
};

// v at the fraction t of the way from a to b.
inline double interpolate(double a, double b, double t) { return a + (b - a) * t; }

// The interpolated section at fraction t between lower and upper; std::nullopt
// when a side has a different number of readings in the two (the readings
// cannot be paired); `side` then names it (0 left, 1 right).
std::optional<SectionReadings> interpolateSections(const SectionReadings& lower, const SectionReadings& upper,
                                                   double t, int* side = nullptr);

} // namespace edit
