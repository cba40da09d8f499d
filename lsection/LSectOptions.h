#pragma once
// What the L-section window holds for its table, its sheet and its preview:
// the boxes and options as plain values named after the window's controls,
// the five side-line options with their columns, colour boxes, layer suffixes
// and band captions, and the small rules of the window's boxes.
#include <QString>
#include <array>
#include "platform/ui/Texts.h"

namespace lsection {

// Columns of the L-section table (grid MSFGS).
namespace col {
enum : int {
    No = 0, Chn = 1, GRL = 2, FRL = 3, HtEmb = 4, DtCut = 5, Dist = 6,
    LGut = 7, RGut = 8, LToe = 9, RToe = 10, LCrg = 11, RCrg = 12, LPrG = 13, RPrG = 14,
    LCrust = 15, RCrust = 16, GDep = 17, Count = 18
};
}

// The side-line options of the window.
enum class Side : int { PropGut = 0, Gut, Carg, Toe, Berm };
inline constexpr int kSideCount = 5;

struct SideInfo {
    Side side;
    const char* control;       // check box
    const char* caption;       // its caption on the window
    int leftCol, rightCol;     // table columns
    int leftColour, rightColour; // colour boxes txtCol(i)
    const char* leftSuffix;    // sub-layer suffixes
    const char* rightSuffix;
    const char* leftRow;       // band captions of the sheet
    const char* rightRow;
};

const SideInfo& sideInfo(Side side);

// The orders in which the sheet visits the options: sub-layers, band rows and
// values, and the side lines.
inline constexpr std::array<Side, 5> kLayerOrder = {Side::PropGut, Side::Gut, Side::Carg, Side::Toe, Side::Berm};
inline constexpr std::array<Side, 5> kRowOrder = {Side::Toe, Side::Carg, Side::Gut, Side::PropGut, Side::Berm};
inline constexpr std::array<Side, 5> kLineOrder = {Side::Gut, Side::Toe, Side::Carg, Side::PropGut, Side::Berm};

// The boxes and options of frmLSect that the table, the sheet and the preview
// read (and the few the sheet writes back), with the window's defaults.
struct LSectBoxes {
    QString cboFrChn, cboToChn;            // range
    QString txtPLName = QStringLiteral("LSect"); // layer of the next sheet
    QString lblMx, lblMn, txtDtm;           // levels of the table, datum
    QString cboHScale = QStringLiteral("1000");
    QString txtVScale = QStringLiteral("100");
    bool chkChn1 = false;     // "Chainages in Meter"
    bool chkFRL = true;       // "Curve Design"
    bool chkCrst = false;     // "Crust Design"
    bool chkGrade = true;     // "Grade in 1:Hor.Dst."
    bool chkNtive = false;    // "Use "(-ve)" for cutting"
    bool chkGLD = false;      // "Dashed Ground Line"
    bool chkFLD = true;       // "Dashed Formation Line"
    bool chkOnlyGRL = false;  // "Only GRL"
    bool chkKmwise = false;   // "Part-Wise"
    QString cboPart = QStringLiteral("1000");
    QString txtLap = QStringLiteral("50");
    std::array<bool, kSideCount> sides{}; // indexed by Side
    // txtCol(0) ground, (1) formation, (2) background lines, (3) unused,
    // (4)-(13) left and right colours of the side lines.
    std::array<QString, 14> txtCol = {
        QStringLiteral("ByLayer"), QStringLiteral("1"), QStringLiteral("76"), QString(),
        QStringLiteral("5"),       QStringLiteral("3"), QStringLiteral("24"), QStringLiteral("54"),
        QStringLiteral("2"),       QStringLiteral("4"), QStringLiteral("5"),  QStringLiteral("3"),
        QStringLiteral("2"),       QStringLiteral("4")};

    bool side(Side s) const { return sides[size_t(s)]; }
    void setSide(Side s, bool on) { sides[size_t(s)] = on; }
};

// The layers the side lines of the latest sheet went to, one per option and
// side (LyrPL, LyrPR, ... by suffix); an empty name is no layer yet.
struct SideLayers {
    std::array<QString, kSideCount> left, right;
    const QString& of(Side s, bool rightSide) const { return rightSide ? right[size_t(s)] : left[size_t(s)]; }
    QString& of(Side s, bool rightSide) { return rightSide ? right[size_t(s)] : left[size_t(s)]; }
};

// Layer-name rule: "G-", the trimmed From text, "-", the trimmed To text.
QString layerNameFor(const QString& from, const QString& to);
// Scale rule: the vertical scale a horizontal scale text gives (a tenth,
// as a plain number: "2500" gives "250").
QString verticalScaleFor(const QString& horizontal);
// A spin button's value as its colour box shows it: 256 "ByLayer", 0
// "ByBlock", else the number.
QString spinColourText(int value);
// The numeric value of a box or cell: its leading number, 0 when it has none
// or when it is too large to read.
double numberOf(const QString& text);
// Colour rule of the sheet: the box's leading number when it lies between 0
// and 256 (exclusive), else `fallback` (256, by layer; 126 for the grid).
int colourOf(const QString& box, int fallback = 256);
// The main window's name of work counts as missing (the drawing then asks
// for one): empty or beginning with "Type".
bool needsNameOfWork(const QString& nameOfWork);

inline const QString& kNameOfWorkQuestion = ui::text::kNoNameOfWork;
inline const QString kNameOfWorkTitle = QStringLiteral("Name of Work???");
inline const QString kNameOfWorkPrompt = QStringLiteral("Enter Name of Work: ");

} // namespace lsection
