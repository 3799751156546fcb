#pragma once

namespace engine {

// The time values of one world, fixed for the duration of a frame.
struct TimeState {
  double time = 0.0;               // scaled seconds since the world started
  double deltaTime = 0.0;          // scaled seconds of this frame
  double unscaledTime = 0.0;       // unscaled seconds since the world started
  double unscaledDeltaTime = 0.0;  // unscaled seconds of this frame
  float timeScale = 1.0f;
  int frameCount = 0;  // 1 during the first Step, 0 before it
};

}  // namespace engine
