#pragma once
// The quantity and rate abstract of the earthwork statement: the statement's
// totals split into cutting, gutter, filling from cut material and filling
// from extra material, each times its rate, and the sum of the amounts. The
// rates are kept in Rate.qz1 of the project folder.
#include "statements/EarthworkStatement.h"

#include <QString>
#include <array>

namespace stmt {

inline const QString kRatesFile = QStringLiteral("Rate.qz1");

// The boxes of the abstract, as txtQRA(0) to txtQRA(20) of the frame:
// quantities 0..3, rates 4..7, amounts 8..11, total 20.
struct RateAbstract {
    std::array<QString, 21> txtQRA;
    QString& quantity(int item) { return txtQRA[size_t(item)]; }
    QString& rate(int item) { return txtQRA[size_t(4 + item)]; }
    QString& amount(int item) { return txtQRA[size_t(8 + item)]; }
    QString& total() { return txtQRA[20]; }
};

// QRA: the four quantities from the Total row, then the amounts. False (and
// nothing changed) when no complete statement stands in the grid.
// `chkCutArea`: the statement's cutting leaves the gutter out.
bool fillQuantities(RateAbstract& a, const EarthworkStatement& s, bool chkCutArea);
// Each amount is its quantity times its rate (plain number texts); the total
// is their sum with two decimals and Indian digit grouping. A rate is read by
// its leading number ("450/-" is 450); a rate without one (empty, "--")
// counts 0; a rate with a decimal comma or beyond the rate range leaves its
// amount empty and out of the total (OK names it).
void recomputeAmounts(RateAbstract& a);

// The caption of a rate box: "Rate of Cutting" ...
QString rateBoxName(int item);
// The rates the rule refuses, one message line each ("" when no rate holds a
// decimal comma or a number beyond 0 to 99,999,999.99).
QString rateRefusal(const RateAbstract& a);

// F7: the rates of Rate.qz1 into the rate boxes, line by line (a short file
// fills the boxes it has lines for; lines after the fourth are not read); no
// file leaves them as they are. A line that is not a rate keeps its box as it
// was; the returned message names each such line and the file ("" none). A
// file that cannot be read raises, the boxes left as they are; once the
// project's folder left its place it is refused, naming the folder
// (MdlRoad::ReadInFolder), whatever is at the path now.
QString readRates(RateAbstract& a, const QString& projectFolder);
// OK: the four rate texts into Rate.qz1, replacing it; the file keeps every
// character typed (see files::writeLinesExact). Refused, naming the folder,
// once the project's folder left its place (MdlRoad::WriteInFolder).
void writeRates(const RateAbstract& a, const QString& projectFolder);

} // namespace stmt
