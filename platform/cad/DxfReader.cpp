/*
 * Reads an ASCII DXF file into a Document. Lexer splits the bytes into pairs of lines, a group
 * code and its value. Reader walks the sections: HEADER sets the text encoding and later the
 * variables; TABLES fills layers, linetypes, styles and application ids and notes the block
 * records; BLOCKS and ENTITIES build the model's blocks and entities. Entities the model cannot
 * hold become raw entities. Layout blocks, CLASSES, OBJECTS and unknown sections are kept as tags
 * in KeptParts. After EOF the header is applied, layouts are tied to their records, and duplicate
 * handles are replaced. A problem with the file is thrown internally as Fault and leaves read as a
 * FilerError naming the file and line.
 */
#include "platform/cad/DxfReader.h"

#include "platform/cad/Document.h"
#include "platform/cad/DxfText.h"
#include "platform/files/TextFile.h"

#include "platform/vb/VbError.h"

#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace cad {

namespace {

// DXF angles are in degrees and the model's are in radians: 90 becomes Pi / 2.
constexpr double kRadians = Pi / 180.0;

// value points into the file's bytes. It stays valid only while that QByteArray lives, which read
// ensures for the whole run.
struct Tag {
    int code = -1;
    std::string_view value;
    int line = 0; // of the group code
};

// What is wrong with the file, and the line of the group code it is at.
struct Fault {
    int line;
    QString what;
};

[[noreturn]] void fault(int line, const QString& what) { throw Fault{line, what}; }

// A leading carriage return is not removed, only a trailing one.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A value as a message shows it: at most 40 characters, control characters as "?".
QString shown(std::string_view v) {
    v = trim(v);
    // Latin-1 maps every byte to a character, so any bytes can be shown.
    QString s = QString::fromLatin1(v.data(), qsizetype(std::min<size_t>(v.size(), 40)));
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('?');
    // Eighty bytes of value are shown as their first 40 followed by "...".
    return v.size() > 40 ? s + QStringLiteral("...") : s;
}

class Lexer {
public:
    Lexer(const char* begin, const char* end) : p_(begin), end_(end) {
        // A byte-order mark at the start is no part of the first code.
        if (end_ - p_ >= 3 && uchar(p_[0]) == 0xEF && uchar(p_[1]) == 0xBB && uchar(p_[2]) == 0xBF) p_ += 3;
    }

    // A pushed-back tag is returned before anything new is read; there is one slot for it.
    bool next(Tag& t) {
        if (pushed_) {
            t = back_;
            pushed_ = false;
            return true;
        }
        if (p_ >= end_) return false;
        // line() raises line_ before reading, so the code's line is the next number.
        const int codeLine = line_ + 1;
        std::string_view codeText = trim(line());
        // Trailing whitespace after the last tag, such as a final blank line, ends the stream
        // instead of being read as a bad code.
        if (p_ > end_ || (codeText.empty() && p_ >= end_)) return false;
        int code = 0;
        auto r = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        // The whole trimmed line must be a number: "10a" or an empty line faults.
        if (r.ec != std::errc() || r.ptr != codeText.data() + codeText.size())
            fault(codeLine, QStringLiteral("the group code \"%1\" is not a number").arg(shown(codeText)));
        // At the end of the file this yields an empty value rather than a fault.
        std::string_view value = line();
        // Only the carriage return of a CRLF line is removed. Spaces are kept because text values
        // may carry them; codes and names are trimmed where they are used.
        if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
        t = {code, value, codeLine};
        return true;
    }
    // A second push before next overwrites the first. collect and sequence push at most the one
    // code 0 tag they stopped at.
    void push(const Tag& t) {
        back_ = t;
        pushed_ = true;
    }
    int linesRead() const { return line_; }

private:
    // Returns the line without its '\n'. A last line without a newline runs to the end of the
    // buffer.
    std::string_view line() {
        ++line_;
        const char* start = p_;
        const char* nl = static_cast<const char*>(std::memchr(p_, '\n', size_t(end_ - p_)));
        if (!nl) {
            p_ = end_;
            return {start, size_t(end_ - start)};
        }
        p_ = nl + 1;
        return {start, size_t(nl - start)};
    }

    const char* p_;
    const char* end_;
    int line_ = 0;
    Tag back_;
    bool pushed_ = false;
};

// A real value; one that is not a number, or too large for a double, is a
// fault of the file (a value too small becomes 0).
double toDouble(const Tag& t) {
    std::string_view v = trim(t.value);
    // from_chars does not accept a leading '+', so it is removed here.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double d = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), d);
    const bool whole = r.ptr == v.data() + v.size();
    if (r.ec == std::errc::result_out_of_range && whole) {
        // Out of range: too small (an exponent below zero) reads as 0.
        const auto e = v.find_first_of("eE");
        // "1e-400" reads as 0, while "1e400" is refused as out of range.
        if (e != std::string_view::npos && e + 1 < v.size() && v[e + 1] == '-') return 0;
        fault(t.line, QStringLiteral("the number \"%1\" is out of range").arg(shown(t.value)));
    }
    // Text that from_chars reads as an infinity or NaN is refused too, because the result must be
    // finite.
    if (r.ec != std::errc() || !whole || !std::isfinite(d))
        fault(t.line, QStringLiteral("the value \"%1\" of group code %2 is not a number").arg(shown(t.value)).arg(t.code));
    return d;
}

// The range of the whole numbers a group code holds.
std::pair<long long, long long> intRange(int code) {
    constexpr std::pair<long long, long long> i16{-32768, 32767}, i32{INT32_MIN, INT32_MAX},
        i64{std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()};
    // Codes 90–99, 420–449 and 1071 hold 32-bit values; 160–169 and 450–459 hold 64-bit values;
    // every other code is 16-bit. So "40000" in code 70 is out of range.
    if ((code >= 90 && code <= 99) || (code >= 420 && code <= 449) || code == 1071) return i32;
    if ((code >= 160 && code <= 169) || (code >= 450 && code <= 459)) return i64;
    return i16;
}

// A whole value of its code's range ("3" or "3.0"); anything else is a fault
// of the file.
long long toInt(const Tag& t) {
    std::string_view v = trim(t.value);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    long long i = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), i);
    const auto [lo, hi] = intRange(t.code);
    auto refuse = [&](const char* what) {
        fault(t.line, QStringLiteral("the value \"%1\" of group code %2 is %3").arg(shown(t.value)).arg(t.code).arg(QLatin1String(what)));
    };
    if (r.ec == std::errc() && r.ptr == v.data() + v.size()) {
        if (i < lo || i > hi) refuse("out of range");
        return i;
    }
    // Integer text too large for a long long is refused at once instead of being retried as a
    // real.
    if (r.ec == std::errc::result_out_of_range) refuse("out of range");
    const double d = toDouble(t);
    // "3.0" is accepted as 3, but "3.5" is refused.
    if (d != std::floor(d)) refuse("not a whole number");
    // double(hi) rounds the 64-bit maximum up to 2^63, so a value that large would pass the range
    // test yet overflow the cast. The 9.0e18 bound keeps the cast in range.
    if (d < double(lo) || d > double(hi) || std::fabs(d) >= 9.0e18) refuse("out of range");
    return static_cast<long long>(d);
}

