#pragma once

#include <deque>

namespace shell {

// Rate limit in front of the haptics service: at most three pulses of one
// strength within any 0.1 second of game time.
class Haptic {
 public:
  static constexpr float tickDelay = 0.1f;

  // True when the pulse was passed on.
  static bool Light();
  static bool Medium();
  static bool Heavy();

  // Drops the pulse history (a new run, or a test).
  static void Reset();

  // The limiter itself: forgets times older than tickDelay before `now`,
  // then refuses when three remain, else records `now`.
  static bool TryAdd(std::deque<float>& queue, float now);

 private:
  static inline std::deque<float> _lastLight;
  static inline std::deque<float> _lastMedium;
  static inline std::deque<float> _lastHeavy;
};

}  // namespace shell
