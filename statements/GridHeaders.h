#pragma once
// The statement grids keep their columns as narrow as their layouts set them,
// but never narrower than their header captions in the font the view shows.
namespace ui {
class GridView;
}

namespace stmt {

// Widens each shown column (hidden ones stay hidden) whose header row text
// does not fit in the view's bold header font.
void fitHeaders(ui::GridView& view);

} // namespace stmt
