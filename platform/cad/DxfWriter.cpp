/*
 * Writes a cad::Document as an ASCII DXF file in the release-2000 layout ($ACADVER AC1015) to a
 * device, into a byte array, or to a path. Out turns each group code and value into two
 * CRLF-terminated lines and collects them in a buffer that it writes to the device about once per
 * megabyte. Writer emits the header, classes, tables, blocks, entities and objects sections, then
 * any kept sections and EOF, in that order. Handles come from one counter that starts at the
 * document's handseed; the structure's handles are taken first and the rest are taken while
 * writing. Classes, objects, layout blocks and extra sections kept from a file that was read are
 * written back as the tags that were read.
 */
#include "platform/cad/DxfWriter.h"

#include "platform/cad/Document.h"
#include "platform/cad/DxfText.h"
#include "platform/cad/Geometry.h"
#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <cstring>

namespace cad {

namespace {

// The model holds angles in radians and DXF stores them in degrees; for example, Pi/2 * kDegrees
// gives 90.
constexpr double kDegrees = 180.0 / Pi;

// Buffers the pairs in buf_ and writes them to the device once more than kChunk bytes have
// gathered, or when flush is called. Bytes still in the buffer reach the device only through
// flush.
class Out {
public:
    explicit Out(QIODevice& device) : device_(device) { buf_.reserve(kChunk + 4096); }
    ~Out() = default;

    // The code is right-aligned in three columns: 8 becomes "  8" and 330 becomes "330". Codes
    // with four digits, such as the extended-data codes 1000 and above, take no padding.
    void code(int c) {
        char tmp[16];
        auto r = std::to_chars(tmp, tmp + sizeof tmp, c);
        const long n = r.ptr - tmp;
        for (long i = n; i < 3; ++i) buf_.append(' ');
        buf_.append(tmp, n);
        buf_.append("\r\n", 2);
    }
    // Writes the value bytes exactly as given, with no encoding. A value must not contain a line
    // break, because the break would end the value line early.
    void raw(int c, const char* value) {
        code(c);
        buf_.append(value);
        end();
    }
    void raw(int c, const QByteArray& value) {
        code(c);
        buf_.append(value);
        end();
    }
    // The text goes through dxf::encode, which produces Windows-1252 bytes with \U+XXXX escapes
    // and blanks in place of control characters. This matches the ANSI_1252 code page that the
    // header declares.
    void text(int c, const QString& value) { raw(c, dxf::encode(value)); }
    // A value that is not finite is written as 0. Negative zero compares equal to 0, so assigning
    // 0 turns -0.0 into +0.0. to_chars gives the shortest form that reads back exactly.
    void real(int c, double v) {
        code(c);
        if (!std::isfinite(v)) v = 0;
        if (v == 0) v = 0; // no "-0"
        char tmp[64];
        auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
        buf_.append(tmp, r.ptr - tmp);
        // A whole number is written with ".0" as DXF writers do.
        bool hasDot = false;
        for (char* p = tmp; p < r.ptr; ++p)
            if (*p == '.' || *p == 'e' || *p == 'E') hasDot = true;
        // For example, 2.0 comes out of to_chars as "2" and gets ".0" here. A value written as
        // "1e+20" already counts as real and is left alone.
        if (!hasDot) buf_.append(".0", 2);
        end();
    }
    void integer(int c, long long v) {
        code(c);
        char tmp[32];
        auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
        buf_.append(tmp, r.ptr - tmp);
        end();
    }
    // Handles are written as uppercase hexadecimal without leading zeros: 255 becomes "FF" and 0
    // becomes "0".
    void handle(int c, uint64_t h) {
        code(c);
        char tmp[32];
        auto r = std::to_chars(tmp, tmp + sizeof tmp, h, 16);
        for (char* p = tmp; p < r.ptr; ++p)
            if (*p >= 'a' && *p <= 'f') *p = char(*p - 'a' + 'A');
        buf_.append(tmp, r.ptr - tmp);
        end();
    }
    // A point goes out on three codes ten apart, for example 10, 20 and 30 for x, y and z.
    void point(int c, const Point3& p) {
        real(c, p.x);
        real(c + 10, p.y);
        real(c + 20, p.z);
    }
    void point2(int c, double x, double y) {
        real(c, x);
        real(c + 10, y);
    }
    // If the device takes fewer bytes than the buffer holds, vb::Error 70 is thrown and the buffer
    // is not cleared.
    void flush() {
        if (!buf_.isEmpty()) {
            if (device_.write(buf_) != buf_.size()) throw vb::Error(70, vb::describe(70));
            buf_.clear();
        }
    }

private:
    // Ends the value line. Flushing only after a whole pair is complete means each write to the
    // device ends on a line boundary.
    void end() {
        buf_.append("\r\n", 2);
        if (buf_.size() > kChunk) flush();
    }
    static constexpr qsizetype kChunk = 1 << 20;
    QIODevice& device_;
    QByteArray buf_;
};

// Walks the document and writes every section through Out. The handle counter next_ and the h*
// structure handles are shared by all steps, so run must fix them before the header is written.
class Writer {
public:
    // The counter starts at the document's handseed, so every handle allocated here lies above the
    // handles the drawing's objects already hold.
    Writer(const Document& doc, Out& out) : doc_(doc), o_(out), next_(doc.handseed()) {}

