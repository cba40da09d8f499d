// Plain number texts, rounding and whole-number conversions of the runtime.
#include "platform/vb/DecimalDigits.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vb {
namespace {

// Turns CStr text into the Str form: a leading blank unless negative, and no zero before the
// point. "-0.25" loses its sign, then its zero, and gives "-.25"; "0" gives " 0".
QString strText(const QString& plain) {
    QString s = plain;
    const bool negative = s.startsWith(u'-');
    if (negative) s.remove(0, 1);
    if (s.startsWith(u"0.")) s.remove(0, 1);
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + s;
}

// Exact table values for 0 to 15; the 16 to 22 that Round can ask for fall back to std::pow.
double pow10(int n) {
    static const double table[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return n >= 0 && n <= 15 ? table[n] : std::pow(10.0, n);
}

} // namespace

QString CStr(float value) { return QString::fromLatin1(detail::generalText(double(value), 7)); }
QString CStr(double value) { return QString::fromLatin1(detail::generalText(value, 15)); }
// Formats to 7 significant digits and reads that text back, so the Double is the one those digits
// name; infinities and NaN skip the round trip.
double singleValue(float value) {
    if (!std::isfinite(value)) return double(value);
    const std::string text = detail::generalText(double(value), 7);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}
QString CStr(int value) { return QString::number(value); }
QString CStr(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString Str(double value) { return strText(CStr(value)); }
QString Str(float value) { return strText(CStr(value)); }
QString Str(int value) { return strText(CStr(value)); }

double Round(double value, int decimals) {
    if (decimals < 0) raise(err::InvalidCall);
    if (!std::isfinite(value)) return value;
    // nearbyint follows the current rounding mode, which by default sends halves to even.
    if (decimals == 0) return std::nearbyint(value);
    if (decimals > 22) return value;
    const double scale = pow10(decimals);
    const double scaled = value * scale;
    // From this magnitude a double has no fraction, so the scaled value has nothing left to round
    // and the value is returned unchanged.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return value; // no fraction left
    return std::nearbyint(scaled) / scale;
}

float Round(float value, int decimals) {
    if (decimals < 0) raise(err::InvalidCall);
    if (!std::isfinite(value)) return value;
    if (decimals == 0) return std::nearbyintf(value);
    if (decimals > 10) return value;
    const float scale = float(pow10(decimals));
    const float scaled = value * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 8388608.0f) return value;
    return float(double(std::nearbyintf(scaled)) / double(scale));
}

int16_t CInt(double value) {
    const double r = std::nearbyint(value);
    // The negated test also sends NaN to Overflow, as every comparison with NaN is false. 32767.5
    // rounds to 32768 and overflows; -32768.5 rounds to even, giving -32768, and fits.
    if (!(r >= -32768.0 && r <= 32767.0)) raise(err::Overflow);
    return int16_t(r);
}

int32_t CLng(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) raise(err::Overflow);
    return int32_t(r);
}

double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

// The low byte is red, then green, then blue; the top byte is ignored.
QColor toQColor(uint32_t colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

uint32_t fromQColor(const QColor& colour) {
    // toRgb first converts colours held in other specs, such as HSV.
    const QColor c = colour.toRgb();
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace vb
