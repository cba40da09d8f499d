/*
 * Reads and writes the tables behind the layer windows. sectionWidths, crustSections and
 * chartSections read LSect and CSect for the plans. writeCrustAttach and writeFormationRaise store
 * a finished plan inside one transaction. The readers merge CSect rows into the LSect list by
 * walking both in chainage text order with a single index, so each reader depends on rows arriving
 * sorted by chn.
 */
#include "layers/LayerSections.h"

#include "core/ProjectFields.h"
#include "core/Records.h"
#include "core/SectionStore.h"
#include "platform/db/TextCompare.h"

namespace layers {

namespace ls = fld::LSect;
namespace cs = fld::CSect;

namespace {

// A reading that sorts before the centre reading ("C", 0) in the reading index
// (side before "C", or "C" with a negative offset): not among those read from
// the centre on.
bool beforeCentre(const QString& side, double oft) {
    const int c = db::compareText(side, u"C");
    // Example: ("C", −2) sorts before the centre, while ("C", 0), ("L", 5) and ("R", 3) are kept,
    // since L and R come after C.
    return c < 0 || (c == 0 && oft < 0);
}

ChartSection chartSectionOf(const store::LSectRow& r) {
    ChartSection s;
    s.chn = r.chn;
    s.SElev = r.SElev.value_or(QString());
    s.LCamW = r.LCamW.value_or(0);
    s.LCamH = r.LCamH;
    s.RCamW = r.RCamW.value_or(0);
    s.RCamH = r.RCamH;
    s.Rem2 = r.Rem2;
    s.Lok = r.locked();
    return s;
}

} // namespace

std::optional<SectionWidths> sectionWidths(db::Database& db, const QString& chn) {
    // Read untyped: an empty LExCrW stays apart from 0 here.
    const std::optional<store::Row> r = store::readRow(db, ls::chn, chn);
    if (!r) return std::nullopt;
    auto width = [&r](const fld::Field& f) -> std::optional<double> {
        const QVariant v = r->stored(f);
        if (!v.isValid()) return std::nullopt;
        return v.toDouble();
    };
    return SectionWidths{width(ls::LRW), width(ls::RRW), width(ls::LExCrW)};
}

std::vector<CrustSection> crustSections(db::Database& db) {
    std::vector<CrustSection> out;
    {
        store::RecordReader<store::LSectRow> sections(db, store::Everything{}, {ls::chn, ls::Grl, ls::Lok}, {ls::chn});
        store::LSectRow r;
        while (sections.next(r)) out.push_back({r.chn, r.Grl.value_or(0), r.locked(), false, std::nullopt});
    }
    store::RecordReader<store::CSectRow> centres(db, store::Equal{cs::Side, QStringLiteral("C")},
                                                 {cs::chn, cs::oft, cs::Grl}, {cs::chn});
    store::CSectRow c;
    size_t i = 0;
    // Stops once every section has been passed, even if centre readings remain.
    while (i < out.size() && centres.next(c)) {
        // Other C readings are skipped without moving the section index.
        if (c.oft != 0) continue;
        while (i < out.size() && db::textLess(out[i].chn, c.chn)) ++i;
        // Only the first centre reading of a chainage counts, and a reading whose chainage has no
        // LSect row is passed by.
        if (i < out.size() && db::textEqual(out[i].chn, c.chn) && !out[i].hasCentre) {
            out[i].hasCentre = true;
            out[i].centreGrl = c.Grl;
        }
    }
    return out;
}

void writeCrustAttach(db::Database& db, const CrustAttach& attach) {
    db::Transaction tx(db);
    for (const CrustLevelChange& c : attach.changes) {
        store::LSectRow section;
        section.FRL = c.FRL;
        section.lyr = int(c.lyr);
        // Every LSect row with this chn gets the new FRL and lyr, and lyr is narrowed from long to
        // int.
        store::updateRows(db, section, {ls::FRL, ls::lyr}, ls::chn, c.chn);
        // With no centre FRL the reading keeps its formation level.
        if (!c.centreFRL) continue;
        store::Row centre(cs::def);
        centre.set(cs::FRL, *c.centreFRL);
        store::updateCentreReading(db, c.chn, centre);
    }
    // Every update goes through the one transaction opened above and is committed together here.
    tx.Commit();
}

std::vector<ChartSection> chartSections(db::Database& db, const core::ChainageRange& range) {
    const store::Fields fields = {ls::chn, ls::SElev, ls::LCamW, ls::LCamH, ls::RCamW, ls::RCamH, ls::Rem2, ls::Lok};
    std::vector<ChartSection> out;
    {
        // The sections from From to To; none within: the first from From on stands alone.
        store::RecordReader<store::LSectRow> sections(db, store::From{ls::chn, range.from}, fields);
        store::LSectRow r;
        while (sections.next(r)) {
            // The !out.empty() test lets the first row in even when it is above To.
            if (!out.empty() && db::textLess(range.to, r.chn)) break;
            out.push_back(chartSectionOf(r));
        }
    }
    if (out.empty()) return out;

    // Readings are read only between the first and last chosen sections, sorted by chn, Side and
    // oft, to match the merge below.
    store::RecordReader<store::CSectRow> readings(db, store::Between{cs::chn, out.front().chn, out.back().chn},
                                                  {cs::chn, cs::Side, cs::oft, cs::Grl, cs::FRL},
                                                  {cs::chn, cs::Side, cs::oft});
    // The side texts, shared rather than one copy a reading.
    const QString C = QStringLiteral("C"), L = QStringLiteral("L"), R = QStringLiteral("R");
    store::CSectRow r;
    size_t i = 0;
    while (readings.next(r)) {
        while (i < out.size() && db::textLess(out[i].chn, r.chn)) ++i;
        // A reading past the last section ends the read.
        if (i == out.size()) break;
        // Readings of chainages with no chosen section are skipped.
        if (!db::textEqual(out[i].chn, r.chn)) continue;
        if (beforeCentre(r.Side, r.oft)) continue;
        QString side = r.Side;
        // Texts equal to C, L or R are replaced by the shared copies, and any other side keeps its
        // own text.
        if (side == C) side = C;
        else if (side == L) side = L;
        else if (side == R) side = R;
        out[i].readings.push_back({side, r.oft, r.Grl, r.FRL});
    }
    return out;
}

void writeFormationRaise(db::Database& db, const FormationRaise& raise) {
    db::Transaction tx(db);
    std::vector<store::CSectRow> levels;
    for (const RaisedSection& s : raise.raised)
        for (const RaisedReading& r : s.readings) {
            store::CSectRow reading;
            reading.chn = s.chn;
            reading.Side = r.Side;
            reading.oft = r.oft;
            reading.FRL = r.FRL;
            levels.push_back(std::move(reading));
        }
    // Each reading is matched by its chn, Side and oft, and only its FRL is written.
    store::updateEach(db, std::span<const store::CSectRow>(levels), {cs::FRL}, {cs::chn, cs::Side, cs::oft});
    tx.Commit();
}

} // namespace layers