    void run() {
        // Handles of the file's own structure, above those of the drawing.
        for (auto* h : {&hVportTable_, &hLtypeTable_, &hLayerTable_, &hStyleTable_, &hViewTable_, &hUcsTable_,
                        &hAppidTable_, &hDimTable_, &hBrTable_, &hVport_, &hModelBr_, &hPaperBr_, &hRootDict_,
                        &hGroupDict_, &hLayoutDict_, &hModelLayout_, &hPaperLayout_})
            *h = next_++;
        // A drawing read from a file keeps its layouts' block records and
        // layout objects, to which its objects written back refer.
        const KeptParts& kept = doc_.kept();
        // Kept layouts named *Model_Space or *Paper_Space are matched without regard to case.
        // Their nonzero record and layout handles replace the fresh ones, and their entity tags
        // become the bodies of those blocks. Any other layout keeps its record handle, or gets a
        // new one when the kept handle is 0.
        for (const KeptParts::Layout& l : kept.layouts) {
            const bool model = l.name.compare(QLatin1String("*Model_Space"), Qt::CaseInsensitive) == 0;
            const bool paper = l.name.compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0;
            if (model || paper) {
                if (l.record) (model ? hModelBr_ : hPaperBr_) = l.record;
                if (l.layout) (model ? hModelLayout_ : hPaperLayout_) = l.layout;
                (model ? modelEntities_ : paperEntities_) = &l.entities;
            } else {
                otherLayouts_.push_back({&l, l.record ? l.record : next_++});
            }
        }
        // The model-space bounds feed $EXTMIN, $EXTMAX, the viewport and the layouts. An empty
        // drawing falls back to the rectangle from (0,0) to (12,9).
        extents_ = listBounds(doc_.ModelSpace());
        if (!extents_.valid()) {
            extents_.add(0, 0);
            extents_.add(12, 9);
        }
        // The sections come in the order DXF readers expect. HEADER has to come first, even though
        // $HANDSEED depends on handles that are only allocated later.
        header();
        o_.raw(0, "SECTION");
        o_.raw(2, "CLASSES");
        tags(kept.classes);
        o_.raw(0, "ENDSEC");
        tables();
        blocks();
        entities();
        // Kept objects replace the generated dictionaries and layouts entirely. In that case
        // hRootDict_, hGroupDict_ and hLayoutDict_ end up referenced nowhere in the file.
        if (kept.objects.empty()) {
            objects();
        } else {
            o_.raw(0, "SECTION");
            o_.raw(2, "OBJECTS");
            tags(kept.objects);
            o_.raw(0, "ENDSEC");
        }
        // Sections kept from the file that was read go after OBJECTS, just before EOF, each with
        // the name it was read with.
        for (const auto& [name, sectionTags] : kept.sections) {
            o_.raw(0, "SECTION");
            o_.raw(2, name);
            tags(sectionTags);
            o_.raw(0, "ENDSEC");
        }
        o_.raw(0, "EOF");
        o_.flush();
    }

private:
    // Hands out the next handle and advances the counter. Handles taken here are never taken again
    // during the same run.
    uint64_t alloc() { return next_++; }

    // Kept tags go back as raw bytes; their values are not encoded a second time.
    void tags(const std::vector<KeptParts::Tag>& list) {
        for (const auto& [c, v] : list) o_.raw(c, v);
    }

    // Declaring ANSI_1252 makes readers decode the values as Windows-1252, which is the form
    // Out::text produces. A missing INSBASE coordinate reads as 0 through QVariantList::value.
    void header() {
        o_.raw(0, "SECTION");
        o_.raw(2, "HEADER");
        o_.raw(9, "$ACADVER");
        o_.raw(1, "AC1015");
        o_.raw(9, "$DWGCODEPAGE");
        o_.raw(3, "ANSI_1252");
        o_.raw(9, "$INSBASE");
        const QVariantList base = doc_.GetVariable(QStringLiteral("INSBASE")).toList();
        o_.point(10, {base.value(0).toDouble(), base.value(1).toDouble(), base.value(2).toDouble()});
        o_.raw(9, "$EXTMIN");
        o_.point(10, {extents_.minX, extents_.minY, 0});
        o_.raw(9, "$EXTMAX");
        o_.point(10, {extents_.maxX, extents_.maxY, 0});
        o_.raw(9, "$LTSCALE");
        o_.real(40, doc_.GetVariable(QStringLiteral("LTSCALE")).toDouble());
        o_.raw(9, "$TEXTSIZE");
        o_.real(40, doc_.GetVariable(QStringLiteral("TEXTSIZE")).toDouble());
        o_.raw(9, "$TEXTSTYLE");
        o_.text(7, doc_.GetVariable(QStringLiteral("TEXTSTYLE")).toString());
        o_.raw(9, "$CLAYER");
        o_.text(8, doc_.GetVariable(QStringLiteral("CLAYER")).toString());
        o_.raw(9, "$CELTYPE");
        o_.text(6, doc_.GetVariable(QStringLiteral("CELTYPE")).toString());
        o_.raw(9, "$DIMSTYLE");
        o_.text(2, doc_.GetVariable(QStringLiteral("DIMSTYLE")).toString());
        o_.raw(9, "$PDMODE");
        o_.integer(70, doc_.GetVariable(QStringLiteral("PDMODE")).toInt());
        o_.raw(9, "$PDSIZE");
        o_.real(40, doc_.GetVariable(QStringLiteral("PDSIZE")).toDouble());
        o_.raw(9, "$HANDSEED");
        // At this point the BLOCK, ENDBLK, VERTEX, SEQEND and raw sub-entity handles have not been
        // allocated yet, so the seed is computed in advance from counts.
        o_.handle(5, handseedAfter());
        o_.raw(0, "ENDSEC");
    }

