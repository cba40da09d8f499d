#include "platform/cad/DxfText.h"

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

} // namespace

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()) {
            ++i; // outside the 16-bit escapes: a question mark stands for it
            out.append('?');
            continue;
        }
        if (isControl(c)) c = u' ';
        appendChar(out, c);
    }
    return out;
}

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

QString decode(std::string_view bytes, bool utf8) {
    QString s;
    if (utf8) {
        s = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    } else {
        s.reserve(qsizetype(bytes.size()));
        for (unsigned char b : bytes) {
            if (b >= 0x80 && b < 0xA0) s.append(QChar(kHigh[b - 0x80] ? kHigh[b - 0x80] : u'?'));
            else s.append(QChar(b));
        }
    }
    if (!s.contains(QLatin1String("\\U+"), Qt::CaseInsensitive)) return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 6 < s.size() + 0 && (s[i + 1] == QLatin1Char('U') || s[i + 1] == QLatin1Char('u')) &&
            s[i + 2] == QLatin1Char('+')) {
            bool ok = false;
            const uint code = s.mid(i + 3, 4).toUInt(&ok, 16);
            if (ok) {
                out.append(QChar(char16_t(code)));
                i += 6;
                continue;
            }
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
        if (c != QLatin1Char('\\') || i + 1 >= coded.size()) {
            out.append(c);
            continue;
        }
        const QChar k = coded[++i];
        switch (k.unicode()) {
        case 'P': out.append(QLatin1Char('\n')); break;
        case 'N': out.append(QLatin1Char('\n')); break;
        case '~': out.append(QLatin1Char(' ')); break;
        case '\\': case '{': case '}': out.append(k); break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;
        case 'S': {
            // Stacked text "\Sa^b;": keep both parts.
            const qsizetype end = coded.indexOf(QLatin1Char(';'), i);
            QString part = coded.mid(i + 1, end < 0 ? -1 : end - i - 1);
            part.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
            out.append(part);
            i = end < 0 ? coded.size() : end;
            break;
        }
        default: {
            // Codes with an argument up to ";" (\A1; \H2.5; \fArial|b0; ...).
            const qsizetype end = coded.indexOf(QLatin1Char(';'), i);
            i = end < 0 ? coded.size() : end;
            break;
        }
        }
    }
    return out;
}

} // namespace cad::dxf
