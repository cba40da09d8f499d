// Number and date formatting with the runtime's user-defined patterns.
#include "platform/vb/DecimalDigits.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vb {
namespace {

using detail::DecimalDigits;

// One section of a number pattern, taken apart.
struct NumberPattern {
    QString prefix;        // literals before the first placeholder
    QString suffix;        // literals after it
    int minInt = 0;        // "0" placeholders before the point
    int minDec = 0;        // decimals always shown
    int maxDec = 0;        // decimals shown at most
    bool point = false;    // the pattern has a decimal point
    bool grouping = false; // "," between integer placeholders
    bool percent = false;
};

// Walks one section from left to right. Quoted text and backslash-escaped characters are literals,
// 0 and # are placeholders, and the first point starts the decimals. Literals go to prefix until
// the first placeholder or point and to suffix after it, so a literal between placeholders ends up
// after the number. For example, "#,##0.00" gives minInt 1, grouping, and minDec and maxDec of 2.
NumberPattern parseSection(const QString& s) {
    NumberPattern p;
    bool started = false;       // a placeholder or the point has been seen
    bool pendingComma = false;  // a "," seen after an integer placeholder
    int decCount = 0;
    auto literal = [&](QChar c) { (started ? p.suffix : p.prefix).append(c); };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"') {
            const qsizetype end = s.indexOf(u'"', i + 1);
            // An unclosed quote takes the rest of the section as literal text and ends the walk.
            const QString text = s.mid(i + 1, end < 0 ? -1 : end - i - 1);
            (started ? p.suffix : p.prefix).append(text);
            if (end < 0) break;
            i = end;
        } else if (c == u'\\') {
            // A trailing backslash with nothing after it is dropped.
            if (i + 1 < s.size()) literal(s[++i]);
        } else if (c == u'0' || c == u'#') {
            if (!p.point) {
                if (pendingComma) p.grouping = true;
                if (c == u'0') ++p.minInt;
            } else {
                ++decCount;
                // minDec is the position of the last 0 after the point, so "0.#0" always shows two
                // decimals.
                if (c == u'0') p.minDec = decCount;
            }
            started = true;
        } else if (c == u'.' && !p.point) {
            p.point = true;
            started = true;
        } else if (c == u',' && started && !p.point) {
            pendingComma = true;
        } else {
            // A "%" stays as a literal where it stands and also makes the value scale by 100.
            if (c == u'%') p.percent = true;
            literal(c);
        }
    }
    p.maxDec = decCount;
    return p;
}

