#pragma once

#include "engine/math/Vector3.h"

namespace economy {

// The money box's outer size for a grid of w x l cells of h packs: half a
// unit wider, longer and higher than the packs it holds, standing on the
// room's floor at (0, 2, 0) with its pivot at the bottom.
struct MoneyBoxSize {
  static constexpr engine::Vector3 Position{0, 2, 0};

  static float Width(int w) { return static_cast<float>(w) * 0.5f + 0.5f; }
  static float Height(int h) { return static_cast<float>(h) * 0.25f + 0.5f; }
  static float Length(int l) { return static_cast<float>(l) * 0.75f + 0.5f; }
  static float OpeningWidth(int w) { return static_cast<float>(w) * 0.5f; }
  static float OpeningLength(int l) { return static_cast<float>(l) * 0.75f; }
  static float OpeningDepth(float height) { return height - 0.25f; }
  static engine::Vector3 Outer(int w, int h, int l) { return {Width(w), Height(h), Length(l)}; }
  static engine::Vector3 Pivot(float height) { return {0, height / 2, 0}; }
};

}  // namespace economy
