#include "platform/cad/DxfText.h"

#include <QList>
#include <QStringDecoder>
#include <cstdio>
#include <optional>

namespace cad::dxf {

namespace {

// Windows-1252 code points of bytes 0x80 to 0x9F (0 where the byte is unused).
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int toByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] && kHigh[i] == c) return 0x80 + i;
    return -1;
}

void appendChar(QByteArray& out, char16_t c) {
    const int b = toByte(c);
    if (b >= 0) {
        out.append(char(b));
    } else {
        char buf[16];
        const int n = std::snprintf(buf, sizeof buf, "\\U+%04X", unsigned(c));
        out.append(buf, n);
    }
}

bool isControl(char16_t c) { return c < 0x20 || c == 0x7F; }

// The value's characters as encode writes them; with `mtextCodes`, a lone
// backslash (the last of an odd run) before a character written \U+XXXX is
// written doubled. Being no code (codes are ASCII letters), it reads as
// itself; written once, readers that resolve the escapes with the codes
// would read it and the escape's backslash as an escaped backslash. Inside a
// stacked text ("\S" not itself escaped, up to the first ";" after it, as
// mtextPlain reads it) backslashes are read as they stand and every escape
// as its character, so there it is written as it is.
QByteArray encodeValue(const QString& text, bool mtextCodes) {
    QByteArray out;
    out.reserve(text.size());
    qsizetype backslashes = 0; // the run just before the character
    qsizetype stackEnd = -1;   // the ";" of the stacked text the character is in
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()) {
            ++i; // outside the 16-bit escapes: a question mark stands for it
            out.append('?');
            backslashes = 0;
            continue;
        }
        if (isControl(c)) c = u' ';
        if (mtextCodes && i > stackEnd && c == u'\\' && backslashes % 2 == 0 && i + 1 < text.size() &&
            text[i + 1] == QLatin1Char('S'))
            stackEnd = text.indexOf(QLatin1Char(';'), i + 2);
        if (mtextCodes && i > stackEnd && backslashes % 2 == 1 && toByte(c) < 0) out.append('\\');
        backslashes = c == u'\\' ? backslashes + 1 : 0;
        appendChar(out, c);
    }
    return out;
}

} // namespace

QByteArray encode(const QString& text) { return encodeValue(text, false); }

QByteArray encodeCodedMText(const QString& coded) { return encodeValue(coded, true); }

QByteArray encodeMText(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) continue;
            out.append("\\P");
            continue;
        }
        if (c == u'\n') {
            out.append("\\P");
            continue;
        }
        if (c == u'\\' || c == u'{' || c == u'}') {
            out.append('\\');
            out.append(char(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()) {
            ++i;
            out.append('?');
            continue;
        }
        if (isControl(c)) c = u' ';
        appendChar(out, c);
    }
    return out;
}

Charset Charset::utf8() {
    Charset c;
    c.kind_ = Kind::Utf8;
    return c;
}

Charset Charset::codePage(std::string_view name) {
    QByteArray n = QByteArray(name.data(), qsizetype(name.size())).trimmed().toUpper();
    QList<QByteArray> candidates;
    if (n.startsWith("ANSI_")) {
        const QByteArray number = n.mid(5);
        if (number == "1252") return {};
        candidates << "windows-" + number << "cp" + number;
    } else if (n.startsWith("DOS")) {
        candidates << "IBM" + n.mid(3) << "cp" + n.mid(3);
    } else if (n.startsWith("ISO8859-")) {
        candidates << "ISO-8859-" + n.mid(8);
    } else if (n == "MACINTOSH") {
        candidates << "macintosh";
    } else if (n == "UTF-8" || n == "UTF8") {
        return utf8();
    }
    for (const QByteArray& codec : candidates) {
        if (codec == "windows-1252" || codec == "cp1252") return {};
        auto decoder = std::make_shared<QStringDecoder>(codec.constData(), QStringConverter::Flag::Stateless);
        if (decoder->isValid()) {
            Charset c;
            c.kind_ = Kind::Other;
            c.decoder_ = std::move(decoder);
            return c;
        }
    }
    return {};
}

QString Charset::decode(std::string_view bytes) const { return decodeBytes(bytes, *this); }

QString decodeBytes(std::string_view bytes, const Charset& charset) {
    if (charset.kind_ == Charset::Kind::Utf8) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    if (charset.kind_ == Charset::Kind::Other) {
        return charset.decoder_->decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    }
    QString s;
    s.reserve(qsizetype(bytes.size()));
    for (unsigned char b : bytes) {
        if (b >= 0x80 && b < 0xA0) s.append(QChar(kHigh[b - 0x80] ? kHigh[b - 0x80] : u'?'));
        else s.append(QChar(b));
    }
    return s;
}

