#pragma once
// A curve of the register (HCur) as the horizontal-curve window shows it: the
// texts of its boxes and result labels from the stored record, and the record
// a Save stores from those texts. The window only moves the texts between
// these and its controls.
#include "core/ProjectFields.h"
#include "core/Records.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>

namespace plan {

// The boxes and labels that show a curve, named as the window's controls.
struct CurveBoxes {
    QString txtCNo, txtRadius, txtApexChn, txtFB1, txtFB2, txtV;
    QString lblSC, lblEC, lblNC;   // start, apex and end chainage
    QString lblAngle, lblLs, lblS, lblTs, lblEs, lblThita, lblDc, lblLc, lblK;

    bool operator==(const CurveBoxes&) const = default;
};

// The texts of a stored curve: numbers as plain texts without trailing zeros,
// an empty number (or one the file lacks) "0", an empty apex chainage "".
CurveBoxes curveFromRecord(const store::HCurRow& c);

// The curve the texts describe: every number read as Val reads it (the curve
// number rounded to a whole one as the field takes it; 3421 when it cannot),
// an empty apex chainage stored as "0".
store::HCurRow curveToRecord(const CurveBoxes& b);

// A curve number as the field takes it: rounded to a whole number, halves to
// even; 3421 beyond the range of one.
int curveNumberOf(double value);

// Save: the curve the texts describe, stored in one transaction as a new
// row of the register (`asNew`, or a register without rows) or over its
// current row; the recordset stays on the row stored. On a failure the
// recordset's pending row is left for the caller to drop.
void saveCurve(db::Database& db, db::Recordset& rs, const CurveBoxes& b, bool asNew);

// The fields a Save writes, in the order the boxes are stored: every one but
// the deviation angle Delt, which the register takes from the apex table.
inline const store::Fields curveSavedFields = {
    fld::HCur::CNo, fld::HCur::Rads, fld::HCur::Apex, fld::HCur::Chn1, fld::HCur::Chn2, fld::HCur::Chn3,
    fld::HCur::FB,  fld::HCur::bB,   fld::HCur::Sped, fld::HCur::Ls,   fld::HCur::s,    fld::HCur::tS,
    fld::HCur::Es,  fld::HCur::Aof,  fld::HCur::Dc,   fld::HCur::Lc,   fld::HCur::k,
};

} // namespace plan
