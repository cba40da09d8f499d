// The shared utility object: chainage texts, number texts, rounding, angles
// and the hyperbolic functions. IsN lives with the database code.
#include "core/clsOrvaneG2.h"

#include "platform/ui/KeyCodes.h"
#include "platform/vb/DecimalDigits.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <cmath>

namespace {

// Decimals of a step written as plain Single text: 0.005 has 3, 0.05 2,
// 0.1 1, 2.5 1, 1 and 10 none.
int stepDecimals(float step) {
    const vb::detail::DecimalDigits d = vb::detail::decimalDigits(double(step), 7);
    const int decimals = int(d.digits.size()) - d.pointPos;
    return decimals > 0 ? decimals : 0;
}

// Groups the whole part of a plain number text the Indian way: the last three
// digits, then pairs (12,34,567.89). A sign stays in front of the digits.
QString indianGrouping(const QString& text) {
    QString sign;
    QString body = text;
    if (body.startsWith(u'-')) {
        sign = QStringLiteral("-");
        body.remove(0, 1);
    }
    const qsizetype point = body.indexOf(u'.');
    const QString whole = point < 0 ? body : body.left(point);
    const QString rest = point < 0 ? QString() : body.mid(point);
    if (whole.size() <= 3) return text;
    QString grouped = whole.right(3);
    qsizetype end = whole.size() - 3;
    while (end > 0) {
        const qsizetype start = end >= 2 ? end - 2 : 0;
        grouped.prepend(whole.mid(start, end - start) + u',');
        end = start;
    }
    return sign + grouped + rest;
}

} // namespace

clsOrvaneG2& clsOrvaneG2::instance() {
    static clsOrvaneG2 shared;
    return shared;
}

float clsOrvaneG2::Rond(float value, float step) const {
    if (step == 0) return value;
    if (value == 0) return 0;
    const float quotient = value / step;
    if (!std::isfinite(quotient)) vb::raise(vb::err::Overflow);
    const float whole = std::nearbyintf(quotient); // halves to even, in Single
    const double product = double(whole) * double(step);
    return float(vb::Round(product, stepDecimals(step)));
}

QString clsOrvaneG2::Frmt(float x) const {
    if (x == 0) return QStringLiteral("--");
    return vb::Format(x, u"#0.0##");
}

QString clsOrvaneG2::Fm2(float x) const { return vb::Format(x, u"#0.0#"); }

QString clsOrvaneG2::Fm3(float x) const { return vb::Format(x, u"#0.0##"); }

QString clsOrvaneG2::Fm5(float& x) const {
    // Two hundredths counted in Single, as the stored levels were.
    const float twoHundredths = std::nearbyintf(x * 200.0f);
    x = float(double(twoHundredths) / 200.0);
    return vb::Format(x, u"#0.000");
}

QString clsOrvaneG2::FmT(float x, int n) const {
    if (n <= 1) return vb::Format(x, u"#0");
    switch (n) {
    case 2: return vb::Format(x, u"#0.0");
    case 3: return vb::Format(x, u"#0.00");
    case 4: return vb::Format(x, u"#0.000");
    default: return vb::Format(x, u"#0.0000##");
    }
}

QString clsOrvaneG2::FtoS(double metres, int kmDigits) const {
    if (!(metres > 0)) metres = 0; // negative (and NaN) distances are the zero chainage
    // Round to whole millimetres first, then split off the kilometres, so that
    // 2999.9996 m is 03-000 and never 02-1000.
    const double millimetres = std::nearbyint(metres * 1000.0);
    if (millimetres > 9.0e15) vb::raise(vb::err::Overflow);
    const long long mm = static_cast<long long>(millimetres);
    const long long km = mm / 1000000;
    const long long withinKm = mm % 1000000;
    QString text = QString::number(km).rightJustified(kmDigits > 1 ? kmDigits : 1, u'0');
    text += u'-';
    text += QString::number(withinKm / 1000).rightJustified(3, u'0');
    const long long fraction = withinKm % 1000;
    if (fraction != 0) {
        QString decimals = QString::number(fraction).rightJustified(3, u'0');
        while (decimals.endsWith(u'0')) decimals.chop(1);
        text += u'.' + decimals;
    }
    return text;
}

double clsOrvaneG2::StoF(QString& text) const {
    text = vb::Trim(text);
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0) return vb::Val(text) * 1000.0;
    const double km = vb::Val(QStringView(text).left(dash));
    QString metres;
    for (qsizetype pos = dash + 1; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if ((c >= u'0' && c <= u'9') || c == u'.') metres += c;
    }
    return km * 1000.0 + vb::Val(metres);
}

double clsOrvaneG2::StoF(const QString& text) const {
    QString copy = text;
    return StoF(copy);
}

QString clsOrvaneG2::RemvX(const QString& text) const {
    qsizetype n = text.size();
    while (n > 0 && (text[n - 1] == u'X' || text[n - 1] == u'x')) --n;
    return text.left(n);
}

QString clsOrvaneG2::Remvxslsh(const QString& text) const {
    QString out = RemvX(text);
    out.replace(u'-', u'/');
    return out;
}

int clsOrvaneG2::tXtN(int keyCode, const QString& currentText) const {
    if (keyCode >= '0' && keyCode <= '9') return keyCode;
    if (keyCode == '.') return currentText.contains(u'.') ? 0 : keyCode;
    if (keyCode == ui::key::Back) return keyCode;
    return 0;
}

float clsOrvaneG2::dTor(float& degrees) const {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f || d == 0) d = 0; // a tiny negative angle can round up to 360
    degrees = d;
    return float(double(d) * 3.14159265358979 / 180.0);
}

QString clsOrvaneG2::dGt(double x) const { return indianGrouping(vb::Format(x, u"#0.00")); }

double clsOrvaneG2::SinH(double x) const {
    if (std::isnan(x)) vb::raise(vb::err::InvalidCall);
    // Exp(|x|) beyond the Double range: the result does not fit either.
    if (!std::isfinite(std::exp(std::fabs(x)))) vb::raise(vb::err::Overflow);
    return std::sinh(x);
}

double clsOrvaneG2::CosH(double x) const {
    if (std::isnan(x)) vb::raise(vb::err::InvalidCall);
    const double e = std::exp(x);
    if (!std::isfinite(e)) vb::raise(vb::err::Overflow);
    if (e == 0) vb::raise(vb::err::DivisionByZero); // 1 / Exp(x)
    if (!std::isfinite(1.0 / e)) vb::raise(vb::err::Overflow);
    return std::cosh(x);
}

double clsOrvaneG2::ATanH(double x) const {
    if (x == 1) vb::raise(vb::err::DivisionByZero);            // (x + 1) / (1 - x)
    if (!(x > -1 && x < 1)) vb::raise(vb::err::InvalidCall);   // logarithm of a number not above 0
    return std::atanh(x);
}

double clsOrvaneG2::ASinH(double x) const {
    if (std::isnan(x)) vb::raise(vb::err::InvalidCall);
    if (!std::isfinite(x * x)) vb::raise(vb::err::Overflow);
    // asinh keeps its accuracy for negative x, where Log(Sqr(x * x + 1) + x)
    // cancels to nothing.
    return std::asinh(x);
}
