/*
 * Interpolates levels along a line of change points and lists the points that run backwards. The
 * constructor records the chainage range and whether the points never step backwards. stretchOf
 * uses that flag to choose a binary search or a linear scan for the first forward stretch holding
 * a chainage. levelAt interpolates on that stretch in double precision. The free functions turn
 * backward steps and attachment results into message text.
 */
#include "levels/LineLevels.h"

#include "core/clsOrvaneG2.h"

#include <algorithm>

namespace levels {

// A single pass: sorted_ stays true unless some point lies below its predecessor. With no points,
// lowest_ and highest_ stay 0.
LineLevels::LineLevels(std::vector<LinePoint> points) : points_(std::move(points)) {
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i == 0) {
            lowest_ = highest_ = points_[i].at;
            continue;
        }
        lowest_ = std::min(lowest_, points_[i].at);
        highest_ = std::max(highest_, points_[i].at);
        if (points_[i].at < points_[i - 1].at) sorted_ = false;
    }
}

int LineLevels::stretchOf(float at) const {
    const int n = int(points_.size());
    // With fewer than two points there is no stretch.
    if (n < 2) return -1;
    if (sorted_) {
        // The first point from the second on that is not below `at` ends the
        // first stretch that can hold it.
        auto it = std::lower_bound(points_.begin() + 1, points_.end(), at,
                                   [](const LinePoint& p, float v) { return p.at < v; });
        // Points 0, 100, 200 with at = 150: the search finds 200 at index 2, so i = 1, and 100 <=
        // 150 returns stretch 1. With at = 100 it finds index 1, so the earlier stretch 0 holds
        // it. With at = -5, point 0 is above it, so the result is -1.
        if (it == points_.end()) return -1;
        const int i = int(it - points_.begin()) - 1;
        return points_[size_t(i)].at <= at ? i : -1;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const float a = points_[size_t(i)].at, b = points_[size_t(i) + 1].at;
        if (a <= b && a <= at && at <= b) return i;
    }
    return -1;
}

std::optional<float> LineLevels::levelAt(float at, Twin twin) const {
    int i = stretchOf(at);
    if (i < 0) return std::nullopt;
    const LinePoint* s = &points_[size_t(i)];
    const LinePoint* e = &points_[size_t(i) + 1];
    // At a run of equal chainages, stretchOf returns the stretch ending at the first point of the
    // run. Later walks forward past the rest of the run.
    if (twin == Twin::Later && e->at == at) {
        // Further points at the same chainage: the last of them gives the level.
        size_t k = size_t(i) + 1;
        while (k + 1 < points_.size() && points_[k + 1].at == at) ++k;
        return points_[k].level;
    }
    // A zero-length stretch returns its end level directly, avoiding a division by zero.
    if (e->at == s->at) return e->level;
    // The interpolation is done in double and narrowed to float. At at == e->at it yields e's
    // level.
    return float(double(s->level) +
                 double(e->level - s->level) * double(at - s->at) / double(e->at - s->at));
}

QStringList LineLevels::backwardSteps() const {
    QStringList out;
    for (size_t i = 1; i < points_.size(); ++i)
        if (points_[i].at < points_[i - 1].at)
            out << QStringLiteral("%1 after %2").arg(points_[i].chn, points_[i - 1].chn);
    return out;
}

QStringList backwardSteps(const QStringList& chainages) {
    std::vector<LinePoint> pts;
    pts.reserve(size_t(chainages.size()));
    // Levels are left at 0 because only the order of the chainages matters for the steps.
    for (const QString& c : chainages) pts.push_back({c, float(G2().StoF(c)), 0});
    return LineLevels(std::move(pts)).backwardSteps();
}

QString shortList(const QStringList& texts, int most) {
    // With 25 texts and most = 20, the first 20 are joined, followed by " and 5 more".
    if (texts.size() <= most) return texts.join(QStringLiteral(", "));
    return texts.mid(0, most).join(QStringLiteral(", ")) +
           QStringLiteral(" and %1 more").arg(texts.size() - most);
}

QString orderWarning(const QString& what, const QStringList& backward) {
    // The empty string lets callers test whether a warning is needed.
    if (backward.isEmpty()) return {};
    return QStringLiteral("The %1 has change points out of chainage order: %2.\n"
                          "The stretches that run backwards are not attached.")
        .arg(what, shortList(backward));
}

QString AttachReport::message(const QString& what) const {
    QStringList parts;
    if (nothingAttached) parts << QStringLiteral("No section lies on the %1: nothing was attached.").arg(what);
    if (!backward.isEmpty())
        parts << QStringLiteral("Change points out of chainage order: %1.").arg(shortList(backward));
    if (!unattached.isEmpty())
        parts << QStringLiteral("Sections not attached: %1.").arg(shortList(unattached));
    // Each problem found adds one line; a report with nothing in it gives an empty message.
    return parts.join(u'\n');
}

} // namespace levels