    // The seed written: above every handle the file will hold.
    uint64_t handseedAfter() const {
        // Structure handles of blocks (BLOCK and ENDBLK of every block, plus
        // vertices and sequence ends) are allocated while writing; leave room.
        return next_ + 2 * uint64_t(doc_.Blocks().Count() + otherLayouts_.size()) + 4 + sequenceHandles();
    }

    // Counts the handles that are allocated while entities are written. A 3D polyline takes one
    // per vertex plus one for its SEQEND, so a polyline with 4 vertices takes 5. An insertion with
    // attributes takes 1 for its SEQEND, because its ATTRIBs keep their own handles. A raw entity
    // takes one per code-0 tag among its tags.
    uint64_t sequenceHandles() const {
        uint64_t n = 0;
        auto count = [&n](const Entity& e) {
            if (e.kind() == EntityKind::Polyline3D) n += uint64_t(static_cast<const Polyline3D&>(e).NumberOfVertices()) + 1;
            else if (e.kind() == EntityKind::BlockReference && static_cast<const BlockReference&>(e).HasAttributes()) n += 1;
            else if (e.kind() == EntityKind::Raw)
                for (const auto& t : static_cast<const RawEntity&>(e).tags())
                    if (t.first == 0) ++n;
        };
        for (const auto& e : doc_.ModelSpace()) count(*e);
        for (const auto& b : doc_.Blocks())
            for (const auto& e : *b) count(*e);
        for (const auto& e : doc_.paperSpace()) count(*e);
        return n;
    }

    // Symbol tables have no owner, so group 330 is written as handle 0. Group 70 carries the
    // number of records that follow.
    void tableHead(const char* name, uint64_t h, int count) {
        o_.raw(0, "TABLE");
        o_.raw(2, name);
        o_.handle(5, h);
        o_.handle(330, 0);
        o_.raw(100, "AcDbSymbolTable");
        o_.integer(70, count);
    }

    // DIMSTYLE records carry their handle on group 105, while every other record type uses group
    // 5. The group-70 flags come last, and the caller writes the type-specific groups after them.
    void record(const char* type, uint64_t h, uint64_t owner, const char* subclass, const QString& name, int flags) {
        o_.raw(0, type);
        o_.handle(std::strcmp(type, "DIMSTYLE") == 0 ? 105 : 5, h);
        o_.handle(330, owner);
        o_.raw(100, "AcDbSymbolTableRecord");
        o_.raw(100, subclass);
        o_.text(2, name);
        o_.integer(70, flags);
    }

