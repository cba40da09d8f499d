#include "statements/RateAbstract.h"

#include "core/clsOrvaneG2.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "statements/StatementGrid.h"

namespace stmt {

bool fillQuantities(RateAbstract& a, const EarthworkStatement& s, bool chkCutArea) {
    if (!s.valid()) return false;
    const QString gutter = s.total(sc::GutQty);
    const QString filling = s.total(sc::FlQty);
    const double cutting = chkCutArea ? vb::Val(s.total(sc::CtQty)) : vb::Val(s.total(sc::CtQty)) - vb::Val(gutter);
    a.quantity(1) = gutter;
    a.quantity(0) = vb::CStr(cutting);
    a.quantity(2) = filling;
    const double fromCut = vb::Val(a.quantity(0)) + vb::Val(a.quantity(1));
    if (fromCut < vb::Val(a.quantity(2))) {
        a.quantity(2) = vb::CStr(fromCut);
        a.quantity(3) = vb::CStr(vb::Val(filling) - fromCut);
    } else {
        a.quantity(3).clear();
    }
    recomputeAmounts(a);
    return true;
}

void recomputeAmounts(RateAbstract& a) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        a.amount(i) = vb::CStr(vb::Val(a.quantity(i)) * vb::Val(a.rate(i)));
        sum += vb::Val(a.amount(i));
    }
    a.total() = G2().dGt(sum);
}

void readRates(RateAbstract& a, const QString& projectFolder) {
    const QString path = files::join(projectFolder, kRatesFile);
    if (!files::exists(path)) return;
    const QStringList lines = files::readLines(path);
    for (int i = 0; i < 4 && i < lines.size(); ++i) a.rate(i) = lines[i];
}

void writeRates(const RateAbstract& a, const QString& projectFolder) {
    QStringList lines;
    for (int i = 4; i < 8; ++i) lines << a.txtQRA[size_t(i)];
    files::writeLines(files::join(projectFolder, kRatesFile), lines);
}

} // namespace stmt