namespace {

// The character of "\U+XXXX" starting at `at` (the backslash); nothing when
// the four hexadecimal digits are not there.
std::optional<QChar> unicodeEscape(const QString& s, qsizetype at) {
    if (at + 6 >= s.size() || s[at] != QLatin1Char('\\') ||
        (s[at + 1] != QLatin1Char('U') && s[at + 1] != QLatin1Char('u')) || s[at + 2] != QLatin1Char('+'))
        return std::nullopt;
    uint code = 0;
    for (qsizetype k = at + 3; k < at + 7; ++k) {
        const char16_t h = s[k].unicode();
        const int digit = h >= '0' && h <= '9' ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        code = code * 16 + uint(digit);
    }
    return QChar(char16_t(code));
}

// The character of the code "%%" and `letter` (either case): degree,
// plus-minus or diameter; nothing for any other letter.
std::optional<QChar> codeCharacter(QChar letter) {
    switch (letter.unicode()) {
    case 'd': case 'D': return QChar(0x00B0);
    case 'p': case 'P': return QChar(0x00B1);
    case 'c': case 'C': return QChar(0x00D8);
    default: return std::nullopt;
    }
}

} // namespace

QString decode(std::string_view bytes, const Charset& charset) {
    const QString s = decodeBytes(bytes, charset);
    if (!s.contains(QLatin1String("\\U+"), Qt::CaseInsensitive)) return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (const auto c = unicodeEscape(s, i)) {
            out.append(*c);
            i += 6;
            continue;
        }
        out.append(s[i]);
    }
    return out;
}

QString mtextPlain(const QString& coded) {
    QString out;
    out.reserve(coded.size());
    for (qsizetype i = 0; i < coded.size(); ++i) {
        const QChar c = coded[i];
        if (c == QLatin1Char('{') || c == QLatin1Char('}')) continue;
        if (c == QLatin1Char('%') && i + 2 < coded.size() && coded[i + 1] == QLatin1Char('%')) {
            // Of the codes of single-line texts, multiline texts know the
            // three characters; "%%%" and the others stay as written.
            if (const std::optional<QChar> sign = codeCharacter(coded[i + 2])) {
                out.append(*sign);
                i += 2;
                continue;
            }
            if (coded[i + 2] == QLatin1Char('%')) {
                out.append(QLatin1String("%%%"));
                i += 2;
                continue;
            }
        }
        if (c != QLatin1Char('\\') || i + 1 >= coded.size()) {
            out.append(c);
            continue;
        }
        const QChar k = coded[i + 1];
        switch (k.unicode()) {
        case 'P': case 'N': out.append(QLatin1Char('\n')); ++i; break;
        case '~': out.append(QLatin1Char(' ')); ++i; break;
        case '\\': case '{': case '}': out.append(k); ++i; break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': ++i; break;
        case 'U': case 'u':
            if (const auto u = unicodeEscape(coded, i)) {
                out.append(*u);
                i += 6;
            } else {
                out.append(c); // kept as written
            }
            break;
        case 'S': {
            // Stacked text "\Sa^b;": keep both parts, backslashes as they
            // stand and each \U+XXXX as its character, whatever stands before
            // it (the writer leaves kept stacked texts undoubled for it).
            const qsizetype end = coded.indexOf(QLatin1Char(';'), i + 2);
            if (end < 0) {
                out.append(c);
                break;
            }
            QString part;
            for (qsizetype k = i + 2; k < end; ++k) {
                if (const auto u = unicodeEscape(coded, k); u && k + 6 < end) {
                    part.append(*u);
                    k += 6;
                } else {
                    part.append(coded[k]);
                }
            }
            part.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
            out.append(part);
            i = end;
            break;
        }
        case 'A': case 'C': case 'c': case 'F': case 'f': case 'H': case 'Q': case 'T': case 'W': case 'p': {
            // Formatting codes with an argument up to ";" (\A1; \H2.5x; \fArial|b0; ...).
            const qsizetype end = coded.indexOf(QLatin1Char(';'), i + 2);
            if (end < 0) out.append(c); // no end: kept as written
            else i = end;
            break;
        }
        default:
            out.append(c); // an escape this reader does not know is kept as written
            break;
        }
    }
    return out;
}

QString decodeTextCodes(const QString& text) {
    if (!text.contains(QLatin1String("%%"))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 2 < text.size() && text[i + 1] == QLatin1Char('%')) {
            if (const std::optional<QChar> sign = codeCharacter(text[i + 2])) {
                out.append(*sign);
                i += 2;
                continue;
            }
            switch (text[i + 2].unicode()) {
            case '%': out.append(QLatin1Char('%')); i += 2; continue;
            case 'u': case 'U': case 'o': case 'O': i += 2; continue;
            default: break;
            }
        }
        out.append(text[i]);
    }
    return out;
}

namespace {

bool isCodeLetter(QChar c) {
    switch (c.toLower().unicode()) {
    case 'd': case 'p': case 'c': case 'u': case 'o': return true;
    default: return false;
    }
}

} // namespace

QString encodeTextCodes(const QString& text) {
    if (!text.contains(QLatin1String("%%"))) return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('%') || i + 1 >= text.size() || text[i + 1] != QLatin1Char('%')) {
            // A lone percent sign: no reader takes it for a code.
            out.append(c);
            continue;
        }
        if (i + 2 < text.size() && isCodeLetter(text[i + 2])) {
            // The program's own codes (degree, plus-minus, diameter,
            // underline, overline) go to the file as they stand.
            out.append(text.mid(i, 3));
            i += 2;
            continue;
        }
        // A percent sign that would start a code with the next one.
        out.append(QLatin1String("%%%"));
    }
    return out;
}

} // namespace cad::dxf
