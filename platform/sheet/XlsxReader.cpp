#include "platform/sheet/XlsxReader.h"

#include "platform/sheet/CellAddress.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <expat.h>
#include <zip.h>

namespace sheet {

namespace {

[[noreturn]] void notAWorkbook(const QString& path) {
    throw vb::Error(1004, QStringLiteral("'%1' is not a workbook that can be read").arg(QFileInfo(path).fileName()));
}

// The name without its namespace prefix.
std::string_view local(const char* name) {
    std::string_view n(name);
    const auto colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

const char* attr(const char** attrs, std::string_view wanted) {
    for (int i = 0; attrs[i]; i += 2)
        if (local(attrs[i]) == wanted) return attrs[i + 1];
    return nullptr;
}

// Text escapes of the file format: "_x000D_" stands for a character.
QString unescape(const QString& s) {
    if (!s.contains(QLatin1String("_x"))) return s;
    static const QRegularExpression esc(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = esc.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUInt(nullptr, 16)));
        last = m.capturedEnd();
    }
    return out + s.mid(last);
}

// Streams XML through expat to the handler's callbacks.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void start(std::string_view name, const char** attrs) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(const char*, int) {}
    bool stop = false;
};

const QHash<int, QString>& builtinFormats() {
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
    QString numberFormat = QStringLiteral("General");
    bool bold = false;
};

} // namespace

QString CellValue::toString() const {
    switch (type) {
    case Type::Empty: return {};
    case Type::Number: return vb::CStr(number);
    case Type::Boolean: return number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Type::Text: case Type::Error: return text;
    }
    return {};
}

const CellValue& SheetCells::at(int row, int col) const {
    static const CellValue empty;
    auto it = cells.find({row, col});
    return it == cells.end() ? empty : it->second;
}

const CellValue& SheetCells::at(const QString& address) const {
    const Cell c = parseCell(address);
    return at(c.row, c.col);
}

struct XlsxReader::Impl {
    QString path;
    zip_t* zip = nullptr;
    struct SheetRef {
        QString name;
        QString part; // zip entry
    };
    std::vector<SheetRef> sheets;
    QHash<int, QString> printTitles; // sheet index -> "3:4"
    QString title, subject;
    std::vector<Style> styles;
    std::vector<QString> strings;
    bool stringsLoaded = false;

    ~Impl() {
        if (zip) zip_close(zip);
    }

