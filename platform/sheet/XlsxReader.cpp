/*
 * Reads .xlsx workbooks by opening the zip with libzip and streaming each XML part through expat
 * into small handler objects. The XlsxReader constructor loads the workbook relationships, the
 * sheet list with its print-title rows, the title and subject, and the cell styles. Shared texts
 * are loaded once, on the first sheet read. Every sheet read goes through Impl::readSheet, which
 * wires a SheetHandler to the styles and the shared-text pool and hands each decoded CellValue to
 * a callback: forEachCell passes it on, forEachRow gathers cells into rows, and readSheet keeps
 * them all in a SheetCells. Part sizes, texts, cells, styles and merged ranges are bounded by the
 * ReadLimits given, and going past a bound raises vb::Error 1004 naming the file.
 */
#include "platform/sheet/XlsxReader.h"

#include "platform/sheet/CellAddress.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <charconv>
#include <exception>
#include <optional>
#include <expat.h>
#include <zip.h>

namespace sheet {

namespace {

[[noreturn]] void notAWorkbook(const QString& path) {
    // Only the file name goes into the message, not the folder, so the user sees which workbook
    // failed.
    throw vb::Error(1004, QStringLiteral("'%1' is not a workbook that can be read").arg(QFileInfo(path).fileName()));
}

[[noreturn]] void cannotRead(const QString& path, const QString& why) {
    // The cause comes from a handler's refuse(). It is joined after a colon, so "it holds more
    // than 100 cells" reads as a full sentence.
    throw vb::Error(1004, QStringLiteral("'%1' cannot be read: %2.").arg(QFileInfo(path).fileName(), why));
}

// The name without its namespace prefix.
std::string_view local(const char* name) {
    // Expat passes names with any prefix still on them. Keeping only what follows the last colon
    // makes "x:row" and "row" compare alike.
    std::string_view n(name);
    const auto colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

const char* attr(const char** attrs, std::string_view wanted) {
    // Expat lays attributes out as name, value, name, value, ended by a null name, hence the step
    // of two. A prefixed name such as "r:id" matches "id".
    for (int i = 0; attrs[i]; i += 2)
        if (local(attrs[i]) == wanted) return attrs[i + 1];
    return nullptr;
}

// A whole number of an attribute, nothing when it is not one or does not
// fit an int.
std::optional<int> whole(const char* text) {
    if (!text) return std::nullopt;
    const std::string_view v(text);
    int i = 0;
    // from_chars for int takes no leading "+" and no blanks. "12" gives 12, while "12a", "" and a
    // value past the int range give nothing, because of the ec check and the end-pointer check.
    const auto r = std::from_chars(v.data(), v.data() + v.size(), i);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
    return i;
}

// Text escapes of the file format: "_x000D_" stands for a character.
QString unescape(const QString& s) {
    // Most texts have no escape, so they are returned without running the regular expression.
    if (!s.contains(QLatin1String("_x"))) return s;
    static const QRegularExpression esc(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = esc.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        // The four hex digits become one UTF-16 code unit, so "a_x000D_b" gives three characters.
        // Text between and after the matches is copied unchanged.
        out += QChar(char16_t(m.captured(1).toUInt(nullptr, 16)));
        last = m.capturedEnd();
    }
    return out + s.mid(last);
}

// Streams XML through expat to the handler's callbacks. A handler that finds
// the file at fault says why in `fault` and stops; nothing is thrown through
// the parser (an exception of a visitor is kept and thrown after it).
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void start(std::string_view name, const char** attrs) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(const char*, int) {}
    // Only the first fault is kept: later refusals during the same parse still set stop but do not
    // overwrite the cause reported to the user.
    void refuse(const QString& why) {
        if (fault.isEmpty()) fault = why;
        stop = true;
    }
    bool stop = false;
    QString fault;
    std::exception_ptr thrown;
};

// Runs a handler's callback for the parser: an exception is kept and the
// parser stopped, as it is when the handler stops.
struct ParseCall {
    XmlHandler* h;
    XML_Parser parser;
    template <class F>
    void run(F&& f) {
        // Once a handler has stopped, expat may still deliver callbacks already in progress. These
        // are skipped so no handler runs after refusing.
        if (h->stop) return;
        try {
            // Exceptions must not unwind through expat's C frames. They are caught here, stored,
            // and rethrown by Impl::parse after the parser is freed.
            f();
        } catch (...) {
            h->thrown = std::current_exception();
            h->stop = true;
        }
        if (h->stop) XML_StopParser(parser, XML_FALSE);
    }
};

const QHash<int, QString>& builtinFormats() {
    // Number formats the file refers to by id alone, without a numFmt entry. An id found in
    // neither this table nor the file's own list reads as "General".
    static const QHash<int, QString> f = {
        {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"},
        {11, "0.00E+00"}, {12, "# ?/?"}, {13, "# ?\?/?\?"}, {14, "mm-dd-yy"}, {15, "d-mmm-yy"}, {16, "d-mmm"},
        {17, "mmm-yy"}, {18, "h:mm AM/PM"}, {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"},
        {22, "m/d/yy h:mm"}, {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"}, {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mmss.0"}, {48, "##0.0E+0"},
        {49, "@"}};
    return f;
}

struct Style {
    // A cell whose style index is out of the table is given these defaults.
    QString numberFormat = QStringLiteral("General");
    bool bold = false;
};

// Reads a sheet's cells and hands each to `cell` in file order; merges go to
// `merges` when given. Rows and cell references out of the sheet's range, and
// more cells than a workbook may hold, stop it with a fault.
struct SheetHandler : XmlHandler {
    const std::vector<Style>* styles = nullptr;
    // All shared texts are concatenated into one string, and starts holds the offset of each. This
    // avoids one QString per shared text.
    const QString* pool = nullptr;              // the shared texts one after the other
    const std::vector<uint32_t>* starts = nullptr; // where each begins
    std::function<bool(int row, int col, CellValue&& value)> cell;
    QStringList* merges = nullptr;
    int cellLimit = 0;
    int textChars = 0;
    QString sheetName;
    // The position of the last cell seen. row starts at -1 so that a first row without "r" becomes
    // row 1 (index 0).
    int row = -1, col = -1;
    int cells = 0;
    // The cell's "t" attribute, "n" (number) when absent. end() uses it to choose how to read the
    // collected value.
    QByteArray type;
    int style = 0;
    QByteArray value, formula, inlineText;
    // Which element's character data is being collected: the value, the formula, or the text of an
    // inline string.
    enum class In { None, V, F, T } in = In::None;
    bool inCell = false, inInline = false;

    QString where() const { return QStringLiteral(" (sheet \"%1\")").arg(sheetName); }

    void start(std::string_view n, const char** a) override {
        if (n == "row") {
            const char* r = attr(a, "r");
            // A row without "r" follows the one before. After index 4 (row "5"), row + 2 gives 6,
            // which becomes index 5. A row number outside 1..kMaxRows stops the read.
            const std::optional<int> number = r ? whole(r) : std::optional<int>(row + 2);
            if (!number || *number < 1 || *number > kMaxRows)
                return refuse(QStringLiteral("the row number \"%1\" is out of range").arg(QString::fromUtf8(r ? r : "")) +
                              where());
            row = *number - 1;
            // Resets the column so that cells without "r" start again from column 0 in the new
            // row.
            col = -1;
        } else if (n == "c") {
            inCell = true;
            const char* r = attr(a, "r");
            if (r) {
                try {
                    // parseCell raises vb::Error for a reference outside the sheet. That is turned
                    // into a fault naming the reference, cut to 40 characters.
                    const Cell c = parseCell(QString::fromUtf8(r));
                    row = c.row;
                    col = c.col;
                } catch (const vb::Error&) {
                    return refuse(QStringLiteral("the cell reference \"%1\" is out of range").arg(QString::fromUtf8(r).left(40)) +
                                  where());
                }
            } else if (++col >= kMaxCols) {
                return refuse(QStringLiteral("row %1 holds more than %2 columns").arg(row + 1).arg(kMaxCols) + where());
            }
            // A cell that comes before any row element is placed in the first row.
            if (row < 0) row = 0;
            const char* t = attr(a, "t");
            type = t ? QByteArray(t) : QByteArray("n");
            // A missing or non-numeric "s" means style 0.
            style = whole(attr(a, "s")).value_or(0);
            value.clear();
            formula.clear();
            inlineText.clear();
        } else if (inCell && n == "v") {
            in = In::V;
        } else if (inCell && n == "f") {
            in = In::F;
        } else if (inCell && n == "is") {
            inInline = true;
        } else if (inInline && n == "t") {
            in = In::T;
        } else if (n == "mergeCell" && merges) {
            // Merged ranges are capped by the same count as cells, so a file cannot grow the list
            // without bound.
            if (merges->size() >= cellLimit) return refuse(QStringLiteral("it holds more merged ranges than a sheet may") + where());
            if (const char* ref = attr(a, "ref")) merges->append(QString::fromLatin1(ref).left(40));
        }
    }

    void end(std::string_view n) override {
        if (n == "v" || n == "f" || n == "t") {
            in = In::None;
        } else if (n == "is") {
            inInline = false;
        } else if (n == "c") {
            inCell = false;
            CellValue v;
            // The "s" index counts into the cellXfs list. Anything outside it reads as General and
            // not bold.
            if (style >= 0 && size_t(style) < styles->size()) {
                v.numberFormat = (*styles)[size_t(style)].numberFormat;
                v.bold = (*styles)[size_t(style)].bold;
            } else {
                v.numberFormat = QStringLiteral("General");
            }
            if (!formula.isEmpty()) v.formula = QStringLiteral("=") + QString::fromUtf8(formula);
            if (type == "s") {
                bool ok = false;
                // Shared texts are found by offset. With "ab" and "cde" the pool is "abcde" and
                // the starts are {0, 2}, so index 1 takes from 2 up to the pool's end, 5, giving
                // "cde".
                const int i = value.trimmed().toInt(&ok);
                if (ok && i >= 0 && size_t(i) < starts->size()) {
                    const qsizetype from = qsizetype((*starts)[size_t(i)]);
                    // The last text has no next start, so it runs to the end of the pool.
                    const qsizetype to = size_t(i) + 1 < starts->size() ? qsizetype((*starts)[size_t(i) + 1]) : pool->size();
                    v.type = CellValue::Type::Text;
                    v.text = pool->mid(from, to - from);
                }
            } else if (type == "inlineStr") {
                v.type = CellValue::Type::Text;
                v.text = unescape(QString::fromUtf8(inlineText));
            } else if (type == "str") {
                v.type = CellValue::Type::Text;
                v.text = unescape(QString::fromUtf8(value));
            } else if (type == "b") {
                v.type = CellValue::Type::Boolean;
                v.number = value.trimmed() == "1" ? 1 : 0;
            } else if (type == "e") {
                v.type = CellValue::Type::Error;
                v.text = QString::fromUtf8(value);
            } else if (!value.trimmed().isEmpty()) {
                const QByteArray t = value.trimmed();
                // The value is trimmed and a leading "+" is skipped by hand, because from_chars
                // for double does not accept it.
                const char* first = t.constData() + (t.startsWith('+') ? 1 : 0);
                const char* last = t.constData() + t.size();
                double d = 0;
                const auto r = std::from_chars(first, last, d);
                if (r.ptr == last && r.ec == std::errc::result_out_of_range) {
                    // Too small reads as 0; too large is no value the program can use.
                    const qsizetype e = std::max(t.indexOf('e'), t.indexOf('E'));
                    // The sign of the exponent decides the case. "1e-400" underflows and is taken
                    // as a number, while "1e400" overflows and stops the read with the cell's
                    // name.
                    if (e < 0 || e + 1 >= t.size() || t[e + 1] != '-')
                        return refuse(QStringLiteral("the cell %1 holds the number \"%2\", which is out of range")
                                          .arg(cellName(row, col), QString::fromLatin1(t.left(40))) +
                                      where());
                    v.type = CellValue::Type::Number;
                } else if (r.ptr == last && r.ec == std::errc() && std::isfinite(d)) {
                    v.type = CellValue::Type::Number;
                    v.number = d;
                } else {
                    // Text in a numeric cell, such as "12 m", is kept as text rather than
                    // rejected.
                    v.type = CellValue::Type::Text; // not a number: kept as it stands
                    v.text = QString::fromUtf8(value);
                }
            }
            // A blank with neither a formula nor a format or bold is dropped here. It does not
            // count towards the cell limit and the callback never sees it.
            if (v.type == CellValue::Type::Empty && v.formula.isEmpty() && !v.bold && v.numberFormat == QLatin1String("General"))
                return; // a formatted blank adds nothing
            // The count includes only cells handed on, so the limit is the readSheet caller's
            // keptCells or the general cell limit.
            if (++cells > cellLimit)
                return refuse(QStringLiteral("it holds more than %1 cells").arg(cellLimit) + where());
            // A callback that returns false ends the read quietly. stop is set without a fault, so
            // parse reports no error.
            if (!cell(row, col, std::move(v))) stop = true;
        }
    }

    void text(const char* s, int len) override {
        // Character data outside a v, f or t element, such as whitespace between elements, is
        // ignored.
        QByteArray* into = in == In::V ? &value : in == In::F ? &formula : in == In::T ? &inlineText : nullptr;
        if (!into) return;
        // The bytes collected are UTF-8, up to four per character. Capping at four times textChars
        // bounds memory before the text is decoded.
        if (into->size() + len > qsizetype(4) * textChars)
            return refuse(QStringLiteral("a cell holds more than %1 characters").arg(textChars) + where());
        into->append(s, len);
    }
};


} // namespace

QString CellValue::toString() const {
    switch (type) {
    case Type::Empty: return {};
    case Type::Number: return vb::CStr(number);
    // Booleans keep 1 or 0 in number and show as the spreadsheet shows them.
    case Type::Boolean: return number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Type::Text: case Type::Error: return text;
    }
    return {};
}

const CellValue& SheetCells::at(int row, int col) const {
    // Cells never stored all share this one empty value. The returned reference stays valid
    // whatever the map does later.
    static const CellValue empty;
    auto it = cells.find({row, col});
    return it == cells.end() ? empty : it->second;
}

const CellValue& SheetCells::at(const QString& address) const {
    // parseCell raises vb::Error for an address it cannot read. Nothing is caught here.
    const Cell c = parseCell(address);
    return at(c.row, c.col);
}

struct XlsxReader::Impl {
    QString path;
    ReadLimits limits;
    zip_t* zip = nullptr;
    struct SheetRef {
        QString name;
        QString part; // zip entry
    };
    std::vector<SheetRef> sheets;
    // Keyed by the localSheetId of the definedName, which matches the sheet's position in sheets.
    // A name without one is stored under -1.
    QHash<int, QString> printTitles; // sheet index -> "3:4"
    QString title, subject;
    std::vector<Style> styles;
    QString stringPool;
    std::vector<uint32_t> stringStarts;
    // Set before the parse starts, so the shared texts are read at most once per reader.
    bool stringsLoaded = false;

    ~Impl() {
        if (zip) zip_close(zip);
    }

    bool has(const QString& entry) const {
        // The zip lookup ignores case, so "XL/Workbook.xml" is found as well.
        return zip_name_locate(zip, entry.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }

    // Feeds an entry to the handler in chunks, at most `limit` bytes of it;
    // false when it is missing.
    bool parse(const QString& entry, XmlHandler& handler) const { return parse(entry, handler, limits.smallPartBytes); }
    bool parse(const QString& entry, XmlHandler& handler, qint64 limit) const {
        // A missing entry returns false and leaves the caller to decide. Workbook.xml and its
        // relationships are required, while core properties and styles are optional.
        const zip_int64_t index = zip_name_locate(zip, entry.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0) return false;
        zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(index), 0);
        if (!f) notAWorkbook(path);
        XML_Parser parser = XML_ParserCreate(nullptr);
        ParseCall call{&handler, parser};
        XML_SetUserData(parser, &call);
        XML_SetElementHandler(
            parser,
            [](void* data, const XML_Char* name, const XML_Char** attrs) {
                auto* c = static_cast<ParseCall*>(data);
                c->run([&] { c->h->start(local(name), attrs); });
            },
            [](void* data, const XML_Char* name) {
                auto* c = static_cast<ParseCall*>(data);
                c->run([&] { c->h->end(local(name)); });
            });
        XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int len) {
            auto* c = static_cast<ParseCall*>(data);
            c->run([&] { c->h->text(s, len); });
        });
        // The entry is read in 64 KiB chunks and parsed as it arrives, so a large sheet is never
        // held in memory whole.
        std::vector<char> buf(1 << 16);
        bool ok = true;
        qint64 total = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(f, buf.data(), buf.size());
            if (n < 0) {
                ok = false;
                break;
            }
            total += n;
            // The count is of decompressed bytes, so a small entry that expands beyond the limit
            // is stopped. A limit of 100 MiB shows as "100 MB", and 500000 shows as "500000
            // bytes".
            if (total > limit) {
                handler.refuse(QStringLiteral("its part %1 expands to more than %2")
                                   .arg(entry, limit >= (1 << 20) ? QStringLiteral("%1 MB").arg(limit >> 20)
                                                                  : QStringLiteral("%1 bytes").arg(limit)));
                break;
            }
            // A zero-byte read marks the end of the entry, and expat gets it as the final chunk so
            // it can check the document is complete.
            if (XML_Parse(parser, buf.data(), int(n), n == 0) == XML_STATUS_ERROR) {
                // XML_StopParser makes XML_Parse report an error. When the handler asked to stop,
                // that error is expected.
                ok = handler.stop; // a visitor that stopped early is no error
                break;
            }
            if (n == 0 || handler.stop) break;
        }
        XML_ParserFree(parser);
        zip_fclose(f);
        // The parser and entry are released first. Then a visitor's exception comes before a
        // handler's fault, which comes before a broken file.
        if (handler.thrown) std::rethrow_exception(handler.thrown);
        if (!handler.fault.isEmpty()) cannotRead(path, handler.fault);
        if (!ok) notAWorkbook(path);
        return true;
    }

