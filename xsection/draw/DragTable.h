#pragma once
// The ground line of the preview sheet as the dragging sees it: one segment per
// pair of neighbouring readings drawn on it (readings the check inserted are
// left out), each end knowing the reading it stands for. The sheet geometry
// lays the table out and the mouse handlers hit-test and move its ends: this is
// the one definition both use.
#include <QPointF>
#include <QString>
#include <vector>

namespace draw {

// A reading at one end of a segment.
struct DragEnd {
    QPointF at;           // pixel position on the sheet
    float offset = 0;     // metres from the centre line, negative on the left, 0 the centre reading
    float height = 0;     // G.R.L. above the sheet's datum
};

struct DragSegment {
    int reading = 0;      // the reading the segment ends at (1-based, left to right)
    DragEnd end[2];       // end[0] the left reading, end[1] the right one
    bool left = false;    // the reading before the segment's right one lies left of the centre line
    bool dotted = false;  // the ground line is drawn dashed

    // The segment's two readings as text: side letter and offset, height,
    // side letter and offset, height ("L12.5,3.42,L10,3.65", "R0,2.1,R3.75,2.06").
    // The letter is "L" at both ends when the segment lies left of the centre
    // line, the offsets after "L" without their sign.
    QString tag() const;
};

struct DragHit {
    int segment = -1;     // index into the table; -1 none
    int end = 0;          // 0 or 1
    explicit operator bool() const { return segment >= 0; }
};

// A pointer hits an end less than 7 pixels from it across and down.
constexpr double HitReach = 7;
bool hits(QPointF end, QPointF pointer);
// The first end hit, segments in order, the left end before the right one.
DragHit firstHit(const std::vector<DragSegment>& table, QPointF pointer);

} // namespace draw
