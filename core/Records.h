#pragma once
// The shared tables of a project as typed records, one per table: the section
// rows (LSect), their readings (CSect), the road details (Othr), the apexes
// (Plan), the horizontal curves (HCur) and the pavement layers (NLay). Every
// module that reads or writes these tables uses these records; none declares
// its own copy.
//
// Each record is declared with one field table (RecordTraits<R>::columns):
// for every member, the field constant it is kept in and its Null rule. A
// member of a plain type reads a Null as its type's blank (0, False, "") —
// Null::Blank; a std::optional member keeps a Null apart as no value —
// Null::Kept — and writes no value back as a Null. Loading and saving are
// derived from the table, so a member is mapped in one place.
//
//   const std::vector<store::LSectRow> rows = store::readBetween<store::LSectRow>(
//       db, fld::LSect::chn, from, to, {fld::LSect::chn, fld::LSect::FRL, fld::LSect::LfA});
//   db::Transaction tx(db);
//   store::insertRows(db, std::span(readings), {fld::CSect::chn, fld::CSect::Side, fld::CSect::oft});
//   tx.Commit();
//
// A read names the fields it wants (none named: every field); the members of
// the others keep their initial values. A field the file lacks (an older
// version) reads as Null, so under the member's Null rule, and is passed over
// when written. Reads and writes open their own statements and no
// transaction: the caller that changes rows wraps its writes in one
// db::Transaction (see core/StoredRow.h). Database failures raise vb::Error.
#include "core/ProjectFields.h"
#include "core/StoredRow.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace store {

// ---- the records ------------------------------------------------------------------------------------

// A section row (LSect): the centre levels, the areas and the road template
// of one chainage.
struct LSectRow {
    QString chn;
    std::optional<double> Grl, FRL;               // centre ground and formation level
    double LfA = 0, RfA = 0, LcA = 0, RcA = 0;    // fill and cut areas, left and right
    double LgA = 0, RgA = 0;                      // gutter areas
    int TKper = 0;                                // 1: camber as percentages, 0: as heights
    double CamPer = 0, ShdPer = 0;
    double LExCrW = 0, RExCrW = 0;                // existing carriageway widths
    QString Rem1;                                 // "T": existing carriageway camber used
    double LCam = 0, RCam = 0, RNum = 0, LCamH = 0, RCamH = 0;
    std::optional<double> LCamW, RCamW;           // carriageway half widths
    double DrnTWid = 0, RGIS = 0, LGOS = 0, RGOS = 0;
    double LGDst = 0, RGDst = 0;                  // berm: gutter to null point
    std::optional<QString> SElev;                 // super-elevation side "N", "L" or "R"
    double DrnDep = 0, RGD = 0, DrnWid = 0, RGW = 0;
    bool Wc = false;                              // work complete
    double LCoft = 0, Rcoft = 0, LCrl = 0, Rcrl = 0;
    std::optional<double> LRW, RRW;               // formation widths
    double CSlp = 0, FSlp = 0, RCSlp = 0, RFSlp = 0;
    std::optional<bool> Lg, Rg;                   // gutter present
    double RNum1 = 0, RNum2 = 0;                  // drain invert levels
    QString Rem;                                  // box cutting
    std::optional<QString> Mir;                   // mirror "1" / "0"
    bool chk = false;
    int lyr = 0;
    QString Rem2;                                 // distance override to the previous chainage
    QString RemRem;
    std::optional<bool> Lok;                      // True: locked

    bool locked() const { return Lok.value_or(false); }
    bool operator==(const LSectRow&) const = default;
};

// A reading of a section (CSect).
struct CSectRow {
    QString chn;
    QString Side;                                 // "C", "L" or "R"
    float oft = 0;                                // stored and keyed as a Single
    std::optional<double> Grl, FRL;
    bool Calc = false;                            // a computed row, not a surveyed reading
    double Area = 0;
    QString Rmk;                                  // remark code ("12" drain, "4" carriageway end ...)
    QString Remk;

    bool operator==(const CSectRow&) const = default;
};

// A road-details row (Othr). `rowid` is the stored row read (0 for a row made
// in memory); it is never written.
struct OthrRow {
    long long rowid = 0;
    int Tno = 0;                                  // 1 crust case, 2 structure, 3 roadside feature
    int SNo = 0;
    QString chn;
    std::optional<int> Code;
    QString Remk;
    std::optional<double> RemNum;
    std::optional<float> Widt;                    // structures only
    std::optional<QString> RemTx;

