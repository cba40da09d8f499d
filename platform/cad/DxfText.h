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
// Plain text of a multiline text value: \P becomes a line break, escapes
// are resolved and formatting codes dropped.
QString mtextPlain(const QString& coded);

} // namespace cad::dxf
