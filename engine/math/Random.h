#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's single global generator (xorshift128). Main thread only. A routine that
// needs reproducible draws saves state(), calls InitState(seed) and restores the state.
class Random {
 public:
  struct State {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  static void InitState(int seed);
  static State state();
  static void SetState(const State& s);

  // Float in [a, b], both ends included (order of a and b does not matter).
  static float Range(float a, float b);
  // Integer in [a, b): b is never drawn; a == b gives a; for b < a the draw is in (b, a].
  static int Range(int a, int b);
  // Float in [0, 1], both ends included.
  static float value();
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Quaternion rotation();

  // Raw 32 random bits; advances the state.
  static std::uint32_t NextUInt();
};

}  // namespace engine