// The number at the start of a text ("1015" of "AC1015"); 0 when none.
long long leadingNumber(std::string_view v) {
    long long i = 0;
    // from_chars stops at the first non-digit, and a failure leaves i at 0; so "1015abc" gives
    // 1015 and "abc" gives 0.
    std::from_chars(v.data(), v.data() + v.size(), i);
    return i;
}

// Handles are hexadecimal: "1A" gives 26. Text that is not wholly hex gives 0, which callers take
// as no handle.
uint64_t toHandle(std::string_view v) {
    v = trim(v);
    uint64_t h = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), h, 16);
    return r.ec == std::errc() && r.ptr == v.data() + v.size() ? h : 0;
}

// Group codes whose values are text (handles and names included).
bool isStringCode(int c) {
    return (c >= 0 && c <= 9) || c == 100 || c == 102 || c == 105 || (c >= 300 && c <= 369) ||
           (c >= 390 && c <= 399) || (c >= 410 && c <= 419) || (c >= 430 && c <= 439) || (c >= 470 && c <= 481) ||
           c == 999 || (c >= 1000 && c <= 1009);
}

// The fields every entity shares. layer and linetype point into the file's bytes, and a missing
// colour means ByLayer.
struct Common {
    uint64_t handle = 0;
    std::string_view layer;
    int color = ColorByLayer;
    std::string_view linetype;
    bool paper = false;
    XData xdata;
};

class Reader {
public:
    Reader(const QByteArray& bytes, Document& doc) : lx_(bytes.constData(), bytes.constData() + bytes.size()), doc_(doc) {}

    // Comments (999) and tags outside any section are skipped. Unknown sections are kept by name
    // in the order they appear.
    void run() {
        Tag t;
        bool any = false;
        while (lx_.next(t)) {
            any = true;
            if (t.code == 999) continue;
            if (t.code != 0) continue;
            const std::string_view v = trim(t.value);
            if (v == "EOF") {
                ended_ = true;
                break;
            }
            if (v != "SECTION") continue;
            const int at = t.line;
            if (!lx_.next(t) || t.code != 2) fault(at, QStringLiteral("a section without its name"));
            const std::string_view name = trim(t.value);
            if (name == "HEADER") header();
            else if (name == "TABLES") tables();
            else if (name == "BLOCKS") blocks();
            else if (name == "ENTITIES") entities();
            else if (name == "CLASSES") keepSection(doc_.kept().classes);
            else if (name == "OBJECTS") keepSection(doc_.kept().objects);
            else if (name == "THUMBNAILIMAGE") skipSection(); // a preview, made again by the program that shows it
            else keepSection(doc_.kept().sections.emplace_back(QByteArray(name.data(), qsizetype(name.size())),
                                                               std::vector<KeptParts::Tag>{}).second);
            // The section's body may have read EOF itself, so the outer loop stops too.
            if (ended_) break;
        }
        // An empty file, or one holding only whitespace, yields no tag at all.
        if (!any) fault(1, QStringLiteral("the file holds no drawing"));
        // A file cut short (a copy that failed) would lose the rest when saved.
        if (!ended_) fault(lx_.linesRead(), QStringLiteral("the file ends before its EOF"));
        // This order is required. The header's layer, linetype and style names refer to records
        // read from TABLES. Layouts need the block records. Handles are made unique only once
        // every object exists and every kept handle is known.
        applyHeader();
        tieLayouts();
        uniqueHandles();
    }

private:
    QString str(std::string_view v) const { return dxf::decode(v, charset_); }

    // The next record of the section (its group 0); nothing at ENDSEC, at EOF
    // (a section without its end) or at the end of the file.
    std::optional<Tag> nextRecord() {
        Tag t;
        while (lx_.next(t)) {
            if (t.code != 0) continue;
            t.value = trim(t.value);
            if (t.value == "ENDSEC") return std::nullopt;
            if (t.value == "EOF") {
                ended_ = true;
                return std::nullopt;
            }
            return t;
        }
        return std::nullopt;
    }

    void skipSection() {
        while (nextRecord()) {
        }
    }

    // A tag as kept: its value's bytes, text re-coded for a file in Windows-1252.
    KeptParts::Tag keptTag(const Tag& t) {
        QByteArray v(t.value.data(), qsizetype(t.value.size()));
        if (!charset_.isWindows1252() && isStringCode(t.code)) v = dxf::encode(charset_.decode(t.value));
        // Handles of kept tags are recorded, so uniqueHandles never lets a modelled object keep
        // one of them.
        if (t.code == 5) keptHandle(toHandle(t.value));
        return {t.code, v};
    }

    void keptHandle(uint64_t h) {
        if (!h) return;
        keptHandles_.insert(h);
        // Moves the document's next handle past this one, so new handles cannot collide with it.
        doc_.noteHandle(h);
    }

    // The section's tags as they stand, up to its ENDSEC.
    void keepSection(std::vector<KeptParts::Tag>& into) {
        Tag t;
        while (lx_.next(t)) {
            if (t.code == 0) {
                const std::string_view v = trim(t.value);
                if (v == "ENDSEC") return;
                if (v == "EOF") {
                    ended_ = true;
                    return;
                }
            }
            into.push_back(keptTag(t));
        }
    }

