#pragma once
// Number and text semantics of the legacy runtime that stored data and the
// program's behaviour depend on. Single-precision values are float on purpose:
// rounding boundaries depend on it.
#include <QAnyStringView>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <concepts>
#include <cstdint>

namespace vb {

// Lenient number reader, as the runtime's Val:
// - blanks, tabs and line feeds are skipped wherever they stand ("1 2" reads 12);
// - then an optional sign, digits with at most one ".", and an exponent;
// - the exponent: "E" or "D" (either case), an optional sign and at least one
//   digit. Without a digit after it the letter ends the number ("2E" reads 2,
//   "2E5" reads 200000, "2D2" reads 200);
// - "&H" and "&O" prefixes read hexadecimal and octal whole numbers (16-bit
//   when they fit, else 32-bit, as the runtime did: "&HFFFF" reads -1);
// - reading stops at the first character that cannot continue the number, and
//   a text without a number ("", "--", "Total") reads 0;
// - a number too large for a Double raises error 6 (Overflow).
double Val(QAnyStringView text);

// Formats a number with a legacy format pattern ("#0.000", "#0.0##", "000",
// "(#0.000)", "L #0.00%" ...):
// - "0" is a digit or a zero, "#" a digit or nothing, "." the decimal point
//   (kept even when no decimal follows: 540 with "000.##" gives "540."), ","
//   between integer placeholders groups thousands, "%" multiplies by 100; any
//   other character, a quoted text or a character after "\" stands as written;
// - up to three sections separated by ";" (positive; negative; zero);
// - the value is first taken to 15 significant digits (a float to 7, as the
//   runtime did for Single), then rounded to the decimals shown with halves
//   AWAY from zero (2.5 with "#0" gives "3", 0.125 with "#0.00" gives "0.13");
// - a negative value that rounds to zero keeps its sign, as the runtime wrote
//   it (-0.001 with "#0.00" gives "-0.00"); zero itself never has a sign;
// - the named formats "General Number", "Fixed", "Standard" and "Percent";
//   an empty pattern gives the plain number text (CStr);
// - infinity and NaN raise error 6 (Overflow).
QString Format(double value, QAnyStringView pattern);
QString Format(float value, QAnyStringView pattern);
template <std::integral T>
QString Format(T value, QAnyStringView pattern) { return Format(double(value), pattern); }

// Formats a date and time with the runtime's date tokens, case-insensitive:
// "yyyy", "yy", "mm"/"m" (month, or minutes right after an hour token or right
// before a seconds token), "dd"/"d", "hh"/"h", "nn"/"n" (minutes), "ss"/"s";
// other characters stand as written ("dd-MM-yyyy", "YYMMDD", "yyMMddhhmmss").
QString FormatDate(const QDateTime& when, QAnyStringView pattern);

// Plain number text as the runtime wrote it: Single with 7 significant digits,
// Double with 15, no trailing zeros, a zero before the point ("0.5"), and the
// exponent form ("1E+15", "1.5E-05") only beyond those digits or below 0.0001.
QString CStr(float value);
QString CStr(double value);
QString CStr(int value);
QString CStr(bool value); // "True" / "False"
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, int>)
QString CStr(T value) { return QString::number(value); }
// A Single widened to a Double as the runtime shows it: the Double of its
// seven significant digits (100.55f gives 100.55, not 100.550003051758), so a
// value worked in single precision and stored or shown as a Double reads as
// the Single did. Every Single that goes into a Double takes this way.
double singleValue(float value);
// Str(): the same digits with a leading blank for a number that is not
// negative and, as the runtime did, no zero before the point: Str(0.5) is
// " .5", Str(-0.25) is "-.25", Str(101.255f) is " 101.255".
QString Str(double value);
QString Str(float value);
QString Str(int value);

// Round to a number of decimals, halves to even (Round of the runtime): the
// value is scaled by 10^decimals and the scaled binary value rounded, so
// 2.5 gives 2, 3.5 gives 4, 0.125 to 2 decimals gives 0.12. decimals < 0
// raises error 5. The float overload scales and rounds in float.
double Round(double value, int decimals = 0);
float Round(float value, int decimals = 0);
// Conversions to whole numbers, halves to even; out of range raises error 6.
int16_t CInt(double value);
int32_t CLng(double value);
// Int(): the largest whole number not above the value; Fix(): towards zero.
double Int(double value);
double Fix(double value);

// Colour numbers 0x00BBGGRR.
constexpr uint32_t RGB(int r, int g, int b) {
    return uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16);
}
QColor toQColor(uint32_t colour);
uint32_t fromQColor(const QColor& colour);
constexpr uint32_t vbWhite = 16777215;
constexpr uint32_t vbBlack = 0;
constexpr uint32_t vbRed = 255;

// Screen measures: 15 twips a pixel.
constexpr int TwipsPerPixel = 15;
constexpr int twipsToPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }
constexpr double twipsToPixelsF(double twips) { return twips / TwipsPerPixel; }

// Text helpers with the runtime's names.
QString Trim(const QString& s);       // blanks (spaces) only, both ends
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Left(const QString& s, int n);   // n < 0 raises error 5
QString Right(const QString& s, int n);  // n < 0 raises error 5
QString Mid(const QString& s, int start1, int length = -1); // 1-based start; start < 1 raises 5
int InStr(const QString& s, const QString& find, int start1 = 1); // 1-based, 0 when absent
QString UCase(const QString& s);
QString LCase(const QString& s);
QString Space(int n);
QString String(int n, QChar c);

} // namespace vb
