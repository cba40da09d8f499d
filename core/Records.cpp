/*
 * Maps the typed rows of six project tables (LSect, CSect, Othr, Plan, HCur, NLay) to the fields
 * of the open database, and reads and writes them through SQL. Each record type has a table of
 * Columns; each Column pairs a declared field with a getter that returns a Slot pointing at the
 * member. readInto, valueOf and assign move values between slots and statements, Rows or QVariants
 * according to the member's type: a std::optional member keeps Null apart, while a plain member
 * takes 0, false or an empty text. SQL is built against the file's Layout and its text is cached
 * under a key made from field positions. A field the file lacks reads as Null and is left out of
 * writes. The templates are defined here and explicitly instantiated for the six record types
 * only.
 */
#include "core/Records.h"

#include "core/StoreLayout.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"

#include <array>
#include <type_traits>
#include <utility>

namespace store {

namespace {

// Gives every plain member the getter shape a Slot needs, taking a record and an int. The int is
// ignored because the member is fixed by the template argument.
template <class R, class T, T R::*M>
Slot memberSlot(R& r, int) {
    return &(r.*M);
}

// Makes a Column of record R for the member that has the same name as its field in table `table`'s
// declared fields, with argument 0.
#define ORVANE_COLUMN(R, table, member)                                                                      \
    Column<R> { &fld::table::member, &memberSlot<R, decltype(std::declval<R&>().member), &R::member>, 0 }

// ---- the field tables: member, field, and (by the member's type) the Null rule ----

#define C(m) ORVANE_COLUMN(LSectRow, LSect, m)
// When no fields are named, a read selects the columns in this order. columnOf finds a column by
// its field's position, so each field must be paired with the member of its own name.
const Column<LSectRow> lsectColumns[] = {
    C(chn),    C(Grl),    C(FRL),   C(LfA),   C(RfA),   C(LcA),    C(RcA),    C(LgA),   C(RgA),   C(TKper),
    C(CamPer), C(ShdPer), C(LExCrW), C(RExCrW), C(Rem1), C(LCam),  C(RCam),   C(RNum),  C(LCamH), C(RCamH),
    C(LCamW),  C(RCamW),  C(DrnTWid), C(RGIS), C(LGOS),  C(RGOS),   C(LGDst),  C(RGDst), C(SElev), C(DrnDep),
    C(RGD),    C(DrnWid), C(RGW),   C(Wc),    C(LCoft), C(Rcoft),  C(LCrl),   C(Rcrl),  C(LRW),   C(RRW),
    C(CSlp),   C(FSlp),   C(RCSlp), C(RFSlp), C(Lg),    C(Rg),     C(RNum1),  C(RNum2), C(Rem),   C(Mir),
    C(chk),    C(lyr),    C(Rem2),  C(RemRem), C(Lok),
};
#undef C

#define C(m) ORVANE_COLUMN(CSectRow, CSect, m)
const Column<CSectRow> csectColumns[] = {
    C(chn), C(Side), C(oft), C(Grl), C(FRL), C(Calc), C(Area), C(Rmk), C(Remk),
};
#undef C

#define C(m) ORVANE_COLUMN(OthrRow, Othr, m)
const Column<OthrRow> othrColumns[] = {
    C(Tno), C(SNo), C(chn), C(Code), C(Remk), C(RemNum), C(Widt), C(RemTx),
};
#undef C

#define C(m) ORVANE_COLUMN(PlanRow, Plan, m)
const Column<PlanRow> planColumns[] = {C(Apx), C(chn), C(FB), C(LW), C(RW)};
#undef C

#define C(m) ORVANE_COLUMN(HCurRow, HCur, m)
const Column<HCurRow> hcurColumns[] = {
    C(CNo), C(Apex), C(Chn1), C(Chn2), C(Chn3), C(FB), C(bB), C(Delt), C(Rads),
    C(Sped), C(Aof), C(Dc), C(Es), C(Lc), C(Ls), C(k), C(s), C(tS),
};
#undef C

// NLay: the row's chainage and remark, and seven fields for each layer slot.
Slot nlayChn(NLayRow& r, int) { return &r.chn; }
Slot nlayRemk(NLayRow& r, int) { return &r.Remk; }
// Each layer getter takes the layer slot from the column's argument, so one function serves the
// same field of every slot.
Slot slotFlag(NLayRow& r, int k) { return &r.layer[size_t(k)].flag; }
Slot slotName(NLayRow& r, int k) { return &r.layer[size_t(k)].name; }
Slot slotH(NLayRow& r, int k) { return &r.layer[size_t(k)].h; }
Slot slotWl(NLayRow& r, int k) { return &r.layer[size_t(k)].wl; }
Slot slotWr(NLayRow& r, int k) { return &r.layer[size_t(k)].wr; }
Slot slotA(NLayRow& r, int k) { return &r.layer[size_t(k)].a; }
Slot slotCr(NLayRow& r, int k) { return &r.layer[size_t(k)].Cr; }

// The columns run in this order: chn, then the seven fields of slot 0, then those of slot 1 and so
// on, then Remk. A row therefore has 2 + 7 × layerSlots columns, and each layer column passes its
// slot number k to its getter.
std::vector<Column<NLayRow>> makeNLayColumns() {
    namespace nl = fld::NLay;
    std::vector<Column<NLayRow>> out;
    out.push_back({&nl::chn, &nlayChn, 0});
    for (int k = 0; k < nl::layerSlots; ++k) {
        out.push_back({&nl::layerOn(k), &slotFlag, k});
        out.push_back({&nl::layerName(k), &slotName, k});
        out.push_back({&nl::layerThickness(k), &slotH, k});
        out.push_back({&nl::layerWidthLeft(k), &slotWl, k});
        out.push_back({&nl::layerWidthRight(k), &slotWr, k});
        out.push_back({&nl::layerArea(k), &slotA, k});
        out.push_back({&nl::layerColour(k), &slotCr, k});
    }
    out.push_back({&nl::Remk, &nlayRemk, 0});
    return out;
}

// ---- values in and out of slots ---------------------------------------------------------------------

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The last few texts read in a column, kept to share them with the next
// rows' equal texts: a chainage over its readings, the side letters of a
// section over every section.
class TextCache {
public:
    // Searches the four entries starting at the one last hit, wrapping round, and returns the held
    // text whose bytes match, so equal texts in following rows share one QString. On a miss, the
    // entry after the last hit is overwritten and becomes the last. For example, reading "L", "R",
    // "L" into an empty cache fills entries 1 and 2, and the second "L" is found in entry 1.
    const QString& of(QByteArrayView utf8) {
        for (size_t k = 0, i = last_; k < entries_.size(); ++k, i = (i + 1) % entries_.size()) {
            if (entries_[i].held && entries_[i].bytes == utf8) {
                last_ = i;
                return entries_[i].text;
            }
        }
        last_ = (last_ + 1) % entries_.size();
        Entry& e = entries_[last_];
        e.bytes = utf8.toByteArray();
        e.text = QString::fromUtf8(utf8);
        e.held = true;
        return e.text;
    }
    // `target` takes the text, unless it holds that very text already.
    void assign(QString& target, QByteArrayView utf8) {
        const QString& t = of(utf8);
        // Skips the copy when `target` already shares the cached text's data, as happens when a
        // reused record reads the same text again.
        if (!target.isSharedWith(t)) target = t;
    }

private:
    struct Entry {
        QByteArray bytes;
        QString text;
        bool held = false;
    };
    // Four entries per column. Overwriting an entry does not touch rows already read, because
    // their QStrings hold their own shared reference to the text.
    std::array<Entry, 4> entries_;
    size_t last_ = 0;
};

// Column `col` of the statement's row into the slot, under its Null rule. A
// Null reads as the engine reads it as a number (0) or a text (none), so only
// a member that keeps a Null apart asks whether the column is Null.
void readInto(const Slot& slot, const db::Statement& q, int col, TextCache& texts) {
    std::visit(
        [&](auto* p) {
            using M = std::remove_pointer_t<decltype(p)>;
            // For an optional member, Null becomes nullopt. Any other value is read as the
            // member's value type, and a bool is true for any non-zero number.
            if constexpr (IsOptional<M>::value) {
                using T = typename M::value_type;
                if (q.ColumnIsNull(col)) {
                    *p = std::nullopt;
                } else if constexpr (std::is_same_v<T, QString>) {
                    *p = texts.of(q.ColumnUtf8(col));
                } else if constexpr (std::is_same_v<T, bool>) {
                    *p = q.ColumnDouble(col) != 0.0;
                } else if constexpr (std::is_same_v<T, int>) {
                    *p = int(q.ColumnInt(col));
                } else {
                    *p = T(q.ColumnDouble(col));
                }
            } else if constexpr (std::is_same_v<M, QString>) {
                // For a plain text member, a view with no data gives a null QString, and any other
                // text goes through this column's cache.
                const QByteArrayView utf8 = q.ColumnUtf8(col);
                if (utf8.data()) texts.assign(*p, utf8);
                else *p = QString();
            } else if constexpr (std::is_same_v<M, bool>) {
                *p = q.ColumnDouble(col) != 0.0;
            } else if constexpr (std::is_same_v<M, int>) {
                *p = int(q.ColumnInt(col));
            } else {
                *p = M(q.ColumnDouble(col));
            }
        },
        slot);
}

// The slot's value as a QVariant: invalid for no value.
QVariant valueOf(const Slot& slot) {
    // An unset optional gives an invalid QVariant. A plain member always gives a valid one, even 0
    // or an empty text, and givenColumns relies on this to count a plain member as given.
    return std::visit(
        [](auto* p) -> QVariant {
            using M = std::remove_pointer_t<decltype(p)>;
            if constexpr (IsOptional<M>::value) {
                return *p ? QVariant::fromValue(**p) : QVariant();
            } else {
                return QVariant::fromValue(*p);
            }
        },
        slot);
}

// A value held by a store::Row into the slot (an invalid QVariant: Null).
void assign(const Slot& slot, const QVariant& v) {
    std::visit(
        [&](auto* p) {
            using M = std::remove_pointer_t<decltype(p)>;
            // convert reads `v` as the member's value type; the tag argument only picks the
            // branch. An invalid QVariant gives nullopt for an optional member and the default of
            // a plain one: empty text, false or 0.
            auto convert = [&](auto tag) {
                using T = decltype(tag);
                if constexpr (std::is_same_v<T, QString>) return v.toString();
                else if constexpr (std::is_same_v<T, bool>) return v.toBool();
                else if constexpr (std::is_same_v<T, int>) return v.toInt();
                else return T(v.toDouble());
            };
            if constexpr (IsOptional<M>::value) {
                if (v.isValid()) *p = convert(typename M::value_type{});
                else *p = std::nullopt;
            } else {
                *p = v.isValid() ? convert(M{}) : M{};
            }
        },
        slot);
}

// ---- which columns a read or write takes ------------------------------------------------------------

template <class R>
const Column<R>& columnOf(const fld::Field& f) {
    // Raises ItemNotFound for a field of another table, or for one at a position no column of R
    // covers. A column is matched by its field's position in the table, not by name.
    const auto cols = RecordTraits<R>::columns();
    const fld::Table& t = RecordTraits<R>::table();
    if (f.table != t.name) db::raise(db::err::ItemNotFound, f.text());
    for (const Column<R>& c : cols)
        if (c.field->position == f.position) return c;
    db::raise(db::err::ItemNotFound, f.text());
}

// The columns named, in the order named; every column when none is named.
template <class R>
std::vector<const Column<R>*> chosen(Fields fields) {
    std::vector<const Column<R>*> out;
    // When no fields are named, every column is chosen, in the record's column order.
    if (fields.size() == 0) {
        for (const Column<R>& c : RecordTraits<R>::columns()) out.push_back(&c);
        return out;
    }
    out.reserve(fields.size());
    for (const fld::Field& f : fields) out.push_back(&columnOf<R>(f));
    return out;
}

// Builds the cache key of a SELECT's text from the kind letter, the positions of the selected
// fields, the ordering positions and, when there is one, the key field's position, so reads that
// differ in any of these get keys of their own.
QByteArray positionsKey(char kind, const std::vector<int>& a, const std::vector<int>& b = {}, int extra = -1) {
    QByteArray k(1, kind);
    for (int p : a) k += char(p % 120 + 1) + char(p / 120 + 1);
    k += char(0x7E);
    for (int p : b) k += char(p % 120 + 1) + char(p / 120 + 1);
    if (extra >= 0) k += char(0x7F) + char(extra % 120 + 1) + char(extra / 120 + 1);
    return k;
}

// True for record types that have a `rowid` member; reads of such records select the rowid first
// and fill it in.
template <class R>
constexpr bool kHasRowid = requires(R r) { r.rowid; };

} // namespace

template <class R>
Null Column<R>::null() const {
    // Probes a default record because the getter needs a record to point into. Only the member's
    // type matters: an optional keeps a Null, and any other type turns it blank.
    R probe{};
    return std::visit(
        [](auto* p) {
            using M = std::remove_pointer_t<decltype(p)>;
            return IsOptional<M>::value ? Null::Kept : Null::Blank;
        },
        at(probe, arg));
}

#define ORVANE_DEFINE_RECORD(R, T, columnsExpr)                                                               \
    std::span<const Column<R>> RecordTraits<R>::columns() { return columnsExpr; }                             \
    const fld::Table& RecordTraits<R>::table() { return fld::T::def; }
ORVANE_DEFINE_RECORD(LSectRow, LSect, lsectColumns)
ORVANE_DEFINE_RECORD(CSectRow, CSect, csectColumns)
ORVANE_DEFINE_RECORD(OthrRow, Othr, othrColumns)
ORVANE_DEFINE_RECORD(PlanRow, Plan, planColumns)
ORVANE_DEFINE_RECORD(HCurRow, HCur, hcurColumns)
ORVANE_DEFINE_RECORD(NLayRow, NLay, ([] {
                         // Built on the first call and kept, so the span returned keeps pointing
                         // at live columns.
                         static const std::vector<Column<NLayRow>> columns = makeNLayColumns();
                         return std::span<const Column<NLayRow>>(columns);
                     }()))
#undef ORVANE_DEFINE_RECORD

// ---- reading ------------------------------------------------------------------------------------

template <class R>
struct RecordReader<R>::State {
    // The prepared statement, the columns it selects in order, and one TextCache per column, which
    // openReader sizes to match the columns.
    db::Statement q;
    std::vector<const Column<R>*> columns;
    std::vector<TextCache> texts;
};

namespace {

// The letter of each kind goes into the SQL cache key, and readFirst's LIMIT 1 form uses the
// capital letter.
enum class Where : char { Everything = 'a', Equal = 'e', Between = 'b', From = 'f' };

template <class R>
db::Statement selectStatement(db::Database& db, const Layout& l, Where where, const fld::Field* key,
                              const std::vector<const Column<R>*>& columns, Fields orderBy, bool first) {
    const fld::Table& t = RecordTraits<R>::table();
    std::vector<int> fieldPositions, order;
    for (const Column<R>* c : columns) fieldPositions.push_back(c->field->position);
    for (const fld::Field& f : orderBy)
        if (l.column(f) >= 0) order.push_back(f.position);   // a field the file lacks orders nothing
    // A range read with no order given is ordered by its key, so rows come from the low end. rowid
    // is always appended last, so rows with equal keys come in rowid order.
    if ((where == Where::Between || where == Where::From) && orderBy.size() == 0) order.push_back(key->position);
    const char kind = char(where) + (first ? 'A' - 'a' : 0);
    const QString& sql = l.sql(positionsKey(kind, fieldPositions, order, key ? key->position : -1), [&] {
        QString s = QStringLiteral("SELECT ");
        if constexpr (kHasRowid<R>) s += QStringLiteral("rowid, ");
        bool any = false;
        for (const Column<R>* c : columns) {
            if (any) s += u',';
            any = true;
            // A field the file lacks is selected as NULL, so each result column still lines up
            // with its entry in `columns` and reads as Null.
            s += l.column(*c->field) >= 0 ? l.quoted(*c->field) : QStringLiteral("NULL");
        }
        // With no columns the select list would be empty, so a lone NULL keeps the SQL valid.
        if (!any) s += QStringLiteral("NULL");
        s += QStringLiteral(" FROM ") + l.quotedTable();
        // Unlike a selected field, the key field must be present in the file, otherwise
        // quotedOrRaise raises. Parameters ?1 and ?2 are bound by openReader.
        if (where == Where::Equal) s += QStringLiteral(" WHERE ") + l.quotedOrRaise(*key) + QStringLiteral(" = ?1");
        if (where == Where::Between) {
            const QString k = l.quotedOrRaise(*key);
            s += QStringLiteral(" WHERE ") + k + QStringLiteral(" >= ?1 AND ") + k + QStringLiteral(" <= ?2");
        }
        if (where == Where::From) s += QStringLiteral(" WHERE ") + l.quotedOrRaise(*key) + QStringLiteral(" >= ?1");
        s += QStringLiteral(" ORDER BY ");
        for (int p : order) s += l.quoted(t.fields[p]) + QStringLiteral(", ");
        s += QStringLiteral("rowid");
        if (first) s += QStringLiteral(" LIMIT 1");
        return s;
    });
    return db.Prepare(sql);
}

template <class R>
std::unique_ptr<typename RecordReader<R>::State> openReader(db::Database& db, Where where, const fld::Field* key,
                                                            const QVariant& a, const QVariant& b, Fields fields,
                                                            Fields orderBy, bool first = false) {
    const Layout& l = layoutOf(db, RecordTraits<R>::table());
    // The key must be a field of R's table; a field of another table raises ItemNotFound before
    // any SQL is built.
    if (key && key->table != RecordTraits<R>::table().name) db::raise(db::err::ItemNotFound, key->text());
    std::vector<const Column<R>*> columns = chosen<R>(fields);
    db::Statement q = selectStatement<R>(db, l, where, key, columns, orderBy, first);
    if (where == Where::Equal || where == Where::From) q.Bind(1, l.key(*key, a));
    if (where == Where::Between) {
        q.Bind(1, l.key(*key, a));
        q.Bind(2, l.key(*key, b));
    }
    auto s = std::make_unique<typename RecordReader<R>::State>(
        typename RecordReader<R>::State{std::move(q), std::move(columns), {}});
    // One text cache per selected column, so a column shares texts only with its own earlier rows.
    s->texts.resize(s->columns.size());
    return s;
}

template <class R>
std::vector<R> readAllOf(RecordReader<R>& reader) {
    std::vector<R> out;
    // The record is reset after each move. next fills only the selected members, so without the
    // reset the unselected members would hold the moved-from record's leftovers.
    R r{};
    while (reader.next(r)) {
        out.push_back(std::move(r));
        r = R{};
    }
    return out;
}

} // namespace

template <class R>
RecordReader<R>::RecordReader(db::Database& db, const Everything&, Fields fields, Fields orderBy)
    : s_(openReader<R>(db, Where::Everything, nullptr, {}, {}, fields, orderBy)) {}

template <class R>
RecordReader<R>::RecordReader(db::Database& db, const Equal& w, Fields fields, Fields orderBy)
    : s_(openReader<R>(db, Where::Equal, &w.key, w.value, {}, fields, orderBy)) {}

template <class R>
RecordReader<R>::RecordReader(db::Database& db, const Between& w, Fields fields, Fields orderBy)
    : s_(openReader<R>(db, Where::Between, &w.key, w.from, w.to, fields, orderBy)) {}

template <class R>
RecordReader<R>::RecordReader(db::Database& db, const From& w, Fields fields, Fields orderBy)
    : s_(openReader<R>(db, Where::From, &w.key, w.from, {}, fields, orderBy)) {}

template <class R>
RecordReader<R>::~RecordReader() = default;

template <class R>
bool RecordReader<R>::next(R& record) {
    // When Step returns false the read has ended, and the record is left as it was.
    if (!s_->q.Step()) return false;
    int col = 0;
    // Result columns follow the select order: rowid first when R has one, then the chosen columns,
    // so `col` counts across both.
    if constexpr (kHasRowid<R>) record.rowid = s_->q.ColumnInt(col++);
    for (size_t k = 0; k < s_->columns.size(); ++k) {
        const Column<R>& c = *s_->columns[k];
        readInto(c.at(record, c.arg), s_->q, col++, s_->texts[k]);
    }
    return true;
}

template <class R>
std::vector<R> readAll(db::Database& db, Fields fields, Fields orderBy) {
    RecordReader<R> reader(db, Everything{}, fields, orderBy);
    return readAllOf(reader);
}

template <class R>
std::vector<R> readRows(db::Database& db, const fld::Field& key, const QVariant& value, Fields fields, Fields orderBy) {
    RecordReader<R> reader(db, Equal{key, value}, fields, orderBy);
    return readAllOf(reader);
}

template <class R>
std::optional<R> readFirst(db::Database& db, const fld::Field& key, const QVariant& value, Fields fields) {
    // first=true adds LIMIT 1. With no order given, the one row returned is the lowest rowid among
    // the rows equal to `value`, and nullopt is returned when none match.
    auto s = openReader<R>(db, Where::Equal, &key, value, {}, fields, {}, true);
    if (!s->q.Step()) return std::nullopt;
    R r{};
    int col = 0;
    if constexpr (kHasRowid<R>) r.rowid = s->q.ColumnInt(col++);
    for (size_t k = 0; k < s->columns.size(); ++k) {
        const Column<R>& c = *s->columns[k];
        readInto(c.at(r, c.arg), s->q, col++, s->texts[k]);
    }
    return r;
}

template <class R>
std::vector<R> readBetween(db::Database& db, const fld::Field& key, const QVariant& from, const QVariant& to,
                           Fields fields, Fields orderBy) {
    RecordReader<R> reader(db, Between{key, from, to}, fields, orderBy);
    return readAllOf(reader);
}

// ---- writing ------------------------------------------------------------------------------------

namespace {

// The chosen columns the file has.
template <class R>
std::vector<const Column<R>*> heldColumns(const Layout& l, Fields fields) {
    // A chosen field the file lacks raises nothing on a write; it is simply left out and the rest
    // is stored.
    std::vector<const Column<R>*> out;
    for (const Column<R>* c : chosen<R>(fields))
        if (l.column(*c->field) >= 0) out.push_back(c);
    return out;
}

template <class R>
std::vector<int> positionsOf(const std::vector<const Column<R>*>& columns) {
    std::vector<int> out;
    out.reserve(columns.size());
    for (const Column<R>* c : columns) out.push_back(c->field->position);
    return out;
}

// Binds the columns' values of a record from parameter 1 on; returns the next parameter.
template <class R>
int bindColumns(db::Statement& st, const Layout& l, const std::vector<const Column<R>*>& columns, const R& record) {
    // Parameters are numbered from 1 in column order, and each value is coerced to the file's
    // field definition and bound with its type. With three columns, parameters 1 to 3 are bound
    // and 4 is returned for the caller's key.
    int i = 1;
    R& r = const_cast<R&>(record);   // the slots are only read
    for (const Column<R>* c : columns) {
        const db::FieldDef& def = l.definition(*c->field);
        st.Bind(i++, db::coerce(valueOf(c->at(r, c->arg)), def), def.type);
    }
    return i;
}

} // namespace

template <class R>
void insertRows(db::Database& db, std::span<const R> rows, Fields fields) {
    // With no rows, nothing is prepared and the table's layout is not looked up.
    if (rows.empty()) return;
    const fld::Table& t = RecordTraits<R>::table();
    const Layout& l = layoutOf(db, t);
    const std::vector<const Column<R>*> columns = heldColumns<R>(l, fields);
    const std::vector<int> positions = positionsOf(columns);
    // One statement serves every row, and its text is cached by the positions written. Reset after
    // each Run lets the next row bind its values.
    db::Statement st = db.Prepare(l.sql(sqlKey('I', positions), [&] { return insertSql(l, t, positions); }));
    for (const R& r : rows) {
        bindColumns(st, l, columns, r);
        st.Run();
        st.Reset();
    }
}

namespace {

// Stores the columns' values of `values` in every row whose `key` equals
// `value` (the row `rowid` when `key` is null); returns the rows changed.
template <class R>
long long updateWhere(db::Database& db, const Layout& l, const std::vector<const Column<R>*>& columns, const R& values,
                      const fld::Field* key, const QVariant& value) {
    db::Statement st = db.Prepare(updateSql(l, RecordTraits<R>::table(), positionsOf(columns), key));
    const int next = bindColumns(st, l, columns, values);
    // The key's parameter follows the columns' parameters. With no key field, the value, a rowid,
    // is bound as given.
    st.Bind(next, key ? l.key(*key, value) : value);
    return st.Run();
}

} // namespace

template <class R>
long long updateRows(db::Database& db, const R& values, Fields fields, const fld::Field& key, const QVariant& value) {
    const Layout& l = layoutOf(db, RecordTraits<R>::table());
    const std::vector<const Column<R>*> columns = heldColumns<R>(l, fields);
    // When the file holds none of the chosen fields, no statement runs and 0 is returned, even if
    // rows would match.
    if (columns.empty()) return 0;
    return updateWhere(db, l, columns, values, &key, value);
}

template <class R>
bool updateRowid(db::Database& db, const R& values, Fields fields, long long rowid) {
    const Layout& l = layoutOf(db, RecordTraits<R>::table());
    const std::vector<const Column<R>*> columns = heldColumns<R>(l, fields);
    // With nothing to write, a SELECT reports whether the rowid names a row.
    if (columns.empty()) {
        db::Statement q = db.Prepare(QStringLiteral("SELECT 1 FROM ") + l.quotedTable() + QStringLiteral(" WHERE rowid = ?"));
        q.Bind(1, rowid);
        return q.Step();
    }
    return updateWhere(db, l, columns, values, nullptr, rowid) > 0;
}

template <class R>
bool deleteRowid(db::Database& db, long long rowid) {
    const Layout& l = layoutOf(db, RecordTraits<R>::table());
    db::Statement st = db.Prepare(
        l.sql(sqlKey('W'), [&] { return QStringLiteral("DELETE FROM ") + l.quotedTable() + QStringLiteral(" WHERE rowid = ?"); }));
    st.Bind(1, rowid);
    // True when a row was removed; a rowid that names no row gives false.
    return st.Run() > 0;
}

namespace {

// The columns the file has whose member in `record` holds a value, but `except`.
template <class R>
std::vector<const Column<R>*> givenColumns(const Layout& l, const R& record, const fld::Field* except) {
    std::vector<const Column<R>*> out;
    R& r = const_cast<R&>(record);   // the slots are only read
    for (const Column<R>& c : RecordTraits<R>::columns()) {
        // Skips fields the file lacks and the `except` field, so updateGiven does not write to its
        // own key.
        if (l.column(*c.field) < 0 || (except && *c.field == *except)) continue;
        // A column counts as given when valueOf is valid: an optional holding a value, or any
        // plain member.
        if (valueOf(c.at(r, c.arg)).isValid()) out.push_back(&c);
    }
    return out;
}

} // namespace

template <class R>
void insertGiven(db::Database& db, std::span<const R> rows) {
    const fld::Table& t = RecordTraits<R>::table();
    const Layout& l = layoutOf(db, t);
    for (const R& r : rows) {
        // Each row writes its own set of given columns, so a statement is prepared for every row;
        // rows with the same set of columns share the cached SQL text.
        const std::vector<const Column<R>*> columns = givenColumns(l, r, nullptr);
        const std::vector<int> positions = positionsOf(columns);
        db::Statement st = db.Prepare(l.sql(sqlKey('I', positions), [&] { return insertSql(l, t, positions); }));
        bindColumns(st, l, columns, r);
        st.Run();
    }
}

template <class R>
long long updateGiven(db::Database& db, const R& values, const fld::Field& key, const QVariant& value) {
    const Layout& l = layoutOf(db, RecordTraits<R>::table());
    const std::vector<const Column<R>*> columns = givenColumns(l, values, &key);
    // Returns 0 without running a statement when nothing but the key is given.
    if (columns.empty()) return 0;
    return updateWhere(db, l, columns, values, &key, value);
}

template <class R>
long long updateEach(db::Database& db, std::span<const R> rows, Fields fields, Fields keys) {
    const fld::Table& t = RecordTraits<R>::table();
    const Layout& l = layoutOf(db, t);
    const std::vector<const Column<R>*> columns = heldColumns<R>(l, fields);
    // Keys are chosen before the empty check, so an unknown key field raises even when there are
    // no rows. When no keys are named, every column is chosen as a key.
    const std::vector<const Column<R>*> keyColumns = chosen<R>(keys);
    if (rows.empty() || columns.empty()) return 0;
    std::vector<const fld::Field*> keyFields;
    for (const Column<R>* k : keyColumns) keyFields.push_back(k->field);
    db::Statement st = db.Prepare(updateSql(l, t, positionsOf(columns), keyFields));
    long long changed = 0;
    for (const R& r : rows) {
        int next = bindColumns(st, l, columns, r);
        R& m = const_cast<R&>(r);   // the slots are only read
        // The key parameters follow the SET parameters, and each is read from the row's own
        // member, so every row updates the rows that match its own key values.
        for (const Column<R>* k : keyColumns) st.Bind(next++, l.key(*k->field, valueOf(k->at(m, k->arg))));
        changed += st.Run();
    }
    return changed;
}

// Explicit instantiations; other files can use these templates only for the record types named
// here.
#define ORVANE_INSTANTIATE_GIVEN(R)                                                                          \
    template void insertGiven<R>(db::Database&, std::span<const R>);                                        \
    template long long updateGiven<R>(db::Database&, const R&, const fld::Field&, const QVariant&);          \
    template long long updateEach<R>(db::Database&, std::span<const R>, Fields, Fields);
ORVANE_INSTANTIATE_GIVEN(LSectRow)
ORVANE_INSTANTIATE_GIVEN(CSectRow)
ORVANE_INSTANTIATE_GIVEN(OthrRow)
ORVANE_INSTANTIATE_GIVEN(PlanRow)
ORVANE_INSTANTIATE_GIVEN(HCurRow)
ORVANE_INSTANTIATE_GIVEN(NLayRow)
#undef ORVANE_INSTANTIATE_GIVEN

// ---- between records and rows ---------------------------------------------------------------------

template <class R>
R fromRow(const Row& row) {
    // The Row must have been built for R's table, checked by comparing the table definition's
    // address; a Row of another table raises ItemNotFound.
    if (row.table() != &RecordTraits<R>::table()) db::raise(db::err::ItemNotFound, RecordTraits<R>::table().text());
    R r{};
    for (const Column<R>& c : RecordTraits<R>::columns())
        if (row.has(*c.field)) assign(c.at(r, c.arg), row.stored(*c.field));
    return r;
}

template <class R>
Row toRow(const R& record, Fields fields) {
    Row out(RecordTraits<R>::table());
    R& r = const_cast<R&>(record);   // the slots are only read
    // Each chosen field is set, and an unset optional is stored as an invalid QVariant.
    for (const Column<R>* c : chosen<R>(fields)) out.set(*c->field, valueOf(c->at(r, c->arg)));
    return out;
}

template <class R>
void setMember(R& record, const fld::Field& f, const QVariant& value) {
    // Raises as columnOf does when the field is not one of R's.
    const Column<R>& c = columnOf<R>(f);
    assign(c.at(record, c.arg), value);
}
template void setMember<LSectRow>(LSectRow&, const fld::Field&, const QVariant&);
template void setMember<CSectRow>(CSectRow&, const fld::Field&, const QVariant&);
template void setMember<OthrRow>(OthrRow&, const fld::Field&, const QVariant&);
template void setMember<PlanRow>(PlanRow&, const fld::Field&, const QVariant&);
template void setMember<HCurRow>(HCurRow&, const fld::Field&, const QVariant&);
template void setMember<NLayRow>(NLayRow&, const fld::Field&, const QVariant&);

// ---- the records the store knows ------------------------------------------------------------------

#define ORVANE_INSTANTIATE(R)                                                                                \
    template struct Column<R>;                                                                              \
    template class RecordReader<R>;                                                                         \
    template std::vector<R> readAll<R>(db::Database&, Fields, Fields);                                      \
    template std::vector<R> readRows<R>(db::Database&, const fld::Field&, const QVariant&, Fields, Fields);  \
    template std::optional<R> readFirst<R>(db::Database&, const fld::Field&, const QVariant&, Fields);       \
    template std::vector<R> readBetween<R>(db::Database&, const fld::Field&, const QVariant&, const QVariant&, \
                                           Fields, Fields);                                                 \
    template void insertRows<R>(db::Database&, std::span<const R>, Fields);                                 \
    template long long updateRows<R>(db::Database&, const R&, Fields, const fld::Field&, const QVariant&);   \
    template bool updateRowid<R>(db::Database&, const R&, Fields, long long);                               \
    template bool deleteRowid<R>(db::Database&, long long);                                                 \
    template R fromRow<R>(const Row&);                                                                      \
    template Row toRow<R>(const R&, Fields);
// Each record type gets its Column, its reader and every read and write above instantiated.
ORVANE_INSTANTIATE(LSectRow)
ORVANE_INSTANTIATE(CSectRow)
ORVANE_INSTANTIATE(OthrRow)
ORVANE_INSTANTIATE(PlanRow)
ORVANE_INSTANTIATE(HCurRow)
ORVANE_INSTANTIATE(NLayRow)
#undef ORVANE_INSTANTIATE

// ---- between records and recordsets ----------------------------------------------------------------

template <class R>
R fromCurrent(const db::Recordset& rs, Fields fields) {
    R r{};
    for (const Column<R>* c : chosen<R>(fields)) {
        const QLatin1StringView name = c->field->view();
        // A field the recordset lacks reads as an invalid QVariant, so the member becomes nullopt
        // or its plain default.
        assign(c->at(r, c->arg), rs.HasField(name) ? rs.Fields(name).Value() : QVariant());
    }
    return r;
}

template <class R>
void setPending(db::Recordset& rs, const R& record, Fields fields) {
    R& r = const_cast<R&>(record);   // the slots are only read
    for (const Column<R>* c : chosen<R>(fields)) {
        const QLatin1StringView name = c->field->view();
        // Fields the recordset lacks are skipped, and an unset optional is passed on as an invalid
        // QVariant.
        if (rs.HasField(name)) rs.Fields(name).SetValue(valueOf(c->at(r, c->arg)));
    }
}

#define ORVANE_INSTANTIATE_CURRENT(R)                                                                        \
    template R fromCurrent<R>(const db::Recordset&, Fields);                                                \
    template void setPending<R>(db::Recordset&, const R&, Fields);
ORVANE_INSTANTIATE_CURRENT(LSectRow)
ORVANE_INSTANTIATE_CURRENT(CSectRow)
ORVANE_INSTANTIATE_CURRENT(OthrRow)
ORVANE_INSTANTIATE_CURRENT(PlanRow)
ORVANE_INSTANTIATE_CURRENT(HCurRow)
ORVANE_INSTANTIATE_CURRENT(NLayRow)
#undef ORVANE_INSTANTIATE_CURRENT

} // namespace store