    // The layouts' blocks with their block records and layout objects. The
    // file's objects are written back only where both spaces' block records
    // are known, for its layouts name them.
    void tieLayouts() {
        KeptParts& kept = doc_.kept();
        for (KeptParts::Layout& l : kept.layouts) {
            // blockRecords_ is keyed in capitals, so the block's name is converted the same way.
            const auto it = blockRecords_.find(l.name.toUpper());
            if (it == blockRecords_.end()) continue;
            // The handle from the block's own 330 owner takes precedence; the record's handle
            // fills in only when the block had none.
            if (!l.record) l.record = it->second.first;
            l.layout = it->second.second;
        }
        for (const char* space : {"*MODEL_SPACE", "*PAPER_SPACE"}) {
            const QString name = QString::fromLatin1(space);
            if (kept.layout(name)) continue;
            const auto it = blockRecords_.find(name);
            // A space whose record exists but whose block was not read gets a layout with no
            // entities.
            if (it != blockRecords_.end()) kept.layouts.push_back({name, it->second.first, it->second.second, {}});
        }
        const KeptParts::Layout* model = kept.layout(QStringLiteral("*Model_Space"));
        const KeptParts::Layout* paper = kept.layout(QStringLiteral("*Paper_Space"));
        // Example: a file whose OBJECTS section is present but which has no *Paper_Space block
        // record loses its objects, and that loss is noted in lost.
        if (!kept.objects.empty() && (!model || !model->record || !paper || !paper->record)) {
            kept.objects.clear();
            kept.lost << QStringLiteral("the drawing's objects (layouts, image definitions, dictionaries), whose "
                                        "layouts have no block records");
        }
    }

    // Reads the tags up to the next code 0.
    void collect(std::vector<Tag>& tags) {
        tags.clear();
        Tag t;
        while (lx_.next(t)) {
            if (t.code == 0) {
                lx_.push(t);
                return;
            }
            tags.push_back(t);
        }
    }

    // ------------------------------------------------------------ header
    void header() {
        Tag t;
        std::string_view var;
        std::vector<Tag> values;
        // Stores the values gathered for the current variable. A variable named twice keeps its
        // last values.
        auto flush = [&]() {
            if (!var.empty()) headerVars_[std::string(var)] = values;
            values.clear();
        };
        while (lx_.next(t)) {
            if (t.code == 0) {
                flush();
                if (trim(t.value) == "ENDSEC") break;
                if (trim(t.value) == "EOF") {
                    ended_ = true;
                    break;
                }
                continue;
            }
            // Code 9 names the variable; the tags after it, up to the next 9 or 0, are its values.
            if (t.code == 9) {
                flush();
                var = trim(t.value);
                continue;
            }
            values.push_back(t);
        }
        // Release 2007 and later write UTF-8; older ones the code page
        // their header names (Windows-1252 when it names none).
        auto ver = headerVars_.find("$ACADVER");
        bool utf8 = false;
        if (ver != headerVars_.end() && !ver->second.empty()) {
            const std::string_view v = trim(ver->second.front().value);
            // "AC1021" gives 1021 and the file is read as UTF-8, while "AC1018" gives 1018 and the
            // code page decides. Values shorter than six characters never count as UTF-8.
            utf8 = v.size() >= 6 && v.substr(0, 2) == "AC" && leadingNumber(v.substr(2)) >= 1021;
        }
        if (utf8) charset_ = dxf::Charset::utf8();
        else if (const auto* page = headerVar("$DWGCODEPAGE")) charset_ = dxf::Charset::codePage(trim(page->front().value));
    }

    // Null for a variable that is absent or has no values, so front() is always valid on a result.
    const std::vector<Tag>* headerVar(const char* name) const {
        auto it = headerVars_.find(name);
        return it == headerVars_.end() || it->second.empty() ? nullptr : &it->second;
    }

    void applyHeader() {
        auto setIf = [&](const char* var, const char* name, bool isInt) {
            if (const auto* v = headerVar(var)) {
                const Tag& t = v->front();
                const QVariant value = isInt ? QVariant(int(toInt(t))) : QVariant(toDouble(t));
                try {
                    doc_.SetVariable(QString::fromLatin1(name), value);
                } catch (const vb::Error&) {
                }
            }
        };
        setIf("$PDMODE", "PDMODE", true);
        setIf("$PDSIZE", "PDSIZE", false);
        setIf("$TEXTSIZE", "TEXTSIZE", false);
        setIf("$LTSCALE", "LTSCALE", false);
        auto setName = [&](const char* var, const char* name) {
            if (const auto* v = headerVar(var)) {
                try {
                    doc_.SetVariable(QString::fromLatin1(name), str(trim(v->front().value)));
                } catch (const vb::Error&) {
                }
            }
        };
        setName("$CLAYER", "CLAYER");
        setName("$CELTYPE", "CELTYPE");
        setName("$TEXTSTYLE", "TEXTSTYLE");
        setName("$DIMSTYLE", "DIMSTYLE");
        if (const auto* v = headerVar("$INSBASE")) {
            QVariantList p{0.0, 0.0, 0.0};
            // Missing coordinates stay 0; the last tag given for each one wins.
            for (const Tag& t : *v) {
                if (t.code == 10) p[0] = toDouble(t);
                if (t.code == 20) p[1] = toDouble(t);
                if (t.code == 30) p[2] = toDouble(t);
            }
            doc_.SetVariable(QStringLiteral("INSBASE"), p);
        }
        // The seed is the next free handle; 0 or a value beyond any handle
        // this program gives says nothing.
        if (const auto* v = headerVar("$HANDSEED")) {
            const uint64_t seed = toHandle(v->front().value);
            // Noting seed - 1 makes the next new handle equal the seed. Seeds of 0 and 1 are
            // ignored, and noteHandle ignores values at or beyond kHandleLimit.
            if (seed > 1) doc_.noteHandle(seed - 1);
        }
    }

    // ------------------------------------------------------------ tables
    void tables() {
        std::vector<Tag> tags;
        while (const auto record = nextRecord()) {
            const std::string_view v = record->value;
            // The TABLE header and the ENDTAB tags are consumed and ignored. Records of other
            // tables are also read and then dropped.
            if (v == "TABLE" || v == "ENDTAB") {
                collect(tags);
                continue;
            }
            collect(tags);
            if (v == "LAYER") layerRecord(tags);
            else if (v == "LTYPE") linetypeRecord(tags);
            else if (v == "STYLE") styleRecord(tags);
            else if (v == "DIMSTYLE") nameRecord(tags, [this](const QString& n) { return doc_.DimStyles().Add(n); });
            else if (v == "APPID")
                nameRecord(tags, [this](const QString& n) { return doc_.RegisteredApplications().Add(n); });
            else if (v == "BLOCK_RECORD") {
                // Only the first code 2 names the record. The name is stored in capitals, as
                // tieLayouts looks it up.
                const QString name = str(trim(first(tags, 2))).toUpper();
                const uint64_t h = recordHandle(tags);
                // A user block's record gives the block its handle (below);
                // a layout's record is kept as read.
                if (!name.isEmpty() && h) {
                    // The record's handle and its 340 handle. A user block's handle comes to it in
                    // blocks() through the block's 330 owner, not from here.
                    blockRecords_[name] = {h, toHandle(first(tags, 340))};
                    if (name.startsWith(QLatin1String("*MODEL_SPACE")) || name.startsWith(QLatin1String("*PAPER_SPACE")))
                        keptHandle(h);
                }
            }
        }
    }

