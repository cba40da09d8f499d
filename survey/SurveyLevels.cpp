// Equal distances are returned in stored order, so the index and a plain scan
// choose the same points.
#define NANOFLANN_FIRST_MATCH
#include "survey/SurveyLevels.h"

#include <nanoflann.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace survey {
namespace {

// Twice the signed plan area of the triangle a, b, c, worked from a so that
// large survey coordinates do not swallow the small differences.
double area2(const SurveyPoint& a, const SurveyPoint& b, const SurveyPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

bool apart(const SurveyPoint& a, const SurveyPoint& b) { return a.x != b.x || a.y != b.y; }

// Three points in one line in plan, to the rounding of their coordinates: the
// sine of the angle at a is below 1e-9.
bool inLine(const SurveyPoint& a, const SurveyPoint& b, const SurveyPoint& c) {
    const double ab = std::hypot(b.x - a.x, b.y - a.y), ac = std::hypot(c.x - a.x, c.y - a.y);
    return std::abs(area2(a, b, c)) <= 1e-9 * ab * ac;
}

double distance2(const SurveyPoint& p, double x, double y) {
    const double dx = x - p.x, dy = y - p.y;
    return dx * dx + dy * dy;
}

} // namespace

double calz(double ax, double ay, double az, double bx, double by, double bz, double cx, double cy, double cz, double dx,
            double dy) {
    // The plane through the three points, measured from a: the same plane as
    // in absolute coordinates, without the loss of digits that products of
    // large coordinates bring.
    const double ux = bx - ax, uy = by - ay, uz = bz - az;
    const double vx = cx - ax, vy = cy - ay, vz = cz - az;
    const double d = ux * vy - vx * uy;
    double v = 0;
    if (d != 0) {
        const double px = dx - ax, py = dy - ay;
        v = az + ((uz * vy - vz * uy) * px + (ux * vz - vx * uz) * py) / d;
    }
    const double lo = std::min({az, bz, cz}), hi = std::max({az, bz, cz});
    const double w = hi - lo;
    if (v < lo - w) return lo - w;
    if (v > hi + w) return hi + w;
    return v;
}

// nanoflann's view of the points: two dimensions, x and y.
struct SurveyLevels::Tree {
    struct Cloud {
        const std::vector<SurveyPoint>* points;
        size_t kdtree_get_point_count() const { return points->size(); }
        double kdtree_get_pt(size_t i, size_t dim) const { return dim == 0 ? (*points)[i].x : (*points)[i].y; }
        template <class Box>
        bool kdtree_get_bbox(Box&) const { return false; }
    };
    using Index = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, Cloud>, Cloud, 2, size_t>;

    explicit Tree(const std::vector<SurveyPoint>& points)
        : cloud{&points}, index(2, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(16)) {}

    Cloud cloud;
    Index index;
};

SurveyLevels::SurveyLevels(std::vector<SurveyPoint> points) : points_(std::move(points)) {
    tree_ = std::make_unique<Tree>(points_);
    // A survey all in one line in plan never gives a plane; every level is
    // then the nearest point's, without a search through all points.
    allInLine_ = true;
    if (points_.empty()) return;
    const SurveyPoint& a = points_.front();
    auto b = std::find_if(points_.begin(), points_.end(), [&](const SurveyPoint& p) { return apart(a, p); });
    if (b == points_.end()) return;
    for (const SurveyPoint& c : points_)
        if (apart(a, c) && apart(*b, c) && !inLine(a, *b, c)) {
            allInLine_ = false;
            break;
        }
}

static std::vector<SurveyPoint> toSurveyPoints(std::span<const OrgnRow> rows) {
    std::vector<SurveyPoint> out;
    out.reserve(rows.size());
    for (const OrgnRow& r : rows) out.push_back({r.x, r.y, r.Z});
    return out;
}

SurveyLevels::SurveyLevels(std::span<const OrgnRow> points) : SurveyLevels(toSurveyPoints(points)) {}

SurveyLevels::~SurveyLevels() = default;

bool SurveyLevels::levelFrom(const size_t* order, size_t n, bool complete, double x, double y, double& out) const {
    if (n == 0) return false;
    const SurveyPoint& a = points_[order[0]];
    size_t bi = 0;
    for (size_t k = 1; k < n && !bi; ++k)
        if (apart(a, points_[order[k]])) bi = k;
    if (bi) {
        const SurveyPoint& b = points_[order[bi]];
        for (size_t k = bi + 1; k < n; ++k) {
            const SurveyPoint& c = points_[order[k]];
            if (apart(a, c) && apart(b, c) && !inLine(a, b, c)) {
                out = calz(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, x, y);
                return true;
            }
        }
    }
    if (!complete) return false;
    out = a.z;
    return true;
}

double SurveyLevels::level(double x, double y) const {
    const double q[2] = {x, y};
    const size_t n = points_.size();
    if (n == 0) return 0;
    size_t k = std::min<size_t>(n, allInLine_ ? 2 : 4);
    size_t orderBuf[16];
    double d2Buf[16];
    std::vector<size_t> orderVec;
    std::vector<double> d2Vec;
    for (;;) {
        size_t* order = orderBuf;
        double* d2 = d2Buf;
        if (k > 16) {
            orderVec.resize(k);
            d2Vec.resize(k);
            order = orderVec.data();
            d2 = d2Vec.data();
        }
        const size_t found = tree_->index.knnSearch(q, k, order, d2);
        const bool complete = found == n;
        // The search keeps the first of several points at the distance of the
        // last place, not the first stored: only the places before that
        // distance are certain.
        size_t exact = found;
        if (!complete)
            while (exact > 0 && d2[exact - 1] == d2[found - 1]) --exact;
        if (allInLine_) {
            if (exact > 0) return points_[order[0]].z;
        } else {
            double out = 0;
            if (levelFrom(order, exact, complete, x, y, out)) return out;
        }
        k = std::min(n, k * 4);
    }
}

double SurveyLevels::levelByScan(double x, double y) const {
    if (points_.empty()) return 0;
    std::vector<size_t> order(points_.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::vector<double> d2(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) d2[i] = distance2(points_[i], x, y);
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) { return d2[i] < d2[j]; });
    double out = 0;
    levelFrom(order.data(), order.size(), true, x, y, out);
    return out;
}

} // namespace survey
