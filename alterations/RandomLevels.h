#pragma once
// "Randomly Change value by": every reading of the unlocked sections of the
// range (from the centre reading on) gets its own random change
// d = Min + k × LC, k a whole number drawn so that Min <= d < Max. With "FRL"
// the formation levels change, and readings without a formation level (0 or
// empty) are passed over; with "GRL" the ground levels, an empty one staying
// empty. Section rows keep their centre levels.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"

#include <cstdint>
#include <random>

namespace alter {

// Uniform numbers in [0, 1), single precision.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// A Mersenne twister; the window seeds it from the clock on every click,
// tests with a fixed number.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed) : gen_(seed) {}
    static uint32_t clockSeed();   // the milliseconds since midnight
    float next() override;

private:
    std::mt19937 gen_;
};

struct RandomChoice {
    bool ground = false;                  // optGRL(0) "GRL", else "FRL"
    QString minText, maxText;             // txtMn, txtMx
    QString leastCountText = QStringLiteral("0.001");   // cboLC
};

// Refused unless Max > Min ("Please check min max change value (type -ve for
// min)"; the window then puts the focus on Min) and the least count is above
// 0. Message "Task Completed".
Outcome randomLevels(const std::vector<Section>& sections, const RangeChoice& range, const RandomChoice& choice,
                     RandomSource& random);

// The change for one draw u in [0, 1).
double randomChange(double min, double max, double leastCount, float u);

} // namespace alter
