#pragma once
// The rows of the survey tables, as plain values, and the project's rows the
// survey writes (the store's records of LSect, CSect and Plan). Members are
// named after the stored fields, so the database side copies them field by
// field.
#include "core/Records.h"

#include <QString>
#include <optional>
#include <vector>

namespace survey {

// Orgn: one imported point with its 50-unit cell.
struct OrgnRow {
    double Srno = 0;
    double x = 0, y = 0, Z = 0;
    QString rm;
    int Xc = 0, Yc = 0;
};

// Cen: one centre-line point; dSt and ang describe the leg that ends here
// (0 for the first point).
struct CenRow {
    double Srno = 0;
    double x = 0, y = 0, Z = 0;
    QString sd;
    double dSt = 0;
    double ang = 0;
};

// Mid: one station (or one vertex of a picked centre line). dSt is the chainage
// for stations placed along a centre line, the distance from the previous
// vertex for a picked line.
struct MidRow {
    double x = 0, y = 0, Z = 0;
    double dSt = 0;
    QString chn;
    float ang = 0;
};

// Offset: one generated section point. chn is the station's distance along the
// centre line; sd is "C", "L" or "R"; dSt the offset (0 on the centre point).
struct OffsetRow {
    double x = 0, y = 0, Z = 0;
    double ang = 0;
    double chn = 0;
    QString sd;
    double dSt = 0;
};

// What replaces the project's sections and plan: every row of LSect, CSect and
// Plan is deleted and these are added, in one transaction. Keys are already
// unique (chn; chn, Side, oft; chn). The survey sets these members and no
// other: a section its chainage, ground and formation level; a reading its
// chainage, side, offset and ground level, and a formation level only on the
// centre reading; an apex its number, chainage and fore bearing.
struct ProjectRows {
    std::vector<store::LSectRow> LSect;
    std::vector<store::CSectRow> CSect;
    std::vector<store::PlanRow> Plan;
};

} // namespace survey
