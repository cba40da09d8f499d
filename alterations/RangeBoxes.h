#pragma once
// The From and To chainage boxes of the alteration and table windows, filled
// from the open project, and the range they give.
#include "alterations/RangeWalk.h"
#include "core/ChainageText.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;

namespace alter {

// The chainage list entries of the project (MdlRoad::FillChn).
// An empty project shows "There is no Data Entry..." and gives nothing; a
// failure shows its description and gives nothing.
std::optional<QStringList> rangeChoices(db::Database& db);

// Fills both boxes with the entries, From on the first and To on the last;
// without entries the boxes stay as they were.
void fillRangeBoxes(db::Database& db, QComboBox* from, QComboBox* to);
// Fills the boxes again after chainage texts may have changed, keeping a
// chosen text that is still listed; says nothing when there are none.
void renewRangeBoxes(db::Database& db, QComboBox* from, QComboBox* to);
// The range the boxes and "Take All Chainages" give. Each typed end is read
// by the chainage rule (core::checkRange) in the project's form, the
// kilometre digits of the chainages the boxes list, and shown so in its box;
// an end that is no chainage is refused with a message naming its box
// (`fromBox`, `toBox`) and gives nothing. With "Take All Chainages" ticked the
// boxes are not read; boxes that list nothing (a project without chainages)
// give their texts as they stand, and the command finds no data. `emptyTo`
// says what an empty To box gives (core::checkRange).
std::optional<RangeChoice> rangeOf(const QCheckBox* takeAll, QComboBox* from, QComboBox* to,
                                   const QString& fromBox = QStringLiteral("From Chainage"),
                                   const QString& toBox = QStringLiteral("To Chainage"),
                                   core::EmptyTo emptyTo = core::EmptyTo::Refused);

} // namespace alter
