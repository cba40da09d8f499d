/*
 * Implements one text order twice, over UTF-16 QString text and over UTF-8 bytes, and registers
 * the UTF-8 form as a SQLite collation so database indexes sort like in-memory lists. Both forms
 * walk the two texts one code point at a time, skip equal code points, and decide on the first
 * pair whose ranks differ. If one text runs out first, it sorts first.
 */
#include "platform/db/TextCompare.h"

#include <sqlcipher/sqlite3.h>

namespace db {
namespace {

// Rank of one code point in the text order.
inline char32_t rank(char32_t c) {
    // ASCII symbols keep their codes below 0x80. Digits map to 0x100–0x109 and letters of either
    // case to 0x200–0x219, so 'b' and 'B' both rank 0x201, and '~' sorts before '0'. Non-ASCII
    // code points rank from 0x10000 up, above every ASCII character.
    if (c < 0x80) {
        if (c >= '0' && c <= '9') return 0x100 + (c - '0');
        if (c >= 'a' && c <= 'z') return 0x200 + (c - 'a');
        if (c >= 'A' && c <= 'Z') return 0x200 + (c - 'A');
        return c;
    }
    return 0x10000 + QChar::toCaseFolded(c);
}

// Next code point of UTF-8 text; malformed bytes count as themselves.
inline char32_t nextUtf8(const unsigned char*& p, const unsigned char* end) {
    // The caller must ensure p < end. The lead byte sets how many continuation bytes follow, and p
    // is left just past the bytes used.
    const unsigned char b = *p++;
    if (b < 0x80) return b;
    int extra = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) { extra = 1; c = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { extra = 2; c = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { extra = 3; c = b & 0x07; }
    else return 0xFFFD;
    for (int i = 0; i < extra; ++i) {
        // On a missing or wrong continuation byte the result is U+FFFD and p stays on that byte,
        // so it is read again as the next lead.
        if (p == end || (*p & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (*p++ & 0x3F);
    }
    return c;
}

// Matches the signature SQLite expects for a collation callback; the user-data pointer is not
// used.
int collate(void*, int na, const void* a, int nb, const void* b) {
    return compareTextUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

} // namespace

int compareText(QStringView a, QStringView b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t ca = a[i].unicode(), cb = b[j].unicode();
        // A high surrogate followed by a low one is combined into one code point; a lone surrogate
        // is compared as its own unit.
        if (QChar::isHighSurrogate(ca) && i + 1 < a.size() && a[i + 1].isLowSurrogate()) {
            ca = QChar::surrogateToUcs4(a[i].unicode(), a[i + 1].unicode());
            ++i;
        }
        if (QChar::isHighSurrogate(cb) && j + 1 < b.size() && b[j + 1].isLowSurrogate()) {
            cb = QChar::surrogateToUcs4(b[j].unicode(), b[j + 1].unicode());
            ++j;
        }
        ++i;
        ++j;
        // Code points that differ but share a rank, such as 'a' and 'A', let the loop continue.
        if (ca == cb) continue;
        const char32_t ra = rank(ca), rb = rank(cb);
        if (ra != rb) return ra < rb ? -1 : 1;
    }
    const bool aDone = i >= a.size(), bDone = j >= b.size();
    if (aDone && bDone) return 0;
    return aDone ? -1 : 1;
}

int compareTextUtf8(const char* a, int na, const char* b, int nb) {
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    const unsigned char* ea = pa + na;
    const unsigned char* eb = pb + nb;
    while (pa < ea && pb < eb) {
        char32_t ca, cb;
        // When both bytes are ASCII, no decoding is needed.
        if (*pa < 0x80 && *pb < 0x80) {
            ca = *pa++;
            cb = *pb++;
            if (ca == cb) continue;
        } else {
            ca = nextUtf8(pa, ea);
            cb = nextUtf8(pb, eb);
            if (ca == cb) continue;
        }
        const char32_t ra = rank(ca), rb = rank(cb);
        if (ra != rb) return ra < rb ? -1 : 1;
    }
    const bool aDone = pa >= ea, bDone = pb >= eb;
    if (aDone && bDone) return 0;
    return aDone ? -1 : 1;
}

const char* textCollationName() { return "ORVTEXT"; }

void registerTextCollation(sqlite3* handle) {
    // SQLITE_UTF8 makes SQLite hand the callback UTF-8 bytes with explicit lengths, which
    // compareTextUtf8 needs because the bytes are not zero-terminated.
    sqlite3_create_collation_v2(handle, textCollationName(), SQLITE_UTF8, nullptr, &collate, nullptr);
}

} // namespace db