    void loadStrings() {
        if (stringsLoaded) return;
        stringsLoaded = true;
        struct H : XmlHandler {
            Impl* impl;
            QByteArray current;
            // Phonetic runs (rPh) hold their own t elements. Their text is left out so a string
            // reads as its main runs only.
            bool inSi = false, inT = false, inPhonetic = false;
            void start(std::string_view n, const char**) override {
                if (n == "si") {
                    inSi = true;
                    current.clear();
                } else if (n == "rPh") {
                    inPhonetic = true;
                } else if (n == "t" && inSi && !inPhonetic) {
                    inT = true;
                }
            }
            void end(std::string_view n) override {
                if (n == "si") {
                    // Rich text has several t runs in one si. Their texts are joined before
                    // unescaping.
                    const QString s = unescape(QString::fromUtf8(current));
                    const ReadLimits& lim = impl->limits;
                    if (s.size() > lim.textChars)
                        return refuse(QStringLiteral("a text holds more than %1 characters").arg(lim.textChars));
                    // Each text costs an offset and its characters, so both the number of texts
                    // and their total length are capped.
                    if (impl->stringStarts.size() >= size_t(lim.cells) ||
                        impl->stringPool.size() + s.size() > lim.sharedTextChars)
                        return refuse(QStringLiteral("its shared texts are more than a workbook may hold"));
                    impl->stringStarts.push_back(uint32_t(impl->stringPool.size()));
                    impl->stringPool += s;
                    inSi = false;
                } else if (n == "rPh") {
                    inPhonetic = false;
                } else if (n == "t") {
                    inT = false;
                }
            }
            void text(const char* s, int len) override {
                if (!inT) return;
                // Up to four bytes a character: stop long before memory runs out.
                const int most = impl->limits.textChars;
                if (current.size() + len > qsizetype(4) * most)
                    return refuse(QStringLiteral("a text holds more than %1 characters").arg(most));
                current.append(s, len);
            }
        } h;
        h.impl = this;
        // A workbook without shared texts has no such entry. The false return is ignored and the
        // pool stays empty.
        parse(QStringLiteral("xl/sharedStrings.xml"), h, limits.partBytes);
    }

