#pragma once

#include <optional>

#include "engine/render/MeshRecipe.h"
#include "engine/render/MeshShape.h"

namespace engine {

// Subdivisions for the size a shape is drawn at: the fewest whose straight edges stay
// within `tolerancePx` of the true curve on the screen, never more than the shape asks
// for, and never so few that a round part stops reading as round.
struct MeshDetail {
  // Sides of a polygon on a circle of `radiusPx` whose edges' middles lie at most
  // `tolerancePx` inside the circle (3 at the least).
  static int CircleSides(float radiusPx, float tolerancePx);
  // `shape` drawn at `pixelsPerUnit` screen pixels per unit of its own space.
  static MeshShape ForSize(const MeshShape& shape, float pixelsPerUnit, float tolerancePx);
  // The recipe with every part at that size; none when no part would lose a subdivision.
  static std::optional<MeshRecipe> ForSize(const MeshRecipe& recipe, float pixelsPerUnit, float tolerancePx);
};

}  // namespace engine
