#include "layers/LayerStore.h"

#include "core/ProjectFields.h"
#include "core/StoredRow.h"

namespace layers {

namespace nl = fld::NLay;
namespace ot = fld::Othr;

namespace {

std::optional<double> numberOrNull(const store::Row& r, const fld::Field& f) {
    const QVariant v = r.stored(f);
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

NLayRow layerRowOf(const store::Row& r) {
    NLayRow out;
    out.chn = r.text(nl::chn);
    for (int k = 0; k < kSlots; ++k) {
        const nl::Slot& f = nl::slot(k);
        LayerSlot& s = out.layer[size_t(k)];
        if (const QVariant v = r.stored(f.on); v.isValid()) s.flag = v.toBool();
        if (const QVariant v = r.stored(f.name); v.isValid()) s.name = v.toString();
        s.h = numberOrNull(r, f.thickness);
        s.wl = numberOrNull(r, f.widthLeft);
        s.wr = numberOrNull(r, f.widthRight);
        s.a = numberOrNull(r, f.area);
        s.Cr = numberOrNull(r, f.colour);
    }
    if (const QVariant v = r.stored(nl::Remk); v.isValid()) out.Remk = v.toString();
    return out;
}

store::Row layerValues(const NLayRow& row) {
    store::Row v(nl::def);
    auto put = [&v](const fld::Field& f, const auto& value) {
        if (value) v.set(f, QVariant::fromValue(*value));
    };
    for (int k = 0; k < kSlots; ++k) {
        const nl::Slot& f = nl::slot(k);
        const LayerSlot& s = row.layer[size_t(k)];
        put(f.on, s.flag);
        put(f.name, s.name);
        put(f.thickness, s.h);
        put(f.widthLeft, s.wl);
        put(f.widthRight, s.wr);
        put(f.area, s.a);
        put(f.colour, s.Cr);
    }
    put(nl::Remk, row.Remk);
    return v;
}

OthrRow othrRowOf(const store::Row& r) {
    OthrRow o;
    o.Tno = int(r.number(ot::Tno));
    o.SNo = long(r.number(ot::SNo));
    o.chn = r.text(ot::chn);
    if (const QVariant v = r.stored(ot::Code); v.isValid()) o.Code = v.toInt();
    o.Remk = r.text(ot::Remk);
    o.RemNum = numberOrNull(r, ot::RemNum);
    if (const QVariant v = r.stored(ot::Widt); v.isValid()) o.Widt = v.toFloat();
    if (const QVariant v = r.stored(ot::RemTx); v.isValid()) o.RemTx = v.toString();
    return o;
}

store::Row othrValues(const OthrRow& o) {
    store::Row v(ot::def);
    v.set(ot::Tno, o.Tno);
    v.set(ot::SNo, qlonglong(o.SNo));
    v.set(ot::chn, o.chn);
    // A field left unset takes the table's default.
    if (o.Code) v.set(ot::Code, *o.Code);
    v.set(ot::Remk, o.Remk);
    if (o.RemNum) v.set(ot::RemNum, *o.RemNum);
    if (o.Widt) v.set(ot::Widt, *o.Widt);
    if (o.RemTx) v.set(ot::RemTx, *o.RemTx);
    return v;
}

} // namespace

std::optional<NLayRow> readLayerRow(db::Database& db, const QString& chn) {
    const std::optional<store::Row> r = store::readRow(db, nl::chn, chn);
    if (!r) return std::nullopt;
    return layerRowOf(*r);
}

std::vector<NLayRow> layerRowsBetween(db::Database& db, const core::ChainageRange& range) {
    std::vector<NLayRow> out;
    for (const store::Row& r : store::readBetween(db, nl::chn, range.from, range.to)) out.push_back(layerRowOf(r));
    return out;
}

void writeLayerRows(db::Database& db, const std::vector<NLayRow>& rows) {
    for (const NLayRow& row : rows) {
        store::Row v = layerValues(row);
        if (store::updateRows(db, v, nl::chn, row.chn) > 0) continue;
        v.set(nl::chn, row.chn);
        store::insertRow(db, v);
    }
}

std::vector<OthrRow> readOthr(db::Database& db) {
    std::vector<OthrRow> out;
    for (const store::Row& r : store::readAll(db, ot::def)) out.push_back(othrRowOf(r));
    return out;
}

void replaceOthr(db::Database& db, std::initializer_list<int> categories, const std::vector<OthrRow>& rows) {
    for (int t : categories) store::deleteRows(db, ot::Tno, t);
    for (const OthrRow& o : rows) store::insertRow(db, othrValues(o));
}

} // namespace layers