    void loadStyles() {
        struct H : XmlHandler {
            int most = 0;
            QHash<int, QString> formats;
            std::vector<bool> fontBold;
            std::vector<std::pair<int, int>> xfs; // numFmtId, fontId
            bool inFonts = false, inCellXfs = false;
            void start(std::string_view n, const char** a) override {
                if (n == "numFmt") {
                    const char* id = attr(a, "numFmtId");
                    const char* code = attr(a, "formatCode");
                    // Caps the custom number formats at the styles limit, the same as the fonts
                    // and xfs.
                    if (formats.size() >= most) return refuse(tooManyStyles());
                    if (whole(id) && code) formats.insert(*whole(id), QString::fromUtf8(code));
                } else if (n == "fonts") {
                    inFonts = true;
                } else if (n == "font" && inFonts) {
                    if (fontBold.size() >= size_t(most)) return refuse(tooManyStyles());
                    fontBold.push_back(false);
                } else if (n == "b" && inFonts && !fontBold.empty()) {
                    const char* v = attr(a, "val");
                    fontBold.back() = !v || (std::string_view(v) != "0" && std::string_view(v) != "false");
                } else if (n == "cellXfs") {
                    inCellXfs = true;
                } else if (n == "xf" && inCellXfs) {
                    if (xfs.size() >= size_t(most)) return refuse(tooManyStyles());
                    // The position in this list is the style index cells give in "s". Missing ids
                    // read as 0.
                    xfs.emplace_back(whole(attr(a, "numFmtId")).value_or(0), whole(attr(a, "fontId")).value_or(0));
                }
            }
            QString tooManyStyles() const { return QStringLiteral("it holds more than %1 formats").arg(most); }
            void end(std::string_view n) override {
                if (n == "fonts") inFonts = false;
                if (n == "cellXfs") inCellXfs = false;
            }
        } h;
        h.most = limits.styles;
        parse(QStringLiteral("xl/styles.xml"), h);
        for (const auto& [fmt, font] : h.xfs) {
            Style s;
            // Custom formats in the file win over built-in ones with the same id. For example, a
            // file giving id 2 its own code replaces "0.00".
            s.numberFormat = h.formats.value(fmt, builtinFormats().value(fmt, QStringLiteral("General")));
            // A font id outside the font list reads as not bold.
            s.bold = font >= 0 && size_t(font) < h.fontBold.size() && h.fontBold[size_t(font)];
            styles.push_back(s);
        }
    }

