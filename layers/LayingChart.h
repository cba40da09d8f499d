#pragma once
// The laying chart of frmLaying ("Laying Chart Correction..."): for every
// chainage of a range, at chosen offsets across the road and at the centre
// line, the ground level G.R.L., the formation level F.R.L. and the thickness
// to be laid between them, each thickness coloured against a maximum height;
// the cross-sectional area of the laid layer, and from consecutive chainages
// the mean area, the distance and the quantity, with a grand total. It
// changes no table. Also its comma-separated export.
#include "platform/ui/BatchProgress.h"
#include "core/StatementRange.h"
#include "platform/ui/GridModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace layers {

// One CSect reading; an empty level is Null.
struct ChartReading {
    QString Side;   // "C", "L" or "R"
    float oft = 0;  // distance from the centre line, positive on both sides
    std::optional<double> Grl, FRL;
};

// What the chart and the raise read of a chainage: its LSect row and its
// readings in index order (the centre, the left ones outward, the right ones
// outward).
struct ChartSection {
    QString chn;
    QString SElev;            // superelevation side "L", "R" or "N"
    double LCamW = 0, LCamH = 0, RCamW = 0, RCamH = 0;
    QString Rem2;             // distance override to the previous chainage; empty: none
    bool Lok = false;         // locked: the raise leaves it alone
    std::vector<ChartReading> readings;
};

// Colour classes of a thickness t against the maximum height h, compared as
// 32-bit values; the last rule that applies wins: yellow for −h < t < 0, white
// otherwise; red for t ≤ −h; green for t > h (black text); cyan for t > 1;
// magenta when t reads 0 to three decimals.
enum class Depth { White, Yellow, Red, Green, Cyan, Magenta };
Depth depthClass(float t, float h);
uint32_t depthColour(Depth d);   // 0x00BBGGRR

using ui::Progress;

inline const QString kBadFromChainage = QStringLiteral("Select correct From Chainage...");

class LayingChart {
public:
    // Laid out for the list the window starts with ("L0.75", "R0.75").
    LayingChart();

    ui::GridModel MSFG;

    // Refr: lays the header out for the offset entries (in list order) and the
    // "with Last Reading" option; the chart is computed with these until the
    // next layout. Entries that are no offset are skipped.
    void layOut(const QStringList& entries, bool withLastReading);

    struct Options {
        bool avgArea = false;               // "Avg. Area"; else "C/S Area"
        QString txtHt = QStringLiteral("0.15");   // maximum height of the colour rules
    };
    // Corct: the chart of the sections from the one whose chainage text is
    // `from` on, in the order given (index order), up to the last not above
    // `to` (the From section always). Returns "" or the message to show
    // (kBadFromChainage: the grid is unchanged). A missing reading leaves its
    // cells empty and has no strip to either neighbour; a chainage with no
    // thickness counted has area 0.
    QString compute(const core::ChainageRange& range, const std::vector<ChartSection>& sections,
                    const Options& options, const Progress& progress = {});

    // The range of the chart the grid shows, if any.
    const std::optional<core::ChainageRange>& shown() const { return shown_; }

    // The export file: project folder + "LayChart" + From + "to" + To + ".csv"
    // of the range charted (else of `boxes`), chainage characters only.
    QString exportPath(const QString& projectFolder, const core::ChainageRange& boxes) const;
    // Writes it; returns "File <path> is Generated".
    QString exportTo(const QString& projectFolder, const core::ChainageRange& boxes, const QString& nameOfWork,
                     bool onlyDepths, const Progress& progress = {}) const;

private:
    struct Band;
    void chartPositions(Band& b, const ChartSection& s, float h);
    void lastReading(Band& b, const ChartSection& s, bool left, float h);

    struct Position {
        QChar side;
        float oft;          // the seek offset
        double distance;    // the numeric distance (strips, extents)
    };
    std::vector<Position> positions_;   // 1 ... n+1 as 0 ... n
    bool withLast_ = false;
    std::optional<core::ChainageRange> shown_;
};

// The export's bytes: the name-of-work line, "Laying Chart", the header, each
// band (three lines, or one of depths only), then the Total row; every field
// followed by a comma, CR LF line ends.
QByteArray layingChartCsv(const ui::GridModel& g, const QString& nameOfWork, bool onlyDepths,
                          const Progress& progress = {});

} // namespace layers
