#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A pointer's state as handed to UI widgets, in screen pixels.
struct PointerEvent {
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;  // since the previous event of this press
};

}  // namespace engine
