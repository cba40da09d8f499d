#pragma once
// Text in DXF files: Windows-1252 bytes, characters outside it as \U+XXXX,
// and no control characters (a line break in a file value would end it).
// Multiline texts carry line breaks as \P and escape \ { } with a backslash.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <memory>
#include <string_view>

namespace cad::dxf {

// A single-line value: control characters become blanks.
QByteArray encode(const QString& text);
// A multiline text value: line breaks become \P, other control characters
// blanks, and \ { } are escaped.
QByteArray encodeMText(const QString& text);
// A multiline text's coded value as read, its codes kept: as encode, and a
// lone backslash before a character written \U+XXXX is doubled, so that it
// reads back as the lone backslash it was; inside a stacked text, whose
// backslashes are read as they stand, nothing is doubled.
QByteArray encodeCodedMText(const QString& coded);
// The characters of a file's text values: Windows-1252 (the program's own
// files, and any file older than release 2007 whose header names no other
// code page), UTF-8 (release 2007 and later), or the code page the header's
// $DWGCODEPAGE names ("ANSI_1251", "ANSI_1250", "ANSI_932", "DOS866" ...).
class Charset {
public:
    Charset() = default; // Windows-1252
    static Charset utf8();
    // The code page of a header's $DWGCODEPAGE; Windows-1252 for one that
    // names Windows-1252 or a code page that cannot be decoded.
    static Charset codePage(std::string_view name);
    bool isWindows1252() const { return kind_ == Kind::Windows1252; }
    QString decode(std::string_view bytes) const;

private:
    friend QString decodeBytes(std::string_view bytes, const Charset& charset);
    enum class Kind { Windows1252, Utf8, Other };
    Kind kind_ = Kind::Windows1252;
    std::shared_ptr<QStringDecoder> decoder_; // for Other; stateless, so shared by copies
};

// Reads a value: its characters, then \U+XXXX sequences.
QString decode(std::string_view bytes, const Charset& charset);
// Reads a value's characters only, escapes left as they stand (multiline
// texts resolve them themselves).
QString decodeBytes(std::string_view bytes, const Charset& charset);
// Plain text of a multiline text value: \P becomes a line break, \U+XXXX a
// character, escapes are resolved and formatting codes dropped; an escape
// it does not know is kept as written and the text goes on. Of the codes of
// single-line texts, %%d, %%p and %%c (either case) become their characters;
// the others ("%%%", "%%u" ...) are kept as written.
QString mtextPlain(const QString& coded);

// The control codes of single-line texts: %%d degree, %%p plus-minus, %%c
// diameter, %%% a percent sign; %%u and %%o (underline, overline toggles)
// are dropped. Any other "%%" is kept as written.
QString decodeTextCodes(const QString& text);
// The text as a single-line value: the codes %%d, %%p, %%c, %%u and %%o
// (either letter case) are written as they stand, for every reader to show;
// a percent sign that would otherwise start a code with the next one is
// written %%%. A text without those codes reads back as it was.
QString encodeTextCodes(const QString& text);

} // namespace cad::dxf
