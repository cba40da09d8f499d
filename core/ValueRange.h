#pragma once
// What a road can hold, the one rule for every number typed into a box or read
// from a line or a cell before it reaches a stored field: the text must be a
// number written with the digits 0-9 (a sign, at most one ".", an exponent
// "E" with its digits; blanks around it only), and its value must lie in the
// range of its kind. A value outside is refused with a message naming where it
// was typed or read ("+/- All GRL's", "line 3 of Rate.qz1", "cell B5").
// Where a value is read by its leading number (a rate, an offset typed with
// its unit, a scale, an interval, a shift: checkLeadingNumber) a text that
// begins with a number reads as that number ("12.5m" reads 12.5); what would
// be misread stays refused: a decimal comma, a value out of range and, where
// a 0 would be stored as data, a text without a number.
//
// The ranges:
// - a level (and a shift of levels): -9999.999 to 9999.999 m. Levels pass
//   through single-precision fields and texts of 7 significant digits, which
//   keep a level to the millimetre below 10,000 m;
// - a chainage: 0 to 9999-999.999 (9,999,999.999 m), the widest chainage text
//   of a project (four kilometre digits); a shift of chainages, and a length
//   or distance along the road, up to the same;
// - an offset across the road: -9999.999 to 9999.999 m;
// - a coordinate of a drawing or survey: -99,999,999.999 to 99,999,999.999 m
//   (every national grid, with room), a road drawn from them no longer than
//   a chainage holds;
// - a rate: 0 to 99,999,999.99 a unit, so that an amount of the largest
//   quantities still keeps its paise;
// - the stations (sections) of one road: at most 100,000.
#include <QString>

#include <optional>
#include <vector>

namespace core {

struct ValueRange {
    double min = 0;
    double max = 0;
    int decimals = 3;   // shown in the message
};

inline constexpr double kMaxChainage = 9999999.999;
inline constexpr int kMaxStations = 100000;

inline constexpr ValueRange kLevel{-9999.999, 9999.999, 3};
inline constexpr ValueRange kLevelShift{-9999.999, 9999.999, 3};
inline constexpr ValueRange kChainage{0, kMaxChainage, 3};
inline constexpr ValueRange kChainageShift{-kMaxChainage, kMaxChainage, 3};
inline constexpr ValueRange kDistance{0, kMaxChainage, 3};
inline constexpr ValueRange kOffset{-9999.999, 9999.999, 3};
inline constexpr ValueRange kCoordinate{-99999999.999, 99999999.999, 3};
inline constexpr ValueRange kRate{0, 99999999.99, 2};

// The number a text holds, written with the digits 0-9 only; std::nullopt
// when it holds anything else (an empty text, "abc", "1.5.2", "12m", "٣٥").
// A number too large for a double reads as an infinity (out of every range).
std::optional<double> numberText(const QString& text);

// The number a text begins with, as the runtime's Val reads it and as a value
// typed with its unit is meant: blanks, tabs and line feeds are skipped
// wherever they stand ("1 2" reads 12); then a sign, digits with at most one
// ".", and an exponent ("E" or "D", a sign, at least one digit); reading stops
// at the first character that cannot continue the number: "12.5m" reads 12.5,
// "450/-" 450, "1E2m" 100, "-0.5 m" -0.5, ".5m" 0.5. A number too large for a
// double reads as an infinity (out of every range).
struct LeadingNumber {
    // None when the text does not begin with a number: "", "abc", "P12", "--",
    // ".", digits of another script (Arabic-Indic 35).
    std::optional<double> value;
    // A ",", "." or ";" and a digit right after the number: the reading would
    // cut a number short ("1,5" and "2,75m" hold a decimal comma, "1.234.5" a
    // second point, "5;2000" a list), so the text is no number of its own.
    // Null when nothing of the kind follows.
    QChar cutAt;
    // Where the number ends in the text (blanks within it counted): what
    // follows it is text.mid(end), " m" of "540 m". 0 when the text does not
    // begin with a number.
    qsizetype end = 0;

    // The number when nothing cuts it short; none otherwise.
    std::optional<double> number() const { return cutAt.isNull() ? value : std::nullopt; }
    bool decimalComma() const { return cutAt == u','; }
};
LeadingNumber leadingNumber(const QString& text);

// What a text that does not begin with a number stands for where it is read:
// 0, and the reader does with it what it does with a 0 (its own message, a
// silent stop, a rate of 0); or a refusal, where the 0 would be stored as
// data (a coordinate, a level, the offset of a reading).
enum class NoNumber { ReadsZero, Refused };

// A value within the range (NaN never is).
bool inRange(double value, const ValueRange& range);

// A checked number: the value, or the message that refuses it.
struct CheckedNumber {
    std::optional<double> value;
    QString message;
    explicit operator bool() const { return value.has_value(); }
};

// Reads `text` and checks it against `range`. `where` names the box, line or
// cell: the message reads `<where>: "<text>" is not a number.` or
// `<where>: "<text>" is out of range (<min> to <max>).`
CheckedNumber checkNumber(const QString& text, const ValueRange& range, const QString& where);

// Reads the leading number of `text` (above) and checks it against `range`.
// Refused, with a message naming `where`:
// - a number cut short: `<where>: "<text>" is not a number: write decimals
//   with a point ("."), not a comma.` for a comma, else the message of a text
//   that is no number;
// - a value out of range: `<where>: "<text>" is out of range (<min> to <max>).`;
// - with NoNumber::Refused, a text that does not begin with a number (an empty
//   one too): `<where>: "<text>" is not a number.` With NoNumber::ReadsZero it
//   reads 0.
CheckedNumber checkLeadingNumber(const QString& text, const ValueRange& range, const QString& where, NoNumber none);

// The distance typed into an "Offset" box to add an offset to a list, read by
// its leading number ("1.5m" is 1.5): one without a number, or of 0 or less,
// is refused with "Enter Offset Distance 1st..."; a decimal comma or a
// distance beyond the offsets' range as checkLeadingNumber refuses them.
CheckedNumber checkTypedOffset(const QString& text);

// A picked polyline's coordinates, `stride` numbers a vertex: the message
// "Vertex <n> of the polyline lies beyond the coordinates a road can have
// (<max> m either way)" of the first vertex out of `kCoordinate`, or empty.
QString vertexBeyondCoordinates(const std::vector<double>& coordinates, int stride);

// The message for a value out of range (also for computed values).
QString outOfRangeMessage(const QString& where, const QString& text, const ValueRange& range);
QString notANumberMessage(const QString& where, const QString& text);
QString decimalCommaMessage(const QString& where, const QString& text);

} // namespace core
