/*
 * Fixed slot facts and area formulas; k must be 0 to kSlots − 1 because the table has exactly
 * sixteen entries.
 */
#include "layers/LayerRecord.h"

namespace layers {

const SlotInfo& slotInfo(int k) {
    static const SlotInfo table[kSlots] = {
        {"1", "B.T.", "0.020", false},  {"2", "B.B.M.", "0.075", false}, {"3", "WBM.1", "0.075", false},
        {"4", "WBM.2", "0.150", false}, {"5", "WBM.3", "0.300", false},  {"6", "", "0.300", false},
        {"7", "", "0.300", false},      {"8", "", "0.300", false},       {"9", "", "0.020", true},
        {"10", "", "0.020", true},      {"1", "", "0.020", false},       {"2", "", "0.020", false},
        {"3", "", "0.020", false},      {"4", "", "0.300", false},       {"5", "", "0.300", false},
        {"6", "", "0.020", true},
    };
    return table[k];
}

float widthArea(double wl, double wr, double h) {
    return float((wl + wr) * h);
}

// Example: h 0.02, LRW 4, RRW 4 give 0.02 × (8 − 0.04) = 0.1592.
double fullLengthArea9(double h, double LRW, double RRW) { return h * ((LRW + RRW) - 2 * h); }

// Example: h 0.02, LRW 4, LExCrW 3.5 give 0.02 × 0.49 = 0.0098.
double fullLengthArea15(double h, double LRW, double LExCrW) { return h * ((LRW - LExCrW) - 0.01); }

} // namespace layers
