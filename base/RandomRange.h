#pragma once

#include <algorithm>
#include <cstdint>

// How the game's generators turn raw draws into ranges. The engine's global
// generator and the simulator's per-thread ones share it, so both give the same
// ranges from the same raw values.
namespace base {

// An integer in [a, b) from 32 raw bits, scaled rather than taken modulo (no bias);
// with b < a it comes from (b, a], and a == b gives a.
inline int IntInRange(std::uint32_t bits, int a, int b) {
  if (a == b) return a;
  const bool up = a < b;
  const std::uint64_t span = up ? static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a)
                                : static_cast<std::uint64_t>(static_cast<std::int64_t>(a) - b);
  const std::uint64_t draw = (static_cast<std::uint64_t>(bits) * span) >> 32;
  if (up) return static_cast<int>(a + static_cast<std::int64_t>(draw));
  return static_cast<int>(a - static_cast<std::int64_t>(draw));
}

// A float in [a, b] from a draw t in [0, 1]. a + (b - a) * t can round past either
// end; both ends must come out exactly and nothing beyond them.
inline float FloatInRange(float t, float a, float b) {
  if (t >= 1.0f) return b;
  const float v = a + (b - a) * t;
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

}  // namespace base
