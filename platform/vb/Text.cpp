// Text helpers with the runtime's names and argument rules.
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace vb {

// Only the space character is removed; tabs and line feeds stay, unlike the blanks Val skips.
QString LTrim(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    return s.mid(i);
}

QString RTrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return s.left(n);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }

QString Left(const QString& s, int n) {
    if (n < 0) raise(err::InvalidCall);
    return s.left(n);
}

QString Right(const QString& s, int n) {
    if (n < 0) raise(err::InvalidCall);
    // Asking for more characters than the text has returns the whole text.
    return n >= s.size() ? s : s.right(n);
}

QString Mid(const QString& s, int start1, int length) {
    if (start1 < 1) raise(err::InvalidCall);
    // A length of -1 means the rest of the text, which QString::mid also takes from -1; anything
    // lower raises.
    if (length < -1) raise(err::InvalidCall);
    if (start1 > s.size()) return QString();
    return s.mid(start1 - 1, length);
}

int InStr(const QString& s, const QString& find, int start1) {
    if (start1 < 1) raise(err::InvalidCall);
    // This check comes before the empty-find case, so InStr("abc", "", 4) gives 0 while
    // InStr("abc", "", 2) gives 2.
    if (start1 > s.size()) return 0;
    if (find.isEmpty()) return start1;
    const qsizetype at = s.indexOf(find, start1 - 1);
    return at < 0 ? 0 : int(at + 1);
}

QString UCase(const QString& s) { return s.toUpper(); }
QString LCase(const QString& s) { return s.toLower(); }

QString Space(int n) {
    if (n < 0) raise(err::InvalidCall);
    return QString(n, u' ');
}

QString String(int n, QChar c) {
    if (n < 0) raise(err::InvalidCall);
    return QString(n, c);
}

} // namespace vb
