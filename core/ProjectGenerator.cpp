/*
 * Fills a project database with a reproducible synthetic road, one chainage at a time, inside one
 * transaction committed only at the end. For each chainage it writes a centre reading, then left
 * and right readings whose strip areas add up to the section's fill and cut totals, and then the
 * pavement layer row. Every random value comes from one generator seeded by the options, drawn in
 * a fixed order, so reordering any draw changes every value after it.
 */
#include "core/ProjectGenerator.h"

#include "core/ProjectSchema.h"
#include "core/clsOrvaneG2.h"

#include <cmath>
#include <random>

namespace ProjectGenerator {
namespace {

constexpr double kCarriage = 3.75;     // half width of the carriageway
constexpr double kFormation = 6.0;     // half width of the formation
constexpr double kCamber = 0.025;      // carriageway camber
constexpr double kShoulder = 0.03;     // shoulder camber

struct Layer {
    const char* name;
    double thickness;
};
// Thicknesses in metres, in the order bound to NLay's L0 to L4.
constexpr Layer kLayers[] = {{"B.T.", 0.020}, {"B.B.M.", 0.075}, {"WBM.1", 0.075}, {"WBM.2", 0.150}, {"WBM.3", 0.300}};

// Rounds to the millimetre, as every level and area written here is.
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// Formation level at an offset from the centre.
double formationAt(double centre, double oft) {
    // Inside the carriageway the level falls by the camber: at 3.0 m from a centre of 100, 100 -
    // 0.075 = 99.925.
    if (oft <= kCarriage) return centre - oft * kCamber;
    // Beyond it the shoulder falls from the carriageway edge: at 6.0 m, 100 - 0.09375 - 0.0675 =
    // 99.83875.
    return centre - kCarriage * kCamber - (oft - kCarriage) * kShoulder;
}

} // namespace

void fill(db::Database& project, const Options& o) {
    std::mt19937 rng(o.seed);
    std::uniform_real_distribution<double> noise(-0.05, 0.05);
    std::uniform_real_distribution<double> crossSlope(-o.crossSlope, o.crossSlope);
    // The centre takes one reading and the rest are split with the odd one to the left: 40 gives
    // 20 left and 19 right, and 1 gives 0 and 0.
    const int left = o.readings / 2;
    const int right = std::max(0, o.readings - 1 - left);
    const double spacing = 0.75;

    db::Transaction tx(project);
    // One prepared insert, run once per information line.
    db::Statement infoRow = project.Prepare(QStringLiteral("INSERT INTO Dddd (dddd) VALUES (?)"));
    for (const char* line : {"Synthetic road project", "Sub-division", "Division", "Surveyor"})
        infoRow.Bind(1, QString::fromLatin1(line)).Run();

    db::Statement section = project.Prepare(QStringLiteral(
        "INSERT INTO LSect (chn, Grl, FRL, LfA, RfA, LcA, RcA, TKper, CamPer, ShdPer, LCam, RCam, RNum, LCamH, RCamH, "
        "LCamW, RCamW, DrnTWid, RGIS, LGOS, RGOS, SElev, DrnDep, RGD, DrnWid, RGW, LRW, RRW, CSlp, FSlp, RCSlp, RFSlp, "
        "Lg, Rg, Rem1, Mir, chk, Lok) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 2.5, 3, 2.5, 2.5, 3, 0.094, 0.094, 3.75, 3.75, "
        "1, 1, 1, 1, 'N', 0.3, 0.3, 0.3, 0.3, 6, 6, 1, 2, 1, 2, 1, 1, ' ', '1', 1, 0)"));
    db::Statement reading = project.Prepare(
        QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl, FRL, Calc, Area, Rmk) VALUES (?, ?, ?, ?, ?, 0, ?, '')"));
    QString layerSql = QStringLiteral("INSERT INTO NLay (chn, Remk");
    QString layerMarks = QStringLiteral("?, ?");
    for (int k = 0; k < 5; ++k) {
        // The template sets L%1 to 1, the widths to 3.75 and Cr to 256, which leaves three markers
        // per layer: name, thickness and area.
        layerSql += QStringLiteral(", L%1, L%1n, L%1h, L%1wl, L%1wr, L%1a, L%1Cr").arg(k);
        layerMarks += QStringLiteral(", 1, ?, ?, 3.75, 3.75, ?, 256");
    }
    db::Statement layers = project.Prepare(layerSql + QStringLiteral(") VALUES (") + layerMarks + QStringLiteral(")"));

    double formationBase = 100.0;
    for (int n = 0; n < o.chainages; ++n) {
        const double s = double(n) * o.interval;
        const QString chn = G2().FtoS(s, o.kmDigits);
        const double ground = 100.0 + 5.0 * std::sin(s / 700.0) + 2.0 * std::sin(s / 130.0) + noise(rng);
        // The grade line follows the ground loosely, a little above it.
        formationBase += (ground + 0.6 - formationBase) * 0.05;
        const double frl = round3(formationBase);
        const double slope = crossSlope(rng);
        double fill[2] = {0, 0}, cut[2] = {0, 0};

        auto addReading = [&](const char* side, double oft, double grl, double frlHere, double area) {
            reading.Bind(1, chn).Bind(2, QString::fromLatin1(side)).Bind(3, oft).Bind(4, round3(grl));
            reading.Bind(5, round3(frlHere)).Bind(6, area).Run();
        };
        addReading("C", 0.0, ground, frl, 0.0);
        for (int sideIndex = 0; sideIndex < 2; ++sideIndex) {
            const int count = sideIndex == 0 ? left : right;
            const double sign = sideIndex == 0 ? -1.0 : 1.0;
            // Strips are trapezoids, so the first strip starts from the centre's own depth.
            double prevDiff = frl - ground;
            for (int r = 1; r <= count; ++r) {
                const double oft = r * spacing;
                const double grl = ground + sign * slope * oft + noise(rng);
                // Readings past the formation edge get level 0 and area 0 and leave prevDiff
                // unchanged.
                const bool onFormation = oft <= kFormation;
                const double f = onFormation ? formationAt(frl, oft) : 0.0;
                double area = 0.0;
                if (onFormation) {
                    const double diff = f - grl;
                    // Strip areas are stored as the grid shows them: positive, fill or cut.
                    const double strip = round3((diff + prevDiff) / 2.0 * spacing);
                    (strip >= 0 ? fill : cut)[sideIndex] += std::fabs(strip);
                    area = std::fabs(strip);
                    prevDiff = diff;
                }
                addReading(sideIndex == 0 ? "L" : "R", oft, grl, f, area);
            }
        }
        // Markers 4 to 7 are LfA, RfA, LcA and RcA: left and right fill, then left and right cut.
        section.Bind(1, chn).Bind(2, round3(ground)).Bind(3, frl).Bind(4, round3(fill[0])).Bind(5, round3(fill[1]));
        section.Bind(6, round3(cut[0])).Bind(7, round3(cut[1])).Run();

        layers.Bind(1, chn).Bind(2, QStringLiteral("0.45"));
        for (int k = 0; k < 5; ++k) {
            // Layer k takes markers 3k+3 to 3k+5, after chn and Remk.
            layers.Bind(3 + 3 * k, QString::fromLatin1(kLayers[k].name)).Bind(4 + 3 * k, kLayers[k].thickness);
            // The area is the carriageway width times the thickness, rounded to centimetres: 7.5 ×
            // 0.075 = 0.5625 gives 0.56.
            layers.Bind(5 + 3 * k, std::round(2 * kCarriage * kLayers[k].thickness * 100.0) / 100.0);
        }
        layers.Run();
    }
    tx.Commit();
}

void makeFile(const QString& path, const Options& options) {
    db::Database project = ProjectSchema::createProjectFile(path);
    fill(project, options);
    // Checkpointed before closing, so the file holds every row on its own.
    project.Checkpoint();
    project.Close();
}

} // namespace ProjectGenerator
