/*
 * Reads the grade-line, vertical-curve, drain and cross-drainage tables, rewrites them, and writes
 * the levels they give onto the sections. Each public writer opens its own db::Transaction and
 * commits only after its last step. Saves that replace a table delete every row and then insert
 * the vector in order, so the stored order is the vector's order. The drain functions choose LDrn
 * or RDrn by side and reach each field by its position in LDrn. saveCurves runs
 * writeFormationLevels inside its own transaction, so the curve rows and the levels commit
 * together.
 */
#include "levels/LevelsStore.h"

#include "core/ProjectFields.h"
#include "core/Records.h"
#include "core/SectionStore.h"
#include "core/StoredRow.h"
#include "platform/db/DbError.h"
#include "platform/vb/VbError.h"

namespace levels {
namespace {

namespace frl = fld::FRL;
namespace vc = fld::VCur;
namespace ot = fld::Othr;

// Left gives LDrn; any other side gives RDrn.
const fld::Table& drainTable(DrainSide side) { return side == DrainSide::Left ? fld::LDrn::def : fld::RDrn::def; }

// The fields of LDrn and RDrn share their layout: the same position in either.
const fld::Field& drainField(DrainSide side, const fld::Field& leftField) {
    // The left table's field only supplies an index here, so a field added to one drain table and
    // not the other would shift every lookup on the right side.
    return drainTable(side).fields[leftField.position];
}

// This helper opens no transaction of its own: saveDrains wraps both calls in one.
void insertDrain(db::Database& db, DrainSide side, const std::vector<DrainRow>& rows) {
    for (const DrainRow& d : rows) {
        store::Row r(drainTable(side));
        r.set(drainField(side, fld::LDrn::chn), d.chn);
        r.set(drainField(side, fld::LDrn::Dist), d.Dist);
        r.set(drainField(side, fld::LDrn::g1), d.g1);
        r.set(drainField(side, fld::LDrn::FRL), d.FRL);
        store::insertRow(db, r);
    }
}

// Each change updates the LSect rows whose chn equals the change's chainage. A change without a
// level writes a null QVariant into the field.
void writeInverts(db::Database& db, const fld::Field& field, const std::vector<InvertChange>& changes) {
    for (const InvertChange& c : changes) {
        store::Row r(fld::LSect::def);
        r.set(field, c.level ? QVariant(*c.level) : QVariant());
        store::updateRows(db, r, fld::LSect::chn, c.chn);
    }
}

} // namespace

// Only vb::Error is turned into the empty result; any other exception reaches the caller.
QString firstStoredChainage(db::Database& db) {
    try {
        const QStringList sections = store::sectionChainages(db);
        return sections.isEmpty() ? QString() : sections.front();
    } catch (const vb::Error&) {
        return {};
    }
}

std::vector<FrlRow> readGradeLine(db::Database& db) {
    std::vector<FrlRow> out;
    // No sort fields are given, so the rows come back in the order readAll returns them.
    for (const store::Row& r : store::readAll(db, frl::def))
        out.push_back({r.text(frl::chn), r.number(frl::sLp), r.number(frl::FRL)});
    return out;
}

void saveGradeLine(db::Database& db, const std::vector<FrlRow>& rows) {
    // An exception from deleteAll or insertRow skips Commit, so the deletion is never committed on
    // its own.
    db::Transaction tx(db);
    store::deleteAll(db, frl::def);
    for (const FrlRow& f : rows) {
        store::Row r(frl::def);
        r.set(frl::chn, f.chn);
        r.set(frl::sLp, f.sLp);
        r.set(frl::FRL, f.FRL);
        store::insertRow(db, r);
    }
    tx.Commit();
}

void writeFormationLevels(db::Database& db, const std::vector<LevelChange>& changes) {
    db::Transaction tx(db);
    // Each change writes the same FRL to the section's LSect row and to its centre reading in
    // CSect, keeping the two equal.
    for (const LevelChange& c : changes) {
        store::Row section(fld::LSect::def);
        section.set(fld::LSect::FRL, c.FRL);
        store::updateRows(db, section, fld::LSect::chn, c.chn);
        store::Row centre(fld::CSect::def);
        centre.set(fld::CSect::FRL, c.FRL);
        store::updateCentreReading(db, c.chn, centre);
    }
    tx.Commit();
}

std::vector<VcurRow> readCurves(db::Database& db) {
    std::vector<VcurRow> out;
    // Sorted by SNo. SNo and CurN are read as numbers and narrowed to long.
    for (const store::Row& r : store::readAll(db, vc::def, {vc::SNo})) {
        VcurRow v;
        v.SNo = long(r.number(vc::SNo));
        v.chn = r.text(vc::chn);
        v.Dist = r.number(vc::Dist);
        v.Xn = r.number(vc::Xn);
        v.FRL = r.number(vc::FRL);
        v.g1 = r.number(vc::g1);
        v.g2 = r.number(vc::g2);
        v.LVc = r.number(vc::LVc);
        v.Yn = r.number(vc::Yn);
        v.FFrl = r.number(vc::FFrl);
        v.CurN = long(r.number(vc::CurN));
        v.Remk = r.text(vc::Remk);
        v.Grl = r.number(vc::Grl);
        out.push_back(std::move(v));
    }
    return out;
}

void saveCurves(db::Database& db, const std::vector<VcurRow>& rows, const std::vector<LevelChange>& changes) {
    db::Transaction tx(db);
    store::deleteAll(db, vc::def);
    for (const VcurRow& v : rows) {
        store::Row r(vc::def);
        r.set(vc::SNo, qlonglong(v.SNo));
        r.set(vc::chn, v.chn);
        r.set(vc::Dist, v.Dist);
        r.set(vc::Xn, v.Xn);
        r.set(vc::FRL, v.FRL);
        r.set(vc::g1, v.g1);
        r.set(vc::g2, v.g2);
        r.set(vc::LVc, v.LVc);
        r.set(vc::Yn, v.Yn);
        r.set(vc::FFrl, v.FFrl);
        r.set(vc::CurN, qlonglong(v.CurN));
        // An empty remark is left unset rather than written as empty text.
        if (!v.Remk.isEmpty()) r.set(vc::Remk, v.Remk);
        r.set(vc::Grl, v.Grl);
        store::insertRow(db, r);
    }
    // The formation levels go into the same transaction, so a failing level write also drops the
    // curve rows just inserted.
    writeFormationLevels(db, changes);
    tx.Commit();
}

std::vector<DrainRow> readDrain(db::Database& db, DrainSide side) {
    std::vector<DrainRow> out;
    // The side's chn field is looked up once and serves as the sort key and the text column.
    const fld::Field& chn = drainField(side, fld::LDrn::chn);
    for (const store::Row& r : store::readAll(db, drainTable(side), {chn}))
        out.push_back({r.text(chn), r.number(drainField(side, fld::LDrn::Dist)),
                       r.number(drainField(side, fld::LDrn::g1)), r.number(drainField(side, fld::LDrn::FRL))});
    return out;
}

void saveDrains(db::Database& db, const std::vector<DrainRow>& left, const std::vector<DrainRow>& right) {
    db::Transaction tx(db);
    // Both tables are cleared on every save, even when only one side changed.
    store::deleteAll(db, fld::LDrn::def);
    store::deleteAll(db, fld::RDrn::def);
    insertDrain(db, DrainSide::Left, left);
    insertDrain(db, DrainSide::Right, right);
    tx.Commit();
}

void writeInvertLevels(db::Database& db, const std::vector<InvertChange>& left,
                       const std::vector<InvertChange>& right) {
    db::Transaction tx(db);
    writeInverts(db, fld::LSect::RNum1, left);
    writeInverts(db, fld::LSect::RNum2, right);
    tx.Commit();
}

std::vector<store::OthrRow> readRoadDetails(db::Database& db) { return store::readAll<store::OthrRow>(db); }

void applyCrossDrainage(db::Database& db, const CrossDrainagePlan& plan) {
    db::Transaction tx(db);
    // Updates match rows by rowid. A rowid that no longer matches raises NotValidBookmark, which
    // abandons the whole plan before Commit, including updates that already ran.
    for (const store::OthrRow& o : plan.updates)
        if (!store::updateRowid(db, o, {ot::Tno, ot::SNo, ot::chn, ot::Code, ot::RemNum, ot::Remk}, o.rowid))
            db::raise(db::err::NotValidBookmark);
    for (long long rowid : plan.deletes)
        if (!store::deleteRowid<store::OthrRow>(db, rowid)) db::raise(db::err::NotValidBookmark);
    // Adds come last and write only the listed fields, so the new rows take fresh rowids.
    store::insertRows(db, std::span<const store::OthrRow>(plan.adds),
                      {ot::Tno, ot::SNo, ot::chn, ot::Code, ot::RemNum, ot::Remk});
    tx.Commit();
}

std::vector<ListReading> listReadings(db::Database& db, const QString& chn) {
    namespace cs = fld::CSect;
    std::vector<ListReading> out;
    for (const store::Row& r : store::readReadings(db, chn))
        out.push_back({r.text(cs::Side), float(r.number(cs::oft)), r.number(cs::Grl), r.number(cs::FRL), r.flag(cs::Calc)});
    return out;
}

} // namespace levels
