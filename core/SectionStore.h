#pragma once
// The stored sections of a project: a chainage's section row (LSect), its
// readings (CSect) and its layer row (NLay), read and written as a whole.
// Every function takes the database and opens its own statements; none moves
// a shared recordset (MdlRoad::Rs*). Each function that changes rows runs in
// one transaction: it commits all of its work or, raising the database's
// vb::Error, leaves the stored rows as they were.
//
//   std::optional<store::Section> s = store::readSection(db, QStringLiteral("00-020"));
//   if (s && !s->row.flag(fld::LSect::Lok)) ... s->readings[0].number(fld::CSect::Grl) ...
//
// Chainage texts are compared as the indexes compare them (case ignored), so
// "00-020x" finds "00-020X".
#include "core/StoredRow.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace store {

// A stored section.
struct Section {
    Row row;                     // its LSect row
    std::vector<Row> readings;   // its CSect rows from the centre reading on (see readReadings)
    std::optional<Row> layers;   // its NLay row (the first, when there are several)
};

// The section of a chainage with its readings and layer row; std::nullopt
// when LSect has no row for it.
std::optional<Section> readSection(db::Database& db, const QString& chn);
// The readings of a chainage in index order (side, then offset) from the
// centre reading ("C", 0) on: the centre first, then the left readings and the
// right readings, each outward. Rows that sort before the centre reading (side
// "C" with a negative offset, or a side before "C") are not read.
std::vector<Row> readReadings(db::Database& db, const QString& chn);
// The first reading is the centre reading ("C", 0).
bool startsAtCentre(const std::vector<Row>& readings);
// The chainages of LSect in index order.
QStringList sectionChainages(db::Database& db);
bool hasSection(db::Database& db, const QString& chn);

// Adds the centre reading ("C", 0) of a chainage with the given levels.
void addCentreReading(db::Database& db, const QString& chn, double grl, double frl);
// The centre reading of a chainage; std::nullopt when it has none.
std::optional<Row> readCentreReading(db::Database& db, const QString& chn);
// Stores the fields set on `values` in the centre reading of a chainage;
// false when it has none.
bool updateCentreReading(db::Database& db, const QString& chn, const Row& values);
// A reading of the chainage with that side and offset (the reading index's key) is stored.
bool hasReading(db::Database& db, const QString& chn, const QString& side, double oft);
// Stores the fields set on `values` in the reading with that key; false
// when there is none.
bool updateReading(db::Database& db, const QString& chn, const QString& side, double oft, const Row& values);
// Deletes the reading with that key; false when there is none.
bool deleteReading(db::Database& db, const QString& chn, const QString& side, double oft);
// The left readings of a chainage become right readings and the right ones
// left (offsets, levels and the rest stay; other sides are not touched).
// Returns the number of readings that changed side.
long long swapReadingSides(db::Database& db, const QString& chn);

// Levels put into the stored sections one line at a time, by a command that
// carries a book of levels into them (the level book's transfer, formation
// levels into another project). Like the row functions of core/StoredRow.h
// they open no transaction: the command wraps all its puts in one. Two rules
// hold for every put: a locked section (LSect.Lok) is left as it is, and a
// surveyed ground level put at the key of a computed row (`Calc`) makes that
// row a reading, as a save stores a reading a computed row meets.

// What a put did.
enum class Put {
    Added,     // nothing had the key: a row was added
    Changed,   // the row with the key took the values
    Locked,    // the chainage's section is locked: nothing was written
};

// What the reading index holds at a key.
enum class Held { Nothing, Reading, Computed };
Held heldAt(db::Database& db, const QString& chn, const QString& side, double oft);

// The chainage's section row has Lok set; false when it has no section row.
bool isLocked(db::Database& db, const QString& chn);

// Puts a reading's values at its key (chainage, side and single-precision
// offset). The row with that key takes the fields set on `values`, and the
// chainage and side texts as given where they differ in case; a ground level
// (`Grl`) among them is a surveyed one, so a computed row there becomes a
// reading (`Calc` cleared) and keeps its other fields. Without such a row, one
// is added with the key and `values`. Locked: nothing is written.
Put putReading(db::Database& db, const QString& chn, const QString& side, double oft, const Row& values);
// Puts values into the section row of a chainage: the row takes the fields set
// on `values` (its chainage text stays). Without one, a row is added with the
// fields set on `fresh` (the template a new section starts with), `values`
// over them, and the chainage. Locked: nothing is written.
Put putSection(db::Database& db, const QString& chn, const Row& values, const Row& fresh = {});

// The sections whose only reading is their centre reading, in index order, and
// whether each is locked.
struct CentreOnly {
    QString chn;
    bool locked = false;
};
std::vector<CentreOnly> centreOnlySections(db::Database& db);

// What a save writes.
struct SectionWrite {
    QString chn;                 // the chainage, in the project's form
    bool replace = false;        // the chainage has a section row to overwrite; else one is added
    Row row;                     // the LSect fields to write (chn is written by the store)
    std::vector<Row> readings;   // CSect rows to store in place of every stored reading of the chainage
    std::optional<Row> layers;   // the NLay fields to write; its row is added when there is none
};

// Writes a section. The chainage's stored readings all go (whether or not it
// has a centre reading) and `readings` are added in order, each with the
// chainage; a reading with the side and (single-precision) offset of an
// earlier one is passed over, except that a computed row (`Calc`) never takes
// a surveyed reading's place: the reading is stored where the computed row
// stood, with its own ground level, flag and remark, and the computed row's
// height above the ground (F.R.L. − G.R.L.), strip area and, when the reading
// has none, remark. The chainage text of an overwritten row (and
// layer row) is rewritten only when it differs, as rewriting a key moves its
// index entry. Raises 3021 when the row to overwrite is gone.
void writeSection(db::Database& db, const SectionWrite& w);

// Deletes sections with their readings and layer rows.
void deleteSections(db::Database& db, const QStringList& chns);

// Renames a section: readings and a layer row other tools left under the new
// text go first, then the section row, its readings and its layer row take
// the new text. Raises 3022 when a section row has the new text already.
void renameSection(db::Database& db, const QString& from, const QString& to);

} // namespace store
