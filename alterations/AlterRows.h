#pragma once
// The stored sections the record alterations read, as the store's section
// rows and readings, and the plan of changes every alteration returns. The
// windows read the sections from the project's tables; the database side
// applies a plan in one transaction, after the computation has made all its
// checks, so a refused command changes nothing and an applied one changes
// everything it lists.
#include "core/ProjectFields.h"
#include "core/Records.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace alter {

// A stored section: its row and every reading of its chainage in index order
// (side, then offset: the centre reading ("C", 0), the left readings outward,
// the right readings outward). The commands visit the readings from the
// centre reading on; a section without one keeps its readings.
struct Section {
    store::LSectRow row;
    std::vector<store::CSectRow> readings;
    // Index of the centre reading, -1 when there is none.
    int centreIndex() const;
    bool hasCentre() const { return centreIndex() >= 0; }
    // The readings from the centre reading on; empty without one.
    std::span<const store::CSectRow> fromCentre() const;
    bool operator==(const Section&) const = default;
};

// The section is locked: Lok is True (False and no value are unlocked).
inline bool locked(const store::LSectRow& r) { return r.locked(); }

// A new value for one field of a row: the field is one of the project's
// field constants (fld::LSect::FRL, fld::CSect::Area); a null QVariant stores
// no value (Null).
struct FieldValue {
    const fld::Field* field;
    QVariant value;
    FieldValue(const fld::Field& f, QVariant v) : field(&f), value(std::move(v)) {}
    bool operator==(const FieldValue&) const = default;
};
using FieldValues = std::vector<FieldValue>;

// The key of a reading in the reading index: chainage, side, offset.
struct ReadingKey {
    QString chn;
    QString Side;
    float oft = 0;
    bool operator==(const ReadingKey&) const = default;
};
inline ReadingKey keyOf(const store::CSectRow& r) { return {r.chn, r.Side, r.oft}; }

struct SectionUpdate {
    QString chn;
    FieldValues set;   // fields of LSect
    bool operator==(const SectionUpdate&) const = default;
};
struct ReadingUpdate {
    ReadingKey key;
    FieldValues set;   // fields of CSect
    bool operator==(const ReadingUpdate&) const = default;
};
// A reading to add: the fields given, the table's defaults for the others.
struct NewReading {
    QString chn;
    QString Side;
    float oft = 0;
    std::optional<double> Grl, FRL;
    bool operator==(const NewReading&) const = default;
};
// A section takes a new chainage text: its row, every reading and every layer
// row of the old text.
struct Rename {
    QString from, to;
    bool operator==(const Rename&) const = default;
};

// What a command changes. The database side applies the parts in this order,
// each in its listed order, in one transaction: renames, reading deletions,
// reading updates, side swaps, new readings, section updates.
struct ChangePlan {
    std::vector<Rename> renames;
    std::vector<ReadingKey> deletions;
    std::vector<ReadingUpdate> readings;
    // Chainages whose "L" and "R" readings exchange sides, in one statement
    // each (two readings at the same offset on both sides swap cleanly).
    QStringList sideSwaps;
    std::vector<NewReading> insertions;
    std::vector<SectionUpdate> sections;
    bool empty() const;
};

// The result of a command: refused with a message and no plan, or a plan to
// apply and the message to show after the commit.
struct Outcome {
    bool refused = false;
    QString message;
    ChangePlan plan;
    // Chainages passed over (the message names them).
    QStringList notes;
    static Outcome refuse(const QString& message) { return Outcome{true, message, {}, {}}; }
};

// The fields of the section rows and of the readings the alterations read:
// the key fields and every field a plan may set.
const store::Fields& sectionFields();
const store::Fields& readingFields();

// Sets a field value the way the database side stores it (used to apply a
// plan to sections in memory). A field the alterations never write (another table's,
// a key field, or one they leave alone) raises vb::Error 3265.
void setField(store::LSectRow& row, const fld::Field& f, const QVariant& value);
void setField(store::CSectRow& row, const fld::Field& f, const QVariant& value);
// Whether a plan may set the field.
bool holdsField(const store::LSectRow&, const fld::Field& f);
bool holdsField(const store::CSectRow&, const fld::Field& f);

// Applies a plan to sections in memory as the database side applies it to the
// tables. Sections stay in index order by chainage text; readings of a
// section in index order. Raises vb::Error 3022 on a duplicate key and 3021
// for a row the plan names that is not there.
void applyPlan(std::vector<Section>& sections, const ChangePlan& plan);

// Index order of readings: side text, then offset.
bool readingLess(const store::CSectRow& a, const store::CSectRow& b);

} // namespace alter
