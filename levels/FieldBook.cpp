/*
 * Builds a levelling field book for the level list: checkFieldBook validates the typed inputs,
 * planFieldBook runs Generator over the list to produce the row sequence, and writeFieldBook lays
 * that sequence out in a worksheet. Generator keeps the instrument height and inserts change
 * points wherever a reading would fall off the staff, the horizontal distance grows too long, or
 * the book must close. The rows carry only readings and list indices; writeFieldBook recomputes
 * every height and level itself and writes formulas that reproduce them. Randomness comes only
 * from RandomSource, so one seed always gives one book.
 */
#include "levels/FieldBook.h"

#include "core/FileNames.h"
#include "core/clsOrvaneG2.h"
#include "levels/LevelList.h"
#include "platform/sheet/Workbook.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <optional>

namespace levels {
namespace {

// Row 1 holds the name of work and row 2 the headings; the book starts below them.
constexpr int kFirstBookRow = 4;
constexpr int kMostClosingCps = 100;
// The blue byte sits highest, the byte order the sheet colour uses.
constexpr uint32_t kBlue = 0xFA0000u;   // RGB(0, 0, 250)

// Unlike vb::Val, text with trailing junk, a comma decimal, infinity or NaN is rejected rather
// than read as a partial number.
std::optional<double> numberIn(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Three decimals as the sheet's ROUND gives them (a half away from zero).
double round3(double x) { return std::round(x * 1000) / 1000; }

// A multiple of 0.01 as the level step rounding gives it, as an exact
// two-decimal double.
double toHundredths(double x) { return vb::Val(vb::CStr(G2().Rond(float(x), 0.01f))); }

class Generator {
public:
    Generator(const ui::GridModel& list, const FieldBookInputs& in, RandomSource& random)
        : list_(list), random_(random), formation_(in.formation) {
        H_ = vb::Val(in.staff);
        T_ = vb::Val(in.tbm);
        maxDist_ = vb::Val(in.maxDist);
        // checkFieldBook has already required a whole number, so floor changes nothing for checked
        // input.
        closing_ = int(std::floor(vb::Val(in.closingCps)));
        const double typed = vb::Val(in.firstBs);
        // A blank or non-numeric first back sight reads as 0 and is drawn at random, from 0 to
        // 2.99 in steps of 0.01.
        if (typed > 0) {
            firstBs_ = typed;   // checked against the staff beforehand
        } else {
            // Drawn at random, and again while it lies above the staff.
            do firstBs_ = std::floor(random_.next() * 300) / 100;
            while (firstBs_ > H_);
        }
    }

    std::vector<BookRow> run() {
        HI_ = T_ + firstBs_;
        rows_.push_back({BookRow::Kind::Tbm, 0, firstBs_, 0});
        // The chainage of the last change point; distances since it are measured from here.
        double ref = G2().StoF(G2().RemvX(list_.text(1, listcol::Chn)));
        double d = 0;
        const int levelCol = formation_ ? listcol::Frl : listcol::Grl;
        for (int i = 1; i < list_.rows(); ++i) {
            const QString levelText = list_.text(i, levelCol);
            const bool hasLevel = !levelText.isEmpty();
            const double level = vb::Val(levelText);
            const double at = G2().StoF(G2().RemvX(list_.text(i, listcol::Chn)));
            // A row without a level still gets a reading row but never forces a change point for
            // staff reach.
            if (hasLevel) {
                d = HI_ - level;
                // The staff must reach the point: a change point moves the
                // instrument up or down until the reading lies on the staff.
                while (d < 0.005 || d > H_) {
                    const bool raise = d < 0.005;
                    double b = 0, f = 0;
                    do {
                        if (raise) {
                            f = shortReading();
                            b = longReading();
                        } else {
                            b = shortReading();
                            f = longReading();
                        }
                    } while ((raise ? b : f) < 0.83 * H_);
                    changePoint(b, f);
                    ref = at;
                    d = HI_ - level;
                }
            }
            // Too far from the last change point: a change point on this very point restarts the
            // distance.
            if (at - ref > maxDist_) {
                ref = at;
                d = changePointOn(d);
            }
            rows_.push_back({BookRow::Kind::Reading, i, 0, 0});
        }
        // The requested closing change points are taken on the last point, one after another,
        // before closing on the TBM.
        for (int k = 1; k <= closing_; ++k) d = changePointOn(d);
        rows_.push_back({BookRow::Kind::Closing, 0, 0, 0});
        return std::move(rows_);
    }

private:
    // A short reading is below 0.7 m, a long one below the staff height, both in hundredths.
    double shortReading() { return toHundredths(std::floor(random_.next() * 700) / 1000); }
    double longReading() { return toHundredths(std::floor(random_.next() * H_ * 1000) / 1000); }

    void changePoint(double b, double f) {
        // The change point's level is the height less the fore sight; the new height is that level
        // plus the back sight.
        const double L = HI_ - f;
        HI_ = L + b;
        rows_.push_back({BookRow::Kind::ChangePoint, 0, b, f});
    }

    // A change point on the point being read (reading d): its fore sight is
    // that reading, its back sight a short reading more, drawn again while it
    // would lie above the staff. Returns the reading on the point afterwards.
    double changePointOn(double d) {
        double b = round3(shortReading() + d);
        for (int tries = 0; b > H_ && tries < 1000; ++tries) b = round3(shortReading() + d);
        if (b > H_) b = round3(std::min(d, H_));   // no short reading at all
        double f = round3(d);
        if (f > H_) f = round3(f - 0.15);
        const double before = HI_;
        changePoint(b, f);
        // before − d is the level of the point read. With a height of 105 and d 1.2 it is 103.8; a
        // back sight of 1.55 makes the height 105.35 and the new reading 1.55.
        return HI_ - (before - d);
    }

    const ui::GridModel& list_;
    RandomSource& random_;
    bool formation_;
    double H_ = 0, T_ = 0, maxDist_ = 0, firstBs_ = 0, HI_ = 0;
    int closing_ = 0;
    std::vector<BookRow> rows_;
};

} // namespace

RandomSource::RandomSource(uint64_t seed) : state_(seed) {}

RandomSource RandomSource::fromClock() {
    // The clock value is spread by the splitmix64 increment so near seeds start far apart.
    return RandomSource(uint64_t(QDateTime::currentMSecsSinceEpoch()) * 0x9E3779B97F4A7C15ull);
}

double RandomSource::next() {
    // splitmix64, the top 53 bits as the fraction.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // 53 bits times 2^-53 always gives a value from 0 up to, but not including, 1.
    return double(z >> 11) * 0x1.0p-53;
}

QString tbmNear(const QString& firstLevel) {
    // The first level to the nearest hundred: "247.3" gives "200".
    return vb::CStr(vb::Round(vb::Val(firstLevel) / 100) * 100);
}

QString checkFieldBook(const ui::GridModel& list, const FieldBookInputs& in) {
    // The heading and at most one data row mean the list was not shown yet.
    if (list.rows() <= 2) return QStringLiteral("1st press show button...");
    const auto staff = numberIn(in.staff);
    if (!staff || *staff < 1) return QStringLiteral("Height of Staff must be a number of at least 1 m.");
    if (!numberIn(in.tbm)) return QStringLiteral("T.B.M. R.L. must be a number.");
    const auto dist = numberIn(in.maxDist);
    if (!dist || *dist <= 0) return QStringLiteral("Max. Hor. Dist. must be a number greater than 0.");
    const auto cps = numberIn(in.closingCps);
    if (!cps || *cps < 0 || *cps > kMostClosingCps || *cps != std::floor(*cps))
        return QStringLiteral("Number of CP's must be a whole number from 0 to %1.").arg(kMostClosingCps);
    // The first back sight is read with vb::Val, so text that is no number passes here and is
    // later drawn at random.
    if (vb::Val(in.firstBs) > *staff)
        return QStringLiteral("1st B.S. Reading must not be more than the Height of Staff.");
    return {};
}

std::vector<BookRow> planFieldBook(const ui::GridModel& list, const FieldBookInputs& in, RandomSource& random) {
    return Generator(list, in, random).run();
}

QString writeFieldBook(const ui::GridModel& list, const FieldBookInputs& in, const std::vector<BookRow>& rows,
                       const QString& nameOfWork, const QString& projectFolder, const QString& from,
                       const QString& to) {
    // Each book row takes one sheet row from row 4 on.
    const int lastRow = kFirstBookRow + int(rows.size()) - 1;
    if (lastRow > kSheetRows)
        throw vb::Error(1004, QStringLiteral("The field book needs %1 rows, more than a worksheet holds (%2).")
                                  .arg(lastRow)
                                  .arg(kSheetRows));
    sheet::Workbook book;
    sheet::Worksheet& ws = book.addWorksheet(QStringLiteral("Sheet1"));
    sheet::CellFormat bold;
    bold.bold = true;
    // at("D", 5) gives "D5".
    const auto at = [](const char* col, int row) { return QString::fromLatin1(col) + QString::number(row); };

    ws.writeValue(QStringLiteral("E2"), in.formation ? QStringLiteral("FRL") : QStringLiteral("GRL"), bold);
    const QString headings[] = {list.text(0, listcol::Left), list.text(0, listcol::Cen), list.text(0, listcol::Right),
                                QStringLiteral("B.S."), QStringLiteral("I.S."), QStringLiteral("F.S."),
                                QStringLiteral("H.I."), QStringLiteral("R.L."), QStringLiteral("Rem.")};
    for (int c = 0; c < 9; ++c) ws.writeValue(2, c, headings[c], bold);

    const int levelCol = in.formation ? listcol::Frl : listcol::Grl;
    // The row of the current instrument setup; later formulas reference its G cell with a fixed
    // row.
    int setup = kFirstBookRow;
    double hi = 0;
    int n = kFirstBookRow;
    for (const BookRow& row : rows) {
        switch (row.kind) {
        case BookRow::Kind::Tbm: {
            const double T = vb::Val(in.tbm);
            ws.writeValue(at("D", n), vb::Str(row.bs), bold);
            ws.writeValue(at("H", n), vb::Str(T), bold);
            hi = T + row.bs;
            // Each formula is written with the value computed here, so the sheet shows results
            // before it recalculates.
            ws.writeFormula(at("G", n), QStringLiteral("=H%1+D%1").arg(n), hi, bold);
            ws.writeValue(at("I", n), QStringLiteral("T.B.M."), bold);
            setup = n;
            break;
        }
        case BookRow::Kind::ChangePoint: {
            const double rl = hi - row.fs;
            ws.writeFormula(at("D", n), QStringLiteral("=round(%1,3)").arg(vb::CStr(row.bs)), row.bs);
            ws.writeFormula(at("F", n), QStringLiteral("=round(%1,3)").arg(vb::CStr(row.fs)), row.fs);
            ws.writeFormula(at("H", n), QStringLiteral("=G$%1-F%2").arg(setup).arg(n), rl);
            hi = rl + row.bs;
            ws.writeFormula(at("G", n), QStringLiteral("=D%1+H%1").arg(n), hi);
            ws.writeValue(at("I", n), QStringLiteral("C.P."));
            setup = n;
            break;
        }
        case BookRow::Kind::Reading: {
            const int i = row.listRow;
            sheet::CellFormat f;
            // A level whose cell in the Frl column has its own back colour is written in blue.
            if (list.backColour(i, listcol::Frl) != list.gridBackColour()) f.colour = kBlue;
            const QString left = list.text(i, listcol::Left), cen = list.text(i, listcol::Cen),
                          right = list.text(i, listcol::Right), level = list.text(i, levelCol);
            if (!left.isEmpty()) ws.writeValue(at("A", n), left, f);
            // When a centre offset exists, column B shows the chainage.
            if (!cen.isEmpty()) ws.writeValue(at("B", n), list.text(i, listcol::Chn), f);
            if (!right.isEmpty()) ws.writeValue(at("C", n), right, f);
            ws.writeFormula(at("E", n), QStringLiteral("=G$%1-H%2").arg(setup).arg(n), hi - vb::Val(level), f);
            if (!level.isEmpty()) ws.writeValue(at("H", n), level, f);
            break;
        }
        case BookRow::Kind::Closing:
            ws.writeValue(at("H", n), in.tbm);
            ws.writeValue(at("I", n), QStringLiteral("Close on TBM"));
            // The closing fore sight is the height less the TBM level, so the book closes on the
            // TBM.
            ws.writeFormula(at("F", n), QStringLiteral("=G$%1-H%2").arg(setup).arg(n), hi - vb::Val(in.tbm));
            break;
        }
        ++n;
    }
    ws.autofit(QStringLiteral("A:O"));
    ws.writeValue(QStringLiteral("A1"), nameOfWork, bold);
    ws.setPrintTitleRows(2, 2);
    ws.setCenterHorizontally();
    ws.setPrintGridlines();
    const QString name = (in.formation ? QStringLiteral("FB-FRL") : QStringLiteral("FB-GRL")) +
                         core::chainageFilePart(from) + QStringLiteral("TO") + core::chainageFilePart(to);
    // An empty path means the save failed.
    return book.saveAs(sheet::workbookPath(projectFolder, name)) ? book.savedPath() : QString();
}

} // namespace levels
