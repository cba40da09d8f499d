#pragma once
// The "Insert Offset" and "Berm Widths." frames of the "Change/Add Records"
// window, over the unlocked sections of the range.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"

namespace alter {

enum class InsertSides { Both, Left, Right };   // optI(0), optI(1), optI(2)

struct InsertChoice {
    InsertSides sides = InsertSides::Both;
    QString offsetText;          // txtInsert
    bool withGrl = false;        // chkGRL with txtIGrl
    QString grlText;
    bool withFrl = false;        // chkFRL with txtIFrl
    QString frlText;
};

// Adds a reading at the offset on each chosen side that has none there; a
// computed reading already at the offset becomes an entered one (its levels
// stay); an entered one is left. An offset that is not above 0 is refused
// ("Offset is not valid or Zero"). Message "Completed, but AutoCAL all
// sections to get GRL FRL".
Outcome insertReadings(const std::vector<Section>& sections, const RangeChoice& range, const InsertChoice& choice);

// "Apply": LGDst and RGDst of every unlocked section of the range take the
// leading numbers of the two boxes. Message "Completed".
Outcome setBermDistances(const std::vector<Section>& sections, const RangeChoice& range, const QString& leftText,
                         const QString& rightText);

} // namespace alter