    void load() {
        QByteArray name = QFile::encodeName(path);
        int error = 0;
        // The name is encoded for the file system so that paths with non-ASCII characters open.
        zip = zip_open(name.constData(), ZIP_RDONLY, &error);
        if (!zip) notAWorkbook(path);
        // The workbook's relationships: sheet ids to parts.
        struct Rels : XmlHandler {
            QHash<QString, QString> targets;
            void start(std::string_view n, const char** a) override {
                if (n != "Relationship") return;
                const char* id = attr(a, "Id");
                const char* target = attr(a, "Target");
                if (id && target) targets.insert(QString::fromUtf8(id), QString::fromUtf8(target));
            }
            void end(std::string_view) override {}
        } rels;
        // Sheets are found through their relationship ids, so a file without this part cannot be
        // read.
        if (!parse(QStringLiteral("xl/_rels/workbook.xml.rels"), rels)) notAWorkbook(path);
        struct Book : XmlHandler {
            std::vector<std::pair<QString, QString>> sheets; // name, relationship id
            QHash<int, QString> titles;
            int definedSheet = -1;
            bool inPrintTitles = false;
            QByteArray defined;
            void start(std::string_view n, const char** a) override {
                if (n == "sheet") {
                    const char* name = attr(a, "name");
                    // local() strips the prefix of "r:id", so this is the relationship id that
                    // maps to the sheet's part.
                    const char* id = attr(a, "id");
                    if (name && id) sheets.emplace_back(QString::fromUtf8(name), QString::fromUtf8(id));
                } else if (n == "definedName") {
                    const char* name = attr(a, "name");
                    const char* sheet = attr(a, "localSheetId");
                    inPrintTitles = name && std::string_view(name) == "_xlnm.Print_Titles";
                    definedSheet = whole(sheet).value_or(-1);
                    defined.clear();
                }
            }
            void end(std::string_view n) override {
                if (n == "definedName" && inPrintTitles) {
                    // "Sheet1!$3:$4" or "'A b'!$A:$B,'A b'!$3:$4": the rows part.
                    static const QRegularExpression rows(QStringLiteral("!\\$?(\\d+):\\$?(\\d+)"));
                    const auto m = rows.match(QString::fromUtf8(defined));
                    if (m.hasMatch()) titles.insert(definedSheet, m.captured(1) + QLatin1Char(':') + m.captured(2));
                    inPrintTitles = false;
                }
            }
            void text(const char* s, int len) override {
                if (inPrintTitles) defined.append(s, len);
            }
        } book;
        if (!parse(QStringLiteral("xl/workbook.xml"), book)) notAWorkbook(path);
        for (const auto& [sheetName, id] : book.sheets) {
            QString target = rels.targets.value(id);
            // Targets are relative to xl/ unless they start with "/". "worksheets/sheet1.xml"
            // becomes "xl/worksheets/sheet1.xml" and "/xl/worksheets/sheet2.xml" becomes
            // "xl/worksheets/sheet2.xml".
            if (target.startsWith(QLatin1Char('/'))) target = target.mid(1);
            else target = QStringLiteral("xl/") + target;
            sheets.push_back({sheetName, target});
        }
        printTitles = book.titles;
        struct Core : XmlHandler {
            QByteArray* into = nullptr;
            QByteArray title, subject;
            void start(std::string_view n, const char**) override {
                // "dc:title" and "dc:subject" arrive as "title" and "subject". Each end clears the
                // target, so only text directly inside them is kept.
                into = n == "title" ? &title : n == "subject" ? &subject : nullptr;
            }
            void end(std::string_view) override { into = nullptr; }
            void text(const char* s, int len) override {
                if (into) into->append(s, len);
            }
        } core;
        parse(QStringLiteral("docProps/core.xml"), core);
        title = QString::fromUtf8(core.title);
        subject = QString::fromUtf8(core.subject);
        loadStyles();
    }

