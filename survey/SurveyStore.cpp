/*
 * Moves survey rows between the plain row structs and the store's tables. Each public replace
 * function opens a transaction, deletes every row of its tables, writes the new rows and commits;
 * storeCreateOutcome does this for Cen, Mid, Offset and the project tables LSect, CSect and Plan
 * in one transaction. The write helpers copy struct members field by field into a store::Row
 * handed to a RowInserter. The readers go the other way: storedRemarks gives the distinct
 * neighbouring remarks, storedRemarkPoints the points of one remark, readStations every Mid row.
 */
#include "survey/SurveyStore.h"

#include "core/ProjectFields.h"
#include "core/Records.h"
#include "core/RowInserter.h"
#include "core/StoredRow.h"

#include <span>

namespace survey {
namespace {

// One Row is reused for every point; all seven fields are set each time, so nothing from the
// previous point carries over.
void writePoints(db::Database& db, const std::vector<OrgnRow>& points) {
    namespace f = fld::Orgn;
    store::RowInserter add(db, f::def);
    store::Row r(f::def);
    for (const OrgnRow& p : points) {
        r.set(f::Srno, p.Srno);
        r.set(f::x, p.x);
        r.set(f::y, p.y);
        r.set(f::Z, p.Z);
        r.set(f::rm, p.rm);
        r.set(f::Xc, p.Xc);
        r.set(f::Yc, p.Yc);
        add.insert(r);
    }
}

// Xc and Yc are stored as numbers and truncated to int here.
OrgnRow pointOf(const store::Row& r) {
    namespace f = fld::Orgn;
    return {r.number(f::Srno), r.number(f::x), r.number(f::y), r.number(f::Z),
            r.text(f::rm),     int(r.number(f::Xc)), int(r.number(f::Yc))};
}

// As with the points, one Row serves every centre-line point because every field is set each time.
void writeCentreLine(db::Database& db, const std::vector<CenRow>& cen) {
    namespace f = fld::Cen;
    store::RowInserter add(db, f::def);
    store::Row r(f::def);
    for (const CenRow& c : cen) {
        r.set(f::Srno, c.Srno);
        r.set(f::x, c.x);
        r.set(f::y, c.y);
        r.set(f::Z, c.Z);
        r.set(f::sd, c.sd);
        r.set(f::dSt, c.dSt);
        r.set(f::ang, c.ang);
        add.insert(r);
    }
}

// A fresh Row per station: chn is set only when present, so a reused row would pass one station's
// chain text to the next station that has none.
void writeStations(db::Database& db, const std::vector<MidRow>& mid) {
    namespace f = fld::Mid;
    store::RowInserter add(db, f::def);
    for (const MidRow& m : mid) {
        store::Row r(f::def);
        r.set(f::x, m.x);
        r.set(f::y, m.y);
        r.set(f::Z, m.Z);
        r.set(f::dSt, m.dSt);
        // Stations placed along a centre line carry no chainage text.
        if (!m.chn.isEmpty()) r.set(f::chn, m.chn);
        r.set(f::ang, m.ang);
        add.insert(r);
    }
}

// Two rows are kept so that dSt, set only on the side row, is never set on a centre point and
// never carried into one.
void writeSectionPoints(db::Database& db, const std::vector<OffsetRow>& points) {
    namespace f = fld::Offset;
    store::RowInserter add(db, f::def);
    store::Row side(f::def), centre(f::def);
    for (const OffsetRow& p : points) {
        // A centre point has no offset of its own: its field stays empty.
        store::Row& r = p.sd == u"C" ? centre : side;
        r.set(f::x, p.x);
        r.set(f::y, p.y);
        r.set(f::Z, p.Z);
        r.set(f::ang, p.ang);
        r.set(f::chn, p.chn);
        r.set(f::sd, p.sd);
        if (&r == &side) r.set(f::dSt, p.dSt);
        add.insert(r);
    }
}

// Opens no transaction of its own; both callers wrap it in one. All three tables are emptied
// before any insert, and each insertRows writes only the listed fields.
void writeProjectRows(db::Database& db, const ProjectRows& rows) {
    store::deleteAll(db, fld::LSect::def);
    store::deleteAll(db, fld::CSect::def);
    store::deleteAll(db, fld::Plan::def);
    {
        namespace f = fld::LSect;
        store::insertRows(db, std::span(rows.LSect), {f::chn, f::Grl, f::FRL});
    }
    {
        namespace f = fld::CSect;
        // Only the centre reading carries a formation level; the others keep
        // the field's default. Rows go in their order, a run of either kind at
        // a time.
        const std::span<const store::CSectRow> all(rows.CSect);
        for (size_t from = 0; from < all.size();) {
            // Runs alternate by whether FRL is set: FRL on rows 0 and 3 but not 1 and 2 gives runs
            // {0}, {1, 2}, {3}, three inserts in the rows' order.
            const bool centre = all[from].FRL.has_value();
            size_t to = from + 1;
            while (to < all.size() && all[to].FRL.has_value() == centre) ++to;
            const auto run = all.subspan(from, to - from);
            if (centre) store::insertRows(db, run, {f::chn, f::Side, f::oft, f::Grl, f::FRL});
            else store::insertRows(db, run, {f::chn, f::Side, f::oft, f::Grl});
            from = to;
        }
    }
    {
        namespace f = fld::Plan;
        store::insertRows(db, std::span(rows.Plan), {f::Apx, f::chn, f::FB});
    }
}

} // namespace

void replacePoints(db::Database& db, const std::vector<OrgnRow>& points) {
    db::Transaction tx(db);
    store::deleteAll(db, fld::Orgn::def);
    writePoints(db, points);
    tx.Commit();
}

// Only neighbouring duplicates are dropped and the first spelling is kept: "CL", "cl", "E", "CL"
// give "CL", "E", "CL". Empty remarks are skipped.
QStringList storedRemarks(db::Database& db) {
    QStringList out;
    // In the field's order: equal remarks (case ignored) are neighbours.
    for (const QString& rm : store::readColumn(db, fld::Orgn::rm))
        if (!rm.isEmpty() && (out.isEmpty() || out.back().compare(rm, Qt::CaseInsensitive) != 0)) out << rm;
    return out;
}

// The rows whose remark field equals `remark`, with Srno passed to readRows; an unknown remark
// gives an empty list.
std::vector<OrgnRow> storedRemarkPoints(db::Database& db, const QString& remark) {
    std::vector<OrgnRow> out;
    for (const store::Row& r : store::readRows(db, fld::Orgn::rm, remark, {fld::Orgn::Srno})) out.push_back(pointOf(r));
    return out;
}

// The stored angle is narrowed to float to fit MidRow.
std::vector<MidRow> readStations(db::Database& db) {
    namespace f = fld::Mid;
    std::vector<MidRow> out;
    for (const store::Row& r : store::readAll(db, f::def))
        out.push_back({r.number(f::x), r.number(f::y), r.number(f::Z), r.number(f::dSt), r.text(f::chn),
                       float(r.number(f::ang))});
    return out;
}

void replaceStations(db::Database& db, const std::vector<MidRow>& stations) {
    db::Transaction tx(db);
    store::deleteAll(db, fld::Mid::def);
    writeStations(db, stations);
    tx.Commit();
}

void replaceProjectRows(db::Database& db, const ProjectRows& rows) {
    db::Transaction tx(db);
    writeProjectRows(db, rows);
    tx.Commit();
}

// Each table is emptied just before its new rows go in, and all six tables change under the one
// transaction.
void storeCreateOutcome(db::Database& db, const CreateOutcome& outcome) {
    db::Transaction tx(db);
    store::deleteAll(db, fld::Cen::def);
    writeCentreLine(db, outcome.Cen);
    store::deleteAll(db, fld::Mid::def);
    writeStations(db, outcome.Mid);
    store::deleteAll(db, fld::Offset::def);
    writeSectionPoints(db, outcome.Offset);
    writeProjectRows(db, outcome.rows);
    tx.Commit();
}

} // namespace survey
