#pragma once
// The database halves of the chainage commands beside the list: each works on
// the stored sections through the store (core/SectionStore.h), in one
// transaction, and tells what it did; the editor's handlers ask the questions
// before and show the messages and update the list after.
#include "core/SectionStore.h"
#include "xsection/edit/InterpolatedChainage.h"

#include <QString>
#include <QStringList>

namespace edit {

// Inserting the chainage `chn` (in the project's form) between its stored
// neighbours: the lower neighbour's row copied (unlocked, without its distance
// override) with the interpolated centre levels, and the interpolated readings.
struct InterpolationOutcome {
    enum class Result {
        Created,
        Exists,     // a section of that chainage is stored
        Outside,    // no stored chainage before it or none after it: nothing done
        Unpaired,   // the neighbours' readings of a side differ in number: `message`
        Failed,     // `message` is the database's description
    } result = Result::Failed;
    QString message;
};
InterpolationOutcome insertInterpolatedSection(db::Database& db, const QString& chn);

// The readings of a stored section as the interpolation pairs them, each side
// outward; the centre level from the section row when it has no centre reading.
SectionReadings interpolationReadings(const store::Row& section, const std::vector<store::Row>& readings);

// The stored section of a chainage (its row's text and lock), when there is one.
struct StoredChainage {
    QString chn;      // as stored
    bool locked = false;
};
std::optional<StoredChainage> storedChainage(db::Database& db, const QString& chn);

// Deleting sections with their readings and layer rows; "" or the database's description.
QString deleteChainages(db::Database& db, const QStringList& chns);

// Renaming a section with its readings and layer row.
struct RenameOutcome {
    bool renamed = false;
    bool duplicate = false;   // a section of the new text appeared meanwhile
    QString failure;          // another failure's description
};
RenameOutcome renameChainage(db::Database& db, const QString& from, const QString& to);

} // namespace edit
