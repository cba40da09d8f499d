#pragma once
// Column widths of the level book's grids are given for the narrow font the
// books were laid out in; on a screen with a wider font a header would be cut.
#include "platform/widgets/GridView.h"

namespace levelbook {

// Widens each column whose bold header text does not fit its width.
void fitHeaders(ui::GridView& view);

} // namespace levelbook
