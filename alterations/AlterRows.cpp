/*
 * Applies a change plan to sections held in memory, the same way the database side applies it to
 * the tables, so a command's result can be followed without touching them. applyPlan takes the
 * plan's parts in a fixed order: renames, reading deletions, reading updates, side swaps and
 * insertions. It then sorts and checks every section's readings, applies the section-row updates,
 * and finally sorts the sections by chainage text. Field writes go through setField, which accepts
 * a field only if it comes after the leading key fields of sectionFields or readingFields. A row
 * that is missing, or a duplicate key, raises a vb error; changes made before the raise stay in
 * the vector.
 */
#include "alterations/AlterRows.h"

#include "platform/db/TextCompare.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace alter {
namespace {

namespace ls = fld::LSect;
namespace cs = fld::CSect;

// The key fields first: the alterations read them but never set them.
constexpr size_t kSectionKeys = 1;
// setByPlans skips this many leading entries of readingFields: chn and oft.
constexpr size_t kReadingKeys = 2;

// Matches f by table and position against the entries after the first `keys`; k counts every
// entry, skipped ones included. For example, with kSectionKeys 1 the leading ls::chn never
// matches, so writing it through setField raises ItemNotFound.
bool setByPlans(const store::Fields& fields, size_t keys, const fld::Field& f) {
    size_t k = 0;
    for (const fld::Field& g : fields)
        if (k++ >= keys && g.table == f.table && g.position == f.position) return true;
    return false;
}

// Chainage and side are compared as text with db::textEqual, as the index compares them; the
// offset is compared as an exact float.
bool sameKey(const ReadingKey& k, const store::CSectRow& r) {
    return db::textEqual(k.chn, r.chn) && db::textEqual(k.Side, r.Side) && k.oft == r.oft;
}

Section* findSection(std::vector<Section>& sections, const QString& chn) {
    for (Section& s : sections)
        if (db::textEqual(s.row.chn, chn)) return &s;
    return nullptr;
}

// Null when either the section of the key's chainage or the reading itself is not there.
store::CSectRow* findReading(std::vector<Section>& sections, const ReadingKey& k) {
    Section* s = findSection(sections, k.chn);
    if (!s) return nullptr;
    for (store::CSectRow& r : s->readings)
        if (sameKey(k, r)) return &r;
    return nullptr;
}

// The stable sort keeps the insertion order of readings that readingLess ranks equal, so an added
// duplicate ends up next to its twin for checkUniqueReadings.
void sortReadings(Section& s) { std::stable_sort(s.readings.begin(), s.readings.end(), readingLess); }

// Compares neighbours only, so it needs readings sorted by sortReadings first; with keys A, A, B
// it raises at i = 1.
void checkUniqueReadings(const Section& s) {
    for (size_t i = 1; i < s.readings.size(); ++i)
        if (sameKey(keyOf(s.readings[i - 1]), s.readings[i])) vb::raise(vb::err::DuplicateKey);
}

} // namespace

// A linear scan that takes the first reading with side "C" and offset 0; it does not depend on the
// readings being sorted.
int Section::centreIndex() const {
    for (size_t i = 0; i < readings.size(); ++i)
        if (db::textEqual(readings[i].Side, u"C") && readings[i].oft == 0) return int(i);
    return -1;
}

// Relies on the readings being in index order: the span runs from the centre reading to the end of
// the vector.
std::span<const store::CSectRow> Section::fromCentre() const {
    const int c = centreIndex();
    if (c < 0) return {};
    return std::span<const store::CSectRow>(readings).subspan(size_t(c));
}

// True only when all six lists are empty.
bool ChangePlan::empty() const {
    return renames.empty() && deletions.empty() && readings.empty() && sideSwaps.empty() && insertions.empty() &&
           sections.empty();
}

// Built once on first use; ls::chn must stay first, because it is the one key entry that
// setByPlans skips.
const store::Fields& sectionFields() {
    static const store::Fields fields = {
        ls::chn,   ls::Grl,    ls::FRL,    ls::LfA,    ls::RfA,    ls::LcA,    ls::RcA,    ls::LgA,   ls::RgA,
        ls::LCamW, ls::RCamW,  ls::LRW,    ls::RRW,    ls::LCamH,  ls::RCamH,  ls::LCam,   ls::RCam,  ls::CamPer,
        ls::ShdPer, ls::TKper, ls::SElev,  ls::Rem1,   ls::LExCrW, ls::RExCrW, ls::Lg,     ls::Rg,    ls::DrnWid,
        ls::RGW,   ls::DrnDep, ls::RGD,    ls::DrnTWid, ls::RGIS,  ls::LGOS,   ls::RGOS,   ls::FSlp,  ls::RFSlp,
        ls::CSlp,  ls::RCSlp,  ls::LGDst,  ls::RGDst,  ls::Lok,    ls::Rem,    ls::Mir,
    };
    return fields;
}

