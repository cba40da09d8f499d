#pragma once
// The box-cutting settings of a section as the section row keeps them (field
// `Rem`): "D," followed by the left and right cut depth and the left and right
// box length, each written "000.000" and joined by ",". Rows written by older
// versions hold only the two depths.
#include <QString>
#include <optional>

namespace core {

struct BoxSettings {
    double depth[2] = {0, 0};    // txtMidA(0), txtMidA(1)
    double length[2] = {0, 0};   // txtBoxLen(0), txtBoxLen(1)
    bool hasLengths = false;     // false for the older two-value form
};

// Largest value the "000.000" form holds.
constexpr double BoxValueMax = 999.999;

// The stored text of the four values; std::nullopt when a value lies outside
// 0 to 999.999 (it could not be read back).
std::optional<QString> boxText(const BoxSettings& box);
// The message for values outside the range.
QString boxRangeMessage();
// Reads a stored text by its commas; an empty text is std::nullopt (no box).
// Pieces that are not numbers read 0.
std::optional<BoxSettings> readBoxText(const QString& stored);

} // namespace core
