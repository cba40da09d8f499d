#pragma once
// The horizontal curve drawn from its setting-out grids: the two tangents from
// the first tangent point (the origin) to the apex and on to the second, both
// transitions, the circular arc with a point at each set-out point, and a
// nine-row data table, all on a new layer made current after every other layer
// but "0" is switched off. A curve that turns clockwise is drawn as the mirror
// image of one that turns anticlockwise: the transitions and the arc always
// bend towards the inside of the turn.
#include "platform/cad/Document.h"
#include "platform/ui/GridModel.h"

#include <QString>

namespace plan {

struct CurveDrawingInputs {
    QString layer;          // txtLyr
    QString textSize;       // txtSiz; 0.5 when not positive
    QString lblBB, lblFB;   // back bearing of the previous line, fore bearing of the next
    QString lblTs;
    // The data table's values.
    QString txtApexChn, lblAngle, lblRadius, lblLs, lblLc, lblS, lblEs;
};

struct CurveDrawOutcome {
    bool drawn = false;
    QString layer;      // the layer drawn on, written back into txtLyr
    QString message;    // the failure that stopped the drawing
};

// The "Apex Chn." value: kilometres "#00", "/", metres "000", the chainage
// rounded to whole metres before it is split (1999.7 m is 02/000).
QString apexChainageLabel(const QString& apexChn);

CurveDrawOutcome drawCurve(cad::Document& doc, const CurveDrawingInputs& in, const ui::GridModel& transition,
                           const ui::GridModel& circular);

} // namespace plan