    // The tables are VPORT, LTYPE, LAYER, STYLE, VIEW, UCS, APPID, DIMSTYLE and BLOCK_RECORD. The
    // only viewport is *Active, centred on the drawing extents.
    void tables() {
        o_.raw(0, "SECTION");
        o_.raw(2, "TABLES");

        tableHead("VPORT", hVportTable_, 1);
        record("VPORT", hVport_, hVportTable_, "AcDbViewportTableRecord", QStringLiteral("*Active"), 0);
        // Clamping width and height to 1e-6 keeps an extents box that is a single point or a line
        // from giving a view of size zero.
        const double w = std::max(extents_.maxX - extents_.minX, 1e-6), h = std::max(extents_.maxY - extents_.minY, 1e-6);
        o_.point2(10, 0, 0);
        o_.point2(11, 1, 1);
        o_.point2(12, (extents_.minX + extents_.maxX) / 2, (extents_.minY + extents_.maxY) / 2);
        o_.point2(13, 0, 0);
        o_.point2(14, 0.5, 0.5);
        o_.point2(15, 0.5, 0.5);
        o_.point(16, {0, 0, 1});
        o_.point(17, {0, 0, 0});
        // The view height fits both directions for the 1.5 aspect ratio written on group 41, plus
        // 10% margin. For extents 30 wide and 10 tall, this is max(10, 20) * 1.1 = 22.
        o_.real(40, std::max(h, w / 1.5) * 1.1);
        o_.real(41, 1.5);
        o_.real(42, 50);
        o_.real(43, 0);
        o_.real(44, 0);
        o_.real(50, 0);
        o_.real(51, 0);
        o_.integer(71, 0);
        o_.integer(72, 1000);
        o_.integer(73, 1);
        o_.integer(74, 3);
        o_.integer(75, 0);
        o_.integer(76, 0);
        o_.integer(77, 0);
        o_.integer(78, 0);
        o_.raw(0, "ENDTAB");

        // For each linetype, group 73 gives the number of dash lengths. Each length goes on group
        // 49 and is followed by an element-type 0 on group 74.
        tableHead("LTYPE", hLtypeTable_, doc_.Linetypes().Count());
        for (const auto& lt : doc_.Linetypes()) {
            record("LTYPE", lt->handle(), hLtypeTable_, "AcDbLinetypeTableRecord", lt->Name(), 0);
            o_.text(3, lt->Description());
            o_.integer(72, 65);
            o_.integer(73, int(lt->pattern().size()));
            o_.real(40, lt->patternLength());
            for (double d : lt->pattern()) {
                o_.real(49, d);
                o_.integer(74, 0);
            }
        }
        o_.raw(0, "ENDTAB");

        // The flags are 1 for a frozen layer and 4 for a locked one. A layer that is turned off is
        // written with its colour negated.
        tableHead("LAYER", hLayerTable_, doc_.Layers().Count());
        for (const auto& l : doc_.Layers()) {
            int flags = 0;
            if (l->Freeze()) flags |= 1;
            if (l->Lock()) flags |= 4;
            record("LAYER", l->handle(), hLayerTable_, "AcDbLayerTableRecord", l->Name(), flags);
            o_.integer(62, l->LayerOn() ? l->Color() : -l->Color());
            o_.text(6, l->Linetype());
            o_.integer(370, -3);
        }
        o_.raw(0, "ENDTAB");

        tableHead("STYLE", hStyleTable_, doc_.TextStyles().Count());
        for (const auto& s : doc_.TextStyles()) {
            record("STYLE", s->handle(), hStyleTable_, "AcDbTextStyleTableRecord", s->Name(), 0);
            o_.real(40, s->Height());
            o_.real(41, s->Width());
            o_.real(50, 0);
            o_.integer(71, 0);
            o_.real(42, 2.5);
            o_.text(3, s->fontFile());
            o_.raw(4, "");
        }
        o_.raw(0, "ENDTAB");

        tableHead("VIEW", hViewTable_, 0);
        o_.raw(0, "ENDTAB");
        tableHead("UCS", hUcsTable_, 0);
        o_.raw(0, "ENDTAB");

        tableHead("APPID", hAppidTable_, doc_.RegisteredApplications().Count());
        for (const auto& a : doc_.RegisteredApplications())
            record("APPID", a->handle(), hAppidTable_, "AcDbRegAppTableRecord", a->Name(), 0);
        o_.raw(0, "ENDTAB");

        tableHead("DIMSTYLE", hDimTable_, doc_.DimStyles().Count());
        o_.raw(100, "AcDbDimStyleTable");
        o_.integer(71, 0);
        for (const auto& d : doc_.DimStyles())
            record("DIMSTYLE", d->handle(), hDimTable_, "AcDbDimStyleTableRecord", d->Name(), 0);
        o_.raw(0, "ENDTAB");

        // The count covers model and paper space, the other kept layouts and every block. The
        // records below are written in that same order.
        tableHead("BLOCK_RECORD", hBrTable_, 2 + doc_.Blocks().Count() + int(otherLayouts_.size()));
        record("BLOCK_RECORD", hModelBr_, hBrTable_, "AcDbBlockTableRecord", QStringLiteral("*Model_Space"), 0);
        o_.handle(340, hModelLayout_);
        record("BLOCK_RECORD", hPaperBr_, hBrTable_, "AcDbBlockTableRecord", QStringLiteral("*Paper_Space"), 0);
        o_.handle(340, hPaperLayout_);
        for (const auto& [layout, h] : otherLayouts_) {
            record("BLOCK_RECORD", h, hBrTable_, "AcDbBlockTableRecord", layout->name, 0);
            if (layout->layout) o_.handle(340, layout->layout);
        }
        for (const auto& b : doc_.Blocks())
            record("BLOCK_RECORD", b->handle(), hBrTable_, "AcDbBlockTableRecord", b->Name(), 0);
        o_.raw(0, "ENDTAB");

        o_.raw(0, "ENDSEC");
    }

    // The BLOCK gets a newly allocated handle and is owned by the block record. Paper-space blocks
    // also carry group 67 = 1. The name is written on both group 2 and group 3.
    void blockBegin(uint64_t owner, const QString& name, const Point3& base, int flags, bool paper) {
        o_.raw(0, "BLOCK");
        o_.handle(5, alloc());
        o_.handle(330, owner);
        o_.raw(100, "AcDbEntity");
        if (paper) o_.integer(67, 1);
        o_.raw(8, "0");
        o_.raw(100, "AcDbBlockBegin");
        o_.text(2, name);
        o_.integer(70, flags);
        o_.point(10, base);
        o_.text(3, name);
        o_.raw(1, "");
    }

    // The ENDBLK takes its own newly allocated handle, which handseedAfter counts among its two
    // handles per block.
    void blockEnd(uint64_t owner, bool paper) {
        o_.raw(0, "ENDBLK");
        o_.handle(5, alloc());
        o_.handle(330, owner);
        o_.raw(100, "AcDbEntity");
        if (paper) o_.integer(67, 1);
        o_.raw(8, "0");
        o_.raw(100, "AcDbBlockEnd");
    }

