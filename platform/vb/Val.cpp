// The runtime's lenient number reader.
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <charconv>
#include <cmath>
#include <string>

namespace vb {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads "&H..." or "&O..." whole numbers; the digits start at text[i].
double radixNumber(const QString& text, qsizetype i, int radix) {
    uint64_t n = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        int d = -1;
        if (isDigit(c)) d = c.unicode() - u'0';
        else if (radix == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F') d = c.toUpper().unicode() - u'A' + 10;
        if (d < 0 || d >= radix) break;
        n = n * radix + d;
        any = true;
        if (n > 0xFFFFFFFFull) raise(err::Overflow);
    }
    if (!any) return 0;
    if (n <= 0xFFFF) return double(int16_t(uint16_t(n)));
    return double(int32_t(uint32_t(n)));
}

} // namespace

double Val(QAnyStringView input) {
    QString text;
    {
        const QString raw = input.toString();
        text.reserve(raw.size());
        for (QChar c : raw)
            if (!isBlank(c)) text.append(c);
    }
    if (text.size() >= 2 && text[0] == u'&') {
        const QChar r = text[1].toUpper();
        if (r == u'H') return radixNumber(text, 2, 16);
        if (r == u'O') return radixNumber(text, 2, 8);
        return 0;
    }
    std::string num;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-') num.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    for (; i < n && isDigit(text[i]); ++i, ++mantissaDigits) num.push_back(char(text[i].unicode()));
    if (i < n && text[i] == u'.') {
        num.push_back('.');
        ++i;
        for (; i < n && isDigit(text[i]); ++i, ++mantissaDigits) num.push_back(char(text[i].unicode()));
    }
    if (mantissaDigits == 0) return 0;
    long exponent = 0;
    if (i < n) {
        const QChar e = text[i].toUpper();
        if (e == u'E' || e == u'D') {
            qsizetype j = i + 1;
            std::string exp = "e";
            if (j < n && (text[j] == u'-' || text[j] == u'+')) exp.push_back(char(text[j++].unicode()));
            const qsizetype digitsAt = j;
            for (; j < n && isDigit(text[j]); ++j) {
                exp.push_back(char(text[j].unicode()));
                if (exponent < 100000) exponent = exponent * 10 + (text[j].unicode() - u'0');
            }
            if (j > digitsAt) {
                num += exp;
                if (exp.size() > 1 && exp[1] == '-') exponent = -exponent;
            } else {
                exponent = 0;
            }
        }
    }
    double value = 0;
    const char* first = num.data();
    const char* last = num.data() + num.size();
    if (*first == '-') ++first;
    const auto res = std::from_chars(first, last, value);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a Double: the decimal magnitude tells which.
        long magnitude = 0;
        bool seenNonZero = false;
        for (const char* p = first; p < last && *p != 'e' && *p != '.'; ++p) {
            if (*p != '0') seenNonZero = true;
            if (seenNonZero) ++magnitude;
        }
        if (magnitude + exponent > 0) raise(err::Overflow);
        return 0;
    }
    if (!std::isfinite(value)) raise(err::Overflow);
    return num[0] == '-' ? -value : value;
}

} // namespace vb
