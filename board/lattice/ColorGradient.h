#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace board {

// A colour ramp over 0..1 from keys in ascending time, blended linearly;
// times outside the keys take the nearest end's colour.
struct ColorGradient {
  struct Key {
    float time;
    engine::Color color;
  };
  std::vector<Key> keys;

  engine::Color Evaluate(float t) const;
};

}  // namespace board