const store::Fields& readingFields() {
    static const store::Fields fields = {cs::chn, cs::oft, cs::Side, cs::Grl, cs::FRL, cs::Calc, cs::Area, cs::Rmk};
    return fields;
}

// Raises before writing, so a refused field leaves the row unchanged.
void setField(store::LSectRow& row, const fld::Field& f, const QVariant& value) {
    if (!holdsField(row, f)) vb::raise(vb::err::ItemNotFound);
    store::setMember(row, f, value);
}

void setField(store::CSectRow& row, const fld::Field& f, const QVariant& value) {
    if (!holdsField(row, f)) vb::raise(vb::err::ItemNotFound);
    store::setMember(row, f, value);
}

bool holdsField(const store::LSectRow&, const fld::Field& f) { return setByPlans(sectionFields(), kSectionKeys, f); }
bool holdsField(const store::CSectRow&, const fld::Field& f) { return setByPlans(readingFields(), kReadingKeys, f); }

// Compares the side text first and the offset only within the same side: ("L", 5) sorts before
// ("R", 0), and ("L", 2) before ("L", 5).
bool readingLess(const store::CSectRow& a, const store::CSectRow& b) {
    const int side = db::compareText(a.Side, b.Side);
    if (side != 0) return side < 0;
    return a.oft < b.oft;
}

void applyPlan(std::vector<Section>& sections, const ChangePlan& plan) {
    for (const Rename& r : plan.renames) {
        Section* s = findSection(sections, r.from);
        if (!s) vb::raise(vb::err::NoCurrentRecord);
        Section* other = findSection(sections, r.to);
        // A rename to a text that textEqual finds on the same section, such as a change of case
        // only, is allowed.
        if (other && other != s) vb::raise(vb::err::DuplicateKey);
        // The readings take the new text too, so later parts of the plan that name the new
        // chainage find them.
        s->row.chn = r.to;
        for (store::CSectRow& reading : s->readings) reading.chn = r.to;
    }
    for (const ReadingKey& k : plan.deletions) {
        Section* s = findSection(sections, k.chn);
        if (!s) vb::raise(vb::err::NoCurrentRecord);
        // Only the first reading with the key is removed.
        const auto it = std::find_if(s->readings.begin(), s->readings.end(),
                                     [&](const store::CSectRow& r) { return sameKey(k, r); });
        if (it == s->readings.end()) vb::raise(vb::err::NoCurrentRecord);
        s->readings.erase(it);
    }
    for (const ReadingUpdate& u : plan.readings) {
        store::CSectRow* r = findReading(sections, u.key);
        if (!r) vb::raise(vb::err::NoCurrentRecord);
        for (const FieldValue& v : u.set) setField(*r, *v.field, v.value);
    }
    // Only "L" and "R" are exchanged; after the swap the readings are out of index order until the
    // sort below.
    for (const QString& chn : plan.sideSwaps) {
        Section* s = findSection(sections, chn);
        if (!s) vb::raise(vb::err::NoCurrentRecord);
        for (store::CSectRow& r : s->readings) {
            // Sides compare as the reading index compares them (case ignored).
            if (db::textEqual(r.Side, u"L")) r.Side = QStringLiteral("R");
            else if (db::textEqual(r.Side, u"R")) r.Side = QStringLiteral("L");
        }
    }
    for (const NewReading& n : plan.insertions) {
        Section* s = findSection(sections, n.chn);
        if (!s) vb::raise(vb::err::NoCurrentRecord);
        store::CSectRow r;
        // Takes the section row's text rather than n.chn, so the new reading carries the stored
        // spelling of the chainage.
        r.chn = s->row.chn;
        r.Side = n.Side;
        r.oft = n.oft;
        r.Grl = n.Grl.value_or(0.0);   // the table's default level is 0
        r.FRL = n.FRL.value_or(0.0);
        s->readings.push_back(r);
    }
    // Runs over every section once all reading changes are in, so an insertion that repeats a key,
    // even one produced by a swap, raises DuplicateKey here.
    for (Section& s : sections) {
        sortReadings(s);
        checkUniqueReadings(s);
    }
    for (const SectionUpdate& u : plan.sections) {
        Section* s = findSection(sections, u.chn);
        if (!s) vb::raise(vb::err::NoCurrentRecord);
        for (const FieldValue& v : u.set) setField(s->row, *v.field, v.value);
    }
    // Renames can change the order of the sections, so they are sorted again by chainage text.
    std::stable_sort(sections.begin(), sections.end(),
                     [](const Section& a, const Section& b) { return db::textLess(a.row.chn, b.row.chn); });
}

} // namespace alter
