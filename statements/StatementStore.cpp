#include "statements/StatementStore.h"

#include "core/MdlRoad.h"
#include "core/ProjectFields.h"
#include "core/Records.h"
#include "core/SectionStore.h"
#include "core/StoredRow.h"
#include "platform/db/TextCompare.h"
#include "platform/ui/Texts.h"
#include "platform/vb/VbError.h"

#include <memory>

namespace stmt {

namespace ls = fld::LSect;
namespace cs = fld::CSect;

namespace {

// The walk of a range: the section rows and the readings of the range, each
// read in chainage order by a reader of its own, a reading handed to the
// section of its chainage as the two meet.
struct Walk {
    Walk(db::Database& db, const core::ChainageRange& range)
        : sections(db, store::Between{ls::chn, range.from, range.to},
                   {ls::chn, ls::Grl, ls::FRL, ls::LfA, ls::RfA, ls::LcA, ls::RcA, ls::LgA, ls::RgA, ls::LExCrW,
                    ls::RExCrW, ls::LRW, ls::RRW, ls::DrnDep, ls::RGD, ls::DrnTWid, ls::RGIS, ls::Rem2}),
          readings(db, store::Between{cs::chn, range.from, range.to}, {cs::chn, cs::Side, cs::oft, cs::Grl, cs::FRL},
                   {cs::chn, cs::Side, cs::oft}) {}

    // The readings are read into the section's own records, those of the
    // section it held before used again (the reader fills every member read).
    bool next(StoredSection& s) {
        if (!sections.next(s.row)) return false;
        std::vector<store::CSectRow>& rs = s.readings;
        size_t n = 0;
        for (;;) {
            if (n == rs.size()) rs.emplace_back();
            store::CSectRow& r = rs[n];
            if (ahead) {
                std::swap(r, reading);
                ahead = false;
            } else if (readingsDone || !readings.next(r)) {
                readingsDone = true;
                break;
            }
            // Texts compare as the index compares them (a reading stored under
            // another case of its chainage is the section's).
            const int c = r.chn == s.row.chn ? 0 : db::compareText(s.row.chn, r.chn);
            if (c < 0) {   // a later chainage's: kept for the sections to come
                std::swap(r, reading);
                ahead = true;
                break;
            }
            // Readings of a chainage without a section row (c > 0) are passed over.
            if (c == 0) ++n;
        }
        rs.resize(n);
        return true;
    }

    store::RecordReader<store::LSectRow> sections;
    store::RecordReader<store::CSectRow> readings;
    store::CSectRow reading;   // read ahead, not yet handed to a section when `ahead`
    bool ahead = false;
    bool readingsDone = false;
};

} // namespace

SectionSource walkSections(db::Database& db, const core::ChainageRange& range) {
    const auto count = size_t(store::countBetween(db, ls::chn, range.from, range.to));
    if (count == 0) return SectionSource(0, [](StoredSection&) { return false; });
    auto walk = std::make_shared<Walk>(db, range);
    return SectionSource(count, [walk](StoredSection& s) { return walk->next(s); });
}

std::vector<StoredSection> readSections(db::Database& db, const core::ChainageRange& range) {
    const SectionSource source = walkSections(db, range);
    std::vector<StoredSection> out;
    out.reserve(source.count);
    StoredSection s;
    while (source.next(s)) out.push_back(std::move(s));
    return out;
}

QStringList rangeChoices(db::Database& db) { return MdlRoad::lastOfRuns(store::sectionChainages(db)); }

QString failureMessage(const vb::Error& e) {
    return e.number() == vb::err::NoCurrentRecord ? ui::text::kNoDataEntry : e.description();
}

bool storeDistanceOverride(db::Database& db, const DistanceOverride& o) {
    store::Row change(ls::def);
    change.set(ls::Rem2, o.value ? QVariant(o.rem2()) : QVariant());
    db::Transaction tx(db);
    const long long changed = store::updateRows(db, change, ls::chn, o.chn);
    tx.Commit();
    return changed > 0;
}

} // namespace stmt
