#pragma once
// Number and text semantics of the legacy runtime that stored data and the
// program's behaviour depend on. Single-precision values are float on purpose:
// rounding boundaries depend on it.
#include <QColor>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace vb {

// Lenient number reader: leading blanks skipped, the longest leading number read
// (sign, digits, one ".", and an exponent "E"/"D" with digits), blanks inside the
// digits ignored as the legacy runtime did; a text without a number reads 0.
double Val(QStringView text);

// Formats a number with a legacy format pattern ("#0.000", "#0.0##", "000",
// "(#0.000)", "L #0.00%" ...). Halves round away from zero.
QString Format(double value, QStringView pattern);

// Plain number text as the runtime wrote it: Single with 7 significant digits,
// Double with 15, no trailing zeros, no exponent within the usual range.
QString CStr(float value);
QString CStr(double value);
QString CStr(int value);
// Str(): like CStr, with a leading blank for a number that is not negative.
QString Str(double value);
QString Str(float value);

// Round to a number of decimals, halves to even (Round of the runtime).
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

// Text helpers with the runtime's names.
QString Trim(const QString& s);       // blanks (spaces) only, both ends
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
QString Mid(const QString& s, int start1, int length = -1); // 1-based start
int InStr(const QString& s, const QString& find, int start1 = 1); // 1-based, 0 when absent
QString UCase(const QString& s);
QString LCase(const QString& s);

} // namespace vb
