#pragma once
// The level book's settings frame and its settings file OrvaneGRL.QJX in the
// program folder: chainage increment, starting side, automatic side change,
// the dumpy-level check, the final list, the added constant, the automatic
// decimal points and the fixed offsets the entry engine offers line by line.
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>

namespace levelbook {

// The frame's controls. Members are named after the controls.
struct BookSettings {
    QString cboIncr = QStringLiteral("10");   // chainage increment, metres
    int cboSide = 0;                          // list index: 0 "Left", 1 "Right", -1 none
    bool chkAuto = true;                      // "Auto Left to Right" (not kept)
    bool chk005 = true;                       // "Check 3rd digit is 5 or 0 (Dumpy Level)"
    bool chkFinal = false;                    // "Final List (No Confirm)"
    bool chkAdd = false;                      // "Add Reading"
    QString txtAdd;
    bool chkAutoDecimal = false;              // "Auto Decimal Point for IS" (not kept)
    QString txtDecN = QStringLiteral("3");
    bool chkDecPtOft = false;                 // "Auto Dec. Point for Offset" (not kept)
    QString txtOftN = QStringLiteral("3");
    bool chkOft = false;                      // "Fixed Offsets"
    // Fixed offsets: "L" or "R" and the offset formatted "#00.00#"; the left
    // entries first, each side in order of its offsets.
    QStringList lstOft;

    // The text of cboSide: "Left", "Right" or "" (no choice).
    QString sideText() const;
};

// Fixed-offset tables: entry 0 the count, entries 1 to count the offsets in
// list order; entries past the count read 0.
constexpr int kMaxFixedOffsets = 200;
using OffsetTable = std::array<float, kMaxFixedOffsets + 1>;
struct OffsetTables {
    OffsetTable LOft{};
    OffsetTable ROft{};
};

// The settings file of the program folder, its name matched without regard to
// letter case (the canonical name when no such file exists yet).
QString settingsFilePath();
// Reads a settings file; a missing file gives the defaults. Lines that do not
// make sense (an unknown code, a side index other than -1, 0 and 1, a box
// value other than 0 and 1, a fixed offset that is not a number above 0) are
// passed over. The fixed offsets are put in order.
// Read line by line: a line that is no setting (an unknown code, a box that
// is neither 0 nor 1, an increment or added constant that is not a number of
// its range, an offset that is none, more than 200 offsets a side) keeps its
// setting's default, and `message` (when given) names each such line and the
// file.
BookSettings readSettings(const QString& path, QString* message = nullptr);
// Writes the kept settings: "01" increment, "02" side, "03", "04", "05" boxes,
// "51" added constant, "06" fixed-offset box, one "61" line per fixed offset.
void writeSettings(const QString& path, const BookSettings& settings);

// A list entry: the side letter and the offset formatted "#00.00#".
QString offsetEntry(QChar side, double offset);
// The offset of an entry (the number after its letter).
double entryOffset(const QString& entry);
// Puts an entry in its place: left before right, each side by offset.
void insertEntry(QStringList& list, const QString& entry);
void sortEntries(QStringList& list);

enum class OffsetSide { Left, Right, Both };
// Add: the number of txtOft on the chosen side(s). An offset of 0 or less is
// refused with "Enter Offset Distance 1st..." (false: the box keeps its text);
// an entry already listed is not added twice; "Both" adds nothing when the
// left entry exists. True when the box is to be cleared.
bool addFixedOffset(QStringList& list, const QString& txtOft, OffsetSide side);
// Delete key in the list: removes the selected entry; without a selection
// (-1) "Select Reading from list 1st...".
void deleteFixedOffset(QStringList& list, int selected);
// Backspace in the list: the selected entry goes to the other side.
void switchFixedOffsetSide(QStringList& list, int selected);

// The tables of a list (OK, and the window's load). More than 200 offsets on
// one side raises error 9.
OffsetTables offsetTables(const QStringList& list);
// DecIS / DecOft: the whole number of the digit box while its check box is
// ticked, else 0.
int digitCount(bool ticked, const QString& box);

} // namespace levelbook
