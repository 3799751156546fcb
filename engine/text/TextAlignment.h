/*
 * Lists nine text placements row by row; value / 3 gives the row.
 */
#pragma once

#include <cstdint>

namespace engine {

enum class TextAlignment : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

}  // namespace engine
