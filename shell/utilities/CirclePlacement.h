#pragma once

#include <cmath>
#include <numbers>

namespace shell {

// Where element i of n sits on a circle, and its outward angle in degrees.
struct CirclePlacement {
  float x = 0;
  float y = 0;
  float angle = 0;

  static CirclePlacement For(int i, int n, float radius, float startAngle) {
    const float angle = 360.0f / static_cast<float>(n) * static_cast<float>(i) + startAngle;
    const float rad = angle * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::cos(rad), radius * std::sin(rad), angle};
  }
};

}  // namespace shell
