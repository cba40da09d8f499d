#include "statements/StatementStore.h"

#include "core/MdlRoad.h"
#include "core/ProjectFields.h"
#include "core/Records.h"
#include "core/SectionStore.h"
#include "core/StoredRow.h"
#include "platform/db/TextCompare.h"
#include "platform/ui/Texts.h"
#include "platform/vb/VbError.h"

namespace stmt {

namespace ls = fld::LSect;
namespace cs = fld::CSect;

std::vector<StoredSection> readSections(db::Database& db, const core::ChainageRange& range) {
    std::vector<StoredSection> out;
    out.reserve(size_t(store::countBetween(db, ls::chn, range.from, range.to)));
    {
        store::RecordReader<store::LSectRow> rows(
            db, store::Between{ls::chn, range.from, range.to},
            {ls::chn, ls::Grl, ls::FRL, ls::LfA, ls::RfA, ls::LcA, ls::RcA, ls::LgA, ls::RgA, ls::LExCrW, ls::RExCrW,
             ls::LRW, ls::RRW, ls::DrnDep, ls::RGD, ls::DrnTWid, ls::RGIS, ls::Rem2});
        StoredSection s;
        while (rows.next(s.row)) out.push_back(std::move(s));   // the reader fills every member read again
    }
    if (out.empty()) return out;

    // The readings of the whole range in one walk, in the same chainage order
    // as the sections, handed to the section of their chainage. A range holds
    // millions of readings: a chainage is matched once for its run of
    // readings, the reader shares the chainage and side texts over a run, and
    // a section's readings are reserved as many as the section before had.
    store::RecordReader<store::CSectRow> readings(db, store::Between{cs::chn, range.from, range.to},
                                                  {cs::chn, cs::Side, cs::oft, cs::Grl, cs::FRL},
                                                  {cs::chn, cs::Side, cs::oft});
    store::CSectRow rd;
    QString chn;   // the chainage of the run of readings being handed out
    size_t at = 0, lastCount = 0;
    int c = 0;
    bool first = true;
    while (readings.next(rd)) {
        if (first || rd.chn != chn) {
            first = false;
            chn = rd.chn;
            if (at < out.size() && !out[at].readings.empty()) lastCount = out[at].readings.size();
            while (at < out.size()) {
                c = chn == out[at].row.chn ? 0 : db::compareText(out[at].row.chn, chn);
                if (c >= 0) break;
                ++at;
            }
            if (at == out.size()) break;
            if (c == 0 && out[at].readings.empty()) out[at].readings.reserve(lastCount);
        }
        // Readings of a chainage without a section row (c > 0) are passed over.
        if (c != 0) continue;
        out[at].readings.push_back(std::move(rd));   // the reader fills every member read again
    }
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
