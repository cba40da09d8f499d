#include "core/SectionStore.h"

#include "core/StoreLayout.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/TextCompare.h"

#include <algorithm>
#include <utility>

namespace store {

namespace ls = fld::LSect;
namespace cs = fld::CSect;
namespace nl = fld::NLay;

namespace {

// The rowid and stored chainage text of the first row of a table with that chainage.
std::optional<std::pair<qint64, QString>> firstRow(db::Database& db, const Layout& l, const fld::Field& chnField,
                                                   const QString& chn) {
    db::Statement q = db.Prepare(l.sql(sqlKey('F', {chnField.position}), [&] {
        return QStringLiteral("SELECT rowid, ") + l.quotedOrRaise(chnField) + QStringLiteral(" FROM ") +
               l.quotedTable() + QStringLiteral(" WHERE ") + l.quoted(chnField) +
               QStringLiteral(" = ? ORDER BY rowid LIMIT 1");
    }));
    q.Bind(1, l.key(chnField, chn));
    std::optional<std::pair<qint64, QString>> out;
    if (q.Step()) out = std::make_pair(q.ColumnInt(0), q.Column(1, db::FieldType::Text).toString());
    q.Reset();
    return out;
}

// Writes the fields set on `values` into the row `rowid`; false when it is gone.
bool updateRowid(db::Database& db, const Layout& l, const Row& values, qint64 rowid) {
    const std::vector<int> fields = l.assigned(values);
    if (fields.empty()) return true;
    db::Statement st = db.Prepare(updateSql(l, *values.table(), fields, nullptr));
    st.Bind(bindAssigned(st, l, values, fields), rowid);
    return st.Run() > 0;
}

// Overwrites the first row of `chn`, writing the key only when its stored text
// differs; false when there is no such row.
bool overwrite(db::Database& db, const Row& values, const fld::Field& chnField, const QString& chn) {
    const Layout& l = layoutOf(db, *values.table());
    const auto stored = firstRow(db, l, chnField, chn);
    if (!stored) return false;
    if (stored->second == chn) return updateRowid(db, l, values, stored->first);
    Row withKey = values;
    withKey.set(chnField, chn);
    return updateRowid(db, l, withKey, stored->first);
}

// A side and offset as the reading index keys them (the offset in single precision).
using ReadingKey = std::pair<double, QString>;
ReadingKey keyOf(const Row& r) { return {double(float(r.number(cs::oft))), r.text(cs::Side)}; }

// Which readings are stored: one for each side and offset, the first row of
// the key, except that a computed row never takes a surveyed reading's place.
// Where a computed row comes first and a reading shares its key, the reading
// is stored in its place: its offset, ground level, computed flag and remark
// (the computed row's when the reading has none), with the height above the
// ground and the strip area the computed row had there (the area calculation
// ended its strip on that row; the reading, 0 m further, adds none). A meet or
// crossing point has no height, so the formation meets the ground at the
// reading. The row stored for a key takes the place of the key's first row.
struct KeptReadings {
    enum : int { PassedOver = -2, AsItIs = -1 };
    std::vector<int> action;   // for each row: PassedOver, AsItIs, or its place in `merged`
    std::vector<Row> merged;
};

KeptReadings keptReadings(const std::vector<Row>& readings) {
    KeptReadings out;
    out.action.assign(readings.size(), KeptReadings::PassedOver);
    std::vector<std::pair<ReadingKey, size_t>> keys;
    keys.reserve(readings.size());
    for (size_t i = 0; i < readings.size(); ++i) keys.emplace_back(keyOf(readings[i]), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t a = 0; a < keys.size();) {
        const size_t first = keys[a].second;   // the sort is stable: the key's first row
        const Row& computed = readings[first];
        const Row* reading = nullptr;
        size_t b = a + 1;
        for (; b < keys.size() && keys[b].first == keys[a].first; ++b)
            if (!reading && !readings[keys[b].second].flag(cs::Calc)) reading = &readings[keys[b].second];
        a = b;
        if (!computed.flag(cs::Calc) || !reading) {
            out.action[first] = KeptReadings::AsItIs;
            continue;
        }
        Row m = *reading;
        if (computed.number(cs::FRL) != 0)
            m.set(cs::FRL, reading->number(cs::Grl) + (computed.number(cs::FRL) - computed.number(cs::Grl)));
        m.set(cs::Area, computed.number(cs::Area) + reading->number(cs::Area));
        if (reading->text(cs::Rmk).isEmpty() && computed.has(cs::Rmk)) m.set(cs::Rmk, computed.stored(cs::Rmk));
        out.action[first] = int(out.merged.size());
        out.merged.push_back(std::move(m));
    }
    return out;
}

void insertReadings(db::Database& db, const QString& chn, const std::vector<Row>& readings) {
    if (readings.empty()) return;
    const Layout& l = layoutOf(db, cs::def);
    // The columns of the first reading that the file has, with the chainage first.
    std::vector<int> columns;
    if (l.column(cs::chn) >= 0) columns.push_back(cs::chn.position);
    for (int p : l.assigned(readings.front()))
        if (p != cs::chn.position) columns.push_back(p);
    db::Statement add = db.Prepare(l.sql(sqlKey('N', columns), [&] { return insertSql(l, cs::def, columns); }));
    std::vector<const db::FieldDef*> defs(columns.size());
    for (size_t k = 0; k < columns.size(); ++k) defs[k] = &l.definition(cs::def.fields[columns[k]]);
    // The chainage is the same in every row: bound once, and a binding stays
    // over the statement's runs.
    size_t first = 0;
    if (l.column(cs::chn) >= 0) {
        add.BindAs(1, chn, *defs[0]);
        first = 1;
    }
    auto bind = [&](const Row& r) {
        for (size_t k = first; k < columns.size(); ++k)
            add.BindAs(int(k) + 1, RowAccessKey::assigned(r, columns[k]), *defs[k]);
    };
    const KeptReadings kept = keptReadings(readings);
    for (size_t i = 0; i < readings.size(); ++i) {
        // Every value is taken as its field takes it (a text too long fails
        // the save), also in a row that is passed over.
        const int action = kept.action[i];
        bind(readings[i]);
        if (action == KeptReadings::PassedOver) continue;
        if (action >= 0) bind(kept.merged[size_t(action)]);
        add.Run();
    }
}

} // namespace

std::optional<Section> readSection(db::Database& db, const QString& chn) {
    std::optional<Row> row = readRow(db, ls::chn, chn);
    if (!row) return std::nullopt;
    Section s;
    s.row = std::move(*row);
    s.readings = readReadings(db, chn);
    s.layers = readRow(db, nl::chn, chn);
    return s;
}

std::vector<Row> readReadings(db::Database& db, const QString& chn) {
    const Layout& l = layoutOf(db, cs::def);
    db::Statement q = db.Prepare(l.sql("G", [&] {
        const QString side = l.quoted(cs::Side), oft = l.quoted(cs::oft);
        return QStringLiteral("SELECT ") + l.selectList() + QStringLiteral(" FROM ") + l.quotedTable() +
               QStringLiteral(" WHERE ") + l.quoted(cs::chn) + QStringLiteral(" = ? AND (") + side +
               QStringLiteral(" > ? OR (") + side + QStringLiteral(" = ? AND ") + oft +
               QStringLiteral(" >= 0)) ORDER BY ") + side + u',' + oft + QStringLiteral(", rowid");
    }));
    const QVariant centre = l.key(cs::Side, QStringLiteral("C"));
    q.Bind(1, l.key(cs::chn, chn)).Bind(2, centre).Bind(3, centre);
    std::vector<Row> rows;
    while (q.Step()) rows.push_back(l.read(q, 0));
    q.Reset();
    return rows;
}

bool startsAtCentre(const std::vector<Row>& readings) {
    return !readings.empty() && db::textEqual(readings.front().text(cs::Side), u"C") &&
           readings.front().number(cs::oft) == 0;
}

QStringList sectionChainages(db::Database& db) { return readColumn(db, ls::chn); }

bool hasSection(db::Database& db, const QString& chn) {
    const Layout& l = layoutOf(db, ls::def);
    return firstRow(db, l, ls::chn, chn).has_value();
}

void addCentreReading(db::Database& db, const QString& chn, double grl, double frl) {
    Row r(cs::def);
    r.set(cs::chn, chn);
    r.set(cs::Side, QStringLiteral("C"));
    r.set(cs::oft, 0.0);
    r.set(cs::Grl, grl);
    r.set(cs::FRL, frl);
    db::Transaction tx(db);
    insertRow(db, r);
    tx.Commit();
}

namespace {

// The fields of the reading index, in the order their values are bound.
const std::vector<const fld::Field*> kReadingKey = {&cs::chn, &cs::Side, &cs::oft};

// "WHERE chn = ? AND Side = ? AND oft = ?" of the reading index, with its values.
QString readingKey(const Layout& l) {
    return QStringLiteral(" WHERE ") + l.quoted(cs::chn) + QStringLiteral(" = ? AND ") + l.quoted(cs::Side) +
           QStringLiteral(" = ? AND ") + l.quoted(cs::oft) + QStringLiteral(" = ?");
}

void bindReadingKey(db::Statement& st, int first, const Layout& l, const QString& chn, const QString& side,
                    double oft) {
    st.Bind(first, l.key(cs::chn, chn)).Bind(first + 1, l.key(cs::Side, side)).Bind(first + 2, l.key(cs::oft, oft));
}

} // namespace

std::optional<Row> readCentreReading(db::Database& db, const QString& chn) {
    const Layout& l = layoutOf(db, cs::def);
    db::Statement q = db.Prepare(l.sql("c", [&] {
        return QStringLiteral("SELECT ") + l.selectList() + QStringLiteral(" FROM ") + l.quotedTable() + readingKey(l);
    }));
    bindReadingKey(q, 1, l, chn, QStringLiteral("C"), 0.0);
    std::optional<Row> out;
    if (q.Step()) out = l.read(q, 0);
    q.Reset();
    return out;
}

bool updateCentreReading(db::Database& db, const QString& chn, const Row& values) {
    const Layout& l = layoutOf(db, cs::def);
    const std::vector<int> fields = l.assigned(values);
    if (fields.empty()) return readCentreReading(db, chn).has_value();
    db::Statement st = db.Prepare(updateSql(l, cs::def, fields, kReadingKey));
    bindReadingKey(st, bindAssigned(st, l, values, fields), l, chn, QStringLiteral("C"), 0.0);
    return st.Run() > 0;
}

bool hasReading(db::Database& db, const QString& chn, const QString& side, double oft) {
    const Layout& l = layoutOf(db, cs::def);
    db::Statement q = db.Prepare(l.sql("h", [&] { return QStringLiteral("SELECT 1 FROM ") + l.quotedTable() + readingKey(l); }));
    bindReadingKey(q, 1, l, chn, side, oft);
    const bool found = q.Step();
    q.Reset();
    return found;
}

bool updateReading(db::Database& db, const QString& chn, const QString& side, double oft, const Row& values) {
    const Layout& l = layoutOf(db, cs::def);
    const std::vector<int> fields = l.assigned(values);
    if (fields.empty()) return hasReading(db, chn, side, oft);
    db::Statement st = db.Prepare(updateSql(l, cs::def, fields, kReadingKey));
    bindReadingKey(st, bindAssigned(st, l, values, fields), l, chn, side, oft);
    return st.Run() > 0;
}

bool deleteReading(db::Database& db, const QString& chn, const QString& side, double oft) {
    const Layout& l = layoutOf(db, cs::def);
    db::Statement st = db.Prepare(QStringLiteral("DELETE FROM ") + l.quotedTable() + readingKey(l));
    bindReadingKey(st, 1, l, chn, side, oft);
    return st.Run() > 0;
}

long long swapReadingSides(db::Database& db, const QString& chn) {
    // The reading index is unique and checked row by row, so a left and a
    // right reading at one offset cannot trade sides in one statement: each
    // side first takes a passing mark no reading holds, then its new side.
    const Layout& l = layoutOf(db, cs::def);
    const QString side = l.quoted(cs::Side);
    const QString update = QStringLiteral("UPDATE ") + l.quotedTable() + QStringLiteral(" SET ") + side +
                           QStringLiteral(" = CASE WHEN ") + side + QStringLiteral(" = ? THEN ? ELSE ? END WHERE ") +
                           l.quoted(cs::chn) + QStringLiteral(" = ? AND ") + side + QStringLiteral(" IN (?, ?)");
    const QString left = QStringLiteral("L"), right = QStringLiteral("R");
    const QString toLeft = QStringLiteral("~L"), toRight = QStringLiteral("~R");
    db::Transaction tx(db);
    db::Statement mark = db.Prepare(update);
    mark.Bind(1, left).Bind(2, toRight).Bind(3, toLeft).Bind(4, l.key(cs::chn, chn)).Bind(5, left).Bind(6, right);
    const long long n = mark.Run();
    db::Statement settle = db.Prepare(update);
    settle.Bind(1, toRight).Bind(2, right).Bind(3, left).Bind(4, l.key(cs::chn, chn)).Bind(5, toLeft).Bind(6, toRight);
    settle.Run();
    tx.Commit();
    return n;
}

namespace {

// The section row a put writes into: its rowid, and whether it is locked.
struct SectionFound {
    qint64 rowid = 0;
    bool locked = false;
};

std::optional<SectionFound> sectionFound(db::Database& db, const Layout& l, const QString& chn) {
    const bool lok = l.column(ls::Lok) >= 0;   // an older file has no lock
    db::Statement q = db.Prepare(l.sql("put.section", [&] {
        return QStringLiteral("SELECT rowid") + (lok ? QStringLiteral(", ") + l.quoted(ls::Lok) : QString()) +
               QStringLiteral(" FROM ") + l.quotedTable() + QStringLiteral(" WHERE ") + l.quoted(ls::chn) +
               QStringLiteral(" = ? ORDER BY rowid LIMIT 1");
    }));
    q.Bind(1, l.key(ls::chn, chn));
    std::optional<SectionFound> out;
    if (q.Step()) out = SectionFound{q.ColumnInt(0), lok && q.Column(1, l.type(ls::Lok)).toBool()};
    q.Reset();
    return out;
}

// The reading a put writes into: its rowid, its chainage and side texts, and
// whether it is a computed row.
struct ReadingFound {
    qint64 rowid = 0;
    QString chn, side;
    bool computed = false;
};

// What a put of a reading finds, in one look-up (a transfer puts readings by
// the hundred thousand): the reading with the key and, when `lock` is asked,
// whether the chainage's section is locked.
struct ReadingTarget {
    bool locked = false;
    std::optional<ReadingFound> reading;
};

ReadingTarget readingTarget(db::Database& db, const QString& chn, const QString& side, double oft, bool lock) {
    const Layout& l = layoutOf(db, cs::def);
    const Layout& s = layoutOf(db, ls::def);
    // An older file has no lock and no computed rows.
    const bool lok = lock && s.column(ls::Lok) >= 0, calc = l.column(cs::Calc) >= 0;
    // Cached with the readings' layout, which is made again with any change
    // of the file's definitions, the sections' included.
    db::Statement q = db.Prepare(l.sql(lok ? "put.locked" : "put.reading", [&] {
        const QString locked = lok ? QStringLiteral("(SELECT ") + s.quoted(ls::Lok) + QStringLiteral(" FROM ") +
                                         s.quotedTable() + QStringLiteral(" WHERE ") + s.quoted(ls::chn) +
                                         QStringLiteral(" = ? ORDER BY rowid LIMIT 1)")
                                   : QStringLiteral("?");
        return QStringLiteral("SELECT ") + locked + QStringLiteral(", C.rowid, C.") + l.quoted(cs::chn) +
               QStringLiteral(", C.") + l.quoted(cs::Side) +
               (calc ? QStringLiteral(", C.") + l.quoted(cs::Calc) : QString()) +
               QStringLiteral(" FROM (SELECT 1) LEFT JOIN ") + l.quotedTable() + QStringLiteral(" C ON C.") +
               l.quoted(cs::chn) + QStringLiteral(" = ? AND C.") + l.quoted(cs::Side) + QStringLiteral(" = ? AND C.") +
               l.quoted(cs::oft) + QStringLiteral(" = ?");
    }));
    q.Bind(1, lok ? s.key(ls::chn, chn) : QVariant());
    bindReadingKey(q, 2, l, chn, side, oft);
    ReadingTarget out;
    if (q.Step()) {
        out.locked = lok && q.Column(0, s.type(ls::Lok)).toBool();
        if (!q.ColumnIsNull(1))
            out.reading = ReadingFound{q.ColumnInt(1), q.Column(2, l.type(cs::chn)).toString(),
                                       q.Column(3, l.type(cs::Side)).toString(),
                                       calc && q.Column(4, l.type(cs::Calc)).toBool()};
    }
    q.Reset();
    return out;
}

} // namespace

Held heldAt(db::Database& db, const QString& chn, const QString& side, double oft) {
    const std::optional<ReadingFound> r = readingTarget(db, chn, side, oft, false).reading;
    if (!r) return Held::Nothing;
    return r->computed ? Held::Computed : Held::Reading;
}

bool isLocked(db::Database& db, const QString& chn) {
    const std::optional<SectionFound> s = sectionFound(db, layoutOf(db, ls::def), chn);
    return s && s->locked;
}

Put putReading(db::Database& db, const QString& chn, const QString& side, double oft, const Row& values) {
    const ReadingTarget target = readingTarget(db, chn, side, oft, true);
    if (target.locked) return Put::Locked;
    const Layout& l = layoutOf(db, cs::def);
    Row row = values.table() ? values : Row(cs::def);
    if (const std::optional<ReadingFound>& found = target.reading) {
        if (found->chn != chn) row.set(cs::chn, chn);
        if (found->side != side) row.set(cs::Side, side);
        // A surveyed level never stays in a computed row, which the next
        // check would take out.
        if (found->computed && row.isAssigned(cs::Grl)) row.set(cs::Calc, false);
        updateRowid(db, l, row, found->rowid);
        return Put::Changed;
    }
    row.set(cs::chn, chn);
    row.set(cs::Side, side);
    row.set(cs::oft, oft);
    insertRow(db, row);
    return Put::Added;
}

Put putSection(db::Database& db, const QString& chn, const Row& values, const Row& fresh) {
    const Layout& l = layoutOf(db, ls::def);
    if (const std::optional<SectionFound> found = sectionFound(db, l, chn)) {
        if (found->locked) return Put::Locked;
        if (values.table()) updateRowid(db, l, values, found->rowid);
        return Put::Changed;
    }
    Row row = fresh.table() ? fresh : Row(ls::def);
    if (values.table())
        for (const fld::Field& f : ls::def)
            if (values.isAssigned(f)) row.set(f, values.stored(f));
    row.set(ls::chn, chn);
    insertRow(db, row);
    return Put::Added;
}

std::vector<CentreOnly> centreOnlySections(db::Database& db) {
    const Layout& s = layoutOf(db, ls::def);
    const Layout& r = layoutOf(db, cs::def);
    const QString chn = QStringLiteral("L.") + s.quoted(ls::chn);
    const QString readings = QStringLiteral("SELECT 1 FROM ") + r.quotedTable() + QStringLiteral(" C WHERE C.") +
                             r.quoted(cs::chn) + QStringLiteral(" = ") + chn + QStringLiteral(" AND ");
    const QString centre = QStringLiteral("C.") + r.quoted(cs::Side) + QStringLiteral(" = 'C' AND C.") +
                           r.quoted(cs::oft) + QStringLiteral(" = 0");
    db::Statement q = db.Prepare(QStringLiteral("SELECT ") + chn + QStringLiteral(", L.") + s.quotedOrRaise(ls::Lok) +
                                 QStringLiteral(" FROM ") + s.quotedTable() + QStringLiteral(" L WHERE EXISTS (") +
                                 readings + centre + QStringLiteral(") AND NOT EXISTS (") + readings +
                                 QStringLiteral("NOT (") + centre + QStringLiteral(")) ORDER BY ") + chn);
    std::vector<CentreOnly> out;
    while (q.Step()) {
        const QVariant lok = q.Column(1, s.type(ls::Lok));
        out.push_back({q.Column(0, s.type(ls::chn)).toString(), lok.isValid() && lok.toBool()});
    }
    q.Reset();
    return out;
}

void writeSection(db::Database& db, const SectionWrite& w) {
    db::Transaction tx(db);
    deleteRows(db, cs::chn, w.chn);
    if (w.replace) {
        if (!overwrite(db, w.row, ls::chn, w.chn)) db::raise(db::err::NoCurrentRecord);
    } else {
        Row row = w.row;
        row.set(ls::chn, w.chn);
        insertRow(db, row);
    }
    insertReadings(db, w.chn, w.readings);
    if (w.layers && !overwrite(db, *w.layers, nl::chn, w.chn)) {
        Row row = *w.layers;
        row.set(nl::chn, w.chn);
        insertRow(db, row);
    }
    tx.Commit();
}

void deleteSections(db::Database& db, const QStringList& chns) {
    db::Transaction tx(db);
    for (const QString& chn : chns) {
        deleteRows(db, cs::chn, chn);
        deleteRows(db, nl::chn, chn);
        deleteRows(db, ls::chn, chn);
    }
    tx.Commit();
}

void renameSection(db::Database& db, const QString& from, const QString& to) {
    db::Transaction tx(db);
    deleteRows(db, cs::chn, to);
    deleteRows(db, nl::chn, to);
    Row section(ls::def), reading(cs::def), layer(nl::def);
    section.set(ls::chn, to);
    reading.set(cs::chn, to);
    layer.set(nl::chn, to);
    updateRows(db, section, ls::chn, from);
    updateRows(db, reading, cs::chn, from);
    updateRows(db, layer, nl::chn, from);
    tx.Commit();
}

} // namespace store
