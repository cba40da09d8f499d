#pragma once
// Every field of every project table, declared once: one constant per field,
// `fld::<Table>::<field>` (fld::LSect::LfA, fld::CSect::oft, fld::Grl::rL ...),
// in the table's stored order. ProjectSchema makes the tables from these same
// lists, so a constant always names a field of the schema, and a misspelt name
// does not compile. Read and write rows through them (core/RowAccess.h,
// core/SectionStore.h), never through a field name typed as a text.
//
// A table's list is one X-macro (ORVANE_FIELDS_<TABLE>: name and shape of each
// field); `fld::<Table>::def` is the table with its fields, `all` the fields
// in order, and each field knows its place in that order (`position`).
// The pavement layers of NLay are 16 slots of seven fields each; reach them by
// the slot number: fld::NLay::layerOn(k), layerName(k), layerThickness(k),
// layerWidthLeft(k), layerWidthRight(k), layerArea(k), layerColour(k).
#include "platform/db/TableDef.h"

#include <QLatin1StringView>
#include <QString>

#include <cstddef>

namespace fld {

// What a new row holds in a field nobody wrote.
enum class Default : unsigned char { Null, Zero, False };

// Type, size (texts), default and whether a Null is refused.
struct Shape {
    db::FieldType type;
    int size;
    Default def;
    bool required;
};

namespace shape {
inline constexpr Shape key{db::FieldType::Text, 50, Default::Null, true};         // a chainage key
inline constexpr Shape text{db::FieldType::Text, 50, Default::Null, false};       // codes, marks, short remarks
inline constexpr Shape remark{db::FieldType::Text, 255, Default::Null, false};    // free remarks
inline constexpr Shape sideKey{db::FieldType::Text, 10, Default::Null, true};
inline constexpr Shape side{db::FieldType::Text, 10, Default::Null, false};
inline constexpr Shape number{db::FieldType::Double, 0, Default::Zero, false};
inline constexpr Shape numberOrNull{db::FieldType::Double, 0, Default::Null, false};
inline constexpr Shape single{db::FieldType::Single, 0, Default::Null, false};
inline constexpr Shape singleZero{db::FieldType::Single, 0, Default::Zero, false};
inline constexpr Shape offsetKey{db::FieldType::Single, 0, Default::Zero, true};
inline constexpr Shape integer{db::FieldType::Integer, 0, Default::Zero, false};
inline constexpr Shape whole{db::FieldType::Long, 0, Default::Zero, false};
inline constexpr Shape wholeOrNull{db::FieldType::Long, 0, Default::Null, false};
inline constexpr Shape yesNo{db::FieldType::Boolean, 0, Default::False, false};
inline constexpr Shape flag{db::FieldType::Boolean, 0, Default::Null, false};
} // namespace shape

struct Field {
    const char* table;   // the table's name (the same pointer for every field of a table)
    const char* name;
    Shape shape;
    int position;        // place in the table's declared order

    QLatin1StringView view() const { return QLatin1StringView(name); }
    QString text() const { return QString::fromLatin1(name); }
};

struct Table {
    const char* name;
    const Field* fields;
    int count;

    const Field* begin() const { return fields; }
    const Field* end() const { return fields + count; }
    QString text() const { return QString::fromLatin1(name); }
    // The declared field of that name (case ignored); nullptr when none.
    const Field* find(QStringView field) const;
};

inline bool operator==(const Field& a, const Field& b) { return a.table == b.table && a.position == b.position; }

} // namespace fld

// ---- the lists ------------------------------------------------------------------------------------

#define ORVANE_FIELDS_LSECT(X)                                                                              \
    X(chn, key) X(Grl, number) X(FRL, number) X(LfA, number) X(RfA, number) X(LcA, number) X(RcA, number)    \
    X(LgA, number) X(RgA, number) X(TKper, integer) X(CamPer, number) X(ShdPer, number) X(LExCrW, number)    \
    X(RExCrW, number) X(Rem1, text) X(LCam, number) X(RCam, number) X(RNum, number) X(LCamH, number)         \
    X(RCamH, number) X(LCamW, number) X(RCamW, number) X(DrnTWid, number) X(RGIS, number) X(LGOS, number)    \
    X(RGOS, number) X(LGDst, number) X(RGDst, number) X(SElev, text) X(DrnDep, number) X(RGD, number)        \
    X(DrnWid, number) X(RGW, number) X(Wc, yesNo) X(LCoft, number) X(Rcoft, number) X(LCrl, number)         \
    X(Rcrl, number) X(LRW, number) X(RRW, number) X(CSlp, number) X(FSlp, number) X(RCSlp, number)           \
    X(RFSlp, number) X(Lg, yesNo) X(Rg, yesNo) X(RNum1, number) X(RNum2, number) X(Rem, text) X(Mir, text)   \
    X(chk, yesNo) X(lyr, whole) X(Rem2, text) X(RemRem, remark) X(Lok, yesNo)

