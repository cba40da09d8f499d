#pragma once
// Text in DXF files: Windows-1252 bytes, characters outside it as \U+XXXX,
// and no control characters (a line break in a file value would end it).
// Multiline texts carry line breaks as \P and escape \ { } with a backslash.
#include <QByteArray>
#include <QString>
#include <string_view>

namespace cad::dxf {

// A single-line value: control characters become blanks.
QByteArray encode(const QString& text);
// A multiline text value: line breaks become \P, other control characters
// blanks, and \ { } are escaped.
QByteArray encodeMText(const QString& text);
// Reads a value: Windows-1252 (or UTF-8 when utf8), then \U+XXXX sequences.
QString decode(std::string_view bytes, bool utf8);
// Reads a value's characters only (Windows-1252 or UTF-8), escapes left as
// they stand (multiline texts resolve them themselves).
QString decodeBytes(std::string_view bytes, bool utf8);
// Plain text of a multiline text value: \P becomes a line break, \U+XXXX a
// character, escapes are resolved and formatting codes dropped; an escape
// it does not know is kept as written and the text goes on.
QString mtextPlain(const QString& coded);

// The control codes of single-line texts: %%d degree, %%p plus-minus, %%c
// diameter, %%% a percent sign; %%u and %%o (underline, overline toggles)
// are dropped. Any other "%%" is kept as written.
QString decodeTextCodes(const QString& text);
// The text written so that decodeTextCodes gives it back: a percent sign
// next to another one is written %%%.
QString encodeTextCodes(const QString& text);

} // namespace cad::dxf
