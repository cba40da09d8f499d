/*
 * Converts between a stored HCur curve record and the window's box texts, and saves one record.
 * curveFromRecord and curveToRecord handle the two directions. saveCurve stores the result of
 * curveToRecord through a recordset, writing only the fields listed in curveSavedFields.
 */
#include "plan/CurveRecord.h"

#include "platform/db/FieldValue.h"
#include "platform/vb/Vb.h"

namespace plan {

namespace {

// A missing value shows as "0".
QString numberText(const std::optional<double>& v) { return vb::CStr(v.value_or(0)); }

} // namespace

int curveNumberOf(double value) {
    namespace hc = fld::HCur;
    db::FieldDef number;
    number.name = hc::CNo.text();
    number.type = hc::CNo.shape.type;
    // The value is coerced as the CNo field's type would store it, then read back as an int.
    return db::coerce(value, number).toInt();
}

CurveBoxes curveFromRecord(const store::HCurRow& c) {
    CurveBoxes b;
    b.txtCNo = vb::CStr(double(c.CNo.value_or(0)));
    b.txtRadius = numberText(c.Rads);
    b.txtApexChn = c.Apex;
    b.lblSC = numberText(c.Chn1);
    b.lblEC = numberText(c.Chn2);
    b.lblNC = numberText(c.Chn3);
    b.txtFB1 = numberText(c.FB);
    b.txtFB2 = numberText(c.bB);
    b.txtV = numberText(c.Sped);
    b.lblAngle = numberText(c.Delt);
    b.lblLs = numberText(c.Ls);
    b.lblS = numberText(c.s);
    b.lblTs = numberText(c.tS);
    b.lblEs = numberText(c.Es);
    b.lblThita = numberText(c.Aof);
    b.lblDc = numberText(c.Dc);
    b.lblLc = numberText(c.Lc);
    b.lblK = numberText(c.k);
    return b;
}

store::HCurRow curveToRecord(const CurveBoxes& b) {
    store::HCurRow c;
    c.CNo = curveNumberOf(vb::Val(b.txtCNo));
    c.Rads = vb::Val(b.txtRadius);
    c.Apex = b.txtApexChn.isEmpty() ? QStringLiteral("0") : b.txtApexChn;
    c.Chn1 = vb::Val(b.lblSC);
    c.Chn2 = vb::Val(b.lblEC);
    c.Chn3 = vb::Val(b.lblNC);
    c.FB = vb::Val(b.txtFB1);
    c.bB = vb::Val(b.txtFB2);
    c.Sped = vb::Val(b.txtV);
    // Delt is filled here, but curveSavedFields leaves it out, so saveCurve does not write it.
    c.Delt = vb::Val(b.lblAngle);
    c.Ls = vb::Val(b.lblLs);
    c.s = vb::Val(b.lblS);
    c.tS = vb::Val(b.lblTs);
    c.Es = vb::Val(b.lblEs);
    c.Aof = vb::Val(b.lblThita);
    c.Dc = vb::Val(b.lblDc);
    c.Lc = vb::Val(b.lblLc);
    c.k = vb::Val(b.lblK);
    return c;
}

void saveCurve(db::Database& db, db::Recordset& rs, const CurveBoxes& b, bool asNew) {
    db::Transaction tx(db);
    // A register with no rows has no current row to edit, so a new row is added instead.
    if (rs.RecordCount() == 0 || asNew) rs.AddNew();
    else rs.Edit();
    store::setPending(rs, curveToRecord(b), curveSavedFields);
    rs.Update();
    // Commit comes after Update, so nothing is committed unless Update returns.
    tx.Commit();
}

} // namespace plan