    // Takes the first code 5 or 105 found.
    static uint64_t recordHandle(const std::vector<Tag>& tags) {
        for (const Tag& t : tags)
            if (t.code == 5 || t.code == 105) return toHandle(t.value);
        return 0;
    }

    static const Tag* find(const std::vector<Tag>& tags, int code) {
        for (const Tag& t : tags)
            if (t.code == code) return &t;
        return nullptr;
    }

    static std::string_view first(const std::vector<Tag>& tags, int code) {
        const Tag* t = find(tags, code);
        return t ? t->value : std::string_view();
    }

    // The fallback applies only when the code is absent; a value present but not well formed
    // faults.
    static long long intOf(const std::vector<Tag>& tags, int code, long long fallback) {
        const Tag* t = find(tags, code);
        return t ? toInt(*t) : fallback;
    }

    // Gives an object read from the file its handle there (none when 0) and
    // keeps the document's next handle beyond it.
    template <class T>
    void adoptHandle(T& object, uint64_t h) {
        if (!h) return;
        object.setHandle(h);
        doc_.noteHandle(h);
    }

    template <class AddFn>
    void nameRecord(const std::vector<Tag>& tags, AddFn add) {
        const QString name = str(trim(first(tags, 2)));
        // Records with invalid names are dropped silently, their handles with them.
        if (!isValidSymbolName(name)) return;
        adoptHandle(*add(name), recordHandle(tags));
    }

    void layerRecord(const std::vector<Tag>& tags) {
        const QString name = str(trim(first(tags, 2)));
        if (!isValidSymbolName(name)) return;
        Layer* l = doc_.Layers().Add(name);
        for (const Tag& t : tags) {
            switch (t.code) {
            case 5: adoptHandle(*l, toHandle(t.value)); break;
            case 70: {
                const long long f = toInt(t);
                // Bit 1 is frozen and bit 4 is locked; the other bits are ignored.
                l->setFreeze(f & 1);
                l->setLock(f & 4);
                break;
            }
            case 62: {
                const long long c = toInt(t); // 16 bits: its negation fits
                // Example: -5 turns the layer off and gives it colour 5. Colour 0, or any value
                // beyond 255, keeps the layer's own colour.
                l->setLayerOn(c >= 0);
                const long long a = c < 0 ? -c : c;
                if (a >= 1 && a <= 255) l->setColor(int(a));
                break;
            }
            case 6: l->setLinetypeUnchecked(str(trim(t.value))); break;
            default: break;
            }
        }
        // Keyed by the raw bytes, so later entities on this layer are matched without decoding the
        // name again.
        layerCache_[std::string(trim(first(tags, 2)))] = l;
    }

    void linetypeRecord(const std::vector<Tag>& tags) {
        const QString name = str(trim(first(tags, 2)));
        if (!isValidSymbolName(name)) return;
        // The defaults, or a name already read, keep the first record. The duplicate's pattern and
        // handle are dropped.
        if (doc_.Linetypes().find(name)) return; // ByBlock, ByLayer, Continuous
        std::vector<double> pattern;
        // Pattern lengths are kept in the order the file gives them.
        for (const Tag& t : tags)
            if (t.code == 49) pattern.push_back(toDouble(t));
        auto& lt = doc_.Linetypes().insert(std::make_unique<Linetype>(name, str(first(tags, 3)), pattern));
        adoptHandle(lt, recordHandle(tags));
    }

    void styleRecord(const std::vector<Tag>& tags) {
        const QString name = str(trim(first(tags, 2)));
        if (!isValidSymbolName(name)) return;
        TextStyle* s = doc_.TextStyles().Add(name);
        for (const Tag& t : tags) {
            if (t.code == 40) s->setHeight(toDouble(t));
            if (t.code == 41) s->setWidth(toDouble(t));
            if (t.code == 3) s->setFontFile(str(t.value));
            if (t.code == 5) adoptHandle(*s, toHandle(t.value));
        }
    }

    // ------------------------------------------------------------ blocks and entities
    void blocks() {
        Tag t;
        std::vector<Tag> tags;
        while (const auto record = nextRecord()) {
            if (record->value != "BLOCK") continue;
            collect(tags);
            const QString name = str(trim(first(tags, 2)));
            Point3 base;
            // The block's 330 owner is its block record's handle, and the Block takes it as its
            // own.
            uint64_t recordOwner = 0;
            for (const Tag& bt : tags) {
                if (bt.code == 10) base.x = toDouble(bt);
                if (bt.code == 20) base.y = toDouble(bt);
                if (bt.code == 30) base.z = toDouble(bt);
                if (bt.code == 330) recordOwner = toHandle(bt.value);
            }
            const bool layoutBlock = name.startsWith(QLatin1String("*Model_Space"), Qt::CaseInsensitive) ||
                                     name.startsWith(QLatin1String("*Paper_Space"), Qt::CaseInsensitive);
            Block* block = nullptr;
            // A duplicate name, or one that Blocks().Add refuses, leaves block null. The entities
            // are still read so the lexer moves past them, and they are then dropped.
            if (!layoutBlock && !name.isEmpty() && !doc_.Blocks().find(name)) {
                try {
                    block = doc_.Blocks().Add(base, name);
                    adoptHandle(*block, recordOwner);
                } catch (const vb::Error&) {
                    block = nullptr;
                }
            }
            if (layoutBlock) {
                keepLayoutBlock(name, recordOwner);
                continue;
            }
            // Entities up to ENDBLK.
            reading_ = block;
            while (lx_.next(t)) {
                if (t.code != 0) continue;
                t.value = trim(t.value);
                if (t.value == "ENDBLK") {
                    // ENDBLK's own tags are consumed and dropped.
                    collect(tags);
                    break;
                }
                if (t.value == "ENDSEC" || t.value == "EOF") {
                    // A block cut off by ENDSEC or EOF pushes that tag back, so nextRecord ends
                    // the section and, at EOF, sets ended_.
                    lx_.push(t);
                    break;
                }
                auto e = entity(t);
                if (block && e) block->append(std::move(e));
            }
            reading_ = nullptr;
        }
    }