    // The model- and paper-space blocks hold only the kept entity tags; the document's model-space
    // entities go to ENTITIES instead. A block with attribute definitions gets flag 2.
    void blocks() {
        o_.raw(0, "SECTION");
        o_.raw(2, "BLOCKS");
        blockBegin(hModelBr_, QStringLiteral("*Model_Space"), {}, 0, false);
        if (modelEntities_) tags(*modelEntities_);
        blockEnd(hModelBr_, false);
        blockBegin(hPaperBr_, QStringLiteral("*Paper_Space"), {}, 0, true);
        if (paperEntities_) tags(*paperEntities_);
        blockEnd(hPaperBr_, true);
        for (const auto& [layout, h] : otherLayouts_) {
            blockBegin(h, layout->name, {}, 0, true);
            tags(layout->entities);
            blockEnd(h, true);
        }
        for (const auto& b : doc_.Blocks()) {
            const int flags = b->attributeDefinitions().empty() ? 0 : 2;
            blockBegin(b->handle(), b->Name(), b->Origin(), flags, false);
            for (const auto& e : *b) entity(*e, b->handle(), false);
            blockEnd(b->handle(), false);
        }
        o_.raw(0, "ENDSEC");
    }

    // Model-space entities are owned by the model block record. Paper-space entities are owned by
    // the paper block record and are marked with group 67.
    void entities() {
        o_.raw(0, "SECTION");
        o_.raw(2, "ENTITIES");
        for (const auto& e : doc_.ModelSpace()) entity(*e, hModelBr_, false);
        for (const auto& e : doc_.paperSpace()) entity(*e, hPaperBr_, true);
        o_.raw(0, "ENDSEC");
    }

    // Written only when no objects were kept. The root dictionary points to an empty group
    // dictionary and to the layout dictionary, which names the Model and Layout1 layouts.
    void objects() {
        o_.raw(0, "SECTION");
        o_.raw(2, "OBJECTS");
        o_.raw(0, "DICTIONARY");
        o_.handle(5, hRootDict_);
        o_.handle(330, 0);
        o_.raw(100, "AcDbDictionary");
        o_.integer(281, 1);
        o_.raw(3, "ACAD_GROUP");
        o_.handle(350, hGroupDict_);
        o_.raw(3, "ACAD_LAYOUT");
        o_.handle(350, hLayoutDict_);
        o_.raw(0, "DICTIONARY");
        o_.handle(5, hGroupDict_);
        o_.handle(330, hRootDict_);
        o_.raw(100, "AcDbDictionary");
        o_.integer(281, 1);
        o_.raw(0, "DICTIONARY");
        o_.handle(5, hLayoutDict_);
        o_.handle(330, hRootDict_);
        o_.raw(100, "AcDbDictionary");
        o_.integer(281, 1);
        o_.raw(3, "Layout1");
        o_.handle(350, hPaperLayout_);
        o_.raw(3, "Model");
        o_.handle(350, hModelLayout_);
        layout(hModelLayout_, "Model", 0, hModelBr_);
        layout(hPaperLayout_, "Layout1", 1, hPaperBr_);
        o_.raw(0, "ENDSEC");
    }

    // Writes plot settings with no device, then the layout itself. The limits are fixed at 0,0 to
    // 12,9, and the extents are the drawing's. Group 330 at the end links the layout to its block
    // record.
    void layout(uint64_t h, const char* name, int order, uint64_t blockRecord) {
        o_.raw(0, "LAYOUT");
        o_.handle(5, h);
        o_.handle(330, hLayoutDict_);
        o_.raw(100, "AcDbPlotSettings");
        o_.raw(1, "");
        o_.raw(2, "none_device");
        o_.raw(4, "");
        o_.raw(6, "");
        for (int c = 40; c <= 49; ++c) o_.real(c, 0);
        o_.real(140, 0);
        o_.real(141, 0);
        o_.real(142, 1);
        o_.real(143, 1);
        // Model space (order 0) and the paper layout get different plot-settings flags.
        o_.integer(70, order == 0 ? 1712 : 688);
        o_.integer(72, 1);
        o_.integer(73, 0);
        o_.integer(74, 5);
        o_.raw(7, "");
        o_.integer(75, 16);
        o_.real(147, 1);
        o_.real(148, 0);
        o_.real(149, 0);
        o_.raw(100, "AcDbLayout");
        o_.raw(1, name);
        o_.integer(70, 1);
        o_.integer(71, order);
        o_.point2(10, 0, 0);
        o_.point2(11, 12, 9);
        o_.point(12, {0, 0, 0});
        o_.point(14, {extents_.minX, extents_.minY, 0});
        o_.point(15, {extents_.maxX, extents_.maxY, 0});
        o_.real(146, 0);
        o_.point(13, {0, 0, 0});
        o_.point(16, {1, 0, 0});
        o_.point(17, {0, 1, 0});
        o_.integer(76, 0);
        o_.handle(330, blockRecord);
    }

    // Writes the part every entity shares. A linetype of ByLayer (in any case) and a ByLayer
    // colour are left out, since those are the values a reader assumes when the groups are
    // missing.
    void common(const Entity& e, const char* type, uint64_t h, uint64_t owner, bool paper) {
        o_.raw(0, type);
        o_.handle(5, h);
        o_.handle(330, owner);
        o_.raw(100, "AcDbEntity");
        if (paper) o_.integer(67, 1);
        o_.text(8, e.Layer());
        const QString lt = e.Linetype();
        if (lt.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) != 0) o_.text(6, lt);
        if (e.Color() != ColorByLayer) o_.integer(62, e.Color());
    }