#define ORVANE_FIELDS_CSECT(X)                                                                              \
    X(chn, key) X(Side, sideKey) X(oft, offsetKey) X(Grl, number) X(FRL, number) X(Calc, yesNo)              \
    X(Area, number) X(Rmk, text) X(Remk, remark)

// Layer slot k of NLay: present, name, thickness, width left and right, area, colour.
#define ORVANE_NLAY_SLOT(X, k)                                                                              \
    X(L##k, flag) X(L##k##n, text) X(L##k##h, numberOrNull) X(L##k##wl, numberOrNull)                        \
    X(L##k##wr, numberOrNull) X(L##k##a, numberOrNull) X(L##k##Cr, wholeOrNull)

#define ORVANE_FIELDS_NLAY(X)                                                                               \
    X(chn, text) ORVANE_NLAY_SLOT(X, 0) ORVANE_NLAY_SLOT(X, 1) ORVANE_NLAY_SLOT(X, 2)                       \
    ORVANE_NLAY_SLOT(X, 3) ORVANE_NLAY_SLOT(X, 4) ORVANE_NLAY_SLOT(X, 5) ORVANE_NLAY_SLOT(X, 6)              \
    ORVANE_NLAY_SLOT(X, 7) ORVANE_NLAY_SLOT(X, 8) ORVANE_NLAY_SLOT(X, 9) ORVANE_NLAY_SLOT(X, 10)             \
    ORVANE_NLAY_SLOT(X, 11) ORVANE_NLAY_SLOT(X, 12) ORVANE_NLAY_SLOT(X, 13) ORVANE_NLAY_SLOT(X, 14)          \
    ORVANE_NLAY_SLOT(X, 15) X(Remk, text)

#define ORVANE_FIELDS_DDDD(X) X(dddd, remark)

#define ORVANE_FIELDS_OTHR(X)                                                                               \
    X(Tno, integer) X(SNo, whole) X(chn, text) X(Code, integer) X(Remk, remark) X(RemNum, number)           \
    X(Widt, single) X(RemTx, remark)

#define ORVANE_FIELDS_PLAN(X) X(Apx, text) X(chn, key) X(FB, number) X(LW, number) X(RW, number)

#define ORVANE_FIELDS_HCUR(X)                                                                               \
    X(CNo, wholeOrNull) X(Apex, text) X(Chn1, numberOrNull) X(Chn2, numberOrNull) X(Chn3, numberOrNull)      \
    X(FB, numberOrNull) X(bB, numberOrNull) X(Delt, numberOrNull) X(Rads, numberOrNull) X(Sped, numberOrNull) \
    X(Aof, numberOrNull) X(Dc, numberOrNull) X(Es, numberOrNull) X(Lc, numberOrNull) X(Ls, numberOrNull)     \
    X(k, numberOrNull) X(s, numberOrNull) X(tS, numberOrNull)

#define ORVANE_FIELDS_FRL(X) X(chn, text) X(sLp, number) X(FRL, number)

#define ORVANE_FIELDS_VCUR(X)                                                                               \
    X(SNo, whole) X(chn, text) X(Dist, number) X(Xn, number) X(FRL, number) X(g1, number) X(g2, number)     \
    X(LVc, number) X(Yn, number) X(FFrl, number) X(CurN, whole) X(Remk, text) X(Grl, number) X(Crust, number)

// LDrn and RDrn: a drain invert line.
#define ORVANE_FIELDS_DRAIN(X)                                                                              \
    X(SNo, whole) X(chn, text) X(Dist, number) X(g1, number) X(FRL, number) X(g2, number) X(Remk, text)

#define ORVANE_FIELDS_LLNED(X)                                                                              \
    X(SNo, number) X(Longt, number) X(Latt, number) X(ZZ, number) X(North, number) X(East, number)          \
    X(Dist, number) X(cUm, number) X(chn, text) X(FB, number)

// Grl and GFrl (and table Grl of a level file): a level book, every number Null until written.
#define ORVANE_FIELDS_BOOK(X)                                                                               \
    X(Ln, wholeOrNull) X(chn, text) X(oft, numberOrNull) X(b, numberOrNull) X(i, numberOrNull)              \
    X(f, numberOrNull) X(hI, numberOrNull) X(rL, numberOrNull) X(ogl, numberOrNull) X(rL1, numberOrNull)     \
    X(rm1, text) X(Rem, remark)

#define ORVANE_FIELDS_ORGN(X)                                                                               \
    X(Srno, numberOrNull) X(x, numberOrNull) X(y, numberOrNull) X(Z, numberOrNull) X(rm, text)              \
    X(Xc, wholeOrNull) X(Yc, wholeOrNull)

#define ORVANE_FIELDS_CEN(X)                                                                                \
    X(Srno, numberOrNull) X(x, numberOrNull) X(y, numberOrNull) X(Z, numberOrNull) X(sd, text)              \
    X(dSt, numberOrNull) X(ang, numberOrNull)

#define ORVANE_FIELDS_MID(X)                                                                                \
    X(x, numberOrNull) X(y, numberOrNull) X(Z, numberOrNull) X(dSt, numberOrNull) X(chn, text) X(ang, single)

#define ORVANE_FIELDS_OFFSET(X)                                                                             \
    X(x, numberOrNull) X(y, numberOrNull) X(Z, numberOrNull) X(ang, numberOrNull) X(chn, numberOrNull)      \
    X(sd, text) X(dSt, numberOrNull)

#define ORVANE_FIELDS_STRATA(X) X(SNo, whole) X(SName, text) X(LName, remark)
#define ORVANE_FIELDS_STRAREA(X) X(chn, text) X(SNo, whole) X(LArea, number) X(RArea, number)
#define ORVANE_FIELDS_STRDATA(X)                                                                            \
    X(chn, text) X(Side, side) X(oft, singleZero) X(SNo, whole) X(TopRL, number) X(BotRL, number)
#define ORVANE_FIELDS_TTS(X) X(chn, text) X(Rem, remark) X(Qty, number)
#define ORVANE_FIELDS_MERVASK(X) X(chn, text) X(Rem, remark)

// ---- the constants --------------------------------------------------------------------------------

#define ORVANE_FLD_POSITION(n, s) n,
#define ORVANE_FLD_ENTRY(n, s) ::fld::Field{name_, #n, ::fld::shape::s, int(at::n)},
#define ORVANE_FLD_CONSTANT(n, s) inline constexpr const ::fld::Field& n = all[int(at::n)];
#define ORVANE_FLD_TABLE(TABLE, LIST)                                                                       \
    namespace TABLE {                                                                                       \
    inline constexpr char name_[] = #TABLE;                                                                 \
    namespace at {                                                                                          \
    enum : int { LIST(ORVANE_FLD_POSITION) count_ };                                                        \
    }                                                                                                       \
    inline constexpr ::fld::Field all[] = {LIST(ORVANE_FLD_ENTRY)};                                         \
    LIST(ORVANE_FLD_CONSTANT)                                                                               \
    inline constexpr ::fld::Table def{name_, all, at::count_};                                              \
    }

namespace fld {

ORVANE_FLD_TABLE(LSect, ORVANE_FIELDS_LSECT)
ORVANE_FLD_TABLE(CSect, ORVANE_FIELDS_CSECT)
ORVANE_FLD_TABLE(NLay, ORVANE_FIELDS_NLAY)
ORVANE_FLD_TABLE(Dddd, ORVANE_FIELDS_DDDD)
ORVANE_FLD_TABLE(Othr, ORVANE_FIELDS_OTHR)
ORVANE_FLD_TABLE(Plan, ORVANE_FIELDS_PLAN)
ORVANE_FLD_TABLE(HCur, ORVANE_FIELDS_HCUR)
ORVANE_FLD_TABLE(FRL, ORVANE_FIELDS_FRL)
ORVANE_FLD_TABLE(VCur, ORVANE_FIELDS_VCUR)
ORVANE_FLD_TABLE(LDrn, ORVANE_FIELDS_DRAIN)
ORVANE_FLD_TABLE(RDrn, ORVANE_FIELDS_DRAIN)
ORVANE_FLD_TABLE(LLNED, ORVANE_FIELDS_LLNED)
ORVANE_FLD_TABLE(Grl, ORVANE_FIELDS_BOOK)
ORVANE_FLD_TABLE(GFrl, ORVANE_FIELDS_BOOK)
ORVANE_FLD_TABLE(Orgn, ORVANE_FIELDS_ORGN)
ORVANE_FLD_TABLE(Cen, ORVANE_FIELDS_CEN)
ORVANE_FLD_TABLE(Mid, ORVANE_FIELDS_MID)
ORVANE_FLD_TABLE(Offset, ORVANE_FIELDS_OFFSET)
ORVANE_FLD_TABLE(Strata, ORVANE_FIELDS_STRATA)
ORVANE_FLD_TABLE(StrArea, ORVANE_FIELDS_STRAREA)
ORVANE_FLD_TABLE(StrData, ORVANE_FIELDS_STRDATA)
ORVANE_FLD_TABLE(Tts, ORVANE_FIELDS_TTS)
ORVANE_FLD_TABLE(Mervask, ORVANE_FIELDS_MERVASK)

// Every project table, in the template's order.
inline constexpr const Table* projectTables[] = {
    &LSect::def, &CSect::def, &NLay::def, &Dddd::def,  &Othr::def,  &Plan::def,    &HCur::def,    &FRL::def,
    &VCur::def,  &LDrn::def,  &RDrn::def, &LLNED::def, &Grl::def,   &GFrl::def,    &Orgn::def,    &Cen::def,
    &Mid::def,   &Offset::def, &Strata::def, &StrArea::def, &StrData::def, &Tts::def, &Mervask::def};

// The declared table of that name (case ignored); nullptr when none.
const Table* findTable(QStringView name);

namespace NLay {

inline constexpr int layerSlots = 16;

// The seven fields of one layer slot.
struct Slot {
    const Field& on;          // L<k>: the layer is present
    const Field& name;        // L<k>n
    const Field& thickness;   // L<k>h, m
    const Field& widthLeft;   // L<k>wl, m
    const Field& widthRight;  // L<k>wr, m
    const Field& area;        // L<k>a, m²
    const Field& colour;      // L<k>Cr, colour number
};

#define ORVANE_NLAY_SLOT_ENTRY(k) Slot{L##k, L##k##n, L##k##h, L##k##wl, L##k##wr, L##k##a, L##k##Cr},
inline constexpr Slot slotFields[layerSlots] = {
    ORVANE_NLAY_SLOT_ENTRY(0) ORVANE_NLAY_SLOT_ENTRY(1) ORVANE_NLAY_SLOT_ENTRY(2) ORVANE_NLAY_SLOT_ENTRY(3)
    ORVANE_NLAY_SLOT_ENTRY(4) ORVANE_NLAY_SLOT_ENTRY(5) ORVANE_NLAY_SLOT_ENTRY(6) ORVANE_NLAY_SLOT_ENTRY(7)
    ORVANE_NLAY_SLOT_ENTRY(8) ORVANE_NLAY_SLOT_ENTRY(9) ORVANE_NLAY_SLOT_ENTRY(10) ORVANE_NLAY_SLOT_ENTRY(11)
    ORVANE_NLAY_SLOT_ENTRY(12) ORVANE_NLAY_SLOT_ENTRY(13) ORVANE_NLAY_SLOT_ENTRY(14) ORVANE_NLAY_SLOT_ENTRY(15)};
#undef ORVANE_NLAY_SLOT_ENTRY

// Slot k (0 to 15); raises 9 (subscript out of range) for any other number.
const Slot& slot(int k);
inline const Field& layerOn(int k) { return slot(k).on; }
inline const Field& layerName(int k) { return slot(k).name; }
inline const Field& layerThickness(int k) { return slot(k).thickness; }
inline const Field& layerWidthLeft(int k) { return slot(k).widthLeft; }
inline const Field& layerWidthRight(int k) { return slot(k).widthRight; }
inline const Field& layerArea(int k) { return slot(k).area; }
inline const Field& layerColour(int k) { return slot(k).colour; }

} // namespace NLay

} // namespace fld

#undef ORVANE_FLD_TABLE
#undef ORVANE_FLD_CONSTANT
#undef ORVANE_FLD_ENTRY
#undef ORVANE_FLD_POSITION
