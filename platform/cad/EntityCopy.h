#pragma once
// Copies entities between drawings (block files inserted into a drawing):
// layers, line types, text styles and blocks the copy needs are added to the
// target drawing by name.
#include "platform/cad/Entities.h"

#include <memory>

namespace cad {

std::unique_ptr<Entity> copyEntity(const Entity& source, Document& target);
// Copies a block definition with its entities (and the blocks it inserts);
// returns the target's block of that name when it already has one.
Block& copyBlock(const Block& source, Document& target);

} // namespace cad
