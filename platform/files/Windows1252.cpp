// Windows-1252 text: the 8-bit code page the program's files are written in.
#include "platform/files/TextFile.h"

#include <QHash>

namespace files {
namespace {

// 0x80 to 0x9F; the five bytes the code page leaves undefined map to the C1
// control characters of the same value, so every byte survives a round trip.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QHash<char16_t, char>& encodeTable() {
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i) t.insert(High[i], char(0x80 + i));
        return t;
    }();
    return table;
}

} // namespace

QString decode1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = (u >= 0x80 && u < 0xA0) ? QChar(High[u - 0x80]) : QChar(char16_t(u));
    }
    return text;
}

bool fits1252(const QString& text) {
    const auto& table = encodeTable();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!(u < 0x80 || (u >= 0xA0 && u <= 0xFF)) && !table.contains(u)) return false;
    }
    return true;
}

QByteArray encode1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    const auto& table = encodeTable();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
        } else {
            const auto it = table.constFind(u);
            bytes.append(it != table.constEnd() ? *it : '?');
        }
    }
    return bytes;
}

} // namespace files