    bool has(const QString& entry) const {
        return zip_name_locate(zip, entry.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }

    // Feeds an entry to the handler in chunks; false when it is missing.
    bool parse(const QString& entry, XmlHandler& handler) const {
        const zip_int64_t index = zip_name_locate(zip, entry.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0) return false;
        zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(index), 0);
        if (!f) notAWorkbook(path);
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &handler);
        XML_SetElementHandler(
            parser,
            [](void* data, const XML_Char* name, const XML_Char** attrs) {
                auto* h = static_cast<XmlHandler*>(data);
                if (!h->stop) h->start(local(name), attrs);
            },
            [](void* data, const XML_Char* name) {
                auto* h = static_cast<XmlHandler*>(data);
                if (!h->stop) h->end(local(name));
            });
        XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int len) {
            auto* h = static_cast<XmlHandler*>(data);
            if (!h->stop) h->text(s, len);
        });
        std::vector<char> buf(1 << 16);
        bool ok = true;
        for (;;) {
            const zip_int64_t n = zip_fread(f, buf.data(), buf.size());
            if (n < 0) {
                ok = false;
                break;
            }
            if (XML_Parse(parser, buf.data(), int(n), n == 0) == XML_STATUS_ERROR) {
                ok = handler.stop; // a visitor that stopped early is no error
                break;
            }
            if (n == 0 || handler.stop) break;
        }
        XML_ParserFree(parser);
        zip_fclose(f);
        if (!ok) notAWorkbook(path);
        return true;
    }

    void loadStrings() {
        if (stringsLoaded) return;
        stringsLoaded = true;
        struct H : XmlHandler {
            std::vector<QString>* out;
            QByteArray current;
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
                    out->push_back(unescape(QString::fromUtf8(current)));
                    inSi = false;
                } else if (n == "rPh") {
                    inPhonetic = false;
                } else if (n == "t") {
                    inT = false;
                }
            }
            void text(const char* s, int len) override {
                if (inT) current.append(s, len);
            }
        } h;
        h.out = &strings;
        parse(QStringLiteral("xl/sharedStrings.xml"), h);
    }

    void loadStyles() {
        struct H : XmlHandler {
            QHash<int, QString> formats;
            std::vector<bool> fontBold;
            std::vector<std::pair<int, int>> xfs; // numFmtId, fontId
            bool inFonts = false, inCellXfs = false;
            void start(std::string_view n, const char** a) override {
                if (n == "numFmt") {
                    const char* id = attr(a, "numFmtId");
                    const char* code = attr(a, "formatCode");
                    if (id && code) formats.insert(std::atoi(id), QString::fromUtf8(code));
                } else if (n == "fonts") {
                    inFonts = true;
                } else if (n == "font" && inFonts) {
                    fontBold.push_back(false);
                } else if (n == "b" && inFonts && !fontBold.empty()) {
                    const char* v = attr(a, "val");
                    fontBold.back() = !v || (std::string_view(v) != "0" && std::string_view(v) != "false");
                } else if (n == "cellXfs") {
                    inCellXfs = true;
                } else if (n == "xf" && inCellXfs) {
                    const char* fmt = attr(a, "numFmtId");
                    const char* font = attr(a, "fontId");
                    xfs.emplace_back(fmt ? std::atoi(fmt) : 0, font ? std::atoi(font) : 0);
                }
            }
            void end(std::string_view n) override {
                if (n == "fonts") inFonts = false;
                if (n == "cellXfs") inCellXfs = false;
            }
        } h;
        parse(QStringLiteral("xl/styles.xml"), h);
        for (const auto& [fmt, font] : h.xfs) {
            Style s;
            s.numberFormat = h.formats.value(fmt, builtinFormats().value(fmt, QStringLiteral("General")));
            s.bold = font >= 0 && size_t(font) < h.fontBold.size() && h.fontBold[size_t(font)];
            styles.push_back(s);
        }
    }

    void load() {
        QByteArray name = QFile::encodeName(path);
        int error = 0;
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
                    const char* id = attr(a, "id");
                    if (name && id) sheets.emplace_back(QString::fromUtf8(name), QString::fromUtf8(id));
                } else if (n == "definedName") {
                    const char* name = attr(a, "name");
                    const char* sheet = attr(a, "localSheetId");
                    inPrintTitles = name && std::string_view(name) == "_xlnm.Print_Titles";
                    definedSheet = sheet ? std::atoi(sheet) : -1;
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
            if (target.startsWith(QLatin1Char('/'))) target = target.mid(1);
            else target = QStringLiteral("xl/") + target;
            sheets.push_back({sheetName, target});
        }
        printTitles = book.titles;
        struct Core : XmlHandler {
            QByteArray* into = nullptr;
            QByteArray title, subject;
            void start(std::string_view n, const char**) override {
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

    int sheetIndex(const QString& name) const {
        for (size_t i = 0; i < sheets.size(); ++i)
            if (sheets[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
        vb::raise(9);
    }
};

XlsxReader::XlsxReader(const QString& path) : impl_(std::make_unique<Impl>()) {
    if (!QFileInfo::exists(path)) vb::raise(vb::err::FileNotFound);
    impl_->path = path;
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

namespace {

struct SheetHandler : XmlHandler {
    const std::vector<Style>* styles = nullptr;
    const std::vector<QString>* strings = nullptr;
    const XlsxReader::Visitor* visit = nullptr;
    QStringList* merges = nullptr;
    int row = -1, col = -1;
    QByteArray type;
    int style = 0;
    QByteArray value, formula, inlineText;
    enum class In { None, V, F, T } in = In::None;
    bool inCell = false, inInline = false;

    void start(std::string_view n, const char** a) override {
        if (n == "row") {
            const char* r = attr(a, "r");
            row = r ? std::atoi(r) - 1 : row + 1;
            col = -1;
        } else if (n == "c") {
            inCell = true;
            const char* r = attr(a, "r");
            if (r) {
                try {
                    const Cell c = parseCell(QString::fromLatin1(r));
                    row = c.row;
                    col = c.col;
                } catch (const vb::Error&) {
                    ++col;
                }
            } else {
                ++col;
            }
            const char* t = attr(a, "t");
            type = t ? QByteArray(t) : QByteArray("n");
            const char* s = attr(a, "s");
            style = s ? std::atoi(s) : 0;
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
            if (const char* ref = attr(a, "ref")) merges->append(QString::fromLatin1(ref));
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
            if (style >= 0 && size_t(style) < styles->size()) {
                v.numberFormat = (*styles)[size_t(style)].numberFormat;
                v.bold = (*styles)[size_t(style)].bold;
            } else {
                v.numberFormat = QStringLiteral("General");
            }
            if (!formula.isEmpty()) v.formula = QStringLiteral("=") + QString::fromUtf8(formula);
            if (type == "s") {
                bool ok = false;
                const int i = value.trimmed().toInt(&ok);
                if (ok && i >= 0 && size_t(i) < strings->size()) {
                    v.type = CellValue::Type::Text;
                    v.text = (*strings)[size_t(i)];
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
                bool ok = false;
                v.number = value.trimmed().toDouble(&ok);
                v.type = ok ? CellValue::Type::Number : CellValue::Type::Text;
                if (!ok) v.text = QString::fromUtf8(value);
            }
            if (v.type == CellValue::Type::Empty && v.formula.isEmpty() && !v.bold && v.numberFormat == QLatin1String("General"))
                return; // a formatted blank adds nothing
            if (visit && !(*visit)(row, col, v)) stop = true;
        }
    }

    void text(const char* s, int len) override {
        switch (in) {
        case In::V: value.append(s, len); break;
        case In::F: formula.append(s, len); break;
        case In::T: inlineText.append(s, len); break;
        case In::None: break;
        }
    }
};

} // namespace

void XlsxReader::forEachCell(const QString& sheet, const Visitor& visit) const {
    const int index = impl_->sheetIndex(sheet);
    impl_->loadStrings();
    SheetHandler h;
    h.styles = &impl_->styles;
    h.strings = &impl_->strings;
    h.visit = &visit;
    if (!impl_->parse(impl_->sheets[size_t(index)].part, h)) vb::raise(9);
}

SheetCells XlsxReader::readSheet(const QString& sheet) const {
    const int index = impl_->sheetIndex(sheet);
    impl_->loadStrings();
    SheetCells out;
    const Visitor visit = [&out](int row, int col, const CellValue& v) {
        out.cells[{row, col}] = v;
        out.rowCount = std::max(out.rowCount, row + 1);
        out.columnCount = std::max(out.columnCount, col + 1);
        return true;
    };
    SheetHandler h;
    h.styles = &impl_->styles;
    h.strings = &impl_->strings;
    h.visit = &visit;
    h.merges = &out.merges;
    if (!impl_->parse(impl_->sheets[size_t(index)].part, h)) vb::raise(9);
    return out;
}

} // namespace sheet
