/*
 * Implements the longer scalar helpers, with the angle functions built on Repeat. They work in
 * degrees and take the shorter way round.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::Round(float v) { return std::nearbyint(v); }  // default mode: to nearest, ties to even

float Mathf::InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// The tolerance grows with the larger value, with a fixed floor so that numbers near zero can
// still match.
bool Mathf::Approximately(float a, float b) {
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), 1.1920929e-7f * 8.0f);
}

// Floor makes negatives wrap upwards: Repeat(-1, 3) is -1 + 3 = 2.
float Mathf::Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// PingPong(4, 3) repeats within 6 to get 4, then gives 3 - |4 - 3| = 2.
float Mathf::PingPong(float t, float length) {
  const float r = Repeat(t, length * 2.0f);
  return length - Abs(r - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Steps are not wrapped: 350 towards 10 by 5 gives 355.
float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

}  // namespace engine
