/*
 * Maps linear progress to eased progress with closed-form curves that keep no state. Evaluate
 * clamps the input and then picks a formula, so the helpers can count on t lying in [0, 1]. Many
 * curves are built from one another: an ease-out is an ease-in mirrored in time and value, and an
 * in-out joins two half-size pieces at t = 0.5.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal curvature joined end to end. The first rises to 1 at t = 1/d, and the
// others dip to 0.75, 0.9375 and 0.984375 at their centres before returning to 1. At t = 1 the
// last gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPower(float t, int power) {
  float r = t;
  for (int i = 1; i < power; ++i) r *= t;
  return r;
}

float OutPower(float t, int power) { return 1.0f - InPower(1.0f - t, power); }

float InOutPower(float t, int power) {
  if (t < 0.5f) return 0.5f * InPower(2.0f * t, power);
  // The second half mirrors the first. For power 2, t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
  return 1.0f - 0.5f * InPower(2.0f - 2.0f * t, power);
}

// The exponential alone gives 2^-10 at t = 0, about 0.001, so the end is pinned to make the curve
// start at exactly 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

// The max keeps the square root's argument from going negative, which would give NaN.
float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float InOutCirc(float t) {
  return t < 0.5f ? InCirc(2.0f * t) / 2.0f : (OutCirc(2.0f * t - 1.0f) + 1.0f) / 2.0f;
}

float InBack(float t) {
  constexpr float c1 = Easing::kBackOvershoot;
  // The squared term wins early on, so the curve first dips below zero: t = 0.5 gives about
  // -0.088.
  return (c1 + 1.0f) * t * t * t - c1 * t * t;
}
float OutBack(float t) { return 1.0f - InBack(1.0f - t); }
float InOutBack(float t) {
  constexpr float c2 = Easing::kBackOvershoot * 1.525f;
  if (t < 0.5f) return (4.0f * t * t * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f;
  const float u = 2.0f * t - 2.0f;
  return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
}

float InElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float c4 = 2.0f * kPi / 3.0f;
  return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
}
float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float c4 = 2.0f * kPi / 3.0f;
  return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
}
float InOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float c5 = 2.0f * kPi / 4.5f;
  // At t = 0.5 this sine is -1, so both branches below give 0.5 and the halves meet.
  const float s = std::sin((20.0f * t - 11.125f) * c5);
  return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                  : (std::exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

float InOutBounce(float t) {
  return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return OutExpo(t);
    case Ease::InOutExpo:
      return InOutExpo(t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return OutCirc(t);
    case Ease::InOutCirc:
      return InOutCirc(t);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return OutBack(t);
    case Ease::InOutBack:
      return InOutBack(t);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOutElastic(t);
    case Ease::InBounce:
      // Ease-in bounce is the ease-out run backwards and flipped.
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOutBounce(t);
  }
  // Each enumerator returns above, so this is reached only by an Ease value outside the
  // enumeration, which is treated as linear.
  return t;
}

}  // namespace engine
