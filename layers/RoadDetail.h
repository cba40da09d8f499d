#pragma once
// The road details of a project (table Othr, read and written as
// store::OthrRow): crust cases (Tno 1), road structures (Tno 2) and roadside
// features (Tno 3), with the code tables that name their items (the plan
// drawing keeps the symbol each code is drawn with). A field never written is
// Null: the register leaves Code and RemNum unset for a blank cell, and Widt
// is written for structures only. The upgrade of an older project file whose
// table lacks the index "Chn" or the field Widt is an entry point of the
// module's face, layers/LayerWindows.h.
#include "core/Records.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace layers {

namespace tno {
constexpr int CrustCase = 1, Structure = 2, Feature = 3;
}

// Legend labels of the codes: crust cases 1 to 8 ("1. Case - A" ... "8. New
// Alignment"), road structures 1 to 7 ("1. Culvert" ... "7. Others"), roadside
// features 1 to 18 ("1. Electric Pole" ... "18. Others"); "" for other codes.
QString crustCaseLabel(int code);
QString structureLabel(int code);
QString featureLabel(int code);

// The particular a code gives: the label less its first two characters for
// crust cases and road structures (" Case - A", " Culvert"), less its first
// three for roadside features ("Tree", " Bus Stop"). Structures look up codes
// 1 to 6 only (7 is typed by hand); std::nullopt for a code without lookup.
std::optional<QString> crustCaseParticular(int code);
std::optional<QString> structureParticular(int code);
std::optional<QString> featureParticular(int code);

} // namespace layers
