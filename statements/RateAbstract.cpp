/*
 * Fills the abstract's quantity boxes from the statement's Total row, prices each quantity by its
 * rate box, and moves the rates to and from the project's rates file. fillQuantities ends by
 * calling recomputeAmounts, so quantities and amounts agree when it returns. readRates and
 * writeRates touch only the rate boxes 4..7 and do not recompute the amounts themselves.
 */
#include "statements/RateAbstract.h"

#include "core/MdlRoad.h"
#include "core/ValueRange.h"
#include "core/clsOrvaneG2.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "statements/StatementGrid.h"

namespace stmt {

bool fillQuantities(RateAbstract& a, const EarthworkStatement& s, bool chkCutArea) {
    if (!s.valid()) return false;
    const QString gutter = s.total(sc::GutQty);
    const QString filling = s.total(sc::FlQty);
    // With chkCutArea off, the gutter is taken out of the cutting: a cut of 1200 and a gutter of
    // 200 give 1000.
    const double cutting = chkCutArea ? vb::Val(s.total(sc::CtQty)) : vb::Val(s.total(sc::CtQty)) - vb::Val(gutter);
    a.quantity(1) = gutter;
    a.quantity(0) = vb::CStr(cutting);
    a.quantity(2) = filling;
    // Filling from cut material is capped at cutting plus gutter, and the rest becomes filling
    // from extra material. For example, cut 1000, gutter 200 and fill 1500 give quantity 2 as 1200
    // and quantity 3 as 300; without a shortfall quantity 3 is emptied.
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

namespace {

// A rate is read by its leading number ("450/-" is 450); a text without one
// ("--", empty) is a rate of 0, kept as typed. A decimal comma and a rate out
// of range are refused.
core::CheckedNumber checkedRate(const QString& text, const QString& where) {
    return core::checkLeadingNumber(text, core::kRate, where, core::NoNumber::ReadsZero);
}

// The rate of a box: none when the rule refuses it.
std::optional<double> rateOf(const QString& text) { return checkedRate(text, {}).value; }

} // namespace

void recomputeAmounts(RateAbstract& a) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        // A refused rate empties its amount and stays out of the sum. Each amount is summed by
        // re-reading its own text, so the sum follows the text as it was written.
        const std::optional<double> rate = rateOf(a.rate(i));
        if (!rate) {
            a.amount(i).clear();
            continue;
        }
        a.amount(i) = vb::CStr(vb::Val(a.quantity(i)) * *rate);
        sum += vb::Val(a.amount(i));
    }
    a.total() = G2().dGt(sum);
}

QString rateBoxName(int item) {
    static const char* const kItems[4] = {"Cutting", "Gutter", "Fill of Cut Matrl", "Fill of ext. Matrl"};
    return QStringLiteral("Rate of ") + QString::fromLatin1(kItems[item]);
}

QString rateRefusal(const RateAbstract& a) {
    QStringList lines;
    for (int i = 0; i < 4; ++i) {
        // rate() has only a non-const accessor; the text is only read here.
        const QString& t = const_cast<RateAbstract&>(a).rate(i);
        // Blank boxes are passed over, so they never add a message line.
        if (t.trimmed().isEmpty()) continue;
        const core::CheckedNumber n = checkedRate(t, QStringLiteral("\"%1\"").arg(rateBoxName(i)));
        if (!n) lines << n.message;
    }
    return lines.join(u'\n');
}

QString readRates(RateAbstract& a, const QString& projectFolder) {
    const QString path = files::join(projectFolder, kRatesFile);
    QStringList lines;
    MdlRoad::ReadInFolder(
        [&] {
            // Asked before whether the file is there: a folder at the path
            // now may be another project's, or none.
            files::guardRead(path);
            if (files::exists(path)) lines = files::readLines(path);
        },
        QStringLiteral("the rates ('%1') were not read from there").arg(kRatesFile),
        QStringLiteral("press F7 again to show the rates"));
    QStringList bad;
    // Reads at most four lines, and no more than the file holds. A blank line is copied with its
    // whitespace, while an accepted rate is stored trimmed.
    for (int i = 0; i < 4 && i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) {
            a.rate(i) = lines[i];
            continue;
        }
        const core::CheckedNumber n = checkedRate(lines[i], QStringLiteral("line %1 of %2").arg(i + 1).arg(kRatesFile));
        if (n) a.rate(i) = lines[i].trimmed();
        else bad << n.message;
    }
    if (bad.isEmpty()) return {};
    return bad.join(u'\n') + QStringLiteral("\nThose rates are left as they were.");
}

void writeRates(const RateAbstract& a, const QString& projectFolder) {
    QStringList lines;
    // The rate boxes are txtQRA 4..7, written one per line in item order.
    for (int i = 4; i < 8; ++i) lines << a.txtQRA[size_t(i)];
    MdlRoad::WriteInFolder([&] { files::writeLinesExact(files::join(projectFolder, kRatesFile), lines); },
                           QStringLiteral("the rates ('%1') were not written there").arg(kRatesFile),
                           QStringLiteral("enter the rates again"));
}

} // namespace stmt