    // Codes 1010 to 1013 are points written as three reals at c, c+10 and c+20, and a missing
    // coordinate becomes 0. Codes 1040 to 1042 are reals, and 1070 and 1071 are integers. Every
    // other code is written as encoded text.
    void xdata(const Entity& e) {
        for (const XDataItem& item : e.xdata()) {
            const int c = item.code;
            if (c == 1010 || c == 1011 || c == 1012 || c == 1013) {
                const QVariantList p = item.value.toList();
                o_.real(c, p.value(0).toDouble());
                o_.real(c + 10, p.value(1).toDouble());
                o_.real(c + 20, p.value(2).toDouble());
            } else if (c >= 1040 && c <= 1042) {
                o_.real(c, item.value.toDouble());
            } else if (c == 1070 || c == 1071) {
                o_.integer(c, item.value.toLongLong());
            } else {
                o_.text(c, item.value.toString());
            }
        }
    }

    // This is shared by TEXT, ATTDEF and ATTRIB. The string goes through encodeTextCodes and then
    // encode, so that a lone "%%" does not read back as a code. Rotation, width factor and oblique
    // angle are written only when they differ from their defaults.
    void textBody(const Text& t) {
        o_.raw(100, "AcDbText");
        o_.point(10, t.InsertionPoint());
        o_.real(40, t.Height());
        o_.text(1, dxf::encodeTextCodes(t.TextString()));
        if (t.Rotation() != 0) o_.real(50, t.Rotation() * kDegrees);
        if (t.ScaleFactor() != 1) o_.real(41, t.ScaleFactor());
        if (t.ObliqueAngle() != 0) o_.real(51, t.ObliqueAngle() * kDegrees);
        o_.text(7, t.StyleName());
        if (t.HorizontalAlignment() != AlignLeft) o_.integer(72, t.HorizontalAlignment());
        if (t.isAligned()) o_.point(11, t.TextAlignmentPoint());
    }

    // One entity with its extended data and the entities of its sequence.
    void entity(const Entity& e, uint64_t owner, bool paper) {
        // Each kind goes to its own writer. A raw entity takes no paper flag, because its tags go
        // out as they were read.
        switch (e.kind()) {
        case EntityKind::Line: return line(static_cast<const Line&>(e), owner, paper);
        case EntityKind::LWPolyline: return lwPolyline(static_cast<const LWPolyline&>(e), owner, paper);
        case EntityKind::Polyline3D: return polyline3D(static_cast<const Polyline3D&>(e), owner, paper);
        case EntityKind::Text: return text(static_cast<const Text&>(e), owner, paper);
        case EntityKind::AttributeDefinition:
            return attributeDefinition(static_cast<const AttributeDefinition&>(e), owner, paper);
        case EntityKind::Attribute: return attribute(static_cast<const AttributeReference&>(e), owner, paper);
        case EntityKind::MText: return mText(static_cast<const MText&>(e), owner, paper);
        case EntityKind::Point: return point(static_cast<const Point&>(e), owner, paper);
        case EntityKind::Circle: return circle(static_cast<const Circle&>(e), owner, paper);
        case EntityKind::Arc: return arc(static_cast<const Arc&>(e), owner, paper);
        case EntityKind::BlockReference: return insert(static_cast<const BlockReference&>(e), owner, paper);
        case EntityKind::Raw: return raw(static_cast<const RawEntity&>(e), owner);
        }
    }

    void line(const Line& l, uint64_t owner, bool paper) {
        common(l, "LINE", l.handle(), owner, paper);
        o_.raw(100, "AcDbLine");
        o_.point(10, l.StartPoint());
        o_.point(11, l.EndPoint());
        xdata(l);
    }

    // The flags are 1 for closed and 128 for linetype generation, and group 43 writes a constant
    // width of 0. The coordinates are flat x,y pairs, so an odd final value is not written.
    void lwPolyline(const LWPolyline& p, uint64_t owner, bool paper) {
        common(p, "LWPOLYLINE", p.handle(), owner, paper);
        o_.raw(100, "AcDbPolyline");
        o_.integer(90, p.NumberOfVertices());
        o_.integer(70, (p.Closed() ? 1 : 0) | (p.LinetypeGeneration() ? 128 : 0));
        o_.real(43, 0);
        if (p.Elevation() != 0) o_.real(38, p.Elevation());
        const auto& xy = p.xy();
        for (size_t i = 0; i + 1 < xy.size(); i += 2) o_.point2(10, xy[i], xy[i + 1]);
        xdata(p);
    }

