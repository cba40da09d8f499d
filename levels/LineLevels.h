#pragma once
// Levels along a line of change points (a grade line, the points of the
// vertical curves), taken in stored order: a chainage takes the level
// interpolated on the first stretch between two consecutive points that runs
// forward and holds it. Stretches that run backwards (points saved out of
// chainage order) hold nothing; the attachments list them and the sections
// they leave without a level.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace levels {

struct LinePoint {
    QString chn;      // the point's chainage text
    float at = 0;     // its chainage in metres
    float level = 0;
};

// A section exactly where two or more consecutive points share a chainage
// takes the first of their levels (Earlier) or the last (Later).
enum class Twin { Earlier, Later };

class LineLevels {
public:
    explicit LineLevels(std::vector<LinePoint> points);

    bool empty() const { return points_.size() < 2; }
    // The lowest and highest chainage of the points.
    float lowest() const { return lowest_; }
    float highest() const { return highest_; }
    // The level at a chainage, none when no forward stretch holds it.
    std::optional<float> levelAt(float at, Twin twin) const;
    // "00-200 after 00-300" for each point whose chainage is below the one
    // saved before it.
    QStringList backwardSteps() const;

private:
    int stretchOf(float at) const;
    std::vector<LinePoint> points_;
    bool sorted_ = true;
    float lowest_ = 0, highest_ = 0;
};

// The same for chainage texts alone.
QStringList backwardSteps(const QStringList& chainages);

// A list for a message: the first `most` texts joined by ", ", then
// "and N more".
QString shortList(const QStringList& texts, int most = 20);

// The warning shown before saving or attaching a line whose change points are
// out of chainage order; empty when they are in order. `what` names the line
// ("grade line", "left drain line").
QString orderWarning(const QString& what, const QStringList& backward);

// What an attachment could not do, for its closing message; empty when it
// attached everything that lies within its line.
struct AttachReport {
    QStringList backward;      // backwardSteps of the line
    QStringList unattached;    // sections within the line's chainages left without a level
    bool nothingAttached = false;
    QString message(const QString& what) const;
};

} // namespace levels
