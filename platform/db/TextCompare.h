#pragma once
// The one text order of the program's data: chainage texts, remarks and every
// other text key compare ignoring the case of letters, as the legacy engine did,
// so "00-020x" and "00-020X" are equal keys and sort together.
//
// The order, character by character: blanks, punctuation and other symbols first
// (in their code order), then the digits, then the letters A to Z without regard
// to case, then every other character by its case-folded code. A text that is a
// prefix of another sorts first. The indexes and range queries of the database
// (collation "ORVTEXT"), the chainage lists and any sorted text list use it.
#include <QString>
#include <QStringView>

struct sqlite3;

namespace db {

int compareText(QStringView a, QStringView b);   // < 0, 0, > 0
inline bool textLess(QStringView a, QStringView b) { return compareText(a, b) < 0; }
inline bool textEqual(QStringView a, QStringView b) { return compareText(a, b) == 0; }
// The same order over UTF-8 bytes (the database's storage form).
int compareTextUtf8(const char* a, int na, const char* b, int nb);

// The collation's name in SQL ("ORVTEXT") and its registration on a connection.
const char* textCollationName();
void registerTextCollation(sqlite3* handle);

} // namespace db