    // The polyline, its extended data, one VERTEX per vertex and the SEQEND.
    void polyline3D(const Polyline3D& p, uint64_t owner, bool paper) {
        // Group 66 = 1 says that VERTEX entities follow. Flag 8 marks a 3D polyline. The extended
        // data goes before the vertices, since each VERTEX is a separate entity.
        const uint64_t h = p.handle();
        common(p, "POLYLINE", h, owner, paper);
        o_.raw(100, "AcDb3dPolyline");
        o_.integer(66, 1);
        o_.point(10, {0, 0, 0});
        o_.integer(70, 8 | (p.Closed() ? 1 : 0));
        xdata(p);
        const auto& v = p.xyz();
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            o_.raw(0, "VERTEX");
            o_.handle(5, alloc());
            o_.handle(330, h);
            o_.raw(100, "AcDbEntity");
            o_.text(8, p.Layer());
            o_.raw(100, "AcDbVertex");
            o_.raw(100, "AcDb3dPolylineVertex");
            o_.point(10, {v[i], v[i + 1], v[i + 2]});
            // Each vertex gets a new handle and is owned by the polyline. Flag 32 marks a 3D
            // polyline vertex.
            o_.integer(70, 32);
        }
        seqend(p, h);
    }

    void text(const Text& t, uint64_t owner, bool paper) {
        common(t, "TEXT", t.handle(), owner, paper);
        textBody(t);
        // TEXT repeats the AcDbText marker and puts vertical alignment on group 73. ATTDEF and
        // ATTRIB use group 74 after their own subclass marker instead.
        o_.raw(100, "AcDbText");
        if (t.VerticalAlignment() != AlignBaseline) o_.integer(73, t.VerticalAlignment());
        xdata(t);
    }

    void attributeDefinition(const AttributeDefinition& t, uint64_t owner, bool paper) {
        common(t, "ATTDEF", t.handle(), owner, paper);
        textBody(t);
        o_.raw(100, "AcDbAttributeDefinition");
        o_.text(3, t.PromptString());
        o_.text(2, t.TagString());
        o_.integer(70, t.flags());
        if (t.VerticalAlignment() != AlignBaseline) o_.integer(74, t.VerticalAlignment());
        xdata(t);
    }

    void attribute(const AttributeReference& t, uint64_t owner, bool paper) {
        common(t, "ATTRIB", t.handle(), owner, paper);
        textBody(t);
        o_.raw(100, "AcDbAttribute");
        o_.text(2, t.TagString());
        o_.integer(70, t.flags());
        if (t.VerticalAlignment() != AlignBaseline) o_.integer(74, t.VerticalAlignment());
        xdata(t);
    }

    // Group 71 is the attachment point, and group 72 = 1 is the drawing direction. A text that has
    // its codes as read is written through encodeCodedMText; otherwise its plain text is coded
    // through encodeMText.
    void mText(const MText& m, uint64_t owner, bool paper) {
        common(m, "MTEXT", m.handle(), owner, paper);
        o_.raw(100, "AcDbMText");
        o_.point(10, m.InsertionPoint());
        o_.real(40, m.Height());
        o_.real(41, m.Width());
        o_.integer(71, m.AttachmentPoint());
        o_.integer(72, 1);
        // A text read from a file goes back with its codes as read (in
        // Windows-1252, the characters outside it escaped); the program's own
        // and changed ones are coded from their plain text.
        const std::optional<QString>& coded = m.codedText();
        mTextString(coded ? dxf::encodeCodedMText(*coded) : dxf::encodeMText(m.TextString()));
        o_.text(7, m.StyleName());
        if (m.Rotation() != 0) o_.real(50, m.Rotation() * kDegrees);
        xdata(m);
    }

    // A text longer than 250 bytes goes in chunks (code 3) before its last
    // part (code 1), without splitting an escape: a chunk ends neither inside
    // "\U+XXXX" nor in the backslashes before a character.
    void mTextString(const QByteArray& coded) {
        // For a 600-byte value with no escapes, this writes 250 and 250 bytes on code 3, then 100
        // bytes on code 1. If an escape starts at byte 247 of a chunk, the k = 3 check finds it
        // and the chunk is cut to 247, so the whole escape moves to the next chunk.
        qsizetype pos = 0;
        while (coded.size() - pos > 250) {
            qsizetype n = 250;
            // Do not cut inside "\U+XXXX".
            for (qsizetype k = 1; k <= 6 && n - k >= 0; ++k)
                if (coded[pos + n - k] == '\\' && pos + n - k + 1 < coded.size() && coded[pos + n - k + 1] == 'U') {
                    n -= k;
                    break;
                }
            while (n > 240 && coded[pos + n - 1] == '\\') --n;
            o_.raw(3, coded.mid(pos, n));
            pos += n;
        }
        o_.raw(1, coded.mid(pos));
    }

    // The point's coordinates are written as a three-dimensional point on group 10.
    void point(const Point& p, uint64_t owner, bool paper) {
        common(p, "POINT", p.handle(), owner, paper);
        o_.raw(100, "AcDbPoint");
        o_.point(10, p.Coordinates3());
        xdata(p);
    }

    void circle(const Circle& c, uint64_t owner, bool paper) {
        common(c, "CIRCLE", c.handle(), owner, paper);
        o_.raw(100, "AcDbCircle");
        o_.point(10, c.Center());
        o_.real(40, c.Radius());
        xdata(c);
    }

    // The start and end angles are converted from radians to degrees. The centre and radius follow
    // the AcDbCircle marker, as they do for a circle.
    void arc(const Arc& a, uint64_t owner, bool paper) {
        common(a, "ARC", a.handle(), owner, paper);
        o_.raw(100, "AcDbCircle");
        o_.point(10, a.Center());
        o_.real(40, a.Radius());
        o_.raw(100, "AcDbArc");
        o_.real(50, a.StartAngle() * kDegrees);
        o_.real(51, a.EndAngle() * kDegrees);
        xdata(a);
    }

