/*
 * Finds the first key at or after the given time and blends towards it from the key before;
 * without keys the result is white.
 */
#include "board/lattice/ColorGradient.h"

namespace board {

engine::Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return engine::Color::white();
  if (t <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      // Keys at 0.2 and 0.6 with t = 0.3 blend by 0.25.
      return engine::Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
    }
  }
  return keys.back().color;
}

}  // namespace board
