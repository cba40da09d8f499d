#include "alterations/StoredSections.h"

#include "core/SectionStore.h"
#include "platform/db/TextCompare.h"
#include "platform/vb/VbError.h"

namespace alter {
namespace {

namespace ls = fld::LSect;
namespace cs = fld::CSect;

// Counts the parts of a plan as they are written.
class Progress {
public:
    Progress(const ChangePlan& plan, const std::function<void(int)>& report)
        : report_(report),
          total_(plan.renames.size() + plan.deletions.size() + plan.readings.size() + size_t(plan.sideSwaps.size()) +
                 plan.insertions.size() + plan.sections.size()) {}
    void step() {
        ++done_;
        if (!report_ || total_ == 0) return;
        const int percent = int(done_ * 100 / total_);
        if (percent != last_) report_(last_ = percent);
    }

private:
    const std::function<void(int)>& report_;
    size_t total_;
    size_t done_ = 0;
    int last_ = -1;
};

void rename(db::Database& db, const Rename& r) {
    if (!store::hasSection(db, r.from)) vb::raise(vb::err::NoCurrentRecord);
    if (!db::textEqual(r.from, r.to)) {
        // Readings and a layer row left under the new text by other tools go.
        store::renameSection(db, r.from, r.to);
        return;
    }
    // The same key in another case ("00-020x" to "00-020X"): only the texts change.
    store::Row section(ls::def), reading(cs::def), layer(fld::NLay::def);
    section.set(ls::chn, r.to);
    reading.set(cs::chn, r.to);
    layer.set(fld::NLay::chn, r.to);
    store::updateRows(db, section, ls::chn, r.from);
    store::updateRows(db, reading, cs::chn, r.from);
    store::updateRows(db, layer, fld::NLay::chn, r.from);
}

store::Row changes(const fld::Table& table, const FieldValues& values) {
    store::Row row(table);
    for (const FieldValue& v : values) row.set(*v.field, v.value);
    return row;
}

void insert(db::Database& db, const NewReading& n) {
    const std::optional<store::Row> section = store::readRow(db, ls::chn, n.chn);
    if (!section) vb::raise(vb::err::NoCurrentRecord);
    store::Row r(cs::def);
    r.set(cs::chn, section->text(ls::chn));
    r.set(cs::Side, n.Side);
    r.set(cs::oft, double(n.oft));
    if (n.Grl) r.set(cs::Grl, *n.Grl);
    if (n.FRL) r.set(cs::FRL, *n.FRL);
    store::insertRow(db, r);
}

std::vector<Section> sectionsOf(db::Database& db) {
    std::vector<Section> out;
    for (const store::Row& row : store::readAll(db, ls::def, {ls::chn})) out.push_back(Section{sectionRowOf(row), {}});
    return out;
}

} // namespace

LSectRow sectionRowOf(const store::Row& row) {
    LSectRow r;
    r.chn = row.text(ls::chn);
    for (const fld::Field& f : ls::def)
        if (holdsField(r, f)) setField(r, f, row.stored(f));
    return r;
}

CSectRow readingOf(const store::Row& row) {
    CSectRow r;
    r.chn = row.text(cs::chn);
    r.oft = float(row.number(cs::oft));
    for (const fld::Field& f : cs::def)
        if (holdsField(r, f)) setField(r, f, row.stored(f));
    return r;
}

std::vector<Section> loadSectionRows(db::Database& db) { return sectionsOf(db); }

std::vector<Section> loadSections(db::Database& db) {
    std::vector<Section> out = sectionsOf(db);
    const std::vector<store::Row> readings = store::readAll(db, cs::def, {cs::chn, cs::Side, cs::oft});
    // Both lists are in the chainage index's order: one walk pairs them.
    size_t s = 0;
    for (const store::Row& row : readings) {
        const QString chn = row.text(cs::chn);
        while (s < out.size() && db::textLess(out[s].row.chn, chn)) ++s;
        if (s == out.size()) break;
        if (db::textEqual(out[s].row.chn, chn)) out[s].readings.push_back(readingOf(row));
    }
    return out;
}

void storePlan(db::Database& db, const ChangePlan& plan, const std::function<void(int)>& progress) {
    Progress done(plan, progress);
    db::Transaction tx(db);
    for (const Rename& r : plan.renames) {
        rename(db, r);
        done.step();
    }
    for (const ReadingKey& k : plan.deletions) {
        if (!store::deleteReading(db, k.chn, k.Side, double(k.oft))) vb::raise(vb::err::NoCurrentRecord);
        done.step();
    }
    for (const ReadingUpdate& u : plan.readings) {
        if (!store::updateReading(db, u.key.chn, u.key.Side, double(u.key.oft), changes(cs::def, u.set)))
            vb::raise(vb::err::NoCurrentRecord);
        done.step();
    }
    for (const QString& chn : plan.sideSwaps) {
        if (!store::hasSection(db, chn)) vb::raise(vb::err::NoCurrentRecord);
        store::swapReadingSides(db, chn);
        done.step();
    }
    for (const NewReading& n : plan.insertions) {
        insert(db, n);
        done.step();
    }
    for (const SectionUpdate& u : plan.sections) {
        const bool found = u.set.empty() ? store::hasSection(db, u.chn)
                                         : store::updateRows(db, changes(ls::def, u.set), ls::chn, u.chn) > 0;
        if (!found) vb::raise(vb::err::NoCurrentRecord);
        done.step();
    }
    tx.Commit();
}

} // namespace alter
