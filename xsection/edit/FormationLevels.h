#pragma once
// Formation levels of the whole project from the vertical curves less the
// pavement crust: the centre formation level of every chainage within the
// curves interpolated between the curve points' final levels, then lowered by
// the thickness of its crust case, adjusted by the subgrade height above the
// ground.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace edit {

struct CurvePoint {
    double chn = 0;   // metres
    double level = 0; // final formation level
};

// The level of the curves at a chainage, interpolated between the two points
// around it; std::nullopt outside the curves (before the first point or after
// the last). Points are in ascending chainage; a point of zero-length segment
// gives its own level.
std::optional<double> curveLevel(const std::vector<CurvePoint>& points, double chn);

// The crust thickness in millimetres for a case thickness (m) and the height
// h (m) of the subgrade top above the ground; `warn` is set for the 0.15 case
// when h exceeds its range.
int crustThickness(double caseThickness, float h, bool* warn = nullptr);

// What setting the formation levels of the whole project did.
struct FormationOutcome {
    enum class Result {
        Done,
        NoSections,   // LSect is empty: nothing done
        NoCurves,     // VCur is empty: nothing done
        Failed,       // nothing changed; `failure` is the database's description
    } result = Result::Failed;
    bool noCrustCases = false;   // the curve levels were set, no crust case was there to subtract
    QStringList caseBWarnings;   // chainages whose height is beyond the 0.15 case's range
    QStringList locked;          // chainages within the curves left unchanged
    QString failure;
};

// The two passes over every section in one transaction: within the curves the
// section row's and the centre reading's formation level take the curves'
// level; then each of those chainages is lowered by the crust of the case that
// applies to it (Othr rows of type 1 in chainage order), its crust thickness
// stored in lyr and its formation widths set to 3.75 m plus twice the crust.
// Locked sections are left as they are.
FormationOutcome formationLevels(db::Database& db);

} // namespace edit
