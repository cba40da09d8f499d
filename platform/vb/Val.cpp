// The runtime's lenient number reader.
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace vb {
namespace {

// The powers of ten a double holds exactly.
constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : QChar(c).toUpper().unicode(); }

// Reads "&H..." or "&O..." whole numbers; the digits start at text[i].
template <class Text>
double radixNumber(const Text& text, qsizetype i, int radix) {
    uint64_t n = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        int d = -1;
        if (isDigit(c)) d = c - u'0';
        else if (radix == 16 && upper(c) >= u'A' && upper(c) <= u'F') d = upper(c) - u'A' + 10;
        if (d < 0 || d >= radix) break;
        n = n * radix + d;
        any = true;
        if (n > 0xFFFFFFFFull) raise(err::Overflow);
    }
    if (!any) return 0;
    if (n <= 0xFFFF) return double(int16_t(uint16_t(n)));
    return double(int32_t(uint32_t(n)));
}

// The characters of the number being read: on the stack for short texts.
class NumberChars {
public:
    explicit NumberChars(qsizetype capacity) {
        if (capacity > qsizetype(sizeof stack_)) heap_.resize(size_t(capacity));
    }
    void push(char c) { data()[size_++] = c; }
    char* data() { return heap_.empty() ? stack_ : heap_.data(); }
    size_t size() const { return size_; }

private:
    char stack_[96];
    std::string heap_;
    size_t size_ = 0;
};

// The number at the start of a text whose blanks are gone.
template <class Text>
double parse(const Text& text) {
    if (text.size() >= 2 && text[0] == u'&') {
        const char16_t r = upper(text[1]);
        if (r == u'H') return radixNumber(text, 2, 16);
        if (r == u'O') return radixNumber(text, 2, 8);
        return 0;
    }
    NumberChars num(text.size() + 4);
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int mantissaDigits = 0;
    for (; i < n && isDigit(text[i]); ++i, ++mantissaDigits) num.push(char(text[i]));
    if (i < n && text[i] == u'.') {
        num.push('.');
        ++i;
        for (; i < n && isDigit(text[i]); ++i, ++mantissaDigits) num.push(char(text[i]));
    }
    if (mantissaDigits == 0) return 0;
    const size_t mantissaEnd = num.size();
    long exponent = 0;
    if (i < n) {
        const char16_t e = upper(text[i]);
        if (e == u'E' || e == u'D') {
            qsizetype j = i + 1;
            bool negativeExponent = false;
            if (j < n && (text[j] == u'-' || text[j] == u'+')) negativeExponent = text[j++] == u'-';
            const qsizetype digitsAt = j;
            for (; j < n && isDigit(text[j]); ++j)
                if (exponent < 100000) exponent = exponent * 10 + (text[j] - u'0');
            if (j > digitsAt) {
                num.push('e');
                if (negativeExponent) num.push('-');
                for (qsizetype k = digitsAt; k < j; ++k) num.push(char(text[k]));
                if (negativeExponent) exponent = -exponent;
            } else {
                exponent = 0;
            }
        }
    }
    // Up to 15 significant digits and a power of ten that a double holds
    // exactly: one division or product, rounded once as from_chars rounds.
    {
        uint64_t m = 0;
        int significant = 0, decimals = 0;
        bool point = false, exact = true;
        for (size_t k = 0; k < mantissaEnd; ++k) {
            const char c = num.data()[k];
            if (c == '.') {
                point = true;
                continue;
            }
            if (point) ++decimals;
            if (m == 0 && c == '0') continue;
            if (++significant > 15) {
                exact = false;
                break;
            }
            m = m * 10 + uint64_t(c - '0');
        }
        const long power = exponent - decimals;
        if (exact && power >= -22 && power <= 22) {
            const double v = power < 0 ? double(m) / kTens[-power] : double(m) * kTens[power];
            return negative ? -v : v;
        }
    }
    double value = 0;
    const char* first = num.data();
    const char* last = num.data() + num.size();
    const auto res = std::from_chars(first, last, value);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a Double: the decimal magnitude tells which.
        long magnitude = 0;
        bool seenNonZero = false;
        for (const char* p = first; p < first + mantissaEnd && *p != '.'; ++p) {
            if (*p != '0') seenNonZero = true;
            if (seenNonZero) ++magnitude;
        }
        if (magnitude + exponent > 0) raise(err::Overflow);
        return 0;
    }
    if (!std::isfinite(value)) raise(err::Overflow);
    return negative ? -value : value;
}

// A short text without its blanks, kept on the stack.
struct ShortText {
    char16_t chars[64];
    qsizetype count = 0;
    qsizetype size() const { return count; }
    char16_t operator[](qsizetype i) const { return chars[i]; }
};

struct LongText {
    std::u16string chars;
    qsizetype size() const { return qsizetype(chars.size()); }
    char16_t operator[](qsizetype i) const { return chars[size_t(i)]; }
};

// The commonest text of all, a plain decimal ("-12.345": a sign, digits and
// one point, nothing else) of up to 15 significant digits and 22 decimals,
// read in one pass: the same number that parse() gives it. False for any
// other text, which is then read the full way.
template <class View>
bool plainDecimal(View view, double& out) {
    const qsizetype n = view.size();
    if (n == 0 || n > 40) return false;
    qsizetype i = 0;
    bool negative = false;
    const auto at = [&](qsizetype k) -> char16_t {
        if constexpr (std::is_same_v<View, QLatin1StringView>)
            return view[k].unicode();
        else if constexpr (std::is_same_v<View, QUtf8StringView>)
            return char16_t(static_cast<unsigned char>(view[k]));
        else
            return view[k].unicode();
    };
    if (at(0) == u'-' || at(0) == u'+') {
        negative = at(0) == u'-';
        ++i;
    }
    uint64_t m = 0;
    int significant = 0, decimals = 0, digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = at(i);
        if (c == u'.') {
            if (point) return false;
            point = true;
            continue;
        }
        if (!isDigit(c)) return false;
        ++digits;
        if (point) ++decimals;
        if (m == 0 && c == u'0') continue;
        if (++significant > 15) return false;
        m = m * 10 + uint64_t(c - u'0');
    }
    if (digits == 0 || decimals > 22) return false;
    const double v = double(m) / kTens[decimals];
    out = negative ? -v : v;
    return true;
}

} // namespace

double Val(QAnyStringView input) {
    double plain = 0;
    if (input.visit([&](auto view) { return plainDecimal(view, plain); })) return plain;
    // Most texts are short numbers: their characters are read without a copy
    // of the whole text. Others (and UTF-8 beyond ASCII) go the long way.
    ShortText text;
    bool fits = true;
    input.visit([&](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QUtf8StringView>) {
            for (const char ch : view) {
                const auto c = static_cast<unsigned char>(ch);
                if (c > 127 || text.count == 64) {
                    fits = false;
                    return;
                }
                if (!isBlank(c)) text.chars[text.count++] = c;
            }
        } else {
            for (const auto ch : view) {
                char16_t c;
                if constexpr (std::is_same_v<View, QLatin1StringView>)
                    c = QLatin1Char(ch).unicode();
                else
                    c = ch.unicode();
                if (isBlank(c)) continue;
                if (text.count == 64) {
                    fits = false;
                    return;
                }
                text.chars[text.count++] = c;
            }
        }
    });
    if (fits) return parse(text);
    LongText whole;
    const QString raw = input.toString();
    whole.chars.reserve(size_t(raw.size()));
    for (QChar c : raw)
        if (!isBlank(c.unicode())) whole.chars.push_back(c.unicode());
    return parse(whole);
}

} // namespace vb
