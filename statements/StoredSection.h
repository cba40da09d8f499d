#pragma once
// What the statements read of one chainage: its LSect row and its CSect
// readings, as plain values. The windows fill these from the project's rows;
// the computations work on them alone.
#include <QString>

#include <optional>
#include <vector>

namespace stmt {

// The LSect fields the statements read. Areas and template widths read an
// empty field as 0; the centre levels keep "empty" apart from 0 because the
// statement shows them differently.
struct LSectRow {
    QString chn;
    std::optional<double> Grl, FRL;
    double LfA = 0, RfA = 0;        // filling area left and right
    double LcA = 0, RcA = 0;        // cutting area
    double LgA = 0, RgA = 0;        // gutter area
    double LExCrW = 0, RExCrW = 0;  // existing carriageway width
    double LRW = 0, RRW = 0;        // formation width
    double DrnDep = 0, RGD = 0;     // gutter depth
    double DrnTWid = 0, RGIS = 0;   // gutter inner slope (horizontal per unit of depth)
    QString Rem2;                   // distance override to the previous chainage; blank: none
};

// One CSect reading; an empty level reads as 0.
struct CSectRow {
    QString Side;   // "C", "L" or "R"
    float oft = 0;  // distance from the centre line, not negative on either side
    double Grl = 0;
    double FRL = 0;
};

struct StoredSection {
    LSectRow row;
    // In the order of the index on chainage, side and offset: the centre
    // reading, the left readings outward, then the right readings outward.
    std::vector<CSectRow> readings;
};

// The side letter of a reading, upper case ("l" is a left reading).
inline QChar sideOf(const CSectRow& r) {
    if (r.Side.isEmpty()) return QChar();
    const char16_t c = r.Side.front().unicode();
    if (c < 0x80) return QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);   // read for every reading
    return r.Side.front().toUpper();
}

// Sorts readings into index order (side letter, then offset).
void sortReadings(std::vector<CSectRow>& readings);

// Of a run of rows whose chainages differ only by trailing "X", only the last
// one counts: true when the row at `i` is followed by such a row.
bool isSupersededRepeat(const std::vector<StoredSection>& rows, size_t i);

} // namespace stmt
