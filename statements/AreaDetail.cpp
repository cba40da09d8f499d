/*
 * Writes the area detail CSV. areaDetailText runs a fresh SectionWalk over each stored section,
 * and the walk splits the readings by side and writes a heading. It then writes one line per
 * reading: left readings from the outer edge inward, then the centre, then right readings in
 * stored order. Each line carries the strip width, height, mean height and strip area.
 * writeAreaDetail names the file from the range and writes the Windows-1252 bytes.
 */
#include "statements/AreaDetail.h"

#include "core/FileNames.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

#include <algorithm>
#include <cmath>

namespace stmt {
namespace {

enum class Zone { None, Fill, Cut };

// The walk across one section; everything starts afresh for each chainage.
class SectionWalk {
public:
    // out_ and style_ are references, so the string and the style must outlive the walk;
    // areaDetailText keeps both alive for each temporary walk.
    SectionWalk(QString& out, const AreaDetailStyle& style) : out_(out), style_(style) {}

    void write(const StoredSection& s) {
        std::vector<const store::CSectRow*> left, right;
        const store::CSectRow* centre = nullptr;
        for (const store::CSectRow& r : s.readings) {
            // Only the first centre reading is kept; readings of any other side are dropped.
            const QChar side = sideOf(r);
            if (side == u'L') left.push_back(&r);
            else if (side == u'R') right.push_back(&r);
            else if (side == u'C' && !centre) centre = &r;
        }
        std::reverse(left.begin(), left.end()); // from the outer edge inward
        const bool anyReading = !s.readings.empty();
        if (style_.headingWithoutReadings || anyReading) {
            line(QStringLiteral(",,,") + files::csvField(QStringLiteral("Chn : ") + s.row.chn));
            line(QStringLiteral("Side,Offset,Dist,GRL,FRL,Height,Mean,Filling,Depth,Mean,Cutting"));
        }
        // prevOft_ starts at the outermost left offset, so the first left strip has width 0: with
        // reversed left offsets 6 then 3, the widths are 0 and then 3.
        if (!left.empty()) prevOft_ = left.front()->oft;
        for (const store::CSectRow* r : left) {
            // A reading with formation 0 writes no line, but it still moves prevOft_, so the next
            // strip is measured from it.
            if (formationOf(*r) == 0) {
                prevOft_ = r->oft;
                continue;
            }
            const float h = height(*r);
            // With the camber style, a left reading with zero height gets width 0 and therefore
            // mean 0 and area 0.
            const bool noWidth = style_.levelLeftReadingHasNoWidth && h == 0;
            reading(*r, noWidth ? 0.0f : std::fabs(r->oft - prevOft_));
        }
        // The centre strip runs from the last left offset; with no left readings prevOft_ is still
        // 0, so the width is the centre's own offset.
        if (centre) reading(*centre, std::fabs(centre->oft - prevOft_));
        for (const store::CSectRow* r : right) {
            if (formationOf(*r) == 0) continue;
            // For the first right reading prevSide_ is not "R", so its width is its own offset
            // from the centre line; later right readings take the offset difference. Right offsets
            // 3 and 6 give widths 3 and 3. Formation-0 right readings do not move prevOft_.
            reading(*r, r->Side != prevSide_ ? r->oft : r->oft - prevOft_);
        }
        // The Total line adds the areas stored with the section (LfA+RfA and LcA+RcA), not the
        // strip areas above, and only a section with right readings gets it and the blank line.
        if (!right.empty()) {
            line(QStringLiteral(",,Total:,,,,,") + vb::Format(s.row.LfA + s.row.RfA, u"#0.00") + QStringLiteral(",,,") +
                 vb::Format(s.row.LcA + s.row.RcA, u"#0.00"));
            line(QString());
        }
    }

private:
    static float height(const store::CSectRow& r) { return float(std::fabs(formationOf(r) - groundOf(r))); }

    void reading(const store::CSectRow& r, float dist) {
        const float h = height(r);
        QString text = files::csvField(r.Side) + u',' + vb::Format(r.oft, u" #0.00#") + u',' +
                       vb::Format(dist, u"#0.00#") + u',' + vb::Format(groundOf(r), u"#0.000") + u',' +
                       vb::Format(formationOf(r), u"#0.000") + u',';
        // zone_ keeps the last fill or cut decision, so a reading whose formation equals its
        // ground stays in the previous zone; before any fill or cut, the line ends after FRL.
        if (formationOf(r) > groundOf(r)) zone_ = Zone::Fill;
        else if (formationOf(r) < groundOf(r)) zone_ = Zone::Cut;
        if (zone_ != Zone::None) {
            // Averages this height with the previous one: h 0.4, previous 0.2 and dist 3 give mean
            // 0.3 and area 0.9. A zero-width strip gets mean 0.
            const float mean = dist == 0 ? 0.0f : (h + prevHeight_) / 2;
            const float area = mean * dist;
            // Cut values move three columns right, under Depth, Mean and Cutting.
            if (zone_ == Zone::Cut) text += QStringLiteral(", , ,");
            text += vb::Format(h, u"#0.000") + u',' + vb::Format(mean, u"#0.000") + u',' + vb::Format(area, u"#0.000");
        }
        line(text);
        // prevHeight_ carries across sides within the section; the first reading averages with 0.
        prevHeight_ = h;
        prevOft_ = r.oft;
        prevSide_ = r.Side;
    }

    void line(const QString& text) {
        out_ += text;
        out_ += QStringLiteral("\r\n");
    }

    QString& out_;
    const AreaDetailStyle& style_;
    float prevOft_ = 0;
    float prevHeight_ = 0;
    Zone zone_ = Zone::None;
    QString prevSide_;
};

} // namespace

QByteArray areaDetailText(const std::vector<StoredSection>& range, const AreaDetailStyle& style) {
    QString out;
    for (const StoredSection& s : range) SectionWalk(out, style).write(s);
    return files::encode1252(out);
}

QString areaDetailPath(const QString& projectFolder, const core::ChainageRange& range) {
    return files::join(projectFolder, QStringLiteral("AreaDetail") + core::chainageFilePart(range.from) +
                                          QStringLiteral("TO") + core::chainageFilePart(range.to) +
                                          QStringLiteral(".csv"));
}

QString writeAreaDetail(const QString& projectFolder, const core::ChainageRange& range,
                        const std::vector<StoredSection>& rows, const AreaDetailStyle& style) {
    // With no rows, no file is written and the returned path is empty.
    if (rows.empty()) return {};
    const QString path = areaDetailPath(projectFolder, range);
    files::writeBytesAtomic(path, areaDetailText(rows, style));
    return path;
}

} // namespace stmt
