#include "plan/Dms.h"

#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <cmath>

namespace plan {

namespace {

// A whole text that reads as one number: blanks around it, a sign, digits with
// at most one point and an exponent.
bool isNumber(const QString& text, double* value) {
    bool ok = false;
    const double v = vb::Trim(text).toDouble(&ok);
    if (ok && std::isfinite(v)) *value = v;
    return ok && std::isfinite(v);
}

} // namespace

QString DMS(double angle) {
    const double total = vb::Round(std::fabs(angle) * 3600.0, 0);
    if (!(total < 9.0e15)) vb::raise(vb::err::Overflow);
    const long long seconds = static_cast<long long>(total);
    const long long d = seconds / 3600;
    const long long m = (seconds % 3600) / 60;
    const long long s = seconds % 60;
    QString out = (angle < 0 && seconds > 0) ? QStringLiteral("-") : QString();
    out += QString::number(d) + QStringLiteral("%%d") + QString::number(m) + QLatin1Char('\'');
    if (s > 0) out += QString::number(s).rightJustified(2, u'0') + QLatin1Char('"');
    return out;
}

QString DMS(const QString& angle) {
    double v = 0;
    return isNumber(angle, &v) ? DMS(v) : angle;
}

float AtoR(float degrees) { return float(double(degrees) * 3.14159265358979 / 180.0); }

} // namespace plan