// Adds one to a string of decimal digits.
void increment(std::string& n) {
    // Carries through trailing 9s: "199" becomes "200".
    for (auto it = n.rbegin(); it != n.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Every digit was 9 and is now 0, so the carry needs a new leading 1, turning "99" into "100".
    n.insert(n.begin(), '1');
}

// Rounds the digit string itself to maxDec decimals, then trims, pads, groups and wraps the result
// in literals. withSign puts "-" in front of everything when a negative value falls back to the
// first section. For example, digits "12345" at pointPos 3 (123.45) with "0.0" give units "1235"
// and the text "123.5".
QString formatSection(DecimalDigits d, const NumberPattern& p, bool withSign) {
    // Moving the point two places multiplies by 100; zero has no digits and stays as it is.
    if (p.percent && !d.isZero()) d.pointPos += 2;
    // The value as a whole number of units of the last decimal shown, rounded
    // with halves away from zero.
    std::string units;
    const long keep = long(d.pointPos) + p.maxDec;
    // keep is the count of leading digits that reach the last decimal shown, and the digit just
    // after them decides the rounding.
    if (keep > 0) {
        units.assign(d.digits, 0, size_t(std::min<long>(keep, long(d.digits.size()))));
        if (long(units.size()) < keep) units.append(size_t(keep - long(units.size())), '0');
        if (keep < long(d.digits.size()) && d.digits[size_t(keep)] >= '5') increment(units);
    } else if (keep == 0 && !d.digits.empty() && d.digits[0] >= '5') {
        units = "1";
    }
    if (units.empty()) units = "0";
    // Pads with zeros so that at least one whole digit stands before the decimals: "5" with two
    // decimals becomes "005", meaning 0.05.
    if (long(units.size()) <= p.maxDec) units.insert(0, size_t(p.maxDec + 1 - long(units.size())), '0');
    // The whole part without its leading zeros, padded to the "0" places; the
    // decimals without trailing zeros beyond the "0" places.
    const size_t intEnd = units.size() - size_t(p.maxDec);
    size_t intBegin = units.find_first_not_of('0');
    // A zero whole part leaves no integer digits here, and the padding below restores the "0"
    // places.
    if (intBegin == std::string::npos || intBegin > intEnd) intBegin = intEnd;
    size_t decEnd = units.size();
    while (long(decEnd - intEnd) > p.minDec && units[decEnd - 1] == '0') --decEnd;
    const long intDigits = long(intEnd - intBegin);
    // pad tops the whole part up to the count of "0" placeholders, so 5 with "000" gives "005".
    const long pad = std::max<long>(0, p.minInt - intDigits);

    // The number's own characters first, then the text around them.
    std::string number;
    number.reserve(size_t(pad + intDigits * 4 / 3 + long(decEnd - intEnd) + 3));
    if (withSign) number += '-';
    const long total = pad + intDigits;
    for (long i = 0; i < total; ++i) {
        // A comma goes before each digit that has a multiple of three digits from itself to the
        // end, so 1234567 gives "1,234,567".
        if (p.grouping && i > 0 && (total - i) % 3 == 0) number += ',';
        number += i < pad ? '0' : units[intBegin + size_t(i - pad)];
    }
    // A pattern with a point always shows it, even when no decimals remain: 5 with "0.#" gives
    // "5.".
    if (p.point) {
        number += '.';
        number.append(units, intEnd, decEnd - intEnd);
    }
    // The number text is plain ASCII, so it is only viewed as Latin-1 until it is joined to the
    // literals.
    const QLatin1StringView digits(number.data(), qsizetype(number.size()));
    if (p.prefix.isEmpty() && p.suffix.isEmpty()) return QString(digits);
    QString out;
    out.reserve(qsizetype(p.prefix.size() + p.suffix.size()) + digits.size());
    // The minus sign goes before the prefix and is sliced off the number, so it is not written
    // twice.
    if (withSign) out += u'-';
    out += p.prefix;
    out += digits.sliced(withSign ? 1 : 0);
    out += p.suffix;
    return out;
}

// Cuts the pattern at semicolons outside quotes and keeps the quotes and escapes in each section
// for parseSection. A backslash is copied together with its next character, so an escaped ";" or
// quote neither splits the pattern nor toggles quoting. A trailing ";" gives an empty last
// section.
QStringList splitSections(const QString& pattern) {
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') quoted = !quoted;
        if (c == u'\\' && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
            continue;
        }
        if (c == u';' && !quoted) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

// A pattern taken apart: the plain number text, or up to three sections
// (positive, negative, zero); an empty section stands for the first.
struct ParsedPattern {
    bool general = false;
    std::vector<NumberPattern> sections;
    std::vector<bool> empty;
};

// An empty pattern or "General Number" in any case means plain number text. Fixed, Standard and
// Percent become their patterns and are then parsed like any other pattern.
ParsedPattern parsePattern(const QString& patternIn) {
    ParsedPattern out;
    QString pattern = patternIn;
    const QString named = pattern.toLower();
    if (pattern.isEmpty() || named == u"general number") {
        out.general = true;
        return out;
    }
    if (named == u"fixed") pattern = QStringLiteral("0.00");
    else if (named == u"standard") pattern = QStringLiteral("#,##0.00");
    else if (named == u"percent") pattern = QStringLiteral("0.00%");
    for (const QString& section : splitSections(pattern)) {
        out.sections.push_back(parseSection(section));
        // empty marks sections with no text, which formatNumber treats as absent.
        out.empty.push_back(section.isEmpty());
    }
    return out;
}

// The few patterns a program uses, taken apart once each.
const ParsedPattern& parsedPattern(QAnyStringView pattern) {
    struct Entry {
        QString key;
        ParsedPattern parsed;
    };
    // Each thread keeps up to 32 parsed patterns, and once the cache is full, new patterns
    // overwrite entries in turn.
    thread_local std::vector<Entry> cache;
    thread_local size_t next = 0;
    // The lookup compares pattern text exactly, case included, so "Fixed" and "fixed" take
    // separate entries.
    for (const Entry& e : cache)
        if (QAnyStringView::equal(pattern, e.key)) return e.parsed;
    constexpr size_t kEntries = 32;
    Entry fresh{pattern.toString(), parsePattern(pattern.toString())};
    if (cache.size() < kEntries) {
        // Reserving all 32 slots up front stops the vector from reallocating, so references handed
        // out earlier keep pointing at their entries while it fills.
        cache.reserve(kEntries);
        cache.push_back(std::move(fresh));
        return cache.back().parsed;
    }
    Entry& slot = cache[next];
    // next cycles through 0 to 31, so the slot replaced is always the one filled longest ago.
    next = (next + 1) % kEntries;
    slot = std::move(fresh);
    return slot.parsed;
}

// Chooses the section by sign. Zero uses the third section if it exists and is not empty, and a
// negative value uses the second; otherwise the first section is used, with a minus sign added for
// a negative value. decimalDigits drops the sign, so a negative section shows the magnitude with
// only its own literals: -2.5 with "0.0;(0.0)" gives "(2.5)".
QString formatNumber(double value, int significant, QAnyStringView patternIn) {
    // Infinity and NaN raise the runtime's overflow error instead of producing text.
    if (!std::isfinite(value)) raise(err::Overflow);
    const ParsedPattern& p = parsedPattern(patternIn);
    if (p.general) return QString::fromLatin1(detail::generalText(value, significant));
    const DecimalDigits d = detail::decimalDigits(value, significant);
    const size_t n = p.sections.size();
    if (value == 0) {
        if (n >= 3 && !p.empty[2]) return formatSection(d, p.sections[2], false);
        return formatSection(d, p.sections[0], false);
    }
    if (value < 0) {
        if (n >= 2 && !p.empty[1]) return formatSection(d, p.sections[1], false);
        return formatSection(d, p.sections[0], true);
    }
    return formatSection(d, p.sections[0], false);
}

} // namespace

// A Double is taken to 15 significant digits before the pattern rounds it.
QString Format(double value, QAnyStringView pattern) { return formatNumber(value, 15, pattern); }

// A Single is taken to only 7 significant digits, so 0.1f in general form gives "0.1" instead of
// the extra digits of its double value.
QString Format(float value, QAnyStringView pattern) { return formatNumber(double(value), 7, pattern); }

// Works in two passes. First the pattern is cut into tokens: quoted text, escaped characters, runs
// of a single letter from y, m, d, h, n or s in any case, and other single characters. Then each
// token is written. A letter run of two or more pads its value to two digits. An "m" means minutes
// when the nearest letter token before it is h or the nearest one after it is s, so "hh:mm" gives
// minutes while "dd/mm/yy" gives the month.
QString FormatDate(const QDateTime& when, QAnyStringView patternView) {
    const QString pattern = patternView.toString();
    const QDate date = when.date();
    const QTime time = when.time();
    auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    // Tokens first, so that "m" can tell a month from minutes by its neighbours.
    struct Token { QChar kind; int length; QString literal; };
    QList<Token> tokens;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            tokens.append({QChar(), 0, pattern.mid(i + 1, end < 0 ? -1 : end - i - 1)});
            // An unclosed quote runs to the end of the pattern.
            i = end < 0 ? pattern.size() : end + 1;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            tokens.append({QChar(), 0, QString(pattern[i + 1])});
            i += 2;
        } else if (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u'n' || c == u's') {
            qsizetype j = i;
            while (j < pattern.size() && pattern[j].toLower() == c) ++j;
            tokens.append({c, int(j - i), QString()});
            i = j;
        } else {
            tokens.append({QChar(), 0, QString(pattern[i])});
            ++i;
        }
    }
    QString out;
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        const Token& tok = tokens[t];
        if (tok.kind.isNull()) {
            out += tok.literal;
            continue;
        }
        switch (tok.kind.unicode()) {
        case u'y':
            // Only runs of four or more give the full year, so y, yy and yyy all give the last two
            // digits of the year.
            out += tok.length >= 4 ? QString::number(date.year()).rightJustified(4, u'0') : two(date.year() % 100);
            break;
        case u'm': {
            bool minutes = false;
            // Only the nearest letter token on each side counts, and literals such as ":" between
            // them are skipped.
            for (qsizetype k = t - 1; k >= 0; --k)
                if (!tokens[k].kind.isNull()) { minutes = tokens[k].kind == u'h'; break; }
            for (qsizetype k = t + 1; k < tokens.size() && !minutes; ++k)
                if (!tokens[k].kind.isNull()) { minutes = tokens[k].kind == u's'; break; }
            const int v = minutes ? time.minute() : date.month();
            out += tok.length >= 2 ? two(v) : QString::number(v);
            break;
        }
        case u'd': out += tok.length >= 2 ? two(date.day()) : QString::number(date.day()); break;
        case u'h': out += tok.length >= 2 ? two(time.hour()) : QString::number(time.hour()); break;
        case u'n': out += tok.length >= 2 ? two(time.minute()) : QString::number(time.minute()); break;
        case u's': out += tok.length >= 2 ? two(time.second()) : QString::number(time.second()); break;
        default: break;
        }
    }
    return out;
}

} // namespace vb
