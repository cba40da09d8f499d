#pragma once
// Plan geometry of entities: bounding boxes (texts approximated from their
// height and length) and the placement of block contents.
#include "platform/cad/Block.h"

#include <QTransform>
#include <algorithm>
#include <array>
#include <limits>

namespace cad {

struct Bounds {
    double minX = std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest(), maxY = std::numeric_limits<double>::lowest();
    bool valid() const { return minX <= maxX && minY <= maxY; }
    void add(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void add(const Bounds& b) {
        if (b.valid()) {
            add(b.minX, b.minY);
            add(b.maxX, b.maxY);
        }
    }
};

// The plan transformation of a block reference: block coordinates to drawing
// (for a grid of insertions, of the copy in that column and row).
QTransform blockTransform(const BlockReference& ref, int column = 0, int row = 0);
// The outline of a single-line text (four corners, drawing coordinates),
// approximating a character as 0.8 of the height wide.
std::array<QPointF, 4> textOutline(const Text& text);
// Bounds of an entity or a list; `depth` counts the blocks it lies in, and
// blocks nested beyond kMaxBlockNesting add nothing.
Bounds entityBounds(const Entity& entity, int depth = 0);
Bounds listBounds(const EntityList& list, int depth = 0);

} // namespace cad
