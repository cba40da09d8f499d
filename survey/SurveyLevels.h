#pragma once
// Ground levels at any plan position from the surveyed points: the plane
// through the three nearest points, kept within a band around their levels.
// The points are indexed once in a k-d tree.
#include "survey/SurveyRows.h"

#include <memory>
#include <span>
#include <vector>

namespace survey {

// Level at (dx, dy) of the plane through a, b and c, limited to the band from
// lo - w to hi + w, where lo and hi are the least and greatest of the three
// levels and w = hi - lo. Three points in one line in plan give 0 before the
// band is applied. The order of the three points does not matter.
double calz(double ax, double ay, double az, double bx, double by, double bz, double cx, double cy, double cz, double dx,
            double dy);

struct SurveyPoint {
    double x = 0, y = 0, z = 0;
};

class SurveyLevels {
public:
    // Fewer points than this cannot give a plane: the levels are refused.
    static constexpr size_t kMinimumPoints = 3;

    explicit SurveyLevels(std::vector<SurveyPoint> points);
    explicit SurveyLevels(std::span<const OrgnRow> points);
    ~SurveyLevels();
    SurveyLevels(const SurveyLevels&) = delete;
    SurveyLevels& operator=(const SurveyLevels&) = delete;

    size_t count() const { return points_.size(); }
    bool usable() const { return points_.size() >= kMinimumPoints; }

    // The level at (x, y): nearest points first (equal distances in stored
    // order), the nearest point a, the next one apart from it in plan b, and
    // the next one not in line with a and b, c; the plane through them within
    // its band. When every candidate lies in one line with a and b, the level
    // of a. Needs usable().
    double level(double x, double y) const;

    // The same level found by sorting every point by its distance: slow, for
    // checking the index.
    double levelByScan(double x, double y) const;

    const std::vector<SurveyPoint>& points() const { return points_; }

private:
    struct Tree;
    // Level from candidates in nearest-first order; false when they are too
    // few to decide (more candidates may be needed).
    bool levelFrom(const size_t* order, size_t n, bool complete, double x, double y, double& out) const;

    std::vector<SurveyPoint> points_;
    std::unique_ptr<Tree> tree_;
    bool allInLine_ = false;
};

inline const QString kTooFewPoints =
    QStringLiteral("At least 3 surveyed points are needed to find the levels. Select another File...");

} // namespace survey
