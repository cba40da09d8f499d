#pragma once
// The stored rows of the grade-line, vertical-curve and drain tables, as plain
// values named after their fields, and the level changes the tools attach to
// the sections. The windows fill them from the project's tables and write back
// what the computations return. The road details (Othr) are the store's
// records, store::OthrRow.
#include <QString>
#include <optional>
#include <vector>

namespace levels {

// A change point of the grade line (table FRL), in stored order.
struct FrlRow {
    QString chn;
    double sLp = 0;
    double FRL = 0;
    bool operator==(const FrlRow&) const = default;
};

// A point of the designed formation profile (table VCur).
struct VcurRow {
    long SNo = 0;
    QString chn;
    double Dist = 0, Xn = 0, FRL = 0, g1 = 0, g2 = 0, LVc = 0, Yn = 0, FFrl = 0;
    long CurN = 0;
    QString Remk;     // "S", "A", "E", "C", "G" or empty
    double Grl = 0;
    bool operator==(const VcurRow&) const = default;
};

// A change point of a drain invert line (tables LDrn and RDrn).
struct DrainRow {
    QString chn;
    double Dist = 0, g1 = 0, FRL = 0;
    bool operator==(const DrainRow&) const = default;
};

// A new formation level for a section: LSect.FRL and the FRL of its centre
// reading (chn, "C", 0) when it has one.
struct LevelChange {
    QString chn;
    double FRL = 0;
    bool operator==(const LevelChange&) const = default;
};

// A new drain invert level for a section (LSect.RNum1 or RNum2); no value
// empties the field.
struct InvertChange {
    QString chn;
    std::optional<double> level;
    bool operator==(const InvertChange&) const = default;
};

} // namespace levels
