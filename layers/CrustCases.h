#pragma once
// The crust cases of a project (window frmLayers, "Layers (Grades)") as data:
// a list of chainages, each the start of a stretch built to one crust case,
// kept as the Tno 1 rows of table Othr. Cases 1 to 7 ("Case - A" to "Case - G")
// stand for a crust thickness in millimetres set in seven case boxes; case 8
// is "New Alignment", with none. Attach sets each section's formation level
// to its ground level plus the thickness of its case.
#include "layers/RoadDetail.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace layers {

namespace crustcol {
enum : int { SNo = 0, Chn = 1, Code = 2, Perticular = 3, Height = 4 };
}

// The case boxes txtG(0) ... txtG(6): thickness in millimetres of cases A to G.
using CaseBoxes = std::array<QString, 7>;
CaseBoxes initialCaseBoxes();   // "75", "150", "250", "325", "475", "625", "825"

// The list grid MSFG: heading, "1" in column 0 of row 1.
void layoutCrustGrid(ui::GridModel& g);
// Load: one grid row per crust-case row of `othr`, in the order given, or a
// single empty row numbered 1.
void loadCrustGrid(ui::GridModel& g, const std::vector<store::OthrRow>& othr);
// The reference grid MSFG2 of road conditions (thickness columns empty).
void layoutConditionGrid(ui::GridModel& g);

// Edit: with a single data row whose chainage cell is empty, the project's
// first chainage goes into it (a stored case's chainage is never overwritten).
void crustEdit(ui::GridModel& g, const QString& firstChainage);

inline const QString kBadCrustCode = QStringLiteral("Code is not Correct");
// Enter in the Code column: the code's particular into "Perticular" and the
// thickness of its case box (or "New Alignment" for 8) into "Height", which
// becomes current. Codes outside 1 to 8 return kBadCrustCode.
QString crustCodeRule(ui::GridModel& g, const CaseBoxes& txtG);
// KeyPress in edit mode; returns a message to show, or "".
QString crustKeyPress(ui::GridModel& g, int keyAscii, const CaseBoxes& txtG);
// KeyDown: Delete empties the cell, F12 steps the font size.
void crustKeyDown(ui::GridModel& g, int keyCode);

// Save: the crust-case rows that replace the stored ones (the rows of other
// types stay), numbered 1, 2, 3 ... in grid order; a row counts when its
// chainage is not blank. Every row is checked first: a chainage that is not
// one, or a code that is not 1 to 8, refuses the save and nothing changes.
// RemNum is the number at the start of the Height text (0 for "New
// Alignment"); chainages are stored in the project's form.
struct CrustSave {
    QString refusal;
    std::vector<store::OthrRow> rows;
};
CrustSave planCrustSave(const ui::GridModel& g, int kmDigits);

// What Attach reads of a section: its LSect row and its centre reading.
struct CrustSection {
    QString chn;
    double Grl = 0;                  // LSect centre ground level
    bool Lok = false;                // locked: left alone
    bool hasCentre = false;          // a CSect reading (chn, "C", 0) exists
    std::optional<double> centreGrl; // its ground level (empty: its FRL stays)
};

// A section raised by Attach: LSect.FRL and lyr, and the centre reading's FRL.
struct CrustLevelChange {
    QString chn;
    double FRL = 0;
    long lyr = 0;                       // crust thickness, whole millimetres
    std::optional<double> centreFRL;    // nothing: the reading is not changed
    bool operator==(const CrustLevelChange&) const = default;
};

inline const QString kNoCrustCases = QStringLiteral("There is no any Records saved...");
inline const QString kAttachQuestion = QStringLiteral(
    "Formation Levels of every Chainage from the first Crust Case on will be set to its Ground Level plus the "
    "thickness of its Crust Case (locked Chainages are left alone). Continue?");

struct CrustAttach {
    bool noCases = false;              // kNoCrustCases; nothing changes
    std::vector<CrustLevelChange> changes;   // in section order
    QStringList locked;                // sections left alone because they are locked
    QStringList before;                // sections before the first case, left alone
    QString message() const;           // what the window says when it is done
};

// Attach: the cases in chainage order (equal chainages in saved order); a
// section takes the last case whose chainage is not above its own, so the
// last case runs to the end of the road; sections before the first case and
// locked sections are left alone. The thickness t is RemNum rounded to whole
// millimetres (halves to even); FRL = Grl + t/1000 rounded to three decimals.
// `sections` in chainage order.
CrustAttach planCrustAttach(const std::vector<store::OthrRow>& othr, const std::vector<CrustSection>& sections);

// Exit: the case boxes into tmp1.tm1 of the user's program folder, a marker
// line and then the seven texts, each line ended by CR LF.
QString crustThicknessFile();
inline const QString kCrustFileMarker = QStringLiteral("Crust case thicknesses (mm), cases A to G");
void writeCrustThicknesses(const CaseBoxes& txtG, const QString& path);

} // namespace layers
