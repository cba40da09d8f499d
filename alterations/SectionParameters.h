#pragma once
// Road-template parameters written over a chainage range ("&Apply" of the
// "Record Alternations" window): the ticked parameters get their values, and
// every Apply also writes the camber type (while "Camber" is ticked), the
// existing-carriageway mark and "N" into an empty super-elevation mark.
// Locked sections are passed over; readings and areas are not touched.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"

#include <array>
#include <optional>

namespace alter {

// The check boxes chk(0) to chk(25), their value texts and the flags.
struct ParameterChoice {
    static constexpr int Count = 26;
    std::array<bool, Count> ticked{};
    // The text of each box's value control: cboFill(0) for 0, cboCut(0) for 1,
    // txt(i) for 2, 3 and 6 to 23, cboFill(1) for 24, cboCut(1) for 25.
    std::array<QString, Count> value;
    bool leftGutterOn = true;    // optLGut(0) "ON" selected, else "OFF"
    bool rightGutterOn = true;   // optRGut(0)
    bool camber = true;          // chkPer "Camber"
    bool camberInPercent = true; // optCam(0) "% ge", else "Hight"
    bool existingCarriageway = false;   // chkExt
};

// The Apply. The message is the From and To texts and
// " above Changes is now Apply sucessffully".
Outcome applyParameters(const std::vector<Section>& sections, const RangeChoice& range,
                        const ParameterChoice& choice);

// The half width the "..." buttons put into both width boxes: the answer's
// leading number halved, as text; nothing when it is not above 0.
std::optional<QString> halfWidthText(const QString& answer);

// The key filter of the value boxes: the key code when it passes (".", "/",
// digits, ":" and Backspace, a "." only while the text has none), else 0.
int parameterKey(int keyAscii, const QString& currentText);

} // namespace alter