    // The entities of a layout's block, kept with their codes up to ENDBLK.
    void keepLayoutBlock(const QString& name, uint64_t record) {
        KeptParts::Layout layout{name, record, 0, {}};
        keptHandle(record);
        Tag t;
        std::vector<Tag> tags;
        while (lx_.next(t)) {
            if (t.code == 0) {
                const std::string_view v = trim(t.value);
                if (v == "ENDBLK") {
                    collect(tags);
                    break;
                }
                if (v == "ENDSEC" || v == "EOF") {
                    lx_.push(t);
                    break;
                }
            }
            // Entity type tags (code 0) are kept too; only ENDBLK is left out.
            layout.entities.push_back(keptTag(t));
        }
        doc_.kept().layouts.push_back(std::move(layout));
    }

    void entities() {
        while (const auto record = nextRecord()) {
            auto e = entity(*record);
            if (!e) continue;
            // Only raw entities carry a paper-space flag, and entity() makes every paper-space
            // entity raw.
            const bool paper = e->kind() == EntityKind::Raw && static_cast<RawEntity&>(*e).paperSpace();
            if (paper) {
                doc_.noteHandle(e->handle());
                doc_.paperSpace().push_back(std::move(e));
            } else {
                doc_.ModelSpace().append(std::move(e));
            }
        }
    }

    Layer* layerFor(std::string_view raw) {
        raw = trim(raw);
        // The cache is shared with layerRecord, so a layer named in TABLES is found here without
        // decoding its name.
        auto it = layerCache_.find(std::string(raw));
        if (it != layerCache_.end()) return it->second;
        const QString name = str(raw);
        Layer* l = doc_.Layers().find(name);
        // An unknown but valid name creates its layer. An invalid name falls back to layer "0".
        if (!l) l = isValidSymbolName(name) ? doc_.Layers().Add(name) : doc_.Layers().Item(QStringLiteral("0"));
        layerCache_[std::string(raw)] = l;
        return l;
    }

    void readCommon(const std::vector<Tag>& tags, Common& c) {
        size_t i = 0;
        for (; i < tags.size(); ++i) {
            const Tag& t = tags[i];
            // The first pass stops at the first code of 1000 or more; extended data starts there.
            if (t.code >= 1000) break;
            switch (t.code) {
            case 5: c.handle = toHandle(t.value); break;
            case 8: c.layer = t.value; break;
            case 62: c.color = int(toInt(t)); break;
            case 6: c.linetype = t.value; break;
            case 67: c.paper = toInt(t) == 1; break;
            default: break;
            }
        }
        // Extended data: everything from the first 1001.
        for (; i < tags.size(); ++i) {
            const Tag& t = tags[i];
            // Tags of 1000 or more before the first 1001 are skipped, because no application owns
            // them yet.
            if (t.code == 1001 || (!c.xdata.empty() && t.code >= 1000)) {
                if (t.code >= 1010 && t.code <= 1013) {
                    QVariantList p{toDouble(t), 0.0, 0.0};
                    // A point stores x at 1010–1013, with y and z at the code plus 10 and plus 20
                    // when they follow directly. Example: 1010, 1020, 1030 become one item; a
                    // missing y or z reads as 0.
                    if (i + 1 < tags.size() && tags[i + 1].code == t.code + 10) p[1] = toDouble(tags[++i]);
                    if (i + 1 < tags.size() && tags[i + 1].code == t.code + 20) p[2] = toDouble(tags[++i]);
                    c.xdata.push_back({int16_t(t.code), p});
                } else if ((t.code >= 1020 && t.code <= 1033)) {
                    // A y or z with no x directly before it is dropped.
                    continue; // a stray coordinate
                } else if (t.code >= 1040 && t.code <= 1042) {
                    c.xdata.push_back({int16_t(t.code), toDouble(t)});
                } else if (t.code == 1070 || t.code == 1071) {
                    c.xdata.push_back({int16_t(t.code), int(toInt(t))});
                } else if (isXDataCode(t.code)) {
                    QString s = str(t.value);
                    // The application name, control string, layer name and handle are trimmed;
                    // other strings keep their spaces. Codes that isXDataCode refuses are dropped.
                    if (t.code == 1001 || t.code == 1003 || t.code == 1005 || t.code == 1002) s = s.trimmed();
                    c.xdata.push_back({int16_t(t.code), s});
                }
            }
        }
    }

    void applyCommon(Entity& e, const Common& c) {
        // An entity without code 8 goes on layer "0".
        e.setLayerRef(layerFor(c.layer.empty() ? std::string_view("0") : c.layer));
        // Colours outside 0..256, such as a negative one, are ignored and the entity keeps its
        // default.
        if (c.color >= 0 && c.color <= 256) e.setColor(c.color);
        if (!c.linetype.empty()) {
            const QString lt = str(trim(c.linetype));
            // ByLayer leaves the entity's linetype untouched. A name missing from the linetype
            // table is ignored as well.
            if (lt.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0) {
            } else if (lt.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0) {
                e.setLinetypeUnchecked(QStringLiteral("ByBlock"));
            } else if (const Linetype* l = doc_.Linetypes().find(lt)) {
                e.setLinetypeUnchecked(l->Name());
            }
        }
        if (!c.xdata.empty()) {
            // Each application named in the xdata is registered, so the drawing's application
            // table covers its xdata.
            for (const XDataItem& item : c.xdata)
                if (item.code == 1001 && isValidSymbolName(item.value.toString()))
                    doc_.RegisteredApplications().Add(item.value.toString());
            e.setXDataUnchecked(c.xdata);
        }
        // Done last, after layer, colour and xdata are set.
        adoptHandle(e, c.handle);
    }