    // The insertion, its extended data and, when it has attributes, each
    // ATTRIB and the SEQEND.
    void insert(const BlockReference& r, uint64_t owner, bool paper) {
        // An array insertion uses the AcDbMInsertBlock marker and writes its columns, rows and
        // spacings. Scale factors of 1 and a rotation of 0 are left out.
        const uint64_t h = r.handle();
        common(r, "INSERT", h, owner, paper);
        o_.raw(100, r.isArray() ? "AcDbMInsertBlock" : "AcDbBlockReference");
        if (r.HasAttributes()) o_.integer(66, 1);
        o_.text(2, r.Name());
        o_.point(10, r.InsertionPoint());
        if (r.XScaleFactor() != 1) o_.real(41, r.XScaleFactor());
        if (r.YScaleFactor() != 1) o_.real(42, r.YScaleFactor());
        if (r.ZScaleFactor() != 1) o_.real(43, r.ZScaleFactor());
        if (r.Rotation() != 0) o_.real(50, r.Rotation() * kDegrees);
        if (r.isArray()) {
            o_.integer(70, r.Columns());
            o_.integer(71, r.Rows());
            o_.real(44, r.ColumnSpacing());
            o_.real(45, r.RowSpacing());
        }
        xdata(r);
        if (!r.HasAttributes()) return;
        // Each ATTRIB is owned by the insertion and is written with the same paper flag. The
        // SEQEND that follows closes the sequence.
        for (AttributeReference* a : r.GetAttributes()) attribute(*a, h, paper);
        seqend(r, h);
    }

    // The codes as read; each entity of its sequence gets a new handle.
    void raw(const RawEntity& r, uint64_t owner) {
        // The head gets the entity's own handle and owner. Each code-0 tag in the tags starts a
        // following entity of the sequence, which gets a newly allocated handle owned by the head;
        // sequenceHandles counts these.
        const uint64_t h = r.handle();
        o_.raw(0, r.dxfType().toLatin1());
        o_.handle(5, h);
        o_.handle(330, owner);
        for (const auto& [c, v] : r.tags()) {
            if (c == 0) {
                o_.raw(0, v);
                o_.handle(5, alloc());
                o_.handle(330, h);
            } else {
                o_.raw(c, v);
            }
        }
    }

    // Closes a sequence with a newly allocated handle, owned by the polyline or insertion, on that
    // entity's layer.
    void seqend(const Entity& e, uint64_t h) {
        o_.raw(0, "SEQEND");
        o_.handle(5, alloc());
        o_.handle(330, h);
        o_.raw(100, "AcDbEntity");
        o_.text(8, e.Layer());
    }

    const Document& doc_;
    Out& o_;
    uint64_t next_;
    // Points into doc_.kept(), so the document has to outlive the Writer. It stays null when no
    // model-space layout was kept.
    const std::vector<KeptParts::Tag>* modelEntities_ = nullptr; // kept in the spaces' blocks
    const std::vector<KeptParts::Tag>* paperEntities_ = nullptr;
    // Each kept layout other than model and paper space, paired with its block record's handle.
    std::vector<std::pair<const KeptParts::Layout*, uint64_t>> otherLayouts_; // with their block records' handles
    Bounds extents_;
    // These are assigned from the counter at the start of run. Those of model and paper space may
    // then be replaced by kept handles.
    uint64_t hVportTable_ = 0, hLtypeTable_ = 0, hLayerTable_ = 0, hStyleTable_ = 0, hViewTable_ = 0, hUcsTable_ = 0,
             hAppidTable_ = 0, hDimTable_ = 0, hBrTable_ = 0, hVport_ = 0, hModelBr_ = 0, hPaperBr_ = 0,
             hRootDict_ = 0, hGroupDict_ = 0, hLayoutDict_ = 0, hModelLayout_ = 0, hPaperLayout_ = 0;
};

} // namespace

// run ends with flush, so the device holds the whole file once this returns. If an exception is
// thrown, part of the file may already have been written.
void writeDxf(const Document& document, QIODevice& device) {
    Out out(device);
    Writer(document, out).run();
}

// Builds the file in memory through a QBuffer, for callers that want the bytes rather than a file.
QByteArray dxfBytes(const Document& document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeDxf(document, buffer);
    return buffer.data();
}

// The path must pass the file guard, and its directory must exist; otherwise vb::Error 76 is
// thrown. The file is written through SafeFile and committed only after the whole drawing has been
// written.
void writeDxf(const Document& document, const QString& path) {
    files::guardWrite(path);
    const QFileInfo info(path);
    if (!info.absoluteDir().exists()) throw vb::Error(76, vb::describe(76));
    files::SafeFile file(path);
    try {
        writeDxf(document, file.device());
    } catch (const vb::Error&) {
        // raiseIfFailed may throw its own error instead. If it does not, the original error is
        // rethrown and commit is never reached.
        file.raiseIfFailed();   // a write that failed is told with the file and the cause
        throw;
    }
    file.commit();
}

} // namespace cad
