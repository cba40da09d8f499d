/*
 * Shows the laying chart in the grid MSFG. layOut turns offset texts into positions (left side,
 * centre, right side) and the heading columns. It must run before compute, because compute takes
 * its column positions from it. compute writes three rows per section (GRL, FRL, Thk) and colours
 * each thickness by its depth class. It then works out the section's area and, against the
 * previous section, the mean, distance and quantity, and ends with a Total row. exportTo writes
 * that grid as comma-separated text, named after the range compute last showed.
 */
#include "layers/LayingChart.h"

#include "core/FileNames.h"
#include "core/clsOrvaneG2.h"
#include "layers/GridEdit.h"
#include "layers/LayingOffsets.h"
#include "platform/db/TextCompare.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

#include <cmath>

namespace layers {
namespace {

constexpr uint32_t kYellow = vb::RGB(255, 255, 0), kWhite = vb::RGB(255, 255, 255), kRed = vb::RGB(255, 0, 0),
                   kGreen = vb::RGB(0, 255, 0), kCyan = vb::RGB(0, 255, 255), kMagenta = vb::RGB(255, 0, 255);

// A cell alignment as the grid's numbered alignments (0 left-top, 3
// centre-top, 7 right-centre).
struct CellAlign {
    ui::Align h = ui::Align::Left;
    ui::VAlign v = ui::VAlign::Top;
};

// Only the background follows the depth class; the text turns black just for thickness above h.
void paint(ui::GridModel& g, int r, int c, float t, float h) {
    const Depth d = depthClass(t, h);
    g.setBackColour(r, c, depthColour(d));
    if (t > h) g.setForeColour(r, c, vb::vbBlack);
}

// The reading of a side letter (upper case) and offset, as an equality seek.
const ChartReading* findReading(const ChartSection& s, QChar side, float oft, size_t* at = nullptr) {
    const QChar lower = side.toLower();
    for (size_t i = 0; i < s.readings.size(); ++i) {
        const ChartReading& r = s.readings[i];
        if (r.oft == oft && !r.Side.isEmpty() && (r.Side.front() == side || r.Side.front() == lower)) {
            if (at) *at = i;
            return &r;
        }
    }
    return nullptr;
}

QChar sideOf(const ChartReading& r) { return r.Side.isEmpty() ? QChar() : r.Side.front().toUpper(); }

// Gives two or three decimals: 1.5 becomes "1.50" and 0.1234 becomes "0.123".
QString thk(float t) { return vb::Format(t, u"#0.00#"); }

} // namespace

// Later tests override earlier ones. With h = 0.05: −0.02 is Yellow, −0.05 is Red, 0.1 is Green
// and 1.5 is Cyan. Zero and 0.0004 are Magenta, but 0.0006 is not, because it reads as 0.001.
Depth depthClass(float t, float h) {
    Depth d = (-h < t && t < 0) ? Depth::Yellow : Depth::White;
    if (t <= -h) d = Depth::Red;
    if (t > h) d = Depth::Green;
    if (t > 1) d = Depth::Cyan;
    // Only a value below 0.001 can read 0 to three decimals.
    if (std::abs(t) < 0.001f && vb::Val(vb::Format(t, u"#0.000")) == 0) d = Depth::Magenta;
    return d;
}

uint32_t depthColour(Depth d) {
    switch (d) {
    case Depth::Yellow: return kYellow;
    case Depth::Red: return kRed;
    case Depth::Green: return kGreen;
    case Depth::Cyan: return kCyan;
    case Depth::Magenta: return kMagenta;
    case Depth::White: break;
    }
    return kWhite;
}

// Gives the grid its columns before any compute, without the last-reading columns.
LayingChart::LayingChart() : MSFG(2, 2, 1, 1) { layOut(defaultOffsets(), false); }

// Texts that parseOffset rejects are dropped. Left entries go in reverse of their given order so
// that they come before the centre, and right entries keep their order.
void LayingChart::layOut(const QStringList& entries, bool withLastReading) {
    std::vector<OffsetEntry> left, right;
    QStringList leftText, rightText;
    for (const QString& t : entries)
        if (const std::optional<OffsetEntry> e = parseOffset(t)) {
            (e->side == u'L' ? left : right).push_back(*e);
            (e->side == u'L' ? leftText : rightText) << t.trimmed();
        }
    positions_.clear();
    QStringList heads;
    for (size_t i = left.size(); i-- > 0;) {
        positions_.push_back({u'L', float(left[i].distance), left[i].distance});
        heads << leftText[qsizetype(i)];
    }
    positions_.push_back({u'C', 0.0f, 0.0});
    heads << QStringLiteral("Center");
    for (size_t i = 0; i < right.size(); ++i) {
        positions_.push_back({u'R', float(right[i].distance), right[i].distance});
        heads << rightText[qsizetype(i)];
    }
    withLast_ = withLastReading;

    // Three heading columns, n + 1 positions and four closing columns make n + 8. Two left and two
    // right offsets give n = 4, so 12 columns, or 16 with LOft, LHight, RHight and ROft.
    const int n = int(positions_.size()) - 1;
    const int cols = n + (withLast_ ? 12 : 8);
    ui::GridModel& g = MSFG;
    if (g.rows() < 2) g.setRows(2);
    g.setCols(cols);
    for (int c = 0; c < cols; ++c) g.setColWidth(c, -1);
    int c = 0;
    auto head = [&](const QString& text, int width) {
        g.setText(0, c, text);
        g.setColWidth(c, width);
        ++c;
    };
    head(QStringLiteral("Chn"), 920);
    head(QStringLiteral("SElv"), 920);
    head(QStringLiteral("R.L."), 1);
    if (withLast_) {
        head(QStringLiteral("LOft"), -1);
        head(QStringLiteral("LHight"), -1);
    }
    for (const QString& h : heads) head(h, 740);
    if (withLast_) {
        head(QStringLiteral("RHight"), -1);
        head(QStringLiteral("ROft"), -1);
    }
    head(QStringLiteral("Area"), 900);
    head(QStringLiteral("Mean"), 900);
    head(QStringLiteral("Dist"), 700);
    head(QStringLiteral("Qty."), 900);
    for (int k = 0; k < cols; ++k) {
        g.setBold(0, k, true);
        g.setAlignment(0, k, ui::Align::Centre);
        g.setVAlignment(0, k, ui::VAlign::Centre);
    }
    g.setMergeCells(ui::GridModel::Merge::Free);
    // Only column 0 merges, so the chainage that writeBandHead puts in all three rows of a band
    // shows as one cell.
    for (int k = 0; k < cols; ++k) g.setMergeCol(k, k == 0);
}

namespace {

// The first three columns of a band: the chainage, the superelevation side
// with the two camber slopes, and the row labels. `align` carries the
// alignment of the last superelevation text from band to band.
void writeBandHead(ui::GridModel& g, int r, const ChartSection& s, CellAlign& align) {
    for (int k = 0; k < 3; ++k) g.setText(r + k, 0, s.chn);
    const char* side = s.SElev == u"L" ? "Left" : s.SElev == u"R" ? "Right" : s.SElev == u"N" ? "None" : nullptr;
    if (side) {
        g.setText(r, 1, QString::fromLatin1(side));
        // `align` persists between calls, so a section without a known SElev letter lays out its
        // slope rows like the last one that had it.
        align = s.SElev == u"L"   ? CellAlign{ui::Align::Left, ui::VAlign::Top}
                : s.SElev == u"R" ? CellAlign{ui::Align::Right, ui::VAlign::Centre}
                                  : CellAlign{ui::Align::Centre, ui::VAlign::Top};
    }
    // The slope is height over width shown as a percentage: 0.05 over 2.5 gives "L 2.00%". A zero
    // width writes nothing.
    if (s.LCamW > 0) g.setText(r + 1, 1, vb::Format(s.LCamH / s.LCamW, u"L #0.00%"));
    if (s.RCamW > 0) g.setText(r + 2, 1, vb::Format(s.RCamH / s.RCamW, u"R #0.00%"));
    // Without a side text, row r of column 1 keeps its alignment and only the two slope rows are
    // set.
    for (int k = side ? 0 : 1; k <= 2; ++k) {
        g.setAlignment(r + k, 1, align.h);
        g.setVAlignment(r + k, 1, align.v);
    }
    g.setText(r, 2, QStringLiteral("GRL"));
    g.setText(r + 1, 2, QStringLiteral("FRL"));
    g.setText(r + 2, 2, QStringLiteral("Thk"));
}

} // namespace

// What one band adds up. A position's thickness is empty while its reading
// has not been found at this chainage.
struct LayingChart::Band {
    // `r` is the band's GRL row. `sum` and `count` feed the average thickness, and `strip` is the
    // trapezoid area across positions.
    int r = 0;
    float sum = 0, strip = 0;
    int count = 0;
    std::vector<std::optional<float>> t;
    std::optional<size_t> firstAt, lastAt;   // readings of the outermost positions
    double leftExt = 0, rightExt = 0;
};

// Positions start after the three heading columns, or five when LOft and LHight are shown. A
// position without a reading leaves its cells blank and its thickness empty, so no strip joins it
// to the next position.
void LayingChart::chartPositions(Band& b, const ChartSection& s, float h) {
    ui::GridModel& g = MSFG;
    const int firstCol = withLast_ ? 5 : 3;
    const size_t np = positions_.size();
    for (size_t p = 0; p < np; ++p) {
        const Position& pos = positions_[p];
        size_t at = 0;
        const ChartReading* rd = findReading(s, pos.side, pos.oft, &at);
        if (!rd) continue;
        if (p == 0) b.firstAt = at;
        if (p == np - 1) b.lastAt = at;
        const int c = firstCol + int(p);
        const float G = float(rd->Grl.value_or(0)), F = float(rd->FRL.value_or(0));
        g.setText(b.r, c, vb::CStr(G));
        g.setText(b.r + 1, c, vb::CStr(F));
        // A zero level gives thickness 0 without adding to sum or count. The FRL cell is painted,
        // not Thk, and the 0 still joins strips with the neighbouring positions.
        if (G == 0 || F == 0) {
            b.t[p] = 0.0f;
            paint(g, b.r + 1, c, 0.0f, h);
            continue;
        }
        const float tp = F - G;
        g.setText(b.r + 2, c, thk(tp));
        b.sum += tp;
        ++b.count;
        if (p > 0 && b.t[p - 1])
            b.strip += float(std::abs(pos.distance - positions_[p - 1].distance) * (*b.t[p - 1] + tp) / 2);
        b.t[p] = tp;
        paint(g, b.r + 2, c, tp, h);
    }
}

// Takes the reading right after the outermost position's reading, and only when it lies on the
// same side. Left uses columns 3 and 4; right uses ROft at cols − 5 and RHight at cols − 6. Its
// offset becomes the band's extent on that side.
void LayingChart::lastReading(Band& b, const ChartSection& s, bool left, float h) {
    const std::optional<size_t>& at = left ? b.firstAt : b.lastAt;
    if (!at || *at + 1 >= s.readings.size()) return;
    const ChartReading& rd = s.readings[*at + 1];
    if (sideOf(rd) != (left ? u'L' : u'R')) return;
    ui::GridModel& g = MSFG;
    const int oftCol = left ? 3 : g.cols() - 5, levelCol = left ? 4 : g.cols() - 6;
    const size_t p = left ? 0 : positions_.size() - 1;
    const float G = float(rd.Grl.value_or(0)), F = float(rd.FRL.value_or(0));
    g.setText(b.r, oftCol, vb::CStr(rd.oft));
    (left ? b.leftExt : b.rightExt) = rd.oft;
    g.setText(b.r, levelCol, vb::CStr(G));
    float t0 = 0;
    if (G == 0 || F == 0) {
        g.setText(b.r + 1, levelCol, QStringLiteral("--"));
        g.setText(b.r + 2, levelCol, QStringLiteral("--"));
    } else {
        t0 = F - G;
        g.setText(b.r + 1, levelCol, vb::CStr(F));
        g.setText(b.r + 2, levelCol, thk(t0));
        b.sum += t0;
        ++b.count;
        // The strip runs from the outermost position's offset to this reading's offset; an empty
        // thickness counts as 0.
        b.strip += float(std::abs(double(rd.oft) - positions_[p].distance) * (b.t[p].value_or(0) + t0) / 2);
    }
    // When a level is zero, t0 stays 0, so the "--" cell is painted Magenta.
    paint(g, b.r + 2, levelCol, t0, h);
}

// Starts at the first section whose chn text equals From. It takes following sections while To is
// not below their chn in text order, so the first section is always included even when To is below
// it.
QString LayingChart::compute(const core::ChainageRange& range, const std::vector<ChartSection>& sections,
                             const Options& options, const Progress& progress) {
    size_t first = 0;
    while (first < sections.size() && !db::textEqual(sections[first].chn, range.from)) ++first;
    if (first >= sections.size() || positions_.empty()) return kBadFromChainage;
    size_t last = first + 1;
    while (last < sections.size() && !db::textLess(range.to, sections[last].chn)) ++last;

    ui::GridModel& g = MSFG;
    ui::HiddenGrid hidden(g);
    // Shrinking to one row and growing back drops earlier bands and leaves the header and one
    // empty row for the first band.
    g.setRows(1);
    g.setRows(2);
    g.reserveRows(int(3 * (last - first) + 2));
    const int cols = g.cols();
    const int area = cols - 4, mean = cols - 3, dist = cols - 2, qty = cols - 1;
    // An empty or non-numeric txtHt gives h = 0.
    const float h = float(vb::Val(options.txtHt));

    Band b;
    b.t.resize(positions_.size());
    CellAlign align;
    float prevChn = 0, prevArea = 0;
    double total = 0;
    for (size_t si = first; si < last; ++si) {
        const ChartSection& s = sections[si];
        b.r = g.rows() - 1;
        b.sum = b.strip = 0;
        b.count = 0;
        std::fill(b.t.begin(), b.t.end(), std::nullopt);
        b.firstAt = b.lastAt = std::nullopt;
        // The extents start at the outermost positions' distances; lastReading may widen them.
        b.leftExt = positions_.front().distance;
        b.rightExt = positions_.back().distance;
        g.setRows(g.rows() + 3);
        writeBandHead(g, b.r, s, align);
        chartPositions(b, s, h);
        if (withLast_) {
            lastReading(b, s, true, h);
            lastReading(b, s, false, h);
        }

        float a = b.strip;
        // Average mode multiplies mean thickness by the two extents: a sum of 0.6 over 3 readings
        // with extents 3.5 and 3.5 gives 0.2 × 7 = 1.4. A section with no readings gets 0.
        if (options.avgArea) a = b.count > 0 ? float(double(b.sum / float(b.count)) * (b.leftExt + b.rightExt)) : 0.0f;
        const int r = b.r + 2;
        g.setText(r, area, thk(a));
        const float m = float(G2().StoF(s.chn));
        // Only the first band starts at row 1, so it gets no mean, distance or quantity.
        if (b.r != 1) {
            // A non-empty Rem2 replaces the chainage difference as the distance. With the previous
            // section at 100 and area 1.4, and this one at 120 with area 1.0, the mean is 1.2 and
            // the quantity 24.
            const float d = s.Rem2.isEmpty() ? m - prevChn : float(vb::Val(s.Rem2));
            const double q = double(d) * (double(prevArea) + double(a)) / 2;
            // A zero distance shows "--", and its quantity is 0, so the total is unchanged.
            if (d == 0) {
                for (int c : {mean, dist, qty}) g.setText(r, c, QStringLiteral("--"));
            } else {
                g.setText(r, mean, thk((prevArea + a) / 2));
                g.setText(r, dist, vb::Format(d, u"#0.0#"));
                g.setText(r, qty, vb::Format(q, u"#0.0#"));
            }
            total += q;
        }
        prevChn = m;
        prevArea = a;
        if (progress) progress(int((si - first + 1) * 100 / (last - first)));
    }
    // The empty row left after the last band holds the Total.
    const int tr = g.rows() - 1;
    g.setText(tr, qty, vb::Format(total, u"#0.00"));
    g.setBold(tr, qty, true);
    g.setText(tr, 0, QStringLiteral("Total"));
    g.setBold(tr, 0, true);
    shown_ = range;
    return {};
}

QString LayingChart::exportPath(const QString& projectFolder, const core::ChainageRange& boxes) const {
    const core::ChainageRange& r = shown_ ? *shown_ : boxes;
    return projectFolder + QStringLiteral("LayChart") + core::chainageFilePart(r.from) + QStringLiteral("to") +
           core::chainageFilePart(r.to) + QStringLiteral(".csv");
}

QString LayingChart::exportTo(const QString& projectFolder, const core::ChainageRange& boxes, const QString& nameOfWork,
                              bool onlyDepths, const Progress& progress) const {
    const QString path = exportPath(projectFolder, boxes);
    files::writeBytesAtomic(path, layingChartCsv(MSFG, nameOfWork, onlyDepths, progress));
    return QStringLiteral("File ") + path + QStringLiteral(" is Generated");
}

// With onlyDepths, the heading row and each Thk row are written without the SElv and R.L. columns.
// Otherwise the GRL and FRL rows stop at Area, and each starts with a comma in place of the merged
// chainage.
QByteArray layingChartCsv(const ui::GridModel& g, const QString& nameOfWork, bool onlyDepths, const Progress& progress) {
    const QString end = QStringLiteral("\r\n");
    const int rows = g.rows(), cols = g.cols(), area = cols - 4;
    QString out;
    out.reserve(rows * cols * 8);
    auto cells = [&](int r, int c0, int c1) {
        for (int c = c0; c <= c1; ++c) out += g.text(r, c) + QLatin1Char(',');
    };
    out += QStringLiteral("\"Name of Work : ") + nameOfWork + QStringLiteral("\"") + end;
    out += QStringLiteral("Laying Chart") + end;
    if (onlyDepths) {
        cells(0, 0, 0);
        cells(0, 3, cols - 1);
    } else {
        cells(0, 0, cols - 1);
    }
    out += end;
    // Steps one band of three rows at a time. The bound stops before the Total row, which is
    // written after the loop.
    for (int r = 1; r <= rows - 2; r += 3) {
        if (onlyDepths) {
            cells(r + 2, 0, 0);
            cells(r + 2, 3, cols - 1);
            out += end;
        } else {
            cells(r, 0, area);
            out += end + QLatin1Char(',');
            cells(r + 1, 1, area);
            out += end + QLatin1Char(',');
            cells(r + 2, 1, cols - 1);
            out += end;
        }
        if (progress) progress(int(100.0 / rows * r));
    }
    cells(rows - 1, 0, cols - 1);
    out += end;
    return files::encode1252(out);
}

} // namespace layers
