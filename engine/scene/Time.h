#pragma once

namespace engine {

// Time of the current world (World::Current()); all zero when there is none.
class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  // Read live from the world's clock, not fixed per frame.
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float timeScale();
  // Negative scales (and NaN) are taken as 0.
  static void SetTimeScale(float scale);
  static int frameCount();
};

}  // namespace engine
