/*
 * Reads the sections and their readings into memory and writes a change plan back to the tables.
 * loadSections walks two chainage-ordered readers together in one pass. storePlan applies the
 * parts of the plan in a fixed order inside one transaction, raising NoCurrentRecord when a target
 * row is missing, and commits only after the last part. Progress turns the count of parts done
 * into percentages for the caller.
 */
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
    // The total counts every item of every part; sideSwaps is a Qt list, so its int size is cast.
    Progress(const ChangePlan& plan, const std::function<void(int)>& report)
        : report_(report),
          total_(plan.renames.size() + plan.deletions.size() + plan.readings.size() + size_t(plan.sideSwaps.size()) +
                 plan.insertions.size() + plan.sections.size()) {}
    void step() {
        ++done_;
        if (!report_ || total_ == 0) return;
        // With 3 parts the reports are 33, 66 and 100. Each percentage is reported at most once,
        // and nothing is reported for an empty plan or without a function.
        const int percent = int(done_ * 100 / total_);
        if (percent != last_) report_(last_ = percent);
    }

private:
    // Only a reference to the caller's function is kept, so a Progress must not outlive the
    // function passed to storePlan.
    const std::function<void(int)>& report_;
    size_t total_;
    size_t done_ = 0;
    int last_ = -1;
};

void rename(db::Database& db, const Rename& r) {
    // The old chainage must exist, whether the new text differs or only changes case.
    if (!store::hasSection(db, r.from)) vb::raise(vb::err::NoCurrentRecord);
    if (!db::textEqual(r.from, r.to)) {
        // Readings and a layer row left under the new text by other tools go.
        store::renameSection(db, r.from, r.to);
        return;
    }
    // The same key in another case ("00-020x" to "00-020X"): only the texts change.
    store::LSectRow section;
    store::CSectRow reading;
    store::NLayRow layer;
    // Each row carries only the new chn. updateRows writes just that field on the rows matching
    // the old text, in the section, reading and layer tables.
    section.chn = reading.chn = layer.chn = r.to;
    store::updateRows(db, section, {ls::chn}, ls::chn, r.from);
    store::updateRows(db, reading, {cs::chn}, cs::chn, r.from);
    store::updateRows(db, layer, {fld::NLay::chn}, fld::NLay::chn, r.from);
}

store::Row changes(const fld::Table& table, const FieldValues& values) {
    store::Row row(table);
    for (const FieldValue& v : values) row.set(*v.field, v.value);
    return row;
}

void insert(db::Database& db, const NewReading& n) {
    // The section row is read to prove it exists and to take its stored chn text, so the new
    // reading's chainage matches the section's own spelling.
    const std::optional<store::LSectRow> section = store::readFirst<store::LSectRow>(db, ls::chn, n.chn, {ls::chn});
    if (!section) vb::raise(vb::err::NoCurrentRecord);
    store::CSectRow r;
    r.chn = section->chn;
    r.Side = n.Side;
    r.oft = n.oft;
    r.Grl = n.Grl;
    r.FRL = n.FRL;
    // A level not given takes the table's default.
    if (n.Grl && n.FRL) store::insertRow(db, r, {cs::chn, cs::Side, cs::oft, cs::Grl, cs::FRL});
    else if (n.Grl) store::insertRow(db, r, {cs::chn, cs::Side, cs::oft, cs::Grl});
    else if (n.FRL) store::insertRow(db, r, {cs::chn, cs::Side, cs::oft, cs::FRL});
    else store::insertRow(db, r, {cs::chn, cs::Side, cs::oft});
}

std::vector<Section> sectionsOf(db::Database& db) {
    std::vector<Section> out;
    store::RecordReader<store::LSectRow> rows(db, store::Everything{}, sectionFields(), {ls::chn});
    // One Section is reused: each push_back copies it holding the latest row, and its readings
    // stay empty.
    Section s;
    while (rows.next(s.row)) out.push_back(s);
    return out;
}

} // namespace

std::vector<Section> loadSectionRows(db::Database& db) { return sectionsOf(db); }

std::vector<Section> loadSections(db::Database& db) {
    std::vector<Section> out = sectionsOf(db);
    store::RecordReader<store::CSectRow> readings(db, store::Everything{}, readingFields(), {cs::chn, cs::Side, cs::oft});
    // Both lists are in the chainage index's order: one walk pairs them.
    size_t s = 0;
    store::CSectRow r;
    while (readings.next(r)) {
        while (s < out.size() && db::textLess(out[s].row.chn, r.chn)) ++s;
        if (s == out.size()) break;
        if (db::textEqual(out[s].row.chn, r.chn)) out[s].readings.push_back(r);
    }
    return out;
}

void storePlan(db::Database& db, const ChangePlan& plan, const std::function<void(int)>& progress) {
    Progress done(plan, progress);
    // The transaction opens after Progress is built. A raise in any part leaves before Commit, so
    // nothing of the plan stays.
    db::Transaction tx(db);
    for (const Rename& r : plan.renames) {
        rename(db, r);
        done.step();
    }
    for (const ReadingKey& k : plan.deletions) {
        // The plan keeps offsets as float; they are widened to double for the lookup. A reading
        // that is not found raises.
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
        // An update with no fields still requires the section to exist; otherwise the count of
        // rows updateRows changed is the test.
        const bool found = u.set.empty() ? store::hasSection(db, u.chn)
                                         : store::updateRows(db, changes(ls::def, u.set), ls::chn, u.chn) > 0;
        if (!found) vb::raise(vb::err::NoCurrentRecord);
        done.step();
    }
    tx.Commit();
}

} // namespace alter