    // Text fields shared by TEXT, ATTRIB and ATTDEF; valignCode is 73 for
    // texts and 74 for attributes.
    void readText(const std::vector<Tag>& tags, Text& t, int valignCode) {
        Point3 ins, align;
        bool hasAlign = false;
        // Tags are read in file order, so when a code repeats the last value wins.
        for (const Tag& g : tags) {
            if (g.code >= 1000) break;
            switch (g.code) {
            case 10: ins.x = toDouble(g); break;
            case 20: ins.y = toDouble(g); break;
            case 30: ins.z = toDouble(g); break;
            case 11: align.x = toDouble(g); hasAlign = true; break;
            case 21: align.y = toDouble(g); break;
            case 31: align.z = toDouble(g); break;
            // Heights and width factors of 0 or less are ignored and the defaults stay.
            case 40: if (toDouble(g) > 0) t.setHeight(toDouble(g)); break;
            case 1: t.setTextString(dxf::decodeTextCodes(str(g.value))); break;
            case 50: t.setRotation(toDouble(g) * kRadians); break;
            case 41: if (toDouble(g) > 0) t.setScaleFactor(toDouble(g)); break;
            case 51: t.setObliqueAngle(toDouble(g) * kRadians); break;
            case 7: t.setStyleNameUnchecked(styleName(g.value)); break;
            // Horizontal alignment must be 0..5 and vertical alignment 0..3; values outside these
            // ranges are ignored.
            case 72: { const long long v = toInt(g); if (v >= 0 && v <= 5) t.setHorizontalAlignment(int(v)); break; }
            default:
                if (g.code == valignCode) {
                    const long long v = toInt(g);
                    if (v >= 0 && v <= 3) t.setVerticalAlignment(int(v));
                }
                break;
            }
        }
        t.setInsertionPoint(ins);
        // Without code 11 the alignment point is the insertion point.
        t.setTextAlignmentPoint(hasAlign ? align : ins);
    }

    QString styleName(std::string_view raw) {
        const QString name = str(trim(raw));
        if (const TextStyle* s = doc_.TextStyles().find(name)) return s->Name();
        // An unknown but valid name creates its style; an invalid one falls back to Standard.
        if (isValidSymbolName(name)) return doc_.TextStyles().Add(name)->Name();
        return QStringLiteral("Standard");
    }

    static bool has(const std::vector<Tag>& tags, int code) { return find(tags, code) != nullptr; }

    // Codes code, code + 10 and code + 20 give x, y and z. Missing ones stay 0, and extended data
    // is not searched.
    Point3 point(const std::vector<Tag>& tags, int code) {
        Point3 p;
        for (const Tag& t : tags) {
            if (t.code >= 1000) break;
            if (t.code == code) p.x = toDouble(t);
            else if (t.code == code + 10) p.y = toDouble(t);
            else if (t.code == code + 20) p.z = toDouble(t);
        }
        return p;
    }

    // Takes the first value of the code before the extended data, or the fallback when there is
    // none.
    double real(const std::vector<Tag>& tags, int code, double fallback) {
        for (const Tag& t : tags) {
            if (t.code >= 1000) break;
            if (t.code == code) return toDouble(t);
        }
        return fallback;
    }

    // Reads one entity whose type (group 0) was just read; null for kinds
    // that end a sequence or cannot be kept.
    std::unique_ptr<Entity> entity(const Tag& head) {
        const std::string_view type = head.value;
        // One member buffer is reused for every entity. A sequence's sub-entities are read into
        // their own vectors, so this list stays intact while polyline and insert use it.
        std::vector<Tag>& tags = tags_;
        collect(tags);
        Common c;
        readCommon(tags, c);
        // Paper-space entities are always kept raw.
        if (c.paper) return raw(type, tags, true);
        std::unique_ptr<Entity> e;
        try {
            if (type == "LINE") {
                e = std::make_unique<Line>(doc_, point(tags, 10), point(tags, 11));
            } else if (type == "LWPOLYLINE") {
                std::vector<double> xy;
                int flags = 0;
                double elevation = 0;
                for (const Tag& t : tags) {
                    if (t.code >= 1000) break;
                    if (t.code == 10 || t.code == 20) xy.push_back(toDouble(t));
                    else if (t.code == 70) flags = int(toInt(t));
                    else if (t.code == 38) elevation = toDouble(t);
                }
                // A single vertex is doubled so the polyline has two: (3, 4) becomes (3, 4, 3, 4).
                if (xy.size() == 2) xy.insert(xy.end(), {xy[0], xy[1]});
                auto p = std::make_unique<LWPolyline>(doc_, xy);
                // Bit 1 closes the polyline and bit 128 sets linetype generation.
                p->setClosed(flags & 1);
                p->setLinetypeGeneration(flags & 128);
                p->setElevation(elevation);
                e = std::move(p);
            } else if (type == "POLYLINE") {
                // polyline and insert apply the common fields themselves, so they return here.
                return polyline(tags, c);
            } else if (type == "TEXT") {
                auto t = std::make_unique<Text>(doc_, QString(), Point3{}, 1.0);
                readText(tags, *t, 73);
                e = std::move(t);
            } else if (type == "ATTDEF") {
                auto t = std::make_unique<AttributeDefinition>(doc_, str(trim(first(tags, 2))), str(first(tags, 3)),
                                                               QString(), Point3{}, 1.0);
                readText(tags, *t, 74);
                t->setFlags(int(intOf(tags, 70, 0)));
                e = std::move(t);
            } else if (type == "MTEXT") {
                e = mtext(tags);
            } else if (type == "POINT") {
                e = std::make_unique<Point>(doc_, point(tags, 10));
            } else if (type == "CIRCLE") {
                // A missing radius is 1. A missing arc runs from 0 to 360 degrees.
                e = std::make_unique<Circle>(doc_, point(tags, 10), real(tags, 40, 1));
            } else if (type == "ARC") {
                e = std::make_unique<Arc>(doc_, point(tags, 10), real(tags, 40, 1), real(tags, 50, 0) * kRadians,
                                          real(tags, 51, 360) * kRadians);
            } else if (type == "INSERT") {
                return insert(head, tags, c);
            } else if (type == "SEQEND" || type == "VERTEX" || type == "ATTRIB") {
                // These only occur inside a POLYLINE or INSERT, which read them through
                // sequence().
                return nullptr; // outside a sequence: nothing to keep
            } else {
                return raw(type, tags, false);
            }
        } catch (const vb::Error&) {
            // Values the model refuses (a zero radius, a single vertex): kept as read.
            return raw(type, tags, false);
        }
        applyCommon(*e, c);
        return e;
    }

