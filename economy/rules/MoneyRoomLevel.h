#pragma once

#include <cstdint>

namespace economy {

// One level of the money box as the rules see it: the grid's footprint, the
// tallest column, the camera's distance factor and the money one pack stands for.
struct MoneyRoomLevel {
  int w = 1;
  int l = 1;
  int h = 1;
  float cameraScale = 1.0f;
  int packSize = 1;

  std::int64_t Volume() const {
    return static_cast<std::int64_t>(w) * static_cast<std::int64_t>(l) * static_cast<std::int64_t>(h);
  }
};

// The grid a level is built for; the pack size is at least 1.
struct LevelDimensions {
  int w = 1;
  int h = 1;
  int l = 1;
  std::int64_t packSize = 1;
  int dimI = 0;

  bool SameShape(int otherW, int otherH, int otherL) const {
    return w == otherW && h == otherH && l == otherL;
  }
};

}  // namespace economy
