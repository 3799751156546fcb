#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

// One finger on the screen during this frame.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
