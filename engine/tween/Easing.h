#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// Easing functions: map linear progress t in [0, 1] to eased progress.
// Back and Elastic overshoot outside [0, 1]; every function maps 0 to 0 and 1 to 1.
class Easing {
 public:
  static constexpr float kBackOvershoot = 1.70158f;

  // t is clamped to [0, 1]. `Unset` evaluates as Linear.
  static float Evaluate(Ease ease, float t);
};

}  // namespace engine