    bool operator==(const OthrRow&) const = default;
};

// An apex of the plan (Plan).
struct PlanRow {
    QString Apx;
    QString chn;
    double FB = 0;                                // bearing of the leg ahead
    double LW = 0, RW = 0;

    bool operator==(const PlanRow&) const = default;
};

// A horizontal curve (HCur).
struct HCurRow {
    std::optional<int> CNo;
    QString Apex;
    std::optional<double> Chn1, Chn2, Chn3;       // start, apex and end chainage, m
    std::optional<double> FB, bB;                 // bearings ahead and back
    std::optional<double> Delt, Rads, Sped;
    std::optional<double> Aof, Dc, Es, Lc, Ls, k, s, tS;

    bool operator==(const HCurRow&) const = default;
};

// One of the sixteen pavement layers of a layer row.
struct LayerSlot {
    std::optional<bool> flag;                     // L<k>   present
    std::optional<QString> name;                  // L<k>n
    std::optional<double> h;                      // L<k>h  thickness, m
    std::optional<double> wl, wr;                 // L<k>wl, L<k>wr widths left and right, m
    std::optional<double> a;                      // L<k>a  area, m²
    std::optional<double> Cr;                     // L<k>Cr colour number (256: by layer)

    bool ticked() const { return flag.value_or(false); }
    bool operator==(const LayerSlot&) const = default;
};

// The layer row of a chainage (NLay).
struct NLayRow {
    QString chn;
    std::array<LayerSlot, fld::NLay::layerSlots> layer;
    std::optional<QString> Remk;                  // shoulder area as text

    bool operator==(const NLayRow&) const = default;
};

// ---- the field tables ---------------------------------------------------------------------------

// How a member holds a Null.
enum class Null : unsigned char {
    Blank,   // read as the type's blank (0, False, ""): a plain member
    Kept,    // no value: a std::optional member
};

// Where a column's value lives in a record.
using Slot = std::variant<double*, std::optional<double>*, float*, std::optional<float>*, int*, std::optional<int>*,
                          bool*, std::optional<bool>*, QString*, std::optional<QString>*>;

// One entry of a record's field table.
template <class R>
struct Column {
    const fld::Field* field;
    Slot (*at)(R& record, int arg);
    int arg;   // what `at` needs besides the record (the layer slot of NLay)

    Null null() const;
};

template <class R>
struct RecordTraits;   // static std::span<const Column<R>> columns(); static const fld::Table& table();

#define ORVANE_DECLARE_RECORD(R)                                                                              \
    template <>                                                                                             \
    struct RecordTraits<R> {                                                                                \
        static std::span<const Column<R>> columns();                                                        \
        static const fld::Table& table();                                                                   \
    };
ORVANE_DECLARE_RECORD(LSectRow)
ORVANE_DECLARE_RECORD(CSectRow)
ORVANE_DECLARE_RECORD(OthrRow)
ORVANE_DECLARE_RECORD(PlanRow)
ORVANE_DECLARE_RECORD(HCurRow)
ORVANE_DECLARE_RECORD(NLayRow)
#undef ORVANE_DECLARE_RECORD

// The fields of a read or a write; empty: every field of the table.
using Fields = std::initializer_list<std::reference_wrapper<const fld::Field>>;

// ---- reading ------------------------------------------------------------------------------------

// Every row of the record's table, in the order of `orderBy` and then the
// order rows were added.
template <class R>
std::vector<R> readAll(db::Database& db, Fields fields = {}, Fields orderBy = {});
// Every row whose `key` equals `value` (compared as the key's index compares).
template <class R>
std::vector<R> readRows(db::Database& db, const fld::Field& key, const QVariant& value, Fields fields = {},
                        Fields orderBy = {});
// The first row, in the order rows were added, whose `key` equals `value`.
template <class R>
std::optional<R> readFirst(db::Database& db, const fld::Field& key, const QVariant& value, Fields fields = {});
// Every row whose `key` lies from `from` to `to` (both included, compared as
// the key's index compares), ordered by `orderBy` (none named: the key) and
// then by the order rows were added: a chainage range of a table.
template <class R>
std::vector<R> readBetween(db::Database& db, const fld::Field& key, const QVariant& from, const QVariant& to,
                           Fields fields = {}, Fields orderBy = {});

