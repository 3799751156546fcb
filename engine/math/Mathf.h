/*
 * Collects stateless scalar helpers that the rotation and random code also draw on. The small ones
 * are inline and build on each other: Clamp01 rests on Clamp, and Lerp and InverseLerp on Clamp01.
 * Angles are in radians for Sin and Cos but in degrees for the functions with Angle in their name.
 */
#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers in single precision, named as game code expects them.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive denormal, not the rounding step at 1: adding it to 1 changes nothing.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static float Abs(float v) { return std::fabs(v); }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  // Zero counts as positive, as game code relies on.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  static float Sin(float v) { return std::sin(v); }
  static float Cos(float v) { return std::cos(v); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Floor comes before the cast because a cast truncates towards zero: -0.5 gives -1 here, not 0.
  // The result must fit in an int.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4).
  static float Round(float v);
  static int RoundToInt(float v) { return static_cast<int>(Round(v)); }

  // Expects lo <= hi. A NaN fails both comparisons and is returned unchanged.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v);
  static float MoveTowards(float current, float target, float maxDelta);
  // True when the two values differ by less than float precision at their size.
  static bool Approximately(float a, float b);
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  // Signed shortest turn in (-180, 180]: from 350 to 10 is 20, from 10 to 350 is -20.
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Eases in and out between the ends: from 0 to 10 at t = 0.25 gives 1.5625.
  static float SmoothStep(float from, float to, float t);
};

}  // namespace engine
