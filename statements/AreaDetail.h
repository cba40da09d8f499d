#pragma once
// The area detail file: chainage by chainage, how each section's filling and
// cutting build up reading by reading (side, offset, strip width, levels,
// height or depth, mean height and strip area), closed by the areas stored
// with the section. The earthwork statement and the camber-correction
// statement write it alike, with the small differences of AreaDetailStyle.
#include "core/StatementRange.h"
#include "statements/StoredSection.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace stmt {

struct AreaDetailStyle {
    // Every chainage gets its heading, also one without readings (the
    // earthwork statement); otherwise only a chainage with readings.
    bool headingWithoutReadings = true;
    // A left reading whose formation equals its ground measures no strip (the
    // camber-correction statement); otherwise its offset difference counts.
    bool levelLeftReadingHasNoWidth = false;
};

inline constexpr AreaDetailStyle kEarthworkDetail{true, false};
inline constexpr AreaDetailStyle kCamberDetail{false, true};

// The lines of the file, each ended by CR LF, Windows-1252.
QByteArray areaDetailText(const std::vector<StoredSection>& range, const AreaDetailStyle& style);

// The file's path: the folder, "AreaDetail", From, "TO", To and ".csv"; the
// range texts keep only the characters of a chainage.
QString areaDetailPath(const QString& projectFolder, const core::ChainageRange& range);

// Writes the file for the rows of the range (replacing one of that name; a
// failed write leaves no partial file) and returns its path; an empty range
// writes nothing and returns an empty text.
QString writeAreaDetail(const QString& projectFolder, const core::ChainageRange& range,
                        const std::vector<StoredSection>& rows, const AreaDetailStyle& style);

// The message shown when the file is written.
inline QString areaDetailCreated(const QString& path) { return path + QStringLiteral(" File is Created"); }

} // namespace stmt