// The same reads one row at a time, for tables too large to hold twice: a
// text that repeats one of the last few rows' in its column (a chainage over
// its readings, the side letters) is shared, not made again, and a member
// that holds that very text already is left as it is.
//
//   store::RecordReader<store::CSectRow> readings(db, store::Between{fld::CSect::chn, from, to},
//                                                 {fld::CSect::chn, fld::CSect::Side, fld::CSect::oft});
//   store::CSectRow r;
//   while (readings.next(r)) ...
struct Between {
    const fld::Field& key;
    QVariant from, to;
};
struct Equal {
    const fld::Field& key;
    QVariant value;
};
// Every row whose key is `from` or after, in key order.
struct From {
    const fld::Field& key;
    QVariant from;
};
struct Everything {};

template <class R>
class RecordReader {
public:
    RecordReader(db::Database& db, const Everything&, Fields fields = {}, Fields orderBy = {});
    RecordReader(db::Database& db, const Equal& where, Fields fields = {}, Fields orderBy = {});
    RecordReader(db::Database& db, const Between& where, Fields fields = {}, Fields orderBy = {});
    RecordReader(db::Database& db, const From& where, Fields fields = {}, Fields orderBy = {});
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // Fills the members read of the next row (the others are left as they
    // are); false after the last row.
    bool next(R& record);

    struct State;   // inside the store

private:
    std::unique_ptr<State> s_;
};

// ---- writing ------------------------------------------------------------------------------------

// Adds the rows, writing the fields named (none named: every field of the
// table the file has); the others take their defaults. One statement serves
// every row.
template <class R>
void insertRows(db::Database& db, std::span<const R> rows, Fields fields = {});
template <class R>
void insertRow(db::Database& db, const R& row, Fields fields = {}) {
    insertRows(db, std::span<const R>(&row, 1), fields);
}
// Stores the fields named of `values` in every row whose `key` equals
// `value`; returns the number of rows changed.
template <class R>
long long updateRows(db::Database& db, const R& values, Fields fields, const fld::Field& key, const QVariant& value);
// Stores the fields named of `values` in the row `rowid`; false when it is gone.
template <class R>
bool updateRowid(db::Database& db, const R& values, Fields fields, long long rowid);
// Deletes the row `rowid` of the record's table; false when it is gone.
template <class R>
bool deleteRowid(db::Database& db, long long rowid);

// Writes of the members that hold a value: every plain member, and an
// optional one when it has a value; one without leaves the stored field as
// it is (in an added row, the field's default). For a record that carries
// what a command sets over the row it was read from.
template <class R>
void insertGiven(db::Database& db, std::span<const R> rows);
// The same in every row whose `key` equals `value`, the key's own field left
// as it is; returns the number of rows changed.
template <class R>
long long updateGiven(db::Database& db, const R& values, const fld::Field& key, const QVariant& value);
// Stores the fields named of each record in the rows whose `keys` equal the
// record's own values of them (a reading by its chainage, side and offset),
// compared as the keys' indexes compare; one statement serves every record.
// Returns the number of rows changed.
template <class R>
long long updateEach(db::Database& db, std::span<const R> rows, Fields fields, Fields keys);

// ---- between records and rows ---------------------------------------------------------------------

// The record of a row read with store::Row: the fields the row holds.
template <class R>
R fromRow(const Row& row);
// A row with the fields named (none named: every field) set from the record.
template <class R>
Row toRow(const R& record, Fields fields = {});
// Sets the member kept in `f` from a value as a store::Row holds it (an
// invalid QVariant: Null), under the member's Null rule. A field that is no
// field of the record raises vb::Error 3265.
template <class R>
void setMember(R& record, const fld::Field& f, const QVariant& value);

// The record of a recordset's current row (a table-type recordset of the
// record's table that a window walks): the fields named (none named: every
// field), a field the table lacks read as Null under the member's rule.
template <class R>
R fromCurrent(const db::Recordset& rs, Fields fields = {});
// The fields named (none named: every field) of the recordset's pending row
// (after AddNew or Edit) set from the record; a field the table lacks is
// passed over. Values are converted and checked as the recordset checks them.
template <class R>
void setPending(db::Recordset& rs, const R& record, Fields fields = {});

} // namespace store