    std::unique_ptr<Entity> mtext(const std::vector<Tag>& tags) {
        // The escapes (\U+XXXX among them) are resolved with the formatting codes.
        QString coded;
        QString last;
        double dirX = 1, dirY = 0;
        bool hasDir = false;
        for (const Tag& t : tags) {
            if (t.code >= 1000) break;
            // The code 3 chunks come first, and the code 1 text is always added after them,
            // wherever it stands among the tags.
            if (t.code == 3) coded += dxf::decodeBytes(t.value, charset_);
            else if (t.code == 1) last = dxf::decodeBytes(t.value, charset_);
            else if (t.code == 11) { dirX = toDouble(t); hasDir = true; }
            else if (t.code == 21) dirY = toDouble(t);
        }
        coded += last;
        // A negative width becomes 0.
        auto m = std::make_unique<MText>(doc_, point(tags, 10), std::max(0.0, real(tags, 41, 0)), dxf::mtextPlain(coded));
        m->setCodedText(coded); // written back as read while the text stays as it is
        const double h = real(tags, 40, 0);
        if (h > 0) m->setHeight(h);
        const long long attach = intOf(tags, 71, 0);
        if (attach >= 1 && attach <= 9) m->setAttachmentPoint(int(attach));
        if (has(tags, 7)) m->setStyleNameUnchecked(styleName(first(tags, 7)));
        // Code 50 takes precedence over the direction vector. A direction of (0, 1) gives atan2(1,
        // 0) = Pi / 2.
        if (has(tags, 50)) m->setRotation(real(tags, 50, 0) * kRadians);
        else if (hasDir) m->setRotation(std::atan2(dirY, dirX));
        return m;
    }

    // Reads the sub-entities of a sequence up to SEQEND; their tag lists.
    std::vector<std::pair<std::string_view, std::vector<Tag>>> sequence() {
        std::vector<std::pair<std::string_view, std::vector<Tag>>> items;
        Tag t;
        while (lx_.next(t)) {
            if (t.code != 0) continue;
            const std::string_view type = trim(t.value);
            // A type that is not part of the sequence ends it.
            if (type != "VERTEX" && type != "ATTRIB" && type != "SEQEND") {
                // A sequence without its end: the entity is the caller's next one.
                lx_.push(t);
                break;
            }
            std::vector<Tag> tags;
            collect(tags);
            items.emplace_back(type, std::move(tags));
            if (type == "SEQEND") break;
        }
        return items;
    }

    std::unique_ptr<Entity> polyline(const std::vector<Tag>& tags, const Common& c) {
        const int flags = int(intOf(tags, 70, 0));
        auto items = sequence();
        // Only 3D polylines (bit 8) are modelled. Other kinds, and 3D ones the model refuses, are
        // kept raw together with the items already read.
        if (flags & 8) {
            std::vector<double> xyz;
            for (const auto& [type, vt] : items) {
                if (type != "VERTEX") continue;
                const int vflags = int(intOf(vt, 70, 0));
                // Vertices with bit 16 set are skipped; the others give x, y, z in order.
                if (vflags & 16) continue; // spline frame point
                const Point3 p = point(vt, 10);
                xyz.insert(xyz.end(), {p.x, p.y, p.z});
            }
            try {
                // A single vertex is doubled, as for LWPOLYLINE.
                if (xyz.size() == 3) xyz.insert(xyz.end(), {xyz[0], xyz[1], xyz[2]});
                auto p = std::make_unique<Polyline3D>(doc_, xyz);
                p->setClosed(flags & 1);
                applyCommon(*p, c);
                return p;
            } catch (const vb::Error&) {
            }
        }
        return rawSequence("POLYLINE", tags, items, c.paper);
    }

    // The nesting of blocks: an insertion in a block of the block itself is a
    // fault of the file, and so is a chain of blocks deeper than the drawing
    // model follows. (Blocks are found only when defined before the insertion,
    // so no longer cycle can arise.)
    void checkNesting(const Tag& head, Block& inserted) {
        if (!reading_) return;
        if (&inserted == reading_)
            fault(head.line, QStringLiteral("the block \"%1\" inserts itself").arg(inserted.Name()));
        const auto it = depth_.find(&inserted);
        const int depth = (it == depth_.end() ? 0 : it->second) + 1;
        int& own = depth_[reading_];
        own = std::max(own, depth);
        if (own > kMaxBlockNesting)
            fault(head.line, QStringLiteral("the block \"%1\" nests blocks more than %2 deep")
                                 .arg(reading_->Name())
                                 .arg(kMaxBlockNesting));
    }

    std::unique_ptr<Entity> insert(const Tag& head, const std::vector<Tag>& tags, const Common& c) {
        const std::string_view type = head.value;
        const bool attribs = intOf(tags, 66, 0) == 1;
        std::vector<std::pair<std::string_view, std::vector<Tag>>> items;
        // Attributes are read before the block is looked up, so they are consumed even when the
        // insert is kept raw.
        if (attribs) items = sequence();
        Block* block = doc_.Blocks().find(str(trim(first(tags, 2))));
        if (!block) return rawSequence(type, tags, items, c.paper);
        checkNesting(head, *block);
        // A grid of insertions: columns and rows with their spacing; 0 (or
        // less) counts as one. A Z scale of 0, as some programs write for a
        // flat insertion, is 1.
        const long long columns = std::max(1LL, intOf(tags, 70, 1)), rows = std::max(1LL, intOf(tags, 71, 1));
        double zs = real(tags, 43, 1);
        if (zs == 0) zs = 1;
        try {
            auto ref = std::make_unique<BlockReference>(doc_, *block, point(tags, 10), real(tags, 41, 1),
                                                        real(tags, 42, 1), zs, real(tags, 50, 0) * kRadians);
            if (columns > 1 || rows > 1) ref->setArray(int(columns), int(rows), real(tags, 44, 0), real(tags, 45, 0));
            applyCommon(*ref, c);
            // Non-ATTRIB items, such as SEQEND, are skipped. Each attribute reads its own common
            // fields and handle.
            for (const auto& [itype, at] : items) {
                if (itype != "ATTRIB") continue;
                auto a = std::make_unique<AttributeReference>(doc_, str(trim(first(at, 2))), QString(), Point3{}, 1.0);
                readText(at, *a, 74);
                a->setFlags(int(intOf(at, 70, 0)));
                Common ac;
                readCommon(at, ac);
                applyCommon(*a, ac);
                ref->addAttribute(std::move(a));
            }
            return ref;
        } catch (const vb::Error&) {
            // On this path the attributes already read go into the raw entity along with the
            // insert.
            return rawSequence(type, tags, items, c.paper);
        }
    }

