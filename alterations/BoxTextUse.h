#pragma once
// The shared box text (build and read the box string). It lives with the
// section editor until the project rows move to core; then this include
// becomes "core/BoxText.h" and the alias names core.
#include "xsection/edit/BoxText.h"

namespace alter {
namespace box = ::edit;
} // namespace alter
