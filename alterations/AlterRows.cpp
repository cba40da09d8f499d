#include "alterations/AlterRows.h"

#include "platform/db/TextCompare.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>

namespace alter {
namespace {

void assign(double& m, const QVariant& v) { m = v.isNull() ? 0.0 : v.toDouble(); }
void assign(int& m, const QVariant& v) { m = v.isNull() ? 0 : v.toInt(); }
void assign(QString& m, const QVariant& v) { m = v.isNull() ? QString() : v.toString(); }
void assign(bool& m, const QVariant& v) { m = !v.isNull() && v.toBool(); }
void assign(std::optional<double>& m, const QVariant& v) {
    m = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}
void assign(std::optional<bool>& m, const QVariant& v) {
    m = v.isNull() ? std::nullopt : std::optional<bool>(v.toBool());
}
void assign(std::optional<QString>& m, const QVariant& v) {
    m = v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

template <class Row, auto Member>
void setMember(Row& r, const QVariant& v) { assign(r.*Member, v); }

// The setter of each field a plain row holds, by the field's place in its table.
template <class Row, size_t N>
struct FieldMap {
    using Setter = void (*)(Row&, const QVariant&);
    const fld::Table* table;
    std::array<Setter, N> set{};
    Setter find(const fld::Field& f) const {
        if (f.table != table->name || f.position < 0 || size_t(f.position) >= N) return nullptr;
        return set[size_t(f.position)];
    }
};

#define ALTER_LFIELD(f) m.set[size_t(fld::LSect::f.position)] = &setMember<LSectRow, &LSectRow::f>;
const FieldMap<LSectRow, size_t(fld::LSect::at::count_)>& lsectMap() {
    static const auto map = [] {
        FieldMap<LSectRow, size_t(fld::LSect::at::count_)> m{&fld::LSect::def};
        ALTER_LFIELD(Grl) ALTER_LFIELD(FRL) ALTER_LFIELD(LfA) ALTER_LFIELD(RfA) ALTER_LFIELD(LcA)
        ALTER_LFIELD(RcA) ALTER_LFIELD(LgA) ALTER_LFIELD(RgA) ALTER_LFIELD(LCamW) ALTER_LFIELD(RCamW)
        ALTER_LFIELD(LRW) ALTER_LFIELD(RRW) ALTER_LFIELD(LCamH) ALTER_LFIELD(RCamH) ALTER_LFIELD(LCam)
        ALTER_LFIELD(RCam) ALTER_LFIELD(CamPer) ALTER_LFIELD(ShdPer) ALTER_LFIELD(TKper) ALTER_LFIELD(SElev)
        ALTER_LFIELD(Rem1) ALTER_LFIELD(LExCrW) ALTER_LFIELD(RExCrW) ALTER_LFIELD(Lg) ALTER_LFIELD(Rg)
        ALTER_LFIELD(DrnWid) ALTER_LFIELD(RGW) ALTER_LFIELD(DrnDep) ALTER_LFIELD(RGD) ALTER_LFIELD(DrnTWid)
        ALTER_LFIELD(RGIS) ALTER_LFIELD(LGOS) ALTER_LFIELD(RGOS) ALTER_LFIELD(FSlp) ALTER_LFIELD(RFSlp)
        ALTER_LFIELD(CSlp) ALTER_LFIELD(RCSlp) ALTER_LFIELD(LGDst) ALTER_LFIELD(RGDst) ALTER_LFIELD(Lok)
        ALTER_LFIELD(Rem) ALTER_LFIELD(Mir)
        return m;
    }();
    return map;
}
#undef ALTER_LFIELD

#define ALTER_CFIELD(f) m.set[size_t(fld::CSect::f.position)] = &setMember<CSectRow, &CSectRow::f>;
const FieldMap<CSectRow, size_t(fld::CSect::at::count_)>& csectMap() {
    static const auto map = [] {
        FieldMap<CSectRow, size_t(fld::CSect::at::count_)> m{&fld::CSect::def};
        ALTER_CFIELD(Side) ALTER_CFIELD(Grl) ALTER_CFIELD(FRL) ALTER_CFIELD(Calc) ALTER_CFIELD(Area)
        ALTER_CFIELD(Rmk)
        return m;
    }();
    return map;
}
#undef ALTER_CFIELD

bool sameKey(const ReadingKey& k, const CSectRow& r) {
    return db::textEqual(k.chn, r.chn) && db::textEqual(k.Side, r.Side) && k.oft == r.oft;
}

Section* findSection(std::vector<Section>& sections, const QString& chn) {
    for (Section& s : sections)
        if (db::textEqual(s.row.chn, chn)) return &s;
    return nullptr;
}

CSectRow* findReading(std::vector<Section>& sections, const ReadingKey& k) {
    Section* s = findSection(sections, k.chn);
    if (!s) return nullptr;
    for (CSectRow& r : s->readings)
        if (sameKey(k, r)) return &r;
    return nullptr;
}

void sortReadings(Section& s) { std::stable_sort(s.readings.begin(), s.readings.end(), readingLess); }

void checkUniqueReadings(const Section& s) {
    for (size_t i = 1; i < s.readings.size(); ++i)
        if (sameKey(keyOf(s.readings[i - 1]), s.readings[i])) vb::raise(vb::err::DuplicateKey);
}

} // namespace

int Section::centreIndex() const {
    for (size_t i = 0; i < readings.size(); ++i)
        if (db::textEqual(readings[i].Side, u"C") && readings[i].oft == 0) return int(i);
    return -1;
}

std::span<const CSectRow> Section::fromCentre() const {
    const int c = centreIndex();
    if (c < 0) return {};
    return std::span<const CSectRow>(readings).subspan(size_t(c));
}

bool ChangePlan::empty() const {
    return renames.empty() && deletions.empty() && readings.empty() && sideSwaps.empty() && insertions.empty() &&
           sections.empty();
}

void setField(LSectRow& row, const fld::Field& f, const QVariant& value) {
    const auto set = lsectMap().find(f);
    if (!set) vb::raise(vb::err::ItemNotFound);
    set(row, value);
}

void setField(CSectRow& row, const fld::Field& f, const QVariant& value) {
    const auto set = csectMap().find(f);
    if (!set) vb::raise(vb::err::ItemNotFound);
    set(row, value);
}

bool holdsField(const LSectRow&, const fld::Field& f) { return lsectMap().find(f) != nullptr; }
bool holdsField(const CSectRow&, const fld::Field& f) { return csectMap().find(f) != nullptr; }

bool readingLess(const CSectRow& a, const CSectRow& b) {
    const int side = db::compareText(a.Side, b.Side);
    if (side != 0) return side < 0;
    return a.oft < b.oft;
}

void applyPlan(std::vector<Section>& sections, const ChangePlan& plan) {
    for (const Rename& r : plan.renames) {
        Section* s = findSection(sections, r.from);
        if (!s) vb::raise(vb::err::NoCurrentRecord);
        Section* other = findSection(sections, r.to);
        if (other && other != s) vb::raise(vb::err::DuplicateKey);
        s->row.chn = r.to;
        for (CSectRow& reading : s->readings) reading.chn = r.to;
    }
    for (const ReadingKey& k : plan.deletions) {
        Section* s = findSection(sections, k.chn);
        if (!s) vb::raise(vb::err::NoCurrentRecord);
        const auto it = std::find_if(s->readings.begin(), s->readings.end(),
                                     [&](const CSectRow& r) { return sameKey(k, r); });
        if (it == s->readings.end()) vb::raise(vb::err::NoCurrentRecord);
        s->readings.erase(it);
    }
    for (const ReadingUpdate& u : plan.readings) {
        CSectRow* r = findReading(sections, u.key);
        if (!r) vb::raise(vb::err::NoCurrentRecord);
        for (const FieldValue& v : u.set) setField(*r, *v.field, v.value);
    }
    for (const QString& chn : plan.sideSwaps) {
        Section* s = findSection(sections, chn);
        if (!s) vb::raise(vb::err::NoCurrentRecord);
        for (CSectRow& r : s->readings) {
            // Sides compare as the reading index compares them (case ignored).
            if (db::textEqual(r.Side, u"L")) r.Side = QStringLiteral("R");
            else if (db::textEqual(r.Side, u"R")) r.Side = QStringLiteral("L");
        }
    }
    for (const NewReading& n : plan.insertions) {
        Section* s = findSection(sections, n.chn);
        if (!s) vb::raise(vb::err::NoCurrentRecord);
        CSectRow r;
        r.chn = s->row.chn;
        r.Side = n.Side;
        r.oft = n.oft;
        r.Grl = n.Grl.value_or(0.0);   // the table's default level is 0
        r.FRL = n.FRL.value_or(0.0);
        s->readings.push_back(r);
    }
    for (Section& s : sections) {
        sortReadings(s);
        checkUniqueReadings(s);
    }
    for (const SectionUpdate& u : plan.sections) {
        Section* s = findSection(sections, u.chn);
        if (!s) vb::raise(vb::err::NoCurrentRecord);
        for (const FieldValue& v : u.set) setField(s->row, *v.field, v.value);
    }
    std::stable_sort(sections.begin(), sections.end(),
                     [](const Section& a, const Section& b) { return db::textLess(a.row.chn, b.row.chn); });
}

} // namespace alter