    void readSheet(const QString& sheet, SheetHandler& handler) const;

    int sheetIndex(const QString& name) const {
        for (size_t i = 0; i < sheets.size(); ++i)
            if (sheets[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
        vb::raise(9);
    }
};

XlsxReader::XlsxReader(const QString& path, const ReadLimits& limits) : impl_(std::make_unique<Impl>()) {
    // files::guardRead runs before the existence check and before anything is opened.
    files::guardRead(path);
    if (!QFileInfo::exists(path)) vb::raise(vb::err::FileNotFound);
    impl_->path = path;
    impl_->limits = limits;
    impl_->load();
}

XlsxReader::~XlsxReader() = default;

QStringList XlsxReader::sheetNames() const {
    QStringList names;
    for (const auto& s : impl_->sheets) names << s.name;
    return names;
}

QString XlsxReader::title() const { return impl_->title; }
QString XlsxReader::subject() const { return impl_->subject; }

QString XlsxReader::printTitleRows(const QString& sheet) const {
    return impl_->printTitles.value(impl_->sheetIndex(sheet));
}

void XlsxReader::Impl::readSheet(const QString& sheet, SheetHandler& h) const {
    const int index = sheetIndex(sheet);
    // The shared texts are needed only to read cells, so they are loaded on the first sheet read
    // rather than in the constructor.
    const_cast<Impl*>(this)->loadStrings();
    h.styles = &styles;
    h.pool = &stringPool;
    h.starts = &stringStarts;
    h.sheetName = sheets[size_t(index)].name;
    h.textChars = limits.textChars;
    // readSheet sets keptCells beforehand. The streaming readers leave 0 here and get the general
    // cell limit.
    if (h.cellLimit == 0) h.cellLimit = limits.cells;
    // A sheet listed in the workbook whose part is missing raises error 9, the same as an unknown
    // name.
    if (!parse(sheets[size_t(index)].part, h, limits.partBytes)) vb::raise(9);
}

void XlsxReader::forEachCell(const QString& sheet, const Visitor& visit) const {
    SheetHandler h;
    // The visitor's result is passed on. false stops the read after that cell.
    h.cell = [&visit](int row, int col, CellValue&& v) { return visit(row, col, v); };
    impl_->readSheet(sheet, h);
}

void XlsxReader::forEachRow(const QString& sheet, const RowVisitor& visit) const {
    SheetHandler h;
    std::vector<CellValue> cells;
    int current = -1;
    bool going = true;
    auto flush = [&] {
        // Each row is indexed by column. Columns with no cell between the first and the last hold
        // default CellValues.
        if (current >= 0 && !cells.empty()) going = visit(current, cells);
        cells.clear();
    };
    h.cell = [&](int row, int col, CellValue&& v) {
        if (row != current) {
            flush();
            current = row;
            // Once the visitor has declined, the cell that began the new row is dropped and the
            // read is stopped.
            if (!going) return false;
        }
        if (size_t(col) >= cells.size()) cells.resize(size_t(col) + 1);
        cells[size_t(col)] = std::move(v);
        return true;
    };
    impl_->readSheet(sheet, h);
    // The last row is handed over only if the visitor has not stopped the read.
    if (going) flush();
}

SheetCells XlsxReader::readSheet(const QString& sheet) const {
    SheetCells out;
    SheetHandler h;
    // Keeps fewer cells than streaming allows, since every cell stays in memory.
    h.cellLimit = impl_->limits.keptCells;
    h.merges = &out.merges;
    h.cell = [&out](int row, int col, CellValue&& v) {
        out.cells[{row, col}] = std::move(v);
        // The counts reach to the furthest cell kept. A single cell at B3 gives 3 rows and 2
        // columns.
        out.rowCount = std::max(out.rowCount, row + 1);
        out.columnCount = std::max(out.columnCount, col + 1);
        return true;
    };
    impl_->readSheet(sheet, h);
    return out;
}

} // namespace sheet
