/*
 * Reads and checks numbers typed by the user. numberText accepts only a whole string shaped as a
 * plain decimal number. leadingNumber reads the leading number with blanks dropped, as Val does,
 * and notes a comma, point or semicolon followed by a digit that cut it short. The check functions
 * turn either result into a value or a message that quotes the text and names the field and the
 * range's bounds.
 */
#include "core/ValueRange.h"

#include "platform/ui/Texts.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <charconv>
#include <limits>

namespace core {

std::optional<double> numberText(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    auto digit = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };
    // The accepted form is an optional sign, digits with an optional point and fraction (at least
    // one digit in all), then an optional exponent that must have digits. So "1.", ".5" and "1e5"
    // pass, while "e5", "1e" and "1 2" fail.
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    int digits = 0;
    while (digit(i)) ++i, ++digits;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (digit(i)) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
        if (!digit(i)) return std::nullopt;
        while (digit(i)) ++i;
    }
    if (i != t.size()) return std::nullopt;
    // from_chars reads as the C locale does whatever the user's locale is.
    QByteArray latin = t.toLatin1();
    const bool negative = latin.startsWith('-');
    // from_chars does not accept a leading '+', so the sign is stripped here and the negation
    // applied at the end.
    if (latin.startsWith('+') || negative) latin.remove(0, 1);
    double v = 0;
    const auto [end, ec] = std::from_chars(latin.constData(), latin.constData() + latin.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Too large, or too small to tell from 0.
        const qsizetype e = latin.indexOf('e') >= 0 ? latin.indexOf('e') : latin.indexOf('E');
        // An exponent starting with '-' means underflow and reads 0; anything else is overflow and
        // reads infinity. So "1e-400" gives 0 and "-1e400" gives minus infinity.
        const bool tiny = e >= 0 && e + 1 < latin.size() && latin[e + 1] == '-';
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || end != latin.constData() + latin.size()) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

LeadingNumber leadingNumber(const QString& text) {
    // The characters Val reads, its blanks left out.
    QString t;
    t.reserve(text.size());
    // Dropping blanks makes "1 2.5" read as 12.5.
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') t += c;
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
        return i - from;
    };
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    qsizetype mantissa = digits();
    if (i < n && t[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    LeadingNumber out;
    if (mantissa == 0) return out;
    // 'd' and 'D' are accepted as exponent letters alongside 'e' and 'E'.
    if (i < n && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        const qsizetype letter = i++;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
        if (digits() == 0) i = letter;   // "2E" reads 2, "2Em" 2
    }
    // "1,5" stops after 1 with cutAt ','; "2," leaves cutAt null, because no digit follows the
    // comma.
    if (i + 1 < n && (t[i] == u',' || t[i] == u'.' || t[i] == u';') && t[i + 1] >= u'0' && t[i + 1] <= u'9')
        out.cutAt = t[i];
    // The end in the text itself: after its i-th character that is no blank.
    for (qsizetype read = 0; read < i; ++out.end)
        if (text[out.end] != u' ' && text[out.end] != u'\t' && text[out.end] != u'\n') ++read;
    try {
        out.value = vb::Val(QStringView(t).left(i));
    } catch (const vb::Error&) {   // too large for a double
        // Overflow keeps the sign of the blank-free text.
        out.value = t.startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::infinity();
    }
    return out;
}

bool inRange(double value, const ValueRange& range) { return value >= range.min && value <= range.max; }

QString vertexBeyondCoordinates(const std::vector<double>& coordinates, int stride) {
    for (size_t i = 0; i < coordinates.size(); ++i)
        if (!inRange(coordinates[i], kCoordinate))
            return QStringLiteral("Vertex %1 of the polyline lies beyond the coordinates a road can have (%2 m either way)")
                .arg(i / size_t(stride) + 1)
                .arg(QString::number(kCoordinate.max, 'f', 3));
    return {};
}

namespace {
QString bound(double v, int decimals) { return QString::number(v, 'f', decimals); }
// The text as the message quotes it: trimmed, a long one cut.
QString quoted(const QString& text) {
    const QString t = text.trimmed();
    // A text longer than 40 characters keeps its first 37 plus "...", so the quoted text is 40
    // characters long.
    return t.size() > 40 ? t.left(37) + QStringLiteral("...") : t;
}
} // namespace

QString notANumberMessage(const QString& where, const QString& text) {
    return where + QStringLiteral(": \"") + quoted(text) + QStringLiteral("\" is not a number.");
}

QString outOfRangeMessage(const QString& where, const QString& text, const ValueRange& range) {
    return where + QStringLiteral(": \"") + quoted(text) + QStringLiteral("\" is out of range (") +
           bound(range.min, range.decimals) + QStringLiteral(" to ") + bound(range.max, range.decimals) +
           QStringLiteral(").");
}

QString decimalCommaMessage(const QString& where, const QString& text) {
    return where + QStringLiteral(": \"") + quoted(text) +
           QStringLiteral("\" is not a number: write decimals with a point (\".\"), not a comma.");
}

CheckedNumber checkLeadingNumber(const QString& text, const ValueRange& range, const QString& where, NoNumber none) {
    CheckedNumber out;
    const LeadingNumber n = leadingNumber(text);
    // The checks run in order: decimal comma, any other cut after the number, a missing number
    // when refused, then the range. Under ReadsZero, a text with no number is checked as 0.
    if (n.decimalComma()) out.message = decimalCommaMessage(where, text);
    else if (!n.cutAt.isNull()) out.message = notANumberMessage(where, text);
    else if (!n.value && none == NoNumber::Refused) out.message = notANumberMessage(where, text);
    else if (!inRange(n.value.value_or(0), range)) out.message = outOfRangeMessage(where, text, range);
    else out.value = n.value.value_or(0);
    return out;
}

CheckedNumber checkTypedOffset(const QString& text) {
    CheckedNumber out = checkLeadingNumber(text, kOffset, QStringLiteral("\"Offset\""), NoNumber::ReadsZero);
    // An offset that passes the range must also be above 0. Zero or a negative offset is replaced
    // by the enter-offset message and no value.
    if (out && !(*out.value > 0)) {
        out.value.reset();
        out.message = ui::text::kEnterOffsetFirst;
    }
    return out;
}

CheckedNumber checkNumber(const QString& text, const ValueRange& range, const QString& where) {
    CheckedNumber out;
    // Unlike checkLeadingNumber, any text after the number makes this refuse it.
    const std::optional<double> v = numberText(text);
    if (!v) out.message = notANumberMessage(where, text);
    else if (!inRange(*v, range)) out.message = outOfRangeMessage(where, text, range);
    else out.value = *v;
    return out;
}

} // namespace core