    std::vector<RawEntity::Tag> rawTags(const std::vector<Tag>& tags) {
        std::vector<RawEntity::Tag> out;
        bool inGroup = false;
        for (const Tag& t : tags) {
            // Handle and owner are left out of the raw tags; the handle is given through
            // applyCommon instead.
            if (t.code == 5 || t.code == 330) continue;
            if (t.code == 102) {
                // A 102 group opens with "{..." and closes with "}". The 102 tags and everything
                // between them are left out.
                inGroup = trim(t.value).substr(0, 1) == "{";
                continue;
            }
            if (inGroup) continue;
            QByteArray v(t.value.data(), qsizetype(t.value.size()));
            // Kept for a file in Windows-1252, as the program writes its drawings.
            if (!charset_.isWindows1252() && isStringCode(t.code)) v = dxf::encode(charset_.decode(t.value));
            out.emplace_back(t.code, v);
        }
        return out;
    }

    std::unique_ptr<Entity> raw(std::string_view type, const std::vector<Tag>& tags, bool paper) {
        const QString name = QString::fromLatin1(type.data(), qsizetype(type.size()));
        // A type that is neither a valid name nor starts with '*' yields nothing.
        if (!isValidSymbolName(name) && !name.startsWith(QLatin1Char('*'))) return nullptr;
        if (type == "POLYLINE" || type == "INSERT") {
            // The sequence has not been read yet when the entity is kept raw here.
            const bool seq = type == "POLYLINE" || intOf(tags, 66, 0) == 1;
            // POLYLINE always has a sequence, and INSERT has one when code 66 is 1. It is read
            // here so the lexer does not take its sub-entities for top-level entities.
            if (seq) return rawSequence(type, tags, sequence(), paper);
        }
        Common c;
        readCommon(tags, c);
        auto e = std::make_unique<RawEntity>(doc_, name, rawTags(tags), paper);
        // The extended data is already among the raw tags, so it is not set a second time.
        c.xdata.clear();
        applyCommon(*e, c);
        return e;
    }

    std::unique_ptr<Entity> rawSequence(std::string_view type, const std::vector<Tag>& tags,
                                        const std::vector<std::pair<std::string_view, std::vector<Tag>>>& items,
                                        bool paper) {
        std::vector<RawEntity::Tag> all = rawTags(tags);
        for (const auto& [itype, it] : items) {
            // Each sub-entity is written as a code 0 type tag followed by its own tags; the SEQEND
            // is included.
            all.emplace_back(0, QByteArray(itype.data(), qsizetype(itype.size())));
            auto sub = rawTags(it);
            all.insert(all.end(), sub.begin(), sub.end());
        }
        Common c;
        readCommon(tags, c);
        c.xdata.clear();
        auto e = std::make_unique<RawEntity>(doc_, QString::fromLatin1(type.data(), qsizetype(type.size())),
                                             std::move(all), paper);
        applyCommon(*e, c);
        return e;
    }

    // ------------------------------------------------------------ handles
    // Every object keeps the handle the file gave it unless another object
    // took it first, or it is 0 or beyond the handles the document gives;
    // those get new handles, above every one kept.
    void uniqueHandles() {
        // The handles of the parts kept as read stay theirs.
        std::unordered_set<uint64_t> seen = keptHandles_;
        std::vector<std::function<void()>> renew;
        auto keep = [&](auto& object) {
            const uint64_t h = object.handle();
            // seen.insert returns false for a handle already taken, so a later holder is sent for
            // renewal.
            if (h != 0 && h < Document::kHandleLimit && seen.insert(h).second) return;
            // Captures the object by reference; it is owned by the document, so it outlives this
            // call.
            renew.push_back([this, &object] { object.setHandle(doc_.newHandle()); });
        };
        auto entity = [&](Entity& e) {
            keep(e);
            if (e.kind() == EntityKind::BlockReference)
                for (AttributeReference* a : static_cast<BlockReference&>(e).GetAttributes()) keep(*a);
        };
        for (const auto& r : doc_.Layers()) keep(*r);
        for (const auto& r : doc_.Linetypes()) keep(*r);
        for (const auto& r : doc_.TextStyles()) keep(*r);
        for (const auto& r : doc_.DimStyles()) keep(*r);
        for (const auto& r : doc_.RegisteredApplications()) keep(*r);
        for (const auto& b : doc_.Blocks()) keep(*b);
        for (const auto& b : doc_.Blocks())
            for (const auto& e : *b) entity(*e);
        for (const auto& e : doc_.ModelSpace()) entity(*e);
        for (const auto& e : doc_.paperSpace()) entity(*e);
        // Renewal waits until the walk is over. New handles come from the document's seed, which
        // lies above every handle noted while reading.
        for (const auto& r : renew) r();
    }

    Lexer lx_;
    Document& doc_;
    dxf::Charset charset_;
    bool ended_ = false; // the file's EOF was read
    std::unordered_map<std::string, std::vector<Tag>> headerVars_;
    std::unordered_map<std::string, Layer*> layerCache_;
    std::unordered_map<QString, std::pair<uint64_t, uint64_t>> blockRecords_; // name in capitals: handle, layout
    std::unordered_set<uint64_t> keptHandles_;
    std::vector<Tag> tags_;
    Block* reading_ = nullptr;               // the block whose entities are being read
    std::unordered_map<const Block*, int> depth_; // how deep each block nests others
};

QString cannotRead(const QString& name, int line, const QString& what) {
    const QString file = name.isEmpty() ? QStringLiteral("The drawing") : QStringLiteral("'%1'").arg(name);
    return QStringLiteral("%1 cannot be read: line %2, %3.").arg(file).arg(line).arg(what);
}

void read(const QByteArray& bytes, Document& document, const QString& name) {
    // Binary DXF is refused outright.
    if (bytes.startsWith("AutoCAD Binary DXF"))
        throw vb::Error(err::FilerError, cannotRead(name, 1, QStringLiteral("a binary drawing file is not read")));
    try {
        // On a fault the document keeps whatever was read before it. Errors the document itself
        // throws pass through unchanged.
        Reader(bytes, document).run();
    } catch (const Fault& f) {
        throw vb::Error(err::FilerError, cannotRead(name, f.line, f.what));
    }
}

} // namespace

// With no file name, messages say "The drawing".
void readDxfBytes(const QByteArray& bytes, Document& document) { read(bytes, document, QString()); }

void readDxf(const QString& path, Document& document) {
    files::guardRead(path);
    QFile file(path);
    // A file that cannot be opened raises FilerError without a line.
    if (!file.open(QIODevice::ReadOnly)) raise(err::FilerError);
    const QByteArray bytes = file.readAll();
    read(bytes, document, QFileInfo(path).fileName());
}

} // namespace cad
