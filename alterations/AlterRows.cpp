#include "alterations/AlterRows.h"

#include "platform/db/TextCompare.h"
#include "platform/vb/VbError.h"

#include <algorithm>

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

template <auto Member>
void setMember(LSectRow& r, const QVariant& v) { assign(r.*Member, v); }

struct LFieldInfo {
    LField field;
    const char* name;
    void (*set)(LSectRow&, const QVariant&);
};

#define ALTER_FIELD(f) LFieldInfo{LField::f, #f, &setMember<&LSectRow::f>}
const LFieldInfo kLFields[] = {
    ALTER_FIELD(Grl), ALTER_FIELD(FRL), ALTER_FIELD(LfA), ALTER_FIELD(RfA), ALTER_FIELD(LcA),
    ALTER_FIELD(RcA), ALTER_FIELD(LgA), ALTER_FIELD(RgA), ALTER_FIELD(LCamW), ALTER_FIELD(RCamW),
    ALTER_FIELD(LRW), ALTER_FIELD(RRW), ALTER_FIELD(LCamH), ALTER_FIELD(RCamH), ALTER_FIELD(LCam),
    ALTER_FIELD(RCam), ALTER_FIELD(CamPer), ALTER_FIELD(ShdPer), ALTER_FIELD(TKper), ALTER_FIELD(SElev),
    ALTER_FIELD(Rem1), ALTER_FIELD(LExCrW), ALTER_FIELD(RExCrW), ALTER_FIELD(Lg), ALTER_FIELD(Rg),
    ALTER_FIELD(DrnWid), ALTER_FIELD(RGW), ALTER_FIELD(DrnDep), ALTER_FIELD(RGD), ALTER_FIELD(DrnTWid),
    ALTER_FIELD(RGIS), ALTER_FIELD(LGOS), ALTER_FIELD(RGOS), ALTER_FIELD(FSlp), ALTER_FIELD(RFSlp),
    ALTER_FIELD(CSlp), ALTER_FIELD(RCSlp), ALTER_FIELD(LGDst), ALTER_FIELD(RGDst), ALTER_FIELD(Lok),
    ALTER_FIELD(Rem), ALTER_FIELD(Mir),
};
#undef ALTER_FIELD

const LFieldInfo& info(LField f) {
    const LFieldInfo& i = kLFields[size_t(f)];
    Q_ASSERT(i.field == f);
    return i;
}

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

QString fieldName(LField f) { return QString::fromLatin1(info(f).name); }

QString fieldName(CField f) {
    switch (f) {
    case CField::Side: return QStringLiteral("Side");
    case CField::Grl: return QStringLiteral("Grl");
    case CField::FRL: return QStringLiteral("FRL");
    case CField::Calc: return QStringLiteral("Calc");
    case CField::Area: return QStringLiteral("Area");
    }
    return {};
}

void setField(LSectRow& row, LField f, const QVariant& value) { info(f).set(row, value); }

void setField(CSectRow& row, CField f, const QVariant& value) {
    switch (f) {
    case CField::Side: assign(row.Side, value); break;
    case CField::Grl: assign(row.Grl, value); break;
    case CField::FRL: assign(row.FRL, value); break;
    case CField::Calc: assign(row.Calc, value); break;
    case CField::Area: assign(row.Area, value); break;
    }
}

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
        for (const auto& [f, v] : u.set) setField(*r, f, v);
    }
    for (const QString& chn : plan.sideSwaps) {
        Section* s = findSection(sections, chn);
        if (!s) vb::raise(vb::err::NoCurrentRecord);
        for (CSectRow& r : s->readings) {
            if (r.Side == QLatin1String("L")) r.Side = QStringLiteral("R");
            else if (r.Side == QLatin1String("R")) r.Side = QStringLiteral("L");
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
        for (const auto& [f, v] : u.set) setField(s->row, f, v);
    }
    std::stable_sort(sections.begin(), sections.end(),
                     [](const Section& a, const Section& b) { return db::textLess(a.row.chn, b.row.chn); });
}

} // namespace alter
