#pragma once
// A levelling field book generated from the level list of frmRls: a T.B.M.
// row, a row for every listed reading with its intermediate sight as a sheet
// formula, change points wherever a reading would fall off the staff or the
// instrument stands too far from the last change point, and a closing line on
// the T.B.M. The change points' sights are drawn at random within the staff,
// so every book differs while it reduces exactly to the listed levels.
#include "platform/ui/GridModel.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace levels {

// A uniform source on [0, 1); the same seed gives the same sequence.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed);
    static RandomSource fromClock();
    double next();

private:
    uint64_t state_;
};

// The entries of the "Field Book" frame as typed.
struct FieldBookInputs {
    QString tbm = QStringLiteral("100");        // txtTBM "T.B.M. R.L."
    QString staff = QStringLiteral("5.0");      // Combo1 "Height of Staff"
    QString maxDist = QStringLiteral("200");    // cboHD "Max. Hor. Dist."
    QString firstBs = QStringLiteral("1.64");   // txtBS "1st B.S. Reading:" (0 or none: at random)
    QString closingCps = QStringLiteral("2");   // txtNCP "Number of CP's:"
    bool formation = false;                     // the FRL option: formation levels, else ground
};

// The T.B.M. level the frame starts from: the first listed ground level
// rounded to the nearest hundred, a half to the even hundred.
QString tbmNear(const QString& firstLevel);

// The message that refuses a generation, or an empty text: a list without two
// readings ("1st press show button..."), then the entries.
QString checkFieldBook(const ui::GridModel& list, const FieldBookInputs& in);

// One row of the book.
struct BookRow {
    enum class Kind { Tbm, Reading, ChangePoint, Closing } kind = Kind::Reading;
    int listRow = 0;     // Reading: the row of the list
    double bs = 0;       // Tbm and ChangePoint: back sight
    double fs = 0;       // ChangePoint: fore sight
};

// The rows of a book over the list (after checkFieldBook passed), in sheet
// order from row 4 (the T.B.M.).
std::vector<BookRow> planFieldBook(const ui::GridModel& list, const FieldBookInputs& in, RandomSource& random);

// Writes the book into the workbook "FB-GRL"/"FB-FRL", From, "TO", To in the
// project folder, page set-up included. Returns the saved file, or an empty
// text when the user declined to replace an existing one; a book longer than
// a worksheet, or a file that cannot be written, raises vb::Error.
QString writeFieldBook(const ui::GridModel& list, const FieldBookInputs& in, const std::vector<BookRow>& rows,
                       const QString& nameOfWork, const QString& projectFolder, const QString& from,
                       const QString& to);

} // namespace levels
